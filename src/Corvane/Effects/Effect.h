// A level's ambient effect, handed to levels by the effect manager, which owns it. So far what a level
// asks of it when it lets go of one: to release its resources.
#pragma once

namespace Fayn {

class Effect {
 public:
  Effect() = default;
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;
  virtual ~Effect() = default;

  virtual void DeleteResources() {}
};

}  // namespace Fayn

// The compositions of one animation file, by name. So far it reads no file, so it holds none and every
// name answers null; its owners create and delete it. The loading comes with the animation players.
#pragma once

#include <string>

namespace AELib {

class Composition;

class CompositionMgr {
 public:
  CompositionMgr() = default;
  CompositionMgr(const CompositionMgr&) = delete;
  CompositionMgr& operator=(const CompositionMgr&) = delete;
  virtual ~CompositionMgr() = default;

  // The composition of that name, owned by the manager; null when the file holds none of the name.
  virtual Composition* GetComposition(const std::string& theName);
};

}  // namespace AELib

// One layer of a composition: an image or a nested composition. So far its name, which the pre-layer
// hooks test; its timelines and drawing come with the animation players.
#pragma once

#include <string>

namespace AELib {

class Layer {
 public:
  std::string mName;

 public:
  Layer() = default;
  Layer(const Layer&) = default;
  Layer& operator=(const Layer&) = default;
  virtual ~Layer() = default;

  const std::string& GetName() const { return mName; }
  // True for an image layer, false for a nested composition.
  virtual bool IsLayerBase() const { return true; }
};

}  // namespace AELib

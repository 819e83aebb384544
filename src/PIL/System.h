// A particle system built in code. So far what a saved game needs of it: its pool sizes and scales, and
// its save form, in which images stand as ids the caller's callbacks give and take. Emitters, forces and
// the pool itself come with the particle library.
#pragma once

#include <cstdint>
#include <functional>

namespace Fayn {
class Buffer;
class Image;
}  // namespace Fayn

namespace PIL {

class System {
 public:
  int32_t mPoolGrowBy = 0;
  int32_t mInitialPoolSize = 0;
  int32_t mUpdateCount = 0;
  float mOpacityFactor = 1.0f;  // multiplies the alpha of every particle drawn
  float mDrawScale = 1.0f;      // the resolution scale of sizes, positions and drawing

 public:
  System(int theInitialPoolSize, int theGrowBy)
      : mPoolGrowBy(theGrowBy), mInitialPoolSize(theInitialPoolSize) {}
  System(const System&) = delete;
  System& operator=(const System&) = delete;
  virtual ~System() = default;

  // Appends the whole system to theBuffer.
  void Serialize(Fayn::Buffer& theBuffer, const std::function<int(Fayn::Image*)>& theImageToId) const;
  // A new system read from theBuffer's read position, which the caller owns; null when the bytes are not
  // a whole system.
  static System* Deserialize(const Fayn::Buffer& theBuffer,
                             const std::function<Fayn::Image*(int)>& theIdToImage);
};

}  // namespace PIL

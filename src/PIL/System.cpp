#include "PIL/System.h"

#include "FaynAppFramework/Foundation/Buffer.h"

#include <bit>

namespace PIL {

namespace {
// Pool sizes beyond this are not a saved system but corrupt bytes.
constexpr int32_t kMaxPoolSize = 1 << 20;
constexpr int kSavedBytes = 20;
}  // namespace

void System::Serialize(Fayn::Buffer& theBuffer, const std::function<int(Fayn::Image*)>&) const {
  theBuffer.WriteLong(mInitialPoolSize);
  theBuffer.WriteLong(mPoolGrowBy);
  theBuffer.WriteLong(mUpdateCount);
  theBuffer.WriteLong(std::bit_cast<int32_t>(mOpacityFactor));
  theBuffer.WriteLong(std::bit_cast<int32_t>(mDrawScale));
}

System* System::Deserialize(const Fayn::Buffer& theBuffer, const std::function<Fayn::Image*(int)>&) {
  if (theBuffer.BytesLeftToRead() < kSavedBytes) return nullptr;
  const int32_t aPoolSize = theBuffer.ReadLong();
  const int32_t aGrowBy = theBuffer.ReadLong();
  const int32_t anUpdateCount = theBuffer.ReadLong();
  const float anOpacity = std::bit_cast<float>(theBuffer.ReadLong());
  const float aDrawScale = std::bit_cast<float>(theBuffer.ReadLong());
  if (aPoolSize < 0 || aPoolSize > kMaxPoolSize || aGrowBy < 0 || aGrowBy > kMaxPoolSize || anUpdateCount < 0)
    return nullptr;
  System* aSystem = new System(aPoolSize, aGrowBy);
  aSystem->mUpdateCount = anUpdateCount;
  aSystem->mOpacityFactor = anOpacity;
  aSystem->mDrawScale = aDrawScale;
  return aSystem;
}

}  // namespace PIL

#include "PIL/System.h"

#include "FaynAppFramework/Foundation/Buffer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

Fayn::Buffer Saved(const PIL::System& theSystem) {
  Fayn::Buffer aBuffer;
  theSystem.Serialize(aBuffer, [](Fayn::Image*) { return 0; });
  return aBuffer;
}

std::unique_ptr<PIL::System> Load(const Fayn::Buffer& theBuffer) {
  return std::unique_ptr<PIL::System>(PIL::System::Deserialize(theBuffer, [](int) { return nullptr; }));
}

TEST(ParticleSystemSave, RoundTripKeepsPoolAndScales) {
  PIL::System aSystem(50, 25);
  aSystem.mUpdateCount = 7;
  aSystem.mOpacityFactor = 0.5f;
  aSystem.mDrawScale = 2.0f;
  const std::unique_ptr<PIL::System> aLoaded = Load(Saved(aSystem));
  ASSERT_NE(aLoaded, nullptr);
  EXPECT_EQ(aLoaded->mInitialPoolSize, 50);
  EXPECT_EQ(aLoaded->mPoolGrowBy, 25);
  EXPECT_EQ(aLoaded->mUpdateCount, 7);
  EXPECT_EQ(aLoaded->mOpacityFactor, 0.5f);
  EXPECT_EQ(aLoaded->mDrawScale, 2.0f);
}

TEST(ParticleSystemSave, BadBytesGiveNoSystem) {
  const Fayn::Buffer aWhole = Saved(PIL::System(50, 25));
  struct Case {
    const char* mName;
    int mKeep;      // bytes of the saved form kept
    int32_t mPool;  // written over the pool size when not 0
  };
  const Case kCases[] = {
      {"empty", 0, 0}, {"cut short", 19, 0}, {"negative pool", 20, -1}, {"huge pool", 20, 1 << 30}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Fayn::Buffer aBuffer;
    if (c.mPool != 0) aBuffer.WriteLong(c.mPool);
    const int aSkip = c.mPool != 0 ? 4 : 0;
    aBuffer.WriteBytes(aWhole.GetDataPtr() + aSkip, c.mKeep - aSkip > 0 ? c.mKeep - aSkip : 0);
    EXPECT_EQ(Load(aBuffer), nullptr);
  }
}

}  // namespace

// The levels' backgrounds: the track of each curve lies where the chains roll, darker underground.
#include "StandinCurves.h"
#include "StandinTrackArt.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

int Brightness(uint32_t p) { return int(p >> 16 & 0xFF) + int(p >> 8 & 0xFF) + int(p & 0xFF); }

int Difference(uint32_t a, uint32_t b) {
  int aSum = 0;
  for (int aShift = 0; aShift < 24; aShift += 8)
    aSum += std::abs(int(a >> aShift & 0xFF) - int(b >> aShift & 0xFF));
  return aSum;
}

// At both art sizes, every point of the curve shows the track rather than the ground, and the stretches
// underground (the start, and the jump's middle) are darker than the open ones.
TEST(StandinTrackArtTest, ABackgroundShowsItsCurvesTrackDarkerUnderground) {
  const std::vector<Fayn::PathPoint> aCurve = Standin::MakeCurveShape("jump");
  const Standin::LevelTrack aTrack{"jungle3", {aCurve}};
  const uint32_t aGround = Standin::GroundColour("jungle3");
  // The field alone, and a wide picture whose margins the ground covers (both art sizes of it).
  for (const auto& [aWidth, aHeight] : {std::pair{800, 600}, std::pair{960, 600}, std::pair{1920, 1200}}) {
    SCOPED_TRACE(aWidth);
    Fayn::MemoryImage anImage;
    Standin::DrawLevelBackground(anImage, aWidth, aHeight, aTrack);
    ASSERT_EQ(anImage.GetWidth(), aWidth);
    const uint32_t* aBits = anImage.GetBits();
    const float aScale = float(aHeight) / 600;
    const int aLeft = (aWidth - int(800 * aScale)) / 2;
    auto At = [&](float x, float y) { return aBits[int(y * aScale) * aWidth + aLeft + int(x * aScale)]; };
    // Far from the rows of the track the ground is plain, in the margins too.
    EXPECT_LT(Difference(At(400, 300), aGround), 90);
    EXPECT_LT(Difference(At(400, 560), aGround), 90);
    EXPECT_LT(Difference(aBits[int(300 * aScale) * aWidth + 2], aGround), 90);
    EXPECT_LT(Difference(aBits[int(300 * aScale) * aWidth + aWidth - 3], aGround), 90);
    int64_t anOpen = 0, anUnder = 0, anOpenCount = 0, anUnderCount = 0;
    for (size_t i = 2; i + 2 < aCurve.size(); ++i) {
      // Where the curve goes underground the two looks meet.
      const Fayn::PathPoint& p = aCurve[i];
      if (aCurve[i - 2].mInTunnel != p.mInTunnel || aCurve[i + 2].mInTunnel != p.mInTunnel) continue;
      const uint32_t aPixel = At(p.mX, p.mY);
      if (p.mInTunnel) {
        anUnder += Brightness(aPixel), ++anUnderCount;
      } else {
        ASSERT_GT(Difference(aPixel, aGround), 120) << p.mX << "," << p.mY;
        anOpen += Brightness(aPixel), ++anOpenCount;
      }
    }
    ASSERT_GT(anOpenCount, 0);
    ASSERT_GT(anUnderCount, 20);
    EXPECT_LT(anUnder / anUnderCount * 2, anOpen / anOpenCount);
  }
}

// Each level of the real level file has its background's track, curve by curve.
TEST(StandinTrackArtTest, TheLevelFileGivesEveryBackgroundItsCurves) {
  Standin::LevelTracks aTracks;
  ASSERT_TRUE(Standin::ReadLevelTracks(std::string(PELLACORD_SOURCE_DIR) + "/data/levels/levels.xml",
                                       std::string(PELLACORD_SOURCE_DIR) + "/data/standin-curves.txt",
                                       aTracks));
  ASSERT_EQ(aTracks.count("IMAGE_LEVELS_JUNGLE1_BKGRND"), 1u);
  const Standin::LevelTrack& aJungle = aTracks.at("IMAGE_LEVELS_JUNGLE1_BKGRND");
  EXPECT_EQ(aJungle.mLevelId, "jungle1");
  ASSERT_EQ(aJungle.mCurves.size(), 1u);
  EXPECT_EQ(aJungle.mCurves[0].size(), Standin::MakeCurveShape("spiral").size());
  EXPECT_EQ(aTracks.at("IMAGE_LEVELS_GROTTO1_BKGRND").mCurves.size(), 4u);
}

}  // namespace

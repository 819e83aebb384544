// The particle systems' stand-in star reads as a star: white, so the colour keys tint it, with five points
// and a soft edge; and the art table gives it to the frog's stun stars.
#include "StandinSet.h"
#include "Support/StandinPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Support::Alpha;
using Support::DrawRecipe;

TEST(StandinParticleArtTest, TheStarIsWhiteWithFivePointsAndASoftEdge) {
  constexpr int n = 64;
  const std::vector<uint32_t> aStar = DrawRecipe("star", "", n, n);
  for (const uint32_t p : aStar) EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Alpha(aStar[32 * n + 32]), 255);
  EXPECT_EQ(Alpha(aStar[0]), 0);
  // Round the star at three quarters of its radius: five opaque points with clear gaps between them.
  int aPoints = 0;
  bool wasInside = false;
  bool wasFirst = false;
  for (int a = 0; a < 360; ++a) {
    const double t = (a - 90) * 3.14159265 / 180;
    const int x = int(32 + 0.75 * 31 * std::cos(t));
    const int y = int(32 + 0.75 * 31 * std::sin(t));
    const bool isInside = Alpha(aStar[y * n + x]) > 128;
    if (a == 0) wasFirst = isInside;
    aPoints += isInside && !wasInside;
    wasInside = isInside;
  }
  EXPECT_EQ(aPoints - (wasFirst && wasInside ? 1 : 0), 5);
  // The edge fades over a few pixels: some pixels are neither clear nor opaque.
  int aSoft = 0;
  for (const uint32_t p : aStar) aSoft += Alpha(p) > 0 && Alpha(p) < 255;
  EXPECT_GT(aSoft, 40);
}

TEST(StandinParticleArtTest, TheArtTableGivesTheStunStarItsStar) {
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(Support::ReadProjectArtTable(aRows, anError)) << anError;
  const Standin::ArtRow aRow = Standin::FindArt(aRows, "IMAGE_PARTICLE_STAR");
  EXPECT_EQ(aRow.mRecipe, "star");
  EXPECT_EQ(aRow.mWidth, 64);
  EXPECT_EQ(aRow.mHeight, 64);
}

}  // namespace

// The final boss's stand-in art, drawn from the real art table as the data set draws it: the dark frog's
// frames are a dark frog with glowing red eyes on a clear ground.
#include "StandinFinalBossArt.h"
#include "StandinSet.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

int Red(uint32_t p) { return int(p >> 16 & 0xFF); }
int Green(uint32_t p) { return int(p >> 8 & 0xFF); }
int Blue(uint32_t p) { return int(p & 0xFF); }
int Alpha(uint32_t p) { return int(p >> 24); }

TEST(StandinFinalBossArtTest, DarkFrogFramesAreADarkFrogWithRedEyes) {
  std::string aText;
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(Standin::ReadText(std::string(PELLACORD_SOURCE_DIR) + "/data/standin-art.txt", aText));
  ASSERT_TRUE(Standin::ReadArtTable(aText, aRows, anError)) << anError;
  const Standin::ArtRow anArt = Standin::FindArt(aRows, "IMAGE_BOSS_DARKFROG_FRAME_4");
  ASSERT_TRUE(Standin::IsFinalBossRecipe(anArt.mRecipe));
  const int w = anArt.mWidth / 2;
  const int h = anArt.mHeight / 2;
  Fayn::MemoryImage aPicture;
  Standin::DrawPicture(aPicture, w, h, anArt, 0xFF808080u);
  auto At = [&](int theU, int theV) { return aPicture.GetBits()[theV * h / 1000 * w + theU * w / 1000]; };

  for (const uint32_t aCorner : {At(0, 0), At(999, 0)}) EXPECT_EQ(Alpha(aCorner), 0);
  // The body: opaque, dark, more purple than green.
  const uint32_t aBody = At(500, 650);
  EXPECT_EQ(Alpha(aBody), 255);
  EXPECT_LT(Red(aBody) + Green(aBody) + Blue(aBody), 200);
  EXPECT_GT(Blue(aBody), Green(aBody));
  // Both eyes glow red about their dark pupils.
  for (const int anEye : {300, 700}) {
    const uint32_t anIris = At(anEye - 50, 200);
    EXPECT_GT(Red(anIris), 200) << anEye;
    EXPECT_LT(Green(anIris), 60) << anEye;
    EXPECT_LT(Red(At(anEye, 200)), 60) << anEye;
  }
}

}  // namespace

// The boss death's and the win room's stand-in pictures read as what they stand for: faces with dark eyes
// and mouths, a streak that is white at its core and fades to its sides, a dark frog with red eyes, a door
// of stone slabs, the tally box naming its rows, and a button frame that is clear inside.
#include "StandinSet.h"
#include "Support/StandinPixels.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Support::Alpha;
using Support::Green;
using Support::Red;
int Brightness(uint32_t p) { return Red(p) + Green(p) + int(p & 0xFF); }

struct DeathPicture {
  int mWidth;
  std::vector<uint32_t> mBits;
  uint32_t At(int x, int y) const { return mBits[size_t(y * mWidth + x)]; }
};

DeathPicture DrawDeath(const char* theRecipe, const char* theLabel, int w, int h) {
  Standin::ArtRow aRow;
  aRow.mRecipe = theRecipe;
  aRow.mLabel = theLabel;
  Fayn::MemoryImage aPicture;
  Standin::DrawPicture(aPicture, w, h, aRow, 0xFF808080);
  return DeathPicture{w, std::vector<uint32_t>(aPicture.GetBits(), aPicture.GetBits() + w * h)};
}

TEST(StandinBossDeathArtTest, VortexFacesAreFacesAndDiffer) {
  for (const char* aLabel : {"1", "2"}) {
    SCOPED_TRACE(aLabel);
    const DeathPicture aFace = DrawDeath("vortex-face", aLabel, 128, 128);
    EXPECT_EQ(Alpha(aFace.At(2, 2)), 0);           // round: the corner is clear
    EXPECT_GT(Brightness(aFace.At(64, 40)), 500);  // pale skin
    EXPECT_LT(Brightness(aFace.At(43, 48)), 200);  // dark eye holes
    EXPECT_LT(Brightness(aFace.At(85, 48)), 200);
    EXPECT_LT(Brightness(aFace.At(64, aLabel[0] == '2' ? 90 : 88)), 200);  // the mouth
  }
  EXPECT_NE(DrawDeath("vortex-face", "1", 128, 128).mBits, DrawDeath("vortex-face", "2", 128, 128).mBits);
}

TEST(StandinBossDeathArtTest, TheStreakIsWhiteAtItsCoreAndFades) {
  const DeathPicture aStreak = DrawDeath("vortex-streak", "", 12, 256);
  const uint32_t aCore = aStreak.At(6, 128);
  EXPECT_EQ(aCore & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_GT(Alpha(aCore), 200);
  EXPECT_LT(Alpha(aStreak.At(0, 128)), Alpha(aCore) / 2);
  EXPECT_LT(Alpha(aStreak.At(6, 0)), Alpha(aCore) / 4);
}

TEST(StandinBossDeathArtTest, FrogsDoorAndBoxesShowWhatTheyStandFor) {
  const DeathPicture aDark = DrawDeath("dark-frog", "", 100, 100);
  EXPECT_GT(Red(aDark.At(40, 25)), 180);         // red eyes
  EXPECT_LT(Brightness(aDark.At(50, 50)), 250);  // a dark body
  // Every frame of the dark frog the final boss's sequences use is that frog.
  std::string aTable;
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(Standin::ReadText(std::string(PELLACORD_SOURCE_DIR) + "/data/standin-art.txt", aTable));
  ASSERT_TRUE(Standin::ReadArtTable(aTable, aRows, anError)) << anError;
  for (const char* anId : {"IMAGE_BOSS_DARKFROG_FRAME_1", "IMAGE_BOSS_DARKFROG_FRAME_4"})
    EXPECT_EQ(Standin::FindArt(aRows, anId).mRecipe, "dark-frog") << anId;
  const DeathPicture aWaiting = DrawDeath("waiting-frog", "", 100, 100);
  EXPECT_GT(Green(aWaiting.At(50, 50)), Red(aWaiting.At(50, 50)) + 60);  // a green frog

  const DeathPicture aDoor = DrawDeath("stone-door", "", 200, 280);
  EXPECT_EQ(Alpha(aDoor.At(100, 140)), 255);
  EXPECT_LT(Brightness(aDoor.At(100, 20)), 120);  // the seam between the slabs
  EXPECT_GT(Brightness(aDoor.At(50, 140)), 250);  // grey stone

  // The tally names its rows in yellow on the dark panel; the frame is clear inside.
  const DeathPicture aTally = DrawDeath("win-tally", "", 440, 170);
  int aYellow = 0;
  for (const uint32_t p : aTally.mBits) aYellow += p == 0xFFFFE070u;
  EXPECT_GT(aYellow, 100);
  const DeathPicture aFrame = DrawDeath("button-frame", "", 170, 50);
  EXPECT_EQ(Alpha(aFrame.At(85, 25)), 0);
  EXPECT_EQ(Alpha(aFrame.At(1, 25)), 255);
}

}  // namespace

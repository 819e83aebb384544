// The boss death's and the win room's stand-in pictures read as what they stand for: faces with dark eyes
// and mouths, a streak that is white at its core and fades to its sides, a dark frog with red eyes, the
// cut-scene's green frog with its eyes where the game moves its pupils, a door of stone slabs, the tally box
// naming its rows, and a button frame that is clear inside.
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
  // The cut-scene's frog (the player's, whose normal eyes blink over its first frame) is green, its eyes
  // where the game puts those eyes and the pupils it moves over the frame that looks around: about 22 to
  // the left and right of its middle and 5 above it, in the small art set's pixels.
  std::string aTable;
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(Standin::ReadText(std::string(PELLACORD_SOURCE_DIR) + "/data/standin-art.txt", aTable));
  ASSERT_TRUE(Standin::ReadArtTable(aTable, aRows, anError)) << anError;
  EXPECT_EQ(Standin::FindArt(aRows, "IMAGE_BOSS_DARKFROG_FRAME_1").mRecipe, "cutscene-frog");
  EXPECT_EQ(Standin::FindArt(aRows, "IMAGE_BOSS_DARKFROG_FRAME_4").mRecipe, "cutscene-frog-looking");
  const DeathPicture aLooking = DrawDeath("cutscene-frog-looking", "", 100, 100);
  const DeathPicture aStanding = DrawDeath("cutscene-frog", "", 100, 100);
  EXPECT_GT(Green(aLooking.At(20, 70)), Red(aLooking.At(20, 70)) + 60);  // a green frog
  for (const int x : {28, 71}) {
    EXPECT_GT(Brightness(aLooking.At(x, 45)), 650) << x;   // a white eyeball, its pupil apart
    EXPECT_LT(Brightness(aStanding.At(x, 46)), 100) << x;  // the standing frog's own pupil
  }
  const DeathPicture aLids = DrawDeath("cutscene-lids", "", 100, 100);
  EXPECT_EQ(Alpha(aLids.At(50, 75)), 0);  // only the lids
  EXPECT_EQ(Alpha(aLids.At(28, 45)), 255);
  const DeathPicture aPupil = DrawDeath("cutscene-pupil", "", 20, 20);
  EXPECT_LT(Brightness(aPupil.At(12, 12)), 100);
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

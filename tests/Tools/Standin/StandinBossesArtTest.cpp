// Every boss that fights draws its own pictures: the body, the picture of a hit and the shot it throws come
// from recipes of their own (none is the labelled placeholder of an image the table does not know), draw
// something, and differ from one another.
#include "StandinSet.h"
#include "Support/StandinPixels.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct BossPicture {
  const char* mId;
  int mCel;  // the cel of a strip that shows it
};

struct BossArt {
  const char* mBoss;
  BossPicture mBody;
  BossPicture mHit;
  BossPicture mShot;
};

// The pictures each boss's drawing uses for its body, a hit and its shot.
const BossArt kBosses[] = {
    {"tiger",
     {"IMAGE_BOSS_TIGER_HEAD", 0},
     {"IMAGE_BOSS_TIGER_HIT", 0},
     {"IMAGE_BOSS_TIGER_SKULL_LEFT_PARTICLE", 0}},
    {"doctor",
     {"IMAGE_BOSS_DOCTOR_FACES", 0},
     {"IMAGE_BOSS_DOCTOR_FACES", 4},
     {"IMAGE_BOSS_DOCTOR_RUNE_LEFT", 0}},
    {"skeleton",
     {"IMAGE_BOSS_SKELETON_BODY", 0},
     {"IMAGE_BOSS_SKELETON_HIT", 0},
     {"IMAGE_BOSS_SKELETON_SHRUNK_HEAD1", 0}},
    {"dark frog",
     {"IMAGE_BOSS_DARKFROG_TOP", 0},
     {"IMAGE_ANIMS_SHADOW_DAMAGE_DAMAGED_DARK_FROG_3", 0},
     {"IMAGE_BOSS_DARKFROG_LAVABALL_TOP_NORMAL", 0}},
    // The chicken-legged tiki; the cloaked figure of its level's opening stands at rest, claps its hands
    // together (the clap's last cel) and casts its shadow.
    {"chicken-legged tiki",
     {"IMAGE_BOSS_LAME_TIKI_IDLE", 0},
     {"IMAGE_BOSS_LAME_TIKI_HIT", 0},
     {"IMAGE_BOSS_LAME_EGG", 0}},
    {"cloaked figure",
     {"IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_REST", 0},
     {"IMAGE_BOSS_LAME_CLOAKEDBOSS_CLAP", 5},
     {"IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_SHADOW", 0}},
};

class StandinBossesArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string aTable;
    std::string anError;
    ASSERT_TRUE(Standin::ReadText(std::string(PELLACORD_SOURCE_DIR) + "/data/standin-art.txt", aTable));
    ASSERT_TRUE(Standin::ReadArtTable(aTable, mRows, anError)) << anError;
  }

  // One cel of the picture at half the 1200 art set's size, as the 600 set draws it.
  std::vector<uint32_t> Draw(const BossPicture& thePicture) {
    const Standin::ArtRow aRow = Standin::FindArt(mRows, thePicture.mId);
    const int w = aRow.mWidth / 2;
    const int h = aRow.mHeight / 2;
    Fayn::MemoryImage anImage;
    Standin::DrawPicture(anImage, w, h, aRow, 0xFF808080, thePicture.mId);
    const int aCelWidth = w / std::max(aRow.mCols, 1);
    const int aCelHeight = h / std::max(aRow.mRows, 1);
    std::vector<uint32_t> aCel;
    const int x0 = (thePicture.mCel % std::max(aRow.mCols, 1)) * aCelWidth;
    for (int y = 0; y < aCelHeight; ++y)
      for (int x = 0; x < aCelWidth; ++x) aCel.push_back(anImage.GetBits()[y * w + x0 + x]);
    return aCel;
  }

  std::vector<Standin::ArtRow> mRows;
};

TEST_F(StandinBossesArtTest, EachBossesBodyHitAndShotAreItsOwnAndDiffer) {
  for (const BossArt& aBoss : kBosses) {
    SCOPED_TRACE(aBoss.mBoss);
    std::vector<std::vector<uint32_t>> aPictures;
    for (const BossPicture& aPicture : {aBoss.mBody, aBoss.mHit, aBoss.mShot}) {
      const Standin::ArtRow aRow = Standin::FindArt(mRows, aPicture.mId);
      EXPECT_FALSE(aRow.mRecipe.empty() || aRow.mRecipe == "cels" || aRow.mRecipe == "frame") << aPicture.mId;
      aPictures.push_back(Draw(aPicture));
      int anOpaque = 0;
      for (const uint32_t aPixel : aPictures.back()) anOpaque += Support::Alpha(aPixel) > 0 ? 1 : 0;
      EXPECT_GT(anOpaque * 10, int(aPictures.back().size())) << aPicture.mId << " draws next to nothing";
    }
    EXPECT_NE(aPictures[0], aPictures[1]) << "body and hit";
    EXPECT_NE(aPictures[0], aPictures[2]) << "body and shot";
    EXPECT_NE(aPictures[1], aPictures[2]) << "hit and shot";
  }
}

}  // namespace

// Every boss that fights draws its own pictures: the body, the picture of a hit and the shot it throws come
// from recipes of their own (none is the labelled placeholder of an image the table does not know), draw
// something, and differ from one another. Beyond those, every picture the bosses' code names and every
// picture of the compositions they play is drawn by a recipe and shows something, and the
// pieces the game lays one over another at one place are the size of the figure they make.
#include "StandinCompositions.h"
#include "StandinSet.h"
#include "Support/FileContents.h"
#include "Support/StandinPixels.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <set>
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

// The image ids the bosses' code names (src/Corvane/Bosses/), and those of every composition's layers.
std::set<std::string> BossPictureIds(const std::vector<Standin::IdRow>& theIds) {
  std::set<std::string> aKnown;
  for (const Standin::IdRow& aRow : theIds) aKnown.insert(aRow.mName);
  std::set<std::string> aNamed;
  const std::regex anId("\\bIMAGE_[A-Z0-9_]+");
  for (const auto& anEntry : std::filesystem::recursive_directory_iterator(std::string(PELLACORD_SOURCE_DIR) +
                                                                           "/src/Corvane/Bosses")) {
    const std::string aText = TestSupport::ReadFile(anEntry.path());
    for (std::sregex_iterator i(aText.begin(), aText.end(), anId), anEnd; i != anEnd; ++i) {
      std::string aName = i->str();
      if (aName.size() > 3 && aName.compare(aName.size() - 3, 3, "_ID") == 0) aName.resize(aName.size() - 3);
      // A prefix the code completes (an id built from a name) is no picture of its own.
      if (aKnown.count(aName) != 0) aNamed.insert(aName);
    }
  }
  std::string aCompositions;
  std::vector<Standin::CompositionFileRecipe> aFiles;
  std::string anError;
  EXPECT_TRUE(
      Standin::ReadText(std::string(PELLACORD_SOURCE_DIR) + "/data/standin-compositions.txt", aCompositions));
  EXPECT_TRUE(Standin::ReadCompositionRecipes(aCompositions, aFiles, anError)) << anError;
  for (const Standin::CompositionFileRecipe& aFile : aFiles)
    for (const Standin::CompositionRecipe& aComp : aFile.mCompositions)
      for (const Standin::CompositionLayerRecipe& aLayer : aComp.mLayers)
        if (!aLayer.mImageRow.empty()) aNamed.insert(aLayer.mImageRow);
  return aNamed;
}

// Pieces the game draws at one place, one over another, so that together they make one figure.
struct Layered {
  const char* mWhat;
  std::vector<const char*> mIds;
};
const Layered kLayered[] = {
    // Its figure's pieces share one frame, in its cut-scene and in its sick composition alike.
    {"the dark frog's figure",
     {"IMAGE_BOSS_DARKFROG_BACK", "IMAGE_BOSS_DARKFROG_TOP", "IMAGE_BOSS_DARKFROG_JAW",
      "IMAGE_BOSS_DARKFROG_BLINK1", "IMAGE_BOSS_DARKFROG_BLINK2", "IMAGE_BOSS_DARKFROG_TAT1",
      "IMAGE_BOSS_DARKFROG_TAT2"}},
    // The cut-scene's frog springs back with its lids shut, the lids drawn over the frame at its place.
    {"the cut-scene's frog",
     {"IMAGE_BOSS_DARKFROG_FRAME_2", "IMAGE_BOSS_DARKFROG_FRAME_3", "IMAGE_BOSS_DARKFROG_FRAME_4",
      "IMAGE_BOSS_DARKFROG_FRAME_5", "IMAGE_BOSS_DARKFROG_FRAME_6", "IMAGE_BOSS_DARKFROG_FRAME_7",
      "IMAGE_BOSS_DARKFROG_4_BLINK"}},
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
    const int y0 = (thePicture.mCel / std::max(aRow.mCols, 1)) * aCelHeight;
    for (int y = y0; y < y0 + aCelHeight; ++y)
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

TEST_F(StandinBossesArtTest, EveryPictureABossDrawsIsDrawnByARecipe) {
  std::string aTable;
  std::vector<Standin::IdRow> anIds;
  ASSERT_TRUE(Standin::ReadText(std::string(PELLACORD_SOURCE_DIR) + "/data/resource-ids.csv", aTable));
  ASSERT_TRUE(Standin::ReadIdTable(aTable, anIds));
  const std::set<std::string> aPictures = BossPictureIds(anIds);
  // The tiger's, the doctor's, the skeleton's, the mosquito's, the squid's and the final zone's.
  EXPECT_GT(aPictures.size(), 150u);
  for (const std::string& anId : aPictures) {
    SCOPED_TRACE(anId);
    const Standin::ArtRow aRow = Standin::FindArt(mRows, anId);
    EXPECT_FALSE(Standin::DrawsPlaceholder(aRow)) << "a labelled placeholder";
    // A cel may be clear (lids open over the eyes), never the whole picture.
    int anOpaque = 0;
    int aPixels = 0;
    for (int aCel = 0; aCel < aRow.mRows * aRow.mCols; ++aCel)
      for (const uint32_t aPixel : Draw({anId.c_str(), aCel})) {
        anOpaque += Support::Alpha(aPixel) > 0 ? 1 : 0;
        ++aPixels;
      }
    EXPECT_GT(anOpaque * 100, aPixels) << "blank";
  }
}

TEST_F(StandinBossesArtTest, PiecesLaidOverOneAnotherShareTheirFiguresSize) {
  for (const Layered& aFigure : kLayered) {
    SCOPED_TRACE(aFigure.mWhat);
    const Standin::ArtRow aFirst = Standin::FindArt(mRows, aFigure.mIds.front());
    for (const char* anId : aFigure.mIds) {
      const Standin::ArtRow aRow = Standin::FindArt(mRows, anId);
      EXPECT_EQ(aRow.mWidth / aRow.mCols, aFirst.mWidth / aFirst.mCols) << anId;
      EXPECT_EQ(aRow.mHeight / aRow.mRows, aFirst.mHeight / aFirst.mRows) << anId;
    }
  }
}

}  // namespace

// The danger music: the level song's tempo follows the chain nearest its hole, from the song's own tempo at
// the edge of the danger zone to 4 beats over its danger tempo at the hole; other songs and an impatient
// boss's music are left alone.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingMusic.h"

#include "Corvane/Bosses/Boss.h"

#include <gtest/gtest.h>

namespace {

class BoardTrackBPMTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mMusic = new Support::RecordingMusic();
    mGame->mMusicInterface = mMusic;  // the application deletes it
    mMusic->SetSong(45);
  }

  Support::RecordingMusic* mMusic = nullptr;
};

TEST_F(BoardTrackBPMTest, TheTempoRisesAcrossTheDangerZone) {
  struct Case {
    int mSong;
    int mDistance;
    int mDangerDistance;
    float mBpm;
    float mRate;
  };
  const Case kCases[] = {
      {45, 500, 500, 125, 0.028f},                             // the edge of the zone: the song's own tempo
      {45, 250, 500, 132, 0.028f}, {45, 0, 500, 139, 0.028f},  // at the hole: the danger tempo + 4
      {12, 100, 200, 94, 0.06f},   {138, 0, 300, 122, 16.0f / 300},
      {45, 0, 0, 139, 14},   // a zone without length is all hole
      {45, 30, 0, 139, 14},  // (no division by its length)
  };
  for (const Case& c : kCases) {
    mMusic->mTempos.clear();
    mMusic->SetSong(c.mSong);
    mBoard->UpdateTrackBPM(c.mDistance, c.mDangerDistance);
    ASSERT_EQ(mMusic->mTempos.size(), 1u) << c.mSong << " " << c.mDistance;
    EXPECT_NEAR(mMusic->mTempos[0].mBpm, c.mBpm, 0.001f) << c.mSong << " " << c.mDistance;
    EXPECT_NEAR(mMusic->mTempos[0].mRate, c.mRate, 0.0001f) << c.mSong << " " << c.mDistance;
  }
  EXPECT_TRUE(mMusic->mFades.empty());
}

TEST_F(BoardTrackBPMTest, WithoutDangerTheTempoEasesBackAndTheDangerChannelsFadeOut) {
  for (const auto& [aDistance, aDangerDistance] :
       {std::pair{-1, -1}, std::pair{-1, 400}, std::pair{200, -1}}) {
    mMusic->mTempos.clear();
    mMusic->mFades.clear();
    mBoard->UpdateTrackBPM(aDistance, aDangerDistance);
    ASSERT_EQ(mMusic->mTempos.size(), 1u);
    EXPECT_EQ(mMusic->mTempos[0].mBpm, 125.0f);
    EXPECT_EQ(mMusic->mTempos[0].mRate, 0.03f);
    ASSERT_EQ(mMusic->mFades.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(mMusic->mFades[i].mChannel, 32 + int(i));
      EXPECT_EQ(mMusic->mFades[i].mStep, -0.25f);
      EXPECT_EQ(mMusic->mFades[i].mTarget, 0.0f);
    }
  }
}

TEST_F(BoardTrackBPMTest, OtherSongsAndAnImpatientBossAreLeftAlone) {
  // Songs missing from the table (a boss or menu song, none at all) keep their tempo.
  for (int aSong : {-1, 0, 13, 128}) {
    mMusic->SetSong(aSong);
    mBoard->UpdateTrackBPM(100, 500);
    mBoard->UpdateTrackBPM(-1, -1);
  }
  EXPECT_TRUE(mMusic->mTempos.empty());
  EXPECT_TRUE(mMusic->mFades.empty());

  mMusic->SetSong(45);
  Fayn::Level& aLevel = CopyFixtureLevel("boss1");
  ASSERT_NE(aLevel.mBoss, nullptr);
  aLevel.mBoss->mImpatientTimer = 0;
  mBoard->UpdateTrackBPM(100, 500);
  mBoard->UpdateTrackBPM(-1, -1);
  EXPECT_TRUE(mMusic->mTempos.empty());
  EXPECT_TRUE(mMusic->mFades.empty());
  // Still patient, its level's song follows the danger as any other.
  aLevel.mBoss->mImpatientTimer = 1;
  mBoard->UpdateTrackBPM(100, 500);
  EXPECT_EQ(mMusic->mTempos.size(), 1u);
}

}  // namespace

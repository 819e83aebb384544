// The stand-in soundtrack: songs at the game's order positions, each its own melody and tempo, looping
// within itself, and the module played through the game's music player.
#include "StandinMusic.h"

#include "BorlLib/FaynBassMusicInterface.h"
#include "Support/MusicTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Standin::SongPlan;

const SongPlan& SongAt(int theStart) {
  for (const SongPlan& aSong : Standin::SoundtrackSongs())
    if (aSong.mStart == theStart) return aSong;
  ADD_FAILURE() << "no song at " << theStart;
  return Standin::SoundtrackSongs().front();
}

// The commands of a kind in a song's patterns, as (order, row, value).
std::vector<std::vector<int>> CommandsOf(const ItModule::Module& theModule, const SongPlan& theSong,
                                         uint8_t theCommand) {
  std::vector<std::vector<int>> aFound;
  for (int o = theSong.mStart; o < theSong.mStart + theSong.mOrders; ++o)
    for (const ItModule::Cell& aCell : theModule.mPatterns[theModule.mOrders[o]].mCells)
      if (aCell.mCommand == theCommand) aFound.push_back({o, aCell.mRow, aCell.mCommandValue});
  return aFound;
}

// The lead's notes of a song, in order.
std::vector<int> LeadOf(const ItModule::Module& theModule, const SongPlan& theSong) {
  std::vector<int> aNotes;
  for (int o = theSong.mStart; o < theSong.mStart + theSong.mOrders; ++o)
    for (const ItModule::Cell& aCell : theModule.mPatterns[theModule.mOrders[o]].mCells)
      if (aCell.mChannel == 0 && aCell.mNote < 120) aNotes.push_back(aCell.mNote);
  return aNotes;
}

TEST(StandinMusicTest, SongsCoverEveryOrderAndEachLoopsWithinItself) {
  const ItModule::Module aModule = Standin::MakeSoundtrack();
  ASSERT_FALSE(ItModule::Write(aModule).empty());
  ASSERT_EQ(aModule.mOrders.size(), size_t(Standin::kSoundtrackOrders));
  int aNext = 0;
  for (const SongPlan& aSong : Standin::SoundtrackSongs()) {
    SCOPED_TRACE(int(aSong.mStart));
    EXPECT_EQ(aSong.mStart, aNext);
    aNext = aSong.mStart + aSong.mOrders;
    const auto aJumps = CommandsOf(aModule, aSong, ItModule::kCommandJump);
    ASSERT_EQ(aJumps.size(), 1u);
    EXPECT_EQ(aJumps[0][0], aSong.mStart + aSong.mOrders - 1) << "the jump ends the song's last order";
    EXPECT_EQ(aJumps[0][2], Standin::LoopOrderOf(aSong));
    EXPECT_GE(aJumps[0][2], aSong.mStart);
    EXPECT_LT(aJumps[0][2], aSong.mStart + aSong.mOrders);
    // The tempo is set where the song starts and nowhere it loops through again.
    const auto aTempos = CommandsOf(aModule, aSong, ItModule::kCommandTempo);
    ASSERT_EQ(aTempos.size(), 1u);
    EXPECT_EQ(aTempos[0][0], aSong.mStart);
    EXPECT_EQ(aTempos[0][2], aSong.mTempo);
  }
  EXPECT_EQ(aNext, Standin::kSoundtrackOrders);
  EXPECT_EQ(ItModule::Write(aModule), ItModule::Write(Standin::MakeSoundtrack()))
      << "the same bytes every run";
}

TEST(StandinMusicTest, TheSongsTheGamePlaysDifferInNotesAndTempo) {
  const ItModule::Module aModule = Standin::MakeSoundtrack();
  // The menu, the six level songs, the boss and the after-game song.
  const int kSongs[] = {0, 12, 24, 35, 45, 58, 71, 127, 138};
  std::set<int> aTempos;
  std::set<std::vector<int>> aLeads;
  for (const int aStart : kSongs) {
    const SongPlan& aSong = SongAt(aStart);
    const std::vector<int> aLead = LeadOf(aModule, aSong);
    EXPECT_GT(aLead.size(), 20u) << aStart;
    aLeads.insert(aLead);
    aTempos.insert(aSong.mTempo);
  }
  EXPECT_EQ(aLeads.size(), std::size(kSongs));
  EXPECT_EQ(aTempos.size(), std::size(kSongs));
}

class StandinMusicRoadTest : public ::testing::Test {
 protected:
  StandinMusicRoadTest() : mPlayer(nullptr) {
    mFolder.WriteData("music/vimu.mo3", ItModule::Write(Standin::MakeSoundtrack()));
  }
  int Order() { return mPlayer.GetMusicOrder(mPlayer.GetActiveTrack()) & 0xFFFF; }
  // Renders theSeconds of music, answering the orders played; mPeak keeps the loudest sample.
  std::set<int> Play(double theSeconds) {
    std::set<int> anOrders;
    mPeak = 0.0f;
    for (int i = 0; i < int(theSeconds * 20); ++i) {
      mPeak = std::max(mPeak, mFolder.Bed().Render(2205));
      mPlayer.Update();
      anOrders.insert(Order());
    }
    return anOrders;
  }

  TestSupport::MusicTestFolder mFolder;
  BorlLib::FaynBassMusicInterface mPlayer;
  float mPeak = 0.0f;
};

TEST_F(StandinMusicRoadTest, EachSongPlaysAtItsTempoLoudButUnclipped) {
  ASSERT_TRUE(mPlayer.LoadDualTrackMusic("music/vimu.mo3", 0, 0.0, true, true));
  EXPECT_EQ(mPlayer.GetChannelCount(), Standin::kSoundtrackChannels);
  for (const int aStart : {0, 12, 24, 35, 45, 58, 71, 127}) {
    SCOPED_TRACE(aStart);
    mPlayer.PlaySong(aStart, 1.0f, true, true);
    const std::set<int> anOrders = Play(12.0);
    EXPECT_EQ(*anOrders.begin(), aStart);
    EXPECT_LT(*anOrders.rbegin(), aStart + SongAt(aStart).mOrders);
    EXPECT_EQ(mPlayer.GetBPM(), float(SongAt(aStart).mTempo));
    EXPECT_GT(mPeak, 0.2f);
    EXPECT_LT(mPeak, 1.0f);
  }
}

TEST_F(StandinMusicRoadTest, ALoopingSongComesBackAndAJingleStopsAtItsEnd) {
  ASSERT_TRUE(mPlayer.LoadDualTrackMusic("music/vimu.mo3", 0, 0.0, true, true));
  // The one-order song after the iron frog's last level lasts ten seconds; it plays on past them.
  mPlayer.PlaySong(144, 1.0f, true, true);
  EXPECT_EQ(Play(14.0), std::set<int>{144});
  EXPECT_TRUE(mPlayer.IsPlaying(mPlayer.GetActiveTrack()));
  // The first level-won jingle plays once and never into the next one.
  mPlayer.PlaySong(120, 1.0f, false, true);
  EXPECT_EQ(Play(10.0), std::set<int>{120});
  EXPECT_FALSE(mPlayer.IsPlaying(mPlayer.GetActiveTrack()));
}

}  // namespace

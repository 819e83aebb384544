// The danger music: the level song speeds up while a chain nears its hole.
#include "Corvane/Board/Board.h"

#include "BorlLib/FaynBassMusicInterface.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

namespace {

// The level songs by their order position in the soundtrack, with their normal and danger tempos.
struct SongTempo {
  int mSong;
  float mBaseBpm;
  float mMaxBpm;
};

constexpr SongTempo kSongTempos[] = {
    {12, 88, 96},   {24, 105, 120},  {35, 108, 120},  {45, 125, 135},  {58, 90, 98},    {71, 110, 120},
    {95, 135, 145}, {100, 135, 145}, {105, 138, 148}, {110, 145, 155}, {127, 138, 144}, {138, 106, 118},
};

// The danger channels of the soundtrack, faded in while a chain is in danger.
constexpr int kDangerChannels[] = {32, 33, 34};

}  // namespace

void Board::UpdateTrackBPM(int theDistance, int theDangerDistance) {
  auto* aMusic = dynamic_cast<BorlLib::FaynBassMusicInterface*>(mApp->mMusicInterface);
  if (aMusic == nullptr) return;
  const int aSong = aMusic->GetCurrentSong();
  const SongTempo* aTempo = nullptr;
  for (const SongTempo& aRow : kSongTempos) {
    if (aRow.mSong == aSong) aTempo = &aRow;
  }
  if (aTempo == nullptr) return;
  // An impatient boss has set its own tempo.
  if (mLevel != nullptr && mLevel->mBoss != nullptr && mLevel->mBoss->IsImpatient()) return;

  if (theDistance == -1 || theDangerDistance == -1) {
    aMusic->SetTargetBPM(aTempo->mBaseBpm, 0.03f);
    for (int aChannel : kDangerChannels) aMusic->FadeChannel(aChannel, -0.25f, 0.0f);
    return;
  }
  // From the song's tempo at the edge of the danger zone to 4 beats over its danger tempo at the hole.
  const float aTop = aTempo->mMaxBpm + 4;
  if (theDangerDistance <= 0) {
    // A zone without length is all hole.
    aMusic->SetTargetBPM(aTop, aTop - aTempo->mBaseBpm);
    return;
  }
  const float aStep = (aTop - aTempo->mBaseBpm) / float(theDangerDistance);
  aMusic->SetTargetBPM(aTempo->mBaseBpm + (float(theDangerDistance) - float(theDistance)) * aStep, aStep);
}

}  // namespace Fayn

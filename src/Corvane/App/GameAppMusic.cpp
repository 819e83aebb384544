// The game's music and sound effects. One module holds the whole soundtrack: a song is an order position
// of it, with the tempo and looping that belong to that position. Sound effects go through the game's
// sound player, which keeps each sound's minimum gap.
#include "Corvane/App/GameApp.h"

#include "BorlLib/FaynBassMusicInterface.h"
#include "BorlLib/SoundPlayer.h"
#include "FaynAppFramework/Sound/BassWrappers.h"
#include "FaynAppFramework/Sound/MusicInterface.h"

namespace Fayn {

namespace {

struct SongTempo {
  int mPosition;
  int mBpm;
  bool mLoops;
};

// Order positions the soundtrack's songs start at; any other position plays looping at tempo -1.
constexpr SongTempo kSongTempos[] = {
    {0, 112, true},    {12, 88, true},    {83, 88, true},    {24, 105, true},  {85, 105, true},
    {35, 108, true},   {87, 108, true},   {45, 125, true},   {89, 125, true},  {58, 90, true},
    {91, 90, true},    {71, 110, true},   {93, 110, true},   {95, 135, true},  {100, 135, true},
    {105, 138, true},  {127, 138, true},  {110, 145, true},  {116, 170, true}, {120, 94, false},
    {121, 118, false}, {122, 123, false}, {123, 128, false}, {124, 95, false}, {125, 116, false},
    {126, 135, false}, {137, 100, false}, {138, 106, true},  {144, 98, true},
};

// The module's last three channels stay silent in every song.
constexpr int kFirstSilentChannel = 32;
constexpr int kLastSilentChannel = 34;

}  // namespace

MusicInterface* GameApp::CreateMusicInterface(HWND) {
  if (mNoSoundNeeded) return new MusicInterface();
  return new BorlLib::FaynBassMusicInterface(mHWnd);
}

BorlLib::FaynBassMusicInterface* GameApp::GetGameMusic() {
  return dynamic_cast<BorlLib::FaynBassMusicInterface*>(mMusicInterface);
}

void GameApp::PlaySong(int theSong, float theFadeSpeed) {
  BorlLib::FaynBassMusicInterface* aMusic = GetGameMusic();
  if (aMusic == nullptr) return;
  int aBpm = -1;
  bool isLooping = true;
  for (const SongTempo& aTempo : kSongTempos) {
    if (aTempo.mPosition != theSong) continue;
    aBpm = aTempo.mBpm;
    isLooping = aTempo.mLoops;
    break;
  }
  aMusic->PlaySong(theSong, theFadeSpeed, isLooping, false);
  aMusic->SetBPM(static_cast<float>(aBpm));
  const DWORD aHandle = aMusic->GetActiveHandle();
  for (int aChannel = kFirstSilentChannel; aChannel <= kLastSilentChannel; ++aChannel)
    BASS_MusicSetChannelVolumeInt(aHandle, aChannel, 0);
}

void GameApp::PlaySample(int theSoundNum, int theMinGap) { mSoundPlayer->Play(theSoundNum, theMinGap); }

void GameApp::PlaySamplePan(int theSoundNum, int thePan, int theMinGap) {
  mSoundPlayer->Play(theSoundNum, thePan, theMinGap);
}

}  // namespace Fayn

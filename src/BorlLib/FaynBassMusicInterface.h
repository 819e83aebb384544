// The game's music player: one module holds the whole soundtrack, every song an order position of it. The
// module is loaded twice, as two tracks, so one can fade out while the other fades in at another order.
// On top of the framework's player it queues a song for when the current one ends or reaches an order and
// row, ramps the tempo, fades single module channels and can draw a spectrum into a byte buffer.
//
// The loading thread loads the tracks and fades them out, and game-mode workers start songs, while the
// main thread updates: every public operation takes the song table's lock (recursive), so the player's
// own state moves under it too. Loading a track holds it only to enter the track, never while reading.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "FaynAppFramework/Sound/BassMusicInterface.h"

namespace BorlLib {

constexpr int MUSIC_TRACK_1 = 1;
constexpr int MUSIC_TRACK_2 = 2;
// The fade speed of a song PlaySongWhenDone starts at once.
constexpr float MUSIC_FADE_SPEED = 0.005f;

// One running fade of a module channel, in percent.
class ChannelVolume {
 public:
  ~ChannelVolume() {}

  int mChannel = 0;
  uint32_t mHandle = 0;
  float mVolume = 0.0f;
  float mStep = 0.0f;
  float mTarget = 0.0f;
};

class FaynBassMusicInterface : public Fayn::BassMusicInterface {
 public:
  explicit FaynBassMusicInterface(HWND theHWnd);
  ~FaynBassMusicInterface() override;

  // Loads the soundtrack as track 1 and/or track 2. The extra flags join the load flags with track 1 and
  // stay for every later load. True when every track asked for loaded.
  virtual bool LoadDualTrackMusic(const std::string& theFileName, uint32_t theExtraFlags, double theAmplify,
                                  bool theLoadTrack1, bool theLoadTrack2);
  // Cross-fades to song (an order) on the other track; a fade speed of 0.00001 or less switches hard.
  virtual void PlaySong(int theSong, float theFadeSpeed, bool theLoop, bool theForce);
  // Starts the song once the active track stops (wait order -1) or reaches the order and row (row -1: any);
  // at once when nothing plays.
  virtual void PlaySongWhenDone(int theSong, float theFadeSpeed, int theWaitOrder, int theWaitRow);
  // Ramps the tempo by theTempoStep beats a minute each update until theTargetBpm; refused when already
  // there or when the step points away from it.
  virtual void SetTargetBPM(float theTargetBpm, float theTempoStep);
  virtual void SetBPM(float theBpm);
  // Fades a channel of the active track by theStep percent each update until theTarget percent.
  virtual void FadeChannel(int theChannel, float theStep, float theTarget);
  void Update() override;

  int GetCurrentSong() const;
  // The active track's module handle; (DWORD)-1 before the first song.
  DWORD GetActiveHandle();
  bool AnyPlaying();
  float GetBPM();

  // A spectrum display of width x height bytes, row after row; a lit cell of row r holds r + 1.
  void InitVisualizer(int theWidth, int theHeight);
  // Redraws every fourth counter: mode 0 bars every second column, mode 1 28 bands.
  void UpdateVisualizer(int theCounter, int theMode);
  // A copy: the display may be redrawn on another thread meanwhile.
  std::vector<uint8_t> GetVisualizer() const;

  // State for tests and diagnostics.
  int GetActiveTrack() const;
  int GetPreviousSong() const;
  int GetPendingSong() const;
  int GetChannelCount() const { return mChannelCount.load(); }
  float GetCurrentTempo() const;
  std::vector<ChannelVolume> GetChannelFades() const;

 protected:
  std::vector<ChannelVolume> mChannelVolumes;
  int mSpectrumWidth = 0;
  int mSpectrumHeight = 0;
  int mActiveTrack = -1;
  int mCurrentSong = -1;
  int mPreviousSong = -1;
  int mPendingSong = -1;
  int mWaitOrder = -1;
  int mWaitRow = -1;
  std::atomic<int> mChannelCount{0};  // set on the loading thread
  float mPendingFadeSpeed = 0.0f;
  float mTempoStep = 0.0f;
  float mCurrentTempo = 0.0f;
  float mTargetTempo = 0.0f;
  std::vector<uint8_t> mSpectrum;

 private:
  void DrawBar(int theColumn, int theWidth, int theHeight);
};

}  // namespace BorlLib

// The music player over the audio library. A song is a module, read whole into memory and played by the
// library's module player, or a stream (.wav, .ogg, .mp3) the library decodes from its file. Fades are
// stepped by Update, once per update step.
//
// The song table is shared by the main thread, which plays and updates, and the loading thread, which
// loads: one lock guards it, and a load takes it only to enter the song, never while reading the file or
// decoding, so Update never waits for a load.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "FaynAppFramework/Sound/MusicInterface.h"
#include "System/Win32Types.h"

namespace Fayn {

struct BassMusicInfo {
  uint32_t mHMusic = 0;   // nonzero for a module
  uint32_t mHStream = 0;  // nonzero for a stream
  double mVolume = 0.0;
  double mVolumeAdd = 0.0;  // added every Update; 0 = no fade
  double mVolumeCap = 1.0;
  bool mStopOnFade = false;

  uint32_t GetHandle() const { return mHMusic ? mHMusic : mHStream; }
};

class BassMusicInterface : public MusicInterface {
 public:
  explicit BassMusicInterface(HWND theHWnd);
  ~BassMusicInterface() override;

  bool LoadMusic(int theSongId, const std::string& theFileName) override;
  // The base's form plays nothing here; callers pass a 64-bit start position to the form below.
  using MusicInterface::PlayMusic;
  // An order for a module (-1 asks for order 65535, which falls back to the start), a byte offset for a
  // stream. A nonzero start position overrides the order (bit 31 set: order | row << 16, else bytes).
  virtual void PlayMusic(int theSongId, int theOffset, bool noLoop, uint64_t theStartPos);
  void StopMusic(int theSongId) override;
  void PauseMusic(int theSongId) override;
  void ResumeMusic(int theSongId) override;
  void StopAllMusic() override;
  void UnloadMusic(int theSongId) override;
  void UnloadAllMusic() override;
  void PauseAllMusic() override;
  void ResumeAllMusic() override;
  void FadeIn(int theSongId, int theOffset, double theSpeed, bool noLoop) override;
  void FadeOut(int theSongId, bool stopSong, double theSpeed) override;
  void FadeOutAll(bool stopSong, double theSpeed) override;
  void SetSongVolume(int theSongId, double theVolume) override;
  void SetSongMaxVolume(int theSongId, double theMaxVolume) override;
  bool IsPlaying(int theSongId) override;
  void SetVolume(double theVolume) override;
  void SetMusicAmplify(int theSongId, double theAmplify) override;
  void Update() override;

  // Order in bits 0-15, row in bits 16-31; -1 for a song that is not loaded.
  int GetMusicOrder(int theSongId);
  // A copy of a song's entry, for tests and diagnostics; false when the id is not loaded.
  bool GetSongInfo(int theSongId, BassMusicInfo* theInfo);

 protected:
  // Sends the volume to the library as whole percent.
  static void ApplyVolume(const BassMusicInfo& theInfo);
  // Starts a song after PlayMusic or FadeIn set it up.
  static void StartSong(const BassMusicInfo& theInfo, int theOffset, bool noLoop, bool isFadeIn,
                        uint64_t theStartPos);
  // One song's fade step: towards its cap, or down to 0 and then stopped when it should be.
  static void StepFade(BassMusicInfo& theInfo);
  BassMusicInfo* FindSong(int theSongId);

  // Mutable so that the game's player can read its state under it from const queries.
  mutable std::recursive_mutex mMusicLock;
  std::map<int, BassMusicInfo> mMusicMap;
  int mMaxMusicVolume = 40;
  uint32_t mMusicLoadFlags = 0x20204;
};

}  // namespace Fayn

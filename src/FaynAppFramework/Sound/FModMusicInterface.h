// The music player over the optional outside sound library: module songs played by its module player and
// sample songs on the channel numbered like the song id. Made only when the application asks for that
// library, which it never does here; its absence then ends the program at construction.
#pragma once

#include <map>
#include <string>

#include "FaynAppFramework/Sound/FModLoader.h"
#include "FaynAppFramework/Sound/MusicInterface.h"
#include "System/Win32Types.h"

namespace Fayn {

struct FModMusicInfo {
  FModSample* mHSample = nullptr;  // a sample song
  FModModule* mHMusic = nullptr;   // a module song
  double mVolume = 0.0;
  double mVolumeAdd = 0.0;
  double mVolumeCap = 1.0;
  bool mStopOnFade = false;
  bool mRepeats = false;  // sample songs
};

class FModMusicInterface : public MusicInterface {
 public:
  explicit FModMusicInterface(HWND theHWnd);
  ~FModMusicInterface() override;

  bool LoadMusic(int theSongId, const std::string& theFileName) override;
  void PlayMusic(int theSongId, int theOffset, bool noLoop, float theStartPos) override;
  void StopMusic(int theSongId) override;
  void PauseMusic(int theSongId) override;
  void ResumeMusic(int theSongId) override;
  void StopAllMusic() override;
  void FadeIn(int theSongId, int theOffset, double theSpeed, bool noLoop) override;
  void FadeOut(int theSongId, bool stopSong, double theSpeed) override;
  void FadeOutAll(bool stopSong, double theSpeed) override;
  void SetSongVolume(int theSongId, double theVolume) override;
  bool IsPlaying(int theSongId) override;
  void SetVolume(double theVolume) override;
  void Update() override;

  // A sample song decoded from theName (without extension).
  virtual bool LoadSample(int theSongId, const std::string& theName, bool theRepeat);
  // An intro followed by a part that loops, joined into one sample; both must share rate and mode.
  virtual bool LoadSample(int theSongId, const std::string& theIntroName, const std::string& theLoopName,
                          bool theRepeat);

  // A copy of a song's record, for tests; false when the id has none.
  bool GetSongInfo(int theSongId, FModMusicInfo* theInfo) const;

 protected:
  void ApplyVolume(int theSongId, const FModMusicInfo& theInfo);
  void StopSong(int theSongId, FModMusicInfo& theInfo);
  void StartSong(int theSongId, FModMusicInfo& theInfo, int theOffset, bool noLoop, bool isFadeIn);

  std::map<int, FModMusicInfo> mMusicMap;
  double mMasterVolume = 1.0;
  int mMusicVolumeScale = 100;
  int mSampleVolumeScale = 100;
};

}  // namespace Fayn

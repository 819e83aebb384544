// The music player every application holds. Songs are named by ids of the caller's choosing. This base
// plays nothing: it serves when no sound is wanted, and players over an audio library derive from it.
#pragma once

#include <string>

namespace Fayn {

class MusicInterface {
 public:
  MusicInterface() = default;
  MusicInterface(const MusicInterface&) = delete;
  MusicInterface& operator=(const MusicInterface&) = delete;
  virtual ~MusicInterface() = default;

  virtual bool LoadMusic(int theSongId, const std::string& theFileName);
  virtual void PlayMusic(int theSongId, int theOffset, bool noLoop, float theStartPos);
  virtual void StopMusic(int theSongId);
  virtual void PauseMusic(int theSongId);
  virtual void ResumeMusic(int theSongId);
  virtual void StopAllMusic();
  virtual void UnloadMusic(int theSongId);
  virtual void UnloadAllMusic();
  virtual void PauseAllMusic();
  virtual void ResumeAllMusic();
  virtual void FadeIn(int theSongId, int theOffset, double theSpeed, bool noLoop);
  virtual void FadeOut(int theSongId, bool stopSong, double theSpeed);
  virtual void FadeOutAll(bool stopSong, double theSpeed);
  virtual void SetSongVolume(int theSongId, double theVolume);
  virtual void SetSongMaxVolume(int theSongId, double theMaxVolume);
  virtual bool IsPlaying(int theSongId);
  // The overall music volume, 0.0 to 1.0.
  virtual void SetVolume(double theVolume);
  virtual void SetMusicAmplify(int theSongId, double theAmplify);
  // Called once per update step, also while the widget update is suspended; steps the fades.
  virtual void Update();
};

}  // namespace Fayn

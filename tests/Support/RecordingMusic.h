// The game's music player with a song set by the test, recording the songs, tempo ramps and channel fades
// it is asked for instead of running them. Header-only: only programs that link the game include it.
#pragma once

#include "BorlLib/FaynBassMusicInterface.h"

#include <vector>

namespace Support {

class RecordingMusic final : public BorlLib::FaynBassMusicInterface {
 public:
  struct Tempo {
    float mBpm;
    float mRate;
  };
  struct Fade {
    int mChannel;
    float mStep;
    float mTarget;
  };
  struct Song {
    int mSong;
    float mFadeSpeed;
    bool mLoop;
    bool mForce;
  };
  std::vector<Tempo> mTempos;
  std::vector<Fade> mFades;
  std::vector<Song> mSongs;  // every song asked for, in order; none is played

  RecordingMusic() : FaynBassMusicInterface(nullptr) {}

  // The song GetCurrentSong reports from now on (-1: none).
  void SetSong(int theSong) { mCurrentSong = theSong; }
  void SetTargetBPM(float theBpm, float theRate) override { mTempos.push_back({theBpm, theRate}); }
  void FadeChannel(int theChannel, float theStep, float theTarget) override {
    mFades.push_back({theChannel, theStep, theTarget});
  }
  void PlaySong(int theSong, float theFadeSpeed, bool theLoop, bool theForce) override {
    mSongs.push_back({theSong, theFadeSpeed, theLoop, theForce});
  }
};

}  // namespace Support

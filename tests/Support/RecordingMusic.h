// The game's music player with a song set by the test, recording the tempo ramps and channel fades it is
// asked for instead of running them. Header-only: only programs that link the game include it.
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
  std::vector<Tempo> mTempos;
  std::vector<Fade> mFades;

  RecordingMusic() : FaynBassMusicInterface(nullptr) {}

  // The song GetCurrentSong reports from now on (-1: none).
  void SetSong(int theSong) { mCurrentSong = theSong; }
  void SetTargetBPM(float theBpm, float theRate) override { mTempos.push_back({theBpm, theRate}); }
  void FadeChannel(int theChannel, float theStep, float theTarget) override {
    mFades.push_back({theChannel, theStep, theTarget});
  }
};

}  // namespace Support

// A particle effect: layers of emitters read from an effect file. So far what the resource records and the
// game objects that hold effects need: loading opens the file, and the player's surface (transform,
// colour, emit-after flag, updating, drawing, layers by name, duplicates) is inert: an effect never plays,
// draws nothing and answers as one that is over. The reader and the player fill these in.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

class Buffer;
class Graphics;
class PILayer;

class PIEffect {
 public:
  std::string mError;  // empty after a successful load
  float mFrameNum = 0;
  int32_t mLastFrameNum = 0;
  Color mColor{255, 255, 255, 255};
  // Emitters keep emitting after the timeline's last frame.
  bool mEmitAfterTimeline = false;
  // Applied to everything the effect draws.
  FaynTransform2D mDrawTransform;
  // Applied to where emitters place new particles.
  FaynTransform2D mEmitterTransform;
  // When not empty, the first update after a rewind seeds the effect's generator with one of these.
  std::vector<int> mRandSeeds;
  // Particles alive after the last update.
  int32_t mLiveParticleCount = 0;

 public:
  PIEffect();
  // A new effect sharing the source's file, with the source's transforms, colour and flags, at time 0.
  PIEffect(const PIEffect& theSource);
  PIEffect& operator=(const PIEffect&) = delete;
  virtual ~PIEffect();

  // Opens the file; false with the error text when it does not open. The reader comes with the player.
  bool LoadEffect(const std::string& theFileName);
  // A new copy made by the copy constructor; the caller owns it.
  PIEffect* Duplicate();

  bool IsActive();
  void Update();
  // Back to the first frame, without particles.
  void ResetAnim();
  void Draw(Graphics* g);
  void DrawLayer(Graphics* g, PILayer* theLayer);
  // The layer whose name matches without regard to case; null when none.
  PILayer* GetLayer(const std::string& theName);
  // The layer at that index; null past the last one.
  PILayer* GetLayer(int theIndex);
  // The run-time state. The short form leaves out what identifies the effect (file, check value, random
  // state, transforms); an effect that never plays has no state of its own yet, so both forms are empty.
  void SaveState(Buffer& theBuffer, bool shortForm = false);
  void LoadState(const Buffer& theBuffer, bool shortForm = false);
};

}  // namespace Fayn

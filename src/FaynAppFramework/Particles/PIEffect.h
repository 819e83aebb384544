// A particle effect: one loaded effect file, or a duplicate of one. Duplicates share the loaded definition
// (PIEffectDef.h) through its reference count and own only their runtime state: layers with their placed
// emitters, the particles and free emitters in two pools, the time, the random generator, and the
// transforms and colour that callers set directly. Every effect is registered in the application's set of
// live effects from construction to destruction. Reading the file, updating and drawing come later: so far
// loading only opens the file and an effect never plays, draws nothing and answers as one that is over.
#pragma once

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Particles/ObjectPool.h"
#include "FaynAppFramework/Particles/PIEffectDef.h"
#include "FaynAppFramework/Particles/PILayer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PFILE;

namespace Fayn {

class Graphics;

class PIEffect {
 public:
  // The file being read or written; null otherwise.
  PFILE* mFileHandle = nullptr;
  // Running check value of the file read.
  int32_t mFileChecksum = 0;
  // The file being read is a compact file.
  bool mIsPPF = false;
  // The writer pads texture cels with a transparent border.
  bool mAutoPadImages = true;
  // Of a compact file; 0 for project files.
  int32_t mFileVersion = 0;
  std::string mFileName;
  std::string mDestFileName;
  // Every random draw of the effect comes from here.
  MTRand mRand;
  // A stored state that replaces the pre-roll on the first update.
  Buffer mStartupState;
  // The reader's current block and scratch value; mReadBufferPos 1024 means the block is used up.
  uint8_t mReadBuffer[1024] = {};
  uint8_t mReadTemp[4] = {};
  int32_t mReadBufferPos = 0;
  std::string mNotes;
  // Class names met in a project file.
  std::vector<std::string> mClassNames;
  // The effect's canvas in the authoring tool.
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  // Fills blockers.
  Color mBkgColor;
  // Frames a second of the effect's timeline.
  int32_t mFrameRate = 0;
  // Where the pre-roll ends.
  int32_t mFirstFrameNum = 0;
  int32_t mLastFrameNum = 0;
  // The notes' "key: value" lines.
  std::map<std::string, std::string> mNotesParams;
  // Shared with every duplicate; never null until the last share is released.
  PIEffectDef* mDef = nullptr;
  // One per layer definition, same order.
  std::vector<PILayer> mLayerVector;
  // The first error of a load or write; empty on success.
  std::string mError;
  bool mLoaded = false;
  int32_t mUpdateCnt = 0;
  // Time in frames of the timeline.
  float mFrameNum = 0;
  // The last update crossed a whole frame.
  bool mIsNewFrame = false;
  ObjectPool<PIParticleInstance> mParticlePool;
  ObjectPool<PIFreeEmitterInstance> mFreeEmitterPool;
  // Counted by the last update.
  int32_t mCurNumParticles = 0;
  int32_t mCurNumEmitters = 0;
  // Playback speed factor.
  float mAnimSpeed = 1.0f;
  // Tint of the whole effect, alpha included.
  Color mColor{255, 255, 255, 255};
  // Emitters keep emitting after the timeline's last frame.
  bool mEmitAfterTimeline = false;
  // When not empty, the first update after a rewind seeds the generator with one of these.
  std::vector<int32_t> mRandSeeds;
  // The next update seeds mRand first; a caller that seeds it itself clears this.
  bool mWantsSRand = true;
  // Applied to everything the effect draws.
  FaynTransform2D mDrawTransform;
  // Applied to where emitters place new particles, so it moves the emitters, not the live particles.
  FaynTransform2D mEmitterTransform;

 public:
  // An empty effect with a definition of its own.
  PIEffect();
  // Shares the source's definition and copies what describes the file and what callers set (transforms,
  // colour, speed, flags, seeds); the runtime state starts afresh: time 0, no particles, every layer
  // visible and white, every placed emitter at its defaults but for its tint.
  PIEffect(const PIEffect& theSource);
  PIEffect& operator=(const PIEffect&) = delete;
  ~PIEffect();

  // Opens the file; false with the error text when it does not open. The reader comes with the player.
  bool LoadEffect(const std::string& theFileName);
  // A new copy made by the copy constructor; the caller owns it.
  PIEffect* Duplicate();
  // Gives up this effect's share of the definition; the last share frees it.
  void Deref();
  // Empties the effect for a new load. A definition that duplicates still share is left to them and the
  // effect takes a new empty one.
  void Clear();

  bool IsActive();
  void Update();
  // Back to time 0 without particles or free emitters, reseeding on the next update; the definition stays.
  void ResetAnim();
  void Draw(Graphics* g);
  void DrawLayer(Graphics* g, PILayer* theLayer);
  // The layer whose definition's name matches without regard to case, the first of several; an empty name
  // gives the first layer. Null when none matches.
  PILayer* GetLayer(const std::string& theName);
  // Null for an index outside the layers.
  PILayer* GetLayer(int theIndex);
  // The run-time state. The short form leaves out what identifies the effect (file, check value, random
  // state, transforms); an effect that never plays has no state of its own yet, so both forms are empty.
  void SaveState(Buffer& theBuffer, bool shortForm = false);
  void LoadState(const Buffer& theBuffer, bool shortForm = false);

  // Random draws from mRand: [-1, 1), [0, 1), 1 or -1 by parity, and products of two draws, which crowd
  // towards 0.
  float GetRandFloat();
  float GetRandFloatU();
  float GetRandSign();
  float GetVariationScalar();
  float GetVariationScalarU();
  // Records reached from theFirst through mNext; 0 for null.
  static int CountParticles(const PIParticleInstance* theFirst);

 private:
  // The layers in use: those of the definition, as far as they were built.
  size_t NumLayers() const;
  // Returns a group's records to the particle pool and empties it.
  void FreeParticleGroup(PIParticleGroup& theGroup);
};

}  // namespace Fayn

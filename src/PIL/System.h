// A particle system built in code: its tuning members, which game code sets directly, the lists of what
// it owns, and the particle pool from which all its emitters draw and to which they return, so spawning
// allocates nothing once the pool is large enough. Its save form stands images as ids the caller's
// callbacks give and take.
#pragma once

#include "FaynAppFramework/Foundation/PerfTimer.h"
#include "PIL/PILStream.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Fayn {
class Buffer;
class Font;
class Graphics;
class Image;
}  // namespace Fayn

namespace PIL {

class Deflector;
class Emitter;
class Force;
class Particle;

class System {
 public:
  using FPSCallback = void (*)(System* theSystem, int theFPS);

  int32_t mEmitterCursor = 0;
  int32_t mForceCursor = 0;
  int32_t mDeflectorCursor = 0;
  int32_t mPoolSize = 0;
  int32_t mPoolUsed = 0;  // the first mPoolUsed entries of the pool are the live particles
  int32_t mPoolGrowBy = 0;
  int32_t mInitialPoolSize = 0;
  int32_t mLastEmitterId = 0;
  // Every particle, the live ones first; grows, never shrinks. The particles themselves sit side by side
  // in the blocks each growth made, which own them.
  std::vector<Particle*> mPool;
  std::vector<std::unique_ptr<Particle[]>> mPoolBlocks;
  Fayn::Font* mDebugFont = nullptr;  // owned, made on first use
  // The frame-rate measurement's stopwatch over the platform's monotonic clock, which tests replace.
  Fayn::PerfTimer mFPSTimer;
  int32_t mDrawsSinceMeasure = 0;
  // In the order added, each with the system's frame counter for it; owned.
  std::vector<std::pair<Emitter*, int32_t>> mEmitters;
  std::vector<Deflector*> mDeflectors;  // owned
  std::vector<Force*> mForces;          // owned
  // A deleted emitter leaves its id mapped to null.
  std::map<int32_t, Emitter*> mEmittersById;
  int32_t mUpdateCount = 0;
  int32_t mLife = -1;             // frames during which emitters may spawn; -1 forever
  int32_t mMinSpawnFrame = -1;    // nothing spawns while mUpdateCount is below it
  int32_t mMaxParticleCount = 0;  // the highest mPoolUsed seen
  float mLastX = 0;
  float mLastY = 0;
  bool mWaitForEmitters = true;  // Done also waits for the emitters' particles
  bool mForceStopEmitting = false;
  float mOpacityFactor = 1.0f;        // multiplies the alpha of every particle drawn
  float mDrawScale = 1.0f;            // the resolution scale of sizes, positions and drawing
  float mSoftwareSpawnFactor = 1.0f;  // the share of particles spawned without 3D acceleration
  int32_t mLowFPS = -100;
  int32_t mHighFPS = 100000;
  int32_t mFPSInterval = 100;  // milliseconds per frame-rate measurement
  int32_t mParticleCap = -1;   // spawning stops while there are more particles; -1 or 0 no cap
  FPSCallback mFPSCallback = nullptr;

 public:
  // Fills the pool with theInitialPoolSize particles (none for a negative size).
  System(int theInitialPoolSize, int theGrowBy);
  System(const System&) = delete;
  System& operator=(const System&) = delete;
  virtual ~System();

  // Deletes the emitters, forces, deflectors and pool; the system is not used afterwards.
  void Clean();

  // Each takes ownership. An emitter is moved by the system's position, so one built at the origin starts
  // there; its id (from 1, never reused) comes back.
  int AddEmitter(Emitter* theEmitter);
  void AddForce(Force* theForce);
  void AddDeflector(Deflector* theDeflector);
  // Null for an id that names no live emitter.
  Emitter* GetEmitter(int theId) const;
  void DeleteEmitter(int theId);
  // Iteration with the system's own cursor, one per list: null at the end, which starts it again.
  Emitter* GetNextEmitter(int* theIndex);
  Force* GetNextForce();
  Deflector* GetNextDeflector();
  // Gives the first particle type of that image name (ignoring case) the image, and its live particles
  // with it; the old image is deleted when the type owned it.
  void SetImageName(const std::string& theName, Fayn::Image* theImage);

  // One update: forces, deflectors, pre-roll, the emitters, then the frame-rate measurement.
  void Update();
  // The emitters, and with debug the statistics panel at (x, y).
  void Draw(Fayn::Graphics* g, bool debug, int x, int y);
  void SetPos(float theX, float theY);
  void Move(float theDX, float theDY);
  // The life has run out and, when waited for, the emitters hold no particles but single ones.
  bool Done() const;
  int GetTotalParticles() const;
  // The emitters made by free emitters, all the way down.
  int CountSpawnedEmitters() const;

  // Frame-rate callbacks. Fade sets the oldest particles fading and steers the cap; Kill kills them.
  static void FadeParticlesFPSCallback(System* theSystem, int theFPS);
  static void KillParticlesFPSCallback(System* theSystem, int theFPS);

  // Builds an emitter from one of the library's project files and adds it. False, with nothing added, when
  // the file cannot be read or is damaged. theImageNames (when given) gains every image name met, once.
  bool LoadPINFile(const std::string& theFileName, std::vector<std::string>* theImageNames);
  // The same from the file's bytes.
  bool LoadPIN(const Fayn::Buffer& theBuffer, std::vector<std::string>* theImageNames);

  float GetLastX() const { return mLastX; }
  float GetLastY() const { return mLastY; }
  int GetUpdateCount() const { return mUpdateCount; }
  int GetMaxParticleCount() const { return mMaxParticleCount; }
  void ResetMaxParticleCount() { mMaxParticleCount = 0; }
  void SetLife(int theFrames) { mLife = theFrames; }
  void SetMinSpawnFrame(int theFrame) { mMinSpawnFrame = theFrame; }
  void WaitForEmitters(bool wait) { mWaitForEmitters = wait; }
  // Stopping also ends the life at once; clearing the flag does not give it back.
  void ForceStopEmitting(bool stop);

  // A pooled particle, not reset; the pool grows by the growth step (at least one) when exhausted.
  Particle* AllocateParticle();
  // Gives a live particle back by swapping it with the last live one; anything else is ignored.
  void DeleteParticle(Particle* theParticle);
  // The theCount oldest live particles, oldest first (equal ages in pool order); nothing for a count of 0
  // or less.
  void GetOldestParticles(int theCount, std::vector<Particle*>& theOut) const;

  // Appends the whole system to theBuffer.
  void Serialize(Fayn::Buffer& theBuffer, const ImageToId& theImageToId) const;
  // A new system read from theBuffer's read position, which the caller owns; null, with nothing kept, when
  // the bytes are not a whole system.
  static System* Deserialize(const Fayn::Buffer& theBuffer, const IdToImage& theIdToImage);

  // Pool sizes beyond this are not a saved system but damaged bytes: a loaded pool is built in full.
  static constexpr int32_t kMaxSavedPoolSize = 8192;

 private:
  void AddPoolParticles(int theCount);
  void MeasureFrameRate();
  bool ReadBody(StreamReader& theReader, const IdToImage& theIdToImage);
};

}  // namespace PIL

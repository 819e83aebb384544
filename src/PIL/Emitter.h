// The source of particles in a particle system: a movable object with a shape (point, keyframed line,
// ellipse or rectangular area), keyframed settings and scales over its frames, the particle types it
// spawns, the free emitters that make further emitters, the emitters made that way, its live particles
// (taken from the system's pool) and an optional waypoint path.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "PIL/LineEmitterPoint.h"
#include "PIL/MovableObject.h"
#include "PIL/PILStream.h"
#include "PIL/TimeLine.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Fayn {
class Buffer;
class Graphics;
class MemoryImage;
}  // namespace Fayn

namespace PIL {

class Deflector;
class EmitterScale;
class EmitterSettings;
class Force;
class FreeEmitter;
class FreeEmitterSettings;
class Particle;
class ParticleSettings;
class ParticleType;
class System;
class WaypointManager;

// The no-rectangle value of the kill and clip rectangles.
extern const Fayn::TRect<int> ZERO_RECT;

// Free emitters by the index under which the saved form names them.
using FreeEmitterMap = std::map<int32_t, FreeEmitter*>;

class Emitter : public MovableObject {
 public:
  enum Shape : int32_t { kPoint = 0, kLine = 1, kEllipse = 2, kArea = 3 };

  // Damaged settings cannot make a system run away: one type or free emitter makes at most this many in
  // one update, a system holds at most kMaxLiveParticles particles and kMaxLiveEmitters made emitters.
  static constexpr int kMaxSpawnsPerUpdate = 500;
  static constexpr int kMaxLiveParticles = 1 << 15;
  static constexpr int kMaxLiveEmitters = 256;
  // The longest pre-roll a saved emitter may ask for.
  static constexpr int kMaxSavedPreRoll = 10000;

  int32_t mSuperEmitterId = -1;             // after loading: the link id of the emitter that made this one
  Fayn::MemoryImage* mMaskImage = nullptr;  // the caller's area mask, not owned
  bool mInvertMask = false;                 // emit from the clear pixels instead
  System* mSystem = nullptr;
  std::vector<LineEmitterPoint> mLinePoints;
  TimeLine mScaleTimeLine;            // EmitterScale by frame
  TimeLine mSettingsTimeLine;         // EmitterSettings by frame
  std::vector<Particle*> mParticles;  // in creation order; the system's pool owns them
  // Owned, each with the frame of its last spawn.
  std::vector<std::pair<ParticleType*, int32_t>> mParticleTypes;
  std::vector<Emitter*> mSpawnedEmitters;  // made by the free emitters; owned
  // Owned, each with the frame of its last spawn.
  std::vector<std::pair<FreeEmitter*, int32_t>> mFreeEmitters;
  // The settings of each type's (and free emitter's) last creation parameters; the records are owned.
  std::map<ParticleType*, ParticleSettings*> mTypeSettings;
  std::map<FreeEmitter*, FreeEmitterSettings*> mFreeEmitterSettings;
  EmitterSettings* mSettings;                  // the settings time line's current record
  EmitterScale* mScale;                        // the scale time line's current record
  Fayn::MemoryImage* mMaskCopy = nullptr;      // the mask as emitting (0x99FFFFFF) and clear pixels; owned
  std::vector<Fayn::TPoint<int>> mMaskPoints;  // the emitting pixels, row by row
  FreeEmitter* mParentFreeEmitter = nullptr;   // the free emitter whose template this was copied from
  Emitter* mSuperEmitter = nullptr;            // the emitter that made this one; not owned
  float mSpawnAccumulator = 0;                 // the fraction carried over in continuous spawning
  bool mQuadRepDisabled = true;
  int32_t mFrameOffset = 0;  // subtracted from the frame Update is given
  int32_t mEmitterType = kPoint;
  int32_t mNumMaskPoints = 0;
  int32_t mPointCounterX = 0;  // sequential columns, line and ring points
  int32_t mPointCounterY = 0;  // sequential rows
  int32_t mId = -1;
  WaypointManager* mWaypoints;  // owned; with at least one point it drives the position
  Fayn::TRect<int> mKillRect;   // when set, particles whose box leaves it are removed
  Fayn::TRect<int> mClipRect;   // when set, drawing is clipped to it
  std::string mName;
  bool mDrawReversed = false;           // newest first
  bool mWaitForParticles = false;       // not dead while particles remain
  bool mContinuousSpawn = false;        // a fractional count every update instead of by interval
  bool mKillFadedParticles = false;     // once the settings have ended, drop what was invisible last update
  bool mKillOnlySeenParticles = false;  // ... when it has been seen at least once
  // The visibility the emitter that spawned this one draws it with (its own); 1 for a system's emitter.
  float mParentVisibility = 1.0f;
  bool mRelativeEmission = false;  // line and ellipse points are offsets from the position
  int32_t mPreRollUpdates = 0;     // run at once by the system's next update
  int32_t mTimeOffset = 0;         // added by the system to the frame it passes
  int32_t mLaunchMode = 2;         // line and ellipse launch direction: 0, 1, or 2 for either
  int32_t mNumPoints = 0;          // evenly spaced line or ring points, or area columns; 0 anywhere
  int32_t mNumRows = 0;            // area rows
  int32_t mLinkId = -1;            // the id by which made emitters name their maker when saved
  bool mSequentialPoints = false;  // take grid, line and ring points in order
  Fayn::Color mTint = Fayn::Color(0, 0, 0, 255);

  Emitter();
  // A copy without particles, made emitters, name or ids.
  Emitter(const Emitter& theOther);
  ~Emitter() override;
  virtual Emitter& operator=(const Emitter& theOther);

  void SetEmitterType(int theType) { mEmitterType = theType; }
  // Key frames as a particle type's: ownership passes; a second frame of -1 means none; with a second
  // frame and returnCopy a further copy comes back for the caller to fill and add.
  EmitterScale* AddScaleKeyFrame(int theFrame, EmitterScale* theScale, int theSecondFrame, bool returnCopy);
  EmitterSettings* AddSettingsKeyFrame(int theFrame, EmitterSettings* theSettings, int theSecondFrame,
                                       bool returnCopy);
  // Takes ownership and returns the type's index.
  int AddParticleType(ParticleType* theType);
  // Takes ownership and returns the free emitter's index.
  int AddFreeEmitter(FreeEmitter* theFreeEmitter);

  // Moves the emitter and carries its particles along by their types' follow factors.
  void SetPos(float theX, float theY);
  // Does nothing while a waypoint path drives the emitter.
  void Move(float theDX, float theDY);

  // One step at the emitter's frame; spawning happens only when theMaySpawn.
  void Update(int theFrame, bool theMaySpawn);
  void Update() override {}
  // Particles then made emitters; the system passes alpha and tint strength 1.
  void Draw(Fayn::Graphics* g, float theAlpha, float theTintStrength);
  // The shape, path and made emitters for developers.
  void DebugDraw(Fayn::Graphics* g, int theMarkerSize) const;

  // To every particle and, through them, the made emitters and their particles.
  void ApplyForce(const Force* theForce);
  void ApplyDeflector(const Deflector* theDeflector);
  void DisableQuadRep(bool disable);

  virtual void SyncSuperEmitters(const std::vector<std::pair<Emitter*, int32_t>>& theEmitters);
  virtual bool Active() const;
  bool Dead() const override;
  float GetX() const override;
  float GetY() const override;
  bool CanInteract() const override;

  // Returns every particle to the system and deletes everything the emitter owns but its mask.
  void Clear();

  // Own particles plus those of every made emitter.
  int NumParticles() const;
  int GetNumSingleParticles() const;
  int GetNumParticleTypes() const { return int(mParticleTypes.size()); }
  ParticleType* GetParticleType(int theIndex) const { return mParticleTypes[size_t(theIndex)].first; }
  ParticleType* GetParticleTypeByIndex(int theIndex) const { return GetParticleType(theIndex); }
  void GetParticlesOfType(int theIndex, std::vector<Particle*>& theOut) const;
  int GetNumFreeEmitters() const { return int(mFreeEmitters.size()); }
  // The template of the free emitter at theIndex.
  Emitter* GetEmitter(int theIndex) const;

  void SpawnParticles(int theFrame);
  void SpawnEmitters(int theFrame);
  // Particles (or emitters) due now when spawning by interval: the whole count scaled by the number
  // factors, cut by the software factor without 3D acceleration, at least 1 for a single particle or while
  // both factors are positive.
  static int IntervalSpawnCount(float theInterval, float theNumberScale, float theNumberFactor,
                                bool singleParticle, bool is3D, float theSoftwareFactor);
  // Continuous spawning: adds theAmount (cut by the software factor without 3D acceleration) to the
  // accumulator and takes out its whole part.
  int ContinuousSpawnCount(float theAmount, bool is3D, float theSoftwareFactor);
  // The emitters made by this one's free emitters, and by those, all the way down.
  int CountSpawnedEmitters() const;

  // Shapes.
  // Grows the line to theIndex + 1 points when needed and keys the point at theFrame.
  void AddLineEmitterKeyFrame(int theFrame, int theIndex, const Fayn::TPoint<int>& thePoint);
  void UpdateLineEmitter(int theFrame);
  void GetXYFromLineIdx(int theSegment, float t, float* theX, float* theY) const;
  // Replaces the area mask; null removes it.
  void SetAreaMask(Fayn::MemoryImage* theImage, bool invert);
  // The emission point: the line segment used, 0 for another chosen point, -1 for the emitter's own
  // position or a mask point outside the area. theAngle receives a ring point's angle.
  int GetEmissionCoord(float* theX, float* theY, float* theAngle);
  // Start and launch angle of a new particle or emitter; false when none may be made this time.
  bool GetLaunchSettings(float* theAngle, float* theX, float* theY);

  virtual void Serialize(Fayn::Buffer& theBuffer, const ImageToId& theImageToId) const;
  // Reads in place with the deflectors of the system and the free emitters of the emitter that made this
  // one. Refused: a type, free emitter or deflector index that names nothing, counts beyond the bytes.
  virtual bool Deserialize(StreamReader& theReader, const DeflectorMap& theDeflectors,
                           const FreeEmitterMap& theFreeEmitters, const IdToImage& theIdToImage);
  using MovableObject::Deserialize;
  using MovableObject::Serialize;

 private:
  void Init();
  // The follow factor of each particle's type times the step.
  void CarryParticles(float theDX, float theDY);
  void ReturnParticles();
  int DrawPointIndex(int theCount, int32_t& theCounter);
  bool FollowsPath() const;
  bool SpawnedOrRelative() const;
  void ApplyCurrentLifetime();
  void UpdateParticles(bool theEnded);
  // The visibility the emitter's settings record for theType now; 1 when it has none.
  float TypeVisibility(ParticleType* theType) const;
  bool LiveLimitReached() const;
  // Shape parts of GetEmissionCoord.
  int LineCoord(float* theX, float* theY);
  int AreaCoord(float* theX, float* theY);
};

}  // namespace PIL

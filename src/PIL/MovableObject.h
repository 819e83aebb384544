// The base of everything that moves in a particle system: position, velocity, weight, spin, bounce,
// random drift, age and life, integrated once per update, with lifetime key frames at fractions of the
// life whose interpolated factors scale the motion.
#pragma once

#include "PIL/DeflectorCollInfo.h"
#include "PIL/LifetimeSettings.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Fayn {
class Buffer;
}  // namespace Fayn

namespace PIL {

class Deflector;
class StreamReader;

// Deflectors by the id under which the saved form names them.
using DeflectorMap = std::map<int32_t, const Deflector*>;

// A key frame's place in the life (updates) and its factors, held by value: every update of every
// particle walks its frames, and one block reads faster than a record apiece.
using LifetimeFrame = std::pair<int32_t, LifetimeSettings>;

// True when a's frame is below b's.
bool LifeFrameSort(const LifetimeFrame& a, const LifetimeFrame& b);

class MovableObject {
 public:
  // Ascending by frame. A pooled particle's list keeps its storage from life to life.
  std::vector<LifetimeFrame> mLifetimeFrames;
  LifetimeSettings mCurLifetimeSettings;
  int32_t mCurLifeFrame = 0;
  float mBaseWeight = 1.0f;  // captured at the first update
  float mBaseBounce = 0;     // captured at the first update
  float mDrift = 0;          // added to both coordinates every update
  float mAccelX = 0;         // gathered from forces during one update
  float mAccelY = 0;
  float mX = 0;
  float mY = 0;
  bool mInitialised = false;
  std::map<const Deflector*, DeflectorCollInfo> mDeflectorCollisions;
  int32_t mUpdateCount = 0;  // the age in updates
  int32_t mLife = -1;        // updates; 0 or less never dies of age
  float mVelX = 0;           // pixels per update
  float mVelY = 0;
  float mMotionRand = 0;
  float mWeight = 0;
  float mAngle = 0;  // radians
  float mSpin = 0;
  // Deflectors read it; nothing but the spawner sets it, so it starts harmless.
  float mBounce = 0;

  MovableObject();
  MovableObject(const MovableObject& theOther);
  virtual ~MovableObject();

  // Copies the motion and rebuilds the lifetime key frames at the same fractions of life; the copy starts
  // at age 0 without drift or pending acceleration.
  virtual MovableObject& operator=(const MovableObject& theOther);
  // The motion, age, lifetime key frames and what the object remembers of each deflector.
  virtual void Serialize(Fayn::Buffer& theBuffer) const;
  // Reads in place; a deflector the map does not name, or a key frame index past the list, is refused.
  virtual bool Deserialize(StreamReader& theReader, const DeflectorMap& theDeflectors);
  // Velocity at the angle (radians, counter-clockwise on screen) and speed.
  virtual void Launch(float theAngle, float theSpeed);
  // Takes ownership of the record and places its values at mLife x thePct, so the life must be set first;
  // the record itself is deleted. With a second fraction of 0 or more the values go there too, and with
  // returnCopy a copy comes back for the caller to fill and add next; otherwise null.
  virtual LifetimeSettings* AddLifetimeKeyFrame(float thePct, LifetimeSettings* theSettings,
                                                float theSecondPct, bool returnCopy);
  // Places a copy of theSettings at mLife x thePct, its fraction set to thePct.
  void AddLifetimeKeyFrame(float thePct, const LifetimeSettings& theSettings);
  // Leaves one key frame at 0 holding the values in effect.
  virtual void ClearLifetimeFrames();
  virtual void Reset();
  virtual void Update();
  virtual bool Dead() const { return mLife > 0 && mUpdateCount >= mLife; }
  virtual void ApplyAcceleration(float theAccelX, float theAccelY);
  virtual float GetX() const { return mX; }
  virtual float GetY() const { return mY; }
  virtual void SetX(float theX) { mX = theX; }
  virtual void SetY(float theY) { mY = theY; }
  virtual void SetXY(float theX, float theY);
  // Forces and deflectors act only on objects that answer true.
  virtual bool CanInteract() const { return true; }

  // The lifetime factors for the current age.
  LifetimeSettings GetInterpLifetimeSettings() const;

 private:
  // GetInterpLifetimeSettings into theOut, which an update fills in place.
  void InterpolateLifetimeSettings(LifetimeSettings& theOut) const;
};

}  // namespace PIL

// The frog leaping out of or into the shooter: only a picture, the shooter itself does not move. Its
// owner starts a flight, updates it once per update, draws it and reads mFrame against mNumFrames to see
// when it is over.
#pragma once

#include <cstdint>

namespace Fayn {

class DataSync;
class Graphics;
class Gun;

// The frog's scale at the start of a jump-out and at the end of a jump-in.
extern float FROG_START_SCALE;

class FrogFlyOff {
 public:
  float mScale = 1;
  float mX = 0;  // the frog's centre in layout units
  float mY = 0;
  float mAngle = 0;  // radians
  float mAngleInc = 0;
  float mVX = 0;
  float mVY = 0;
  float mScaleInc = 0;
  float mDestAngle = 0;
  int32_t mNumFrames = 80;  // updates a flight lasts
  int32_t mFrame = 0;       // updates run in the current flight
  bool mJumpingOut = false;
  Gun* mGun = nullptr;  // not owned

  FrogFlyOff() = default;
  FrogFlyOff(const FrogFlyOff&) = delete;
  FrogFlyOff& operator=(const FrogFlyOff&) = delete;

  // Flies off to destX (an absolute x) and destY (a distance down from the start) from (startX, startY).
  // INT_MAX asks for the default of a position (the gun's centre for the start, just past the top right
  // of the screen for the target) and the largest float for the gun's own angle.
  void JumpOut(Gun* theGun, int theDestX, int theDestY, int theStartX, int theStartY, float theAngle);
  // Lands at (x, y) on the gun's aim. Unless theFromCurrent, it first lays out the jump-out to
  // (theOutX, theOutY) and comes back from where that would end.
  void JumpIn(Gun* theGun, int x, int y, bool theFromCurrent, int theOutX, int theOutY);
  // Re-aims the rest of the flight at (x, y) and theAngle from where the frog is now.
  void RehupFrogPosition(int x, int y, float theAngle);
  // The same, ending on the aim of the flight's gun.
  void RehupFrogPosition(int x, int y);
  // A flight moves on mNumFrames + 1 updates, then stands still.
  void Update();
  void Draw(Graphics* g);
  // The flight's record in a saved game; a loaded flight refers to the playfield's gun. A stored length
  // below 1 or a negative frame is refused: the length divides.
  void SyncState(DataSync& theSync);

 private:
  // The flight's length as a divisor: a flight of no length makes its whole move at once.
  float Steps() const { return mNumFrames > 0 ? float(mNumFrames) : 1.0f; }
};

}  // namespace Fayn

// The bamboo wipe between levels, run twice on one object: the first pass lets the frog leap out of the
// finished level, closes a row of stalks over it and opens onto the statistics; the second closes over
// the statistics and opens onto the next level while the frog falls back into the gun. Each pass reports
// once, on the 19th of its 20 held updates, that the screen is fully covered, so the owner swaps what lies
// behind the stalks then. Its static smoke operations drive the puffs of the frog and the boss intro too.
#pragma once

#include "Corvane/Map/LTSmokeParticle.h"

#include <cstdint>
#include <vector>

namespace Fayn {

class FrogFlyOff;
class Graphics;
class Gun;
class Image;

// One column of the row: a top and a bottom stalk of the same image. Positions are screen pixels.
class Bamboo {
 public:
  float mTopRestY = 0;     // the top stalk's y when shut
  float mBottomRestY = 0;  // the bottom stalk's y when shut: the seam
  float mX = 0;            // left edge
  float mTopY = 0;
  float mBottomY = 0;
  float mTopVY = 0;                     // per update, downwards
  float mBottomVY = 0;                  // per update, upwards (negative)
  int32_t mBounceFrames = 0;            // updates since the column shut
  bool mClosed = false;                 // the top stalk has reached its resting place once
  Image* mImage = nullptr;              // not owned
  std::vector<LTSmokeParticle> mSmoke;  // the seam's puff; empty for all but a few columns
};

class LevelTransition {
 public:
  std::vector<LTSmokeParticle> mFrogSmoke;  // the puff around the frog as it leaps out
  FrogFlyOff* mFrogFlyOff = nullptr;        // owned
  Gun* mGun = nullptr;                      // the playfield's frog at construction; not owned
  int32_t mSlideFrames = 40;                // updates a stalk takes to slide shut
  int32_t mHoldCount = 0;                   // updates spent held shut
  int32_t mState = 0;                       // 0 closing, 1 held shut, 2 opening
  bool mDone = false;                       // the pass has finished
  bool mJumpOut = true;                     // the frog leaps out during this pass (else it falls back in)
  float mFadeAlpha = 0;                     // the black veil under the stalks, 0 to 255
  std::vector<Bamboo> mBamboo;              // the row, left to right
  int32_t mOwnerTag;                        // kept for the owner: its target level (-1 the next)
  bool mOwnerFlag;                          // kept for the owner
  bool mRevealsStats = true;                // the owner's marker: this pass uncovers the statistics screen
  bool mDrawFrog = true;    // the flying frog is drawn and lands with a puff; the owner may clear it
  bool mMuteClose = false;  // the stalks shut silently; the owner may set it

  // Starts the first pass.
  LevelTransition(int theOwnerTag, bool theOwnerFlag);
  LevelTransition(const LevelTransition&) = delete;
  LevelTransition& operator=(const LevelTransition&) = delete;
  virtual ~LevelTransition();

  // Starts a pass with a new row: true for the first, false for the second (the frog falls back in).
  void Reset(bool theJumpOut);
  // One step; true on the one update of a pass on which the screen is fully covered.
  bool Update();
  bool IsDone() const { return mDone; }
  int GetState() const { return mState; }
  // The veil, the row, its smoke and the flying frog, over the whole playfield.
  void DrawOverlay(Graphics* g);
  // Aims the flying frog at the gun's centre again, after the owner moved the gun.
  void RehupFrogPosition();

  // A new puff at (x, y) in layout units.
  static LTSmokeParticle SpawnSmokeParticle(float x, float y, bool fast, bool lingering);
  // Steps the particle; true once it has faded out and its owner must remove it.
  static bool UpdateSmokeParticle(LTSmokeParticle* theParticle);
  static void DrawSmokeParticle(Graphics* g, const LTSmokeParticle& theParticle);

 private:
  void LayOutRow();
  void SetupBambooSmoke();
  void UpdateBambooParticles(Bamboo* theBamboo);
  void UpdateClosing();
  void UpdateOpening();
  // Whether the frog's flight has run at least half its length.
  bool FrogHalfWay() const;
  bool FrogLanded() const;
};

}  // namespace Fayn

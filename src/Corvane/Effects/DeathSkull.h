// The life-lost sequence: a skull rises out of the hole the chain reached, leaving a fading trail, hangs
// over the frog, opens its jaw and snaps it shut with a chomp and a shake, sinks back into the hole, then
// the lives left are shown while a new frog leaps into the shooter. Positions are screen pixels.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <vector>

namespace Fayn {

class DataSync;
class FrogFlyOff;
class Graphics;

extern const float MIN_MOUTH_OPEN;  // the jaw of every new skull copy
extern const float STARTING_SIZE;   // the skull's scale as it leaves the hole
extern const float MAX_SIZE;        // the chomping skull's scale

class DeathSkull {
 public:
  // One drawn copy of the skull.
  struct SkullFrame {
    float mMouth = 1.0f;  // how far the jaw is open; 1 is wide open
    float mAngle = 0;     // radians
    float mScale = 0;
    float mAlpha = 128;
    float mX = 0;  // centre, screen pixels
    float mY = 0;
    bool mMain = false;  // the full-size skull that chomps; trail copies are not

    void SyncState(DataSync& theSync);
  };

  std::vector<SkullFrame> mFrames;  // oldest first
  float mAngle = 0;
  float mStartAngle = 0;
  float mAngleInc = 0;
  float mReturnAngleInc = 0;
  float mX = 0;
  float mY = 0;
  float mVX = 0;
  float mVY = 0;
  float mDestX = 0;
  float mDestY = 0;
  float mHoleX = 0;  // where the skull rose and goes back to
  float mHoleY = 0;
  float mChompSpeed = 0.016f;
  float mTextAlpha = 255;
  bool mShowText = false;
  bool mReturning = false;
  bool mChomping = false;  // the jaw is opening towards the chomp
  FaynString mText;
  FrogFlyOff* mFlyOff = nullptr;  // the new frog's leap; owned
  int32_t mDelay = 0;             // updates before the return starts
  int32_t mChompDelay = 10;       // updates the full skull waits before opening its jaw
  int32_t mStep = 0;              // of the current rise or return
  int32_t mNumSteps = 50;
  float mFrogAngle = 0;  // the new frog's angle once it has landed; read by the playfield
  float mJawWait = 0;    // falls while the jaw closes on the frog; the playfield clips the frog by it
  bool mDone = false;
  int32_t mFrogX = -1;  // where the new frog lands, layout units; -1 = the gun's centre then
  int32_t mFrogY = -1;

  DeathSkull() = default;
  ~DeathSkull();
  DeathSkull(const DeathSkull&) = delete;
  DeathSkull& operator=(const DeathSkull&) = delete;

  // theAngle: the hole's rotation plus pi; the hole's position and the frog's centre in layout units.
  void Init(float theAngle, float theHoleX, float theHoleY, float theFrogX, float theFrogY);
  void Update();
  void DrawBelowFrog(Graphics* g);
  void DrawAboveFrog(Graphics* g);
  // thePart 0: the jaw's back and the mouth; 1: the lower jaw and the cranium; anything else all four.
  void DrawFrogItem(Graphics* g, const SkullFrame& theFrame, int thePart);
  // The sequence's record in a saved game. A stored step count below 1 or a step outside it could never
  // end the rise or the return, and is refused.
  void SyncState(DataSync& theSync);

 private:
  void ChooseText();
  void UpdateJaw(SkullFrame& theFrame);
};

}  // namespace Fayn

// A cel animation over an image whose cels form one strip: it counts updates and steps the current cel by
// per-cel delays, forwards, backwards, bouncing between the ends, over a sub-range or in random order; it
// stops after a number of passes, a time limit or a fade, and draws its cel plainly, additively, colourised
// or fading. Owners call UpdateAnim once per update and draw through it or read GetFrame.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Fayn {
class Graphics;
class Image;
}  // namespace Fayn

namespace BorlLib {

// A pulsing fade between two alpha turning points; owners start one by writing the fields.
struct FadeData {
  // 0 no fade, 1 fading down, 2 fading up.
  int32_t mState = 0;
  int32_t mFadeOutStep = 0;
  int32_t mFadeInStep = 0;
  int32_t mMinAlpha = 0;
  int32_t mMaxAlpha = 0;
  int32_t mAlpha = 0;
  // Turns left; the fade ends at 0, a negative count never ends.
  int32_t mFadeCount = 0;
  bool mStopWhenFaded = true;
};

class Animator {
 public:
  int32_t mFrame = 0;
  int32_t mMaxFrames = 1;
  // Updates per cel for cels without a delay of their own.
  int32_t mDelay = 1;
  // Passes to play; 0 plays for ever.
  int32_t mNumIterations = 0;
  int32_t mIterations = 0;
  // The sub-range looped when mLoopSubsection is on.
  int32_t mLoopStart = 0;
  int32_t mLoopEnd = 0;
  // 1 forwards; a negative value plays backwards.
  int32_t mLoopDir = 1;
  int32_t mFrameStep = 1;
  // Updates after which the animation stops; 0 or less: none.
  int32_t mTimeLimit = -1;
  int32_t mTimeLimitCount = -1;
  float mOffsetX = 0;
  float mOffsetY = 0;
  bool mPaused = true;
  bool mPingPong = false;
  // A bouncing animation is moving backwards.
  bool mPingPongBack = true;
  bool mStopWhenDone = false;
  bool mDone = false;
  // The cel changed during the last update.
  bool mFrameChanged = true;
  bool mLoopSubsection = false;
  bool mDrawAdditive = false;
  bool mDrawColorized = false;
  bool mDrawRandomly = false;
  Fayn::Color mAdditiveColor{0, 0, 0, 255};
  Fayn::Color mColorizeColor{0, 0, 0, 255};
  // Not owned.
  Fayn::Image* mImage = nullptr;
  std::unique_ptr<FadeData> mFadeData;
  // Delay of each cel.
  std::vector<int32_t> mDelays;
  // Cels not shown yet in the current random pass.
  std::vector<int32_t> mRandomFrames;
  // UpdateAnim calls since the last reset; it times the cels and runs on across cel changes.
  int32_t mUpdateCount = 0;

 public:
  Animator();
  // A fresh animator given the other's settings, as assignment does.
  Animator(const Animator& theOther);
  virtual ~Animator();

  // Counts one update, steps the cel when it is due and moves the fade; true when the cel changed.
  virtual bool UpdateAnim(bool theCountIteration);
  virtual void PauseAnim(bool isPaused);
  // Unpauses and starts again from the first cel (the last one when playing backwards).
  virtual void ResetAnim();
  // Every field back to its default with a fresh fade; the delay and random lists stay.
  virtual void Clear();
  virtual void LoopSubsection(int theStart, int theEnd);
  // A backward direction starts from the last cel.
  virtual void SetLoopDir(int theDir);
  virtual void SetTimeLimit(int theTimeLimit);
  // Additive and colourised drawing exclude each other.
  virtual void DrawAdditively(const Fayn::Color& theColor);
  virtual void StopDrawingAdditively();
  virtual void DrawColorized(const Fayn::Color& theColor);
  virtual void StopDrawingColorized();
  // Restarts at the first cel and gives every cel the default delay.
  virtual void SetMaxFrames(int theMaxFrames);
  // The cel count becomes the image's longer side in cels.
  virtual void SetImage(Fayn::Image* theImage);
  // The drawings show nothing without an image or while paused or done; the offsets are added to the
  // position.
  virtual void Draw(Fayn::Graphics* g, int theX, int theY) const;
  // With the flag the cel is cut from the strip by hand and drawn at the float position.
  virtual void Draw(Fayn::Graphics* g, float theX, float theY, bool useSourceRect) const;
  virtual void DrawStretched(Fayn::Graphics* g, float theX, float theY, float theScale) const;
  virtual void DrawStretched(Fayn::Graphics* g, float theX, float theY, int theWidth, int theHeight) const;
  virtual void DrawRotated(Fayn::Graphics* g, float theX, float theY, float theAngle, bool useFloat,
                           float theCenterX, float theCenterY) const;
  // On, a pass shows every cel once in random order.
  virtual void DrawRandomly(bool drawRandomly);
  virtual void SetNumIterations(int theNumIterations);
  virtual void SetFrame(int theFrame);
  virtual void SetDelay(int theDelay);
  // One cel's delay; it also becomes the default delay.
  virtual void SetDelay(int theDelay, int theFrame);
  // True once after each cel change.
  virtual bool FrameChanged();
  // Takes the other's settings and fade but not its cel, per-cel delays, colourising or random order; the
  // image is taken anew through SetImage.
  virtual Animator& operator=(const Animator& theOther);

  void SetPingPong(bool isPingPong) { mPingPong = isPingPong; }
  void StopWhenDone(bool stopWhenDone) { mStopWhenDone = stopWhenDone; }
  bool IsDone() const { return mDone || (mNumIterations > 0 && mIterations >= mNumIterations); }
  bool IsPaused() const { return mPaused; }
  int GetMaxFrames() const { return mMaxFrames; }
  int GetFrame() const { return mMaxFrames == 1 ? 0 : mFrame; }

 private:
  // The delay of the current cel.
  int CurrentDelay() const;
  // Counts a pass and stops when the passes asked for are played.
  void EndOfPass(bool theCountIteration);
  void Advance(bool theCountIteration);
  void AdvanceRandomly(bool theCountIteration);
  void AdvanceFade();
  // The current cel's rectangle within the strip, worked out from the strip's direction.
  Fayn::TRect<int> StripRect() const;
  bool CanDraw() const;
  // Sets the colour and mode of the drawing style, and puts them back after.
  void BeginStyle(Fayn::Graphics* g) const;
  void EndStyle(Fayn::Graphics* g) const;
};

}  // namespace BorlLib

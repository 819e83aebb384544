// A vector animation: sprites, labels and frame commands read from an animation file. So far what the
// resource records and the game objects that hold animations need: loading opens the file, and the
// player's surface (transform, listener, labels, copies, frame numbers) is inert: an animation never plays,
// draws nothing and answers as one that is over. The reader and the player fill these in.
#pragma once

#include "FaynAppFramework/Animation/TavrinAnimListener.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"

#include <cstdint>
#include <string>

namespace Fayn {

class Graphics;

class TavrinAnim {
 public:
  int mId;
  TavrinAnimListener* mListener;  // may be null; not owned
  std::string mError;             // empty after a successful load
  float mDrawScale = 1.0f;        // applied when drawing
  float mImgScale = 1.0f;         // applied when loading its images
  FaynTransform2D mTransform;     // applied to everything it draws
  std::string mLastPlayedLabel;
  // The main sprite's current frame and its frame count.
  int32_t mFrameNum = 0;
  int32_t mFrameCount = 0;

 public:
  TavrinAnim(int theId, TavrinAnimListener* theListener);
  TavrinAnim(const TavrinAnim& theSource);
  TavrinAnim& operator=(const TavrinAnim&) = delete;
  virtual ~TavrinAnim();

  // Opens the file; false with the error text when it does not open. The reader comes with the players.
  bool LoadFile(const std::string& theFileName, bool mirrored);
  // A copy the caller owns.
  TavrinAnim* Duplicate() const { return new TavrinAnim(*this); }

  void Play(const std::string& theLabel);
  void Play(int theFrame);
  // Stops and goes back to the first frame.
  void ResetAnim();
  // Playing comes with the player: nothing runs yet.
  bool IsActive() const { return false; }
  void Update() {}
  void Draw(Graphics*) {}
  int GetMainFrameNum() const { return mFrameNum; }
  int GetMainFrameCount() const { return mFrameCount; }
};

}  // namespace Fayn

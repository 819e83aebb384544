// A vector animation: sprites, labels and frame commands read from an animation file. So far an empty
// animation that its owners can copy, place, start and step: it never plays (IsActive is false) and draws
// nothing. The reader and the player come with the animation players.
#pragma once

#include "FaynAppFramework/Foundation/FaynTransform.h"

#include <string>

namespace Fayn {

// Told by the player what its animations ask for (sounds, particle effects, drawing hooks, stops).
class TavrinAnimListener;

class Graphics;

class TavrinAnim {
 public:
  int mId;
  TavrinAnimListener* mListener;  // may be null; not owned
  FaynTransform2D mTransform;     // where and how it is drawn
  // The main sprite's current frame and its number of frames.
  float mMainSpriteFrame = 0;
  int mMainSpriteFrameCount = 0;
  std::string mError;       // empty after a successful load
  float mDrawScale = 1.0f;  // applied when drawing
  float mImgScale = 1.0f;   // applied when loading its images

 public:
  TavrinAnim(int theId, TavrinAnimListener* theListener);
  TavrinAnim(const TavrinAnim&) = delete;
  TavrinAnim& operator=(const TavrinAnim&) = delete;
  virtual ~TavrinAnim();

  // Opens the file; false with the error text when it does not open. The reader comes with the players.
  bool LoadFile(const std::string& theFileName, bool mirrored);

  // A new copy the caller owns: the id, listener, scales and transform.
  TavrinAnim* Duplicate() const;
  // Starting, stopping and stepping come with the player; until then nothing plays.
  void Play(const std::string&) {}
  void Play(int) {}
  void ResetAnim() {}
  bool IsActive() const { return false; }
  void Update() {}
  void Draw(Graphics*) {}
};

}  // namespace Fayn

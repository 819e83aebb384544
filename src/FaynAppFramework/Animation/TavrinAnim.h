// A vector animation: sprites, labels and frame commands read from an animation file. So far only what
// the resource records that hold animations need: an empty animation and its destruction; the reader and
// the player come with the animation players.
#pragma once

#include <string>

namespace Fayn {

// Told by the player what its animations ask for (sounds, particle effects, drawing hooks, stops).
class TavrinAnimListener;

class TavrinAnim {
 public:
  int mId;
  TavrinAnimListener* mListener;  // may be null; not owned
  std::string mError;             // empty after a successful load
  float mDrawScale = 1.0f;        // applied when drawing
  float mImgScale = 1.0f;         // applied when loading its images

 public:
  TavrinAnim(int theId, TavrinAnimListener* theListener);
  TavrinAnim(const TavrinAnim&) = delete;
  TavrinAnim& operator=(const TavrinAnim&) = delete;
  virtual ~TavrinAnim();

  // Opens the file; false with the error text when it does not open. The reader comes with the players.
  bool LoadFile(const std::string& theFileName, bool mirrored);
};

}  // namespace Fayn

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

 public:
  TavrinAnim(int theId, TavrinAnimListener* theListener);
  TavrinAnim(const TavrinAnim&) = delete;
  TavrinAnim& operator=(const TavrinAnim&) = delete;
  virtual ~TavrinAnim();
};

}  // namespace Fayn

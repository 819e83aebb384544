// The images and offsets of one kind of frog, and how far it has faded in. A plain value, copied whole.
#pragma once

#include "FaynAppFramework/Foundation/Point.h"

#include <cstdint>

namespace Fayn {

class Image;

// The frog's kind.
enum FrogType : int32_t {
  FrogType_Normal = 0,
  FrogType_Cannon = 1,
  FrogType_Laser = 2,
  FrogType_Lightning = 3,
};

class FrogBody {
 public:
  // Not owned; null where the kind has no such part.
  Image* mShadowImage = nullptr;
  Image* mLegsImage = nullptr;
  Image* mMouthImage = nullptr;
  Image* mBodyImage = nullptr;
  Image* mEyesImage = nullptr;
  Image* mTongueImage = nullptr;
  Image* mEyeLoopImage = nullptr;
  // Where each part sits inside the frog picture, logical units.
  TPoint<int> mLegsOffset;
  TPoint<int> mMouthOffset;
  TPoint<int> mBodyOffset;
  TPoint<int> mEyesOffset;
  FrogType mType = FrogType_Normal;
  int32_t mTongueX = 52;  // x of the tongue in the picture, also where bubbles leave the frog
  // The point of the picture on the gun's position, about which the frog turns.
  int32_t mPivotX = 73;
  int32_t mPivotY = 67;
  int32_t mBallBackX = 62;  // the ball socket
  int32_t mBallBackY = 25;
  int32_t mAlpha = 255;  // a body fading in counts up from 0 by 20; -1 once the fade is over
  int32_t mEyeLoopCel = 0;
};

}  // namespace Fayn

// The frog's kinds and the set of images and offsets that shows one kind.
#pragma once

#include "FaynAppFramework/Foundation/Point.h"

#include <cstdint>

namespace Fayn {

class DataSync;
class Image;

enum FrogType : int32_t {
  FrogType_Normal = 0,
  FrogType_Cannon = 1,
  FrogType_Laser = 2,
  FrogType_Lightning = 3,
};
inline constexpr int kNumFrogTypes = 4;

// A plain value, copied whole. The images are shared resources, never owned.
struct FrogBody {
  Image* mShadowImage = nullptr;
  Image* mLegsImage = nullptr;   // drawn under the ball
  Image* mMouthImage = nullptr;  // drawn under the ball
  Image* mBodyImage = nullptr;   // drawn over the ball
  Image* mEyesImage = nullptr;   // drawn over the body
  Image* mTongueImage = nullptr;
  Image* mEyeLoopImage = nullptr;  // the laser frog's eyes
  TPoint<int> mLegsOffset;         // inside the frog picture, logical units
  TPoint<int> mMouthOffset;
  TPoint<int> mBodyOffset;
  TPoint<int> mEyesOffset;
  FrogType mType = FrogType_Normal;
  int32_t mTongueX = 0;  // also where bubbles leave the frog
  int32_t mPivotX = 0;   // the point that sits on the gun's position and about which the frog turns
  int32_t mPivotY = 0;
  int32_t mBallBackX = 0;  // the socket of the next ball
  int32_t mBallBackY = 0;
  // 255 for the current body; a body fading in counts from 0 in steps of 20, then -1 once done.
  int32_t mAlpha = 0;
  int32_t mEyeLoopCel = 0;

  // Saved state: the alpha, then the eye-loop cel.
  void SyncState(DataSync& theSync);
};

}  // namespace Fayn

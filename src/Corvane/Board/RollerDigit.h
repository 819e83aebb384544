// One digit of the score roller: the value shown, where it sits and how it rolls and bounces.
#pragma once

#include <cstdint>

namespace Fayn {

class DataSync;

class RollerDigit {
 public:
  int32_t mValue = -1;       // digit shown; -1 blank
  float mX = 0;              // x inside the roller, set by the roller's reset
  float mOffset = 0;         // vertical roll in strip pixels; the next digit sits one cel above
  float mSpeed = 0;          // added to mOffset each update; 0 at rest
  int32_t mDelay = 0;        // updates to wait before rolling
  int32_t mBounceState = 0;  // 0 rolling, 1 overshooting down, 2 swinging up, 3 settling
  int32_t mBounceEnd = 0;    // offset at which the settling swing stops: -1, 0 or 1

 public:
  // Saves or loads the digit as 28 bytes.
  void SyncState(DataSync& theSync);
};

}  // namespace Fayn

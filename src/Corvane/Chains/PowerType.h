// The powers a ball can carry, for the whole game. Tables indexed by power type have kNumPowerTypes
// entries (0 to 13); the values 4 to 6 and 10 to 12 are deprecated and have no behaviour.
#pragma once

#include <cstdint>

namespace Fayn {

enum PowerType : int32_t {
  PowerType_Bomb = 0,
  PowerType_Slow = 1,
  PowerType_Accuracy = 2,
  PowerType_Reverse = 3,
  PowerType_TriShot = 7,
  PowerType_Lightning = 8,
  PowerType_Laser = 9,
  PowerType_Multiplier = 13,
  PowerType_None = 14,
};

constexpr int kNumPowerTypes = 14;

}  // namespace Fayn

// A level's boss. So far what the chains ask of it: whether the chains may advance, its alpha, and the
// bomb balls it sends down the curves.
#pragma once

#include <cstdint>

namespace Fayn {

class Boss {
 public:
  float mAlpha = 255.0f;  // limits the alpha of the curves' ink blots
  // Fewest and most new balls between two bomb balls; a minimum of 0 or less sends none.
  int32_t mBombFreqMin = 0;
  int32_t mBombFreqMax = 0;
  int32_t mBombDuration = 0;  // power count of a bomb ball

 public:
  Boss() = default;
  Boss(const Boss&) = delete;
  Boss& operator=(const Boss&) = delete;
  virtual ~Boss() = default;

  // False stops the chains' pull-back and backwards motion.
  virtual bool CanAdvanceBalls() { return true; }
};

}  // namespace Fayn

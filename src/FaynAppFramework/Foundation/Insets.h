// Four margins; a widget's inner rectangle is its rectangle shrunk by them.
#pragma once

#include <cstdint>

namespace Fayn {

class Insets {
 public:
  int32_t mLeft;
  int32_t mTop;
  int32_t mRight;
  int32_t mBottom;

  Insets() : mLeft(0), mTop(0), mRight(0), mBottom(0) {}
  Insets(int left, int top, int right, int bottom) : mLeft(left), mTop(top), mRight(right), mBottom(bottom) {}
  Insets(const Insets& i) = default;
  Insets& operator=(const Insets& i) = default;
};

}  // namespace Fayn

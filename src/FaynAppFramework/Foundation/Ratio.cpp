#include "FaynAppFramework/Foundation/Ratio.h"

namespace Fayn {

void Ratio::Set(int numerator, int denominator) {
  // 64-bit so that the extreme value divided by -1 cannot overflow while reducing.
  int64_t g = numerator;
  int64_t h = denominator;
  while (h != 0) {
    int64_t r = g % h;
    g = h;
    h = r;
  }
  if (g == 0) {
    mNumerator = 1;
    mDenominator = 1;
    return;
  }
  mNumerator = static_cast<int32_t>(numerator / g);
  mDenominator = static_cast<int32_t>(denominator / g);
}

namespace {

// Cross products in 64 bits with the sign carried by the numerator, so negative and zero denominators
// (1/0 stands for an unbounded ratio) compare without dividing.
int64_t CrossLeft(const Ratio& a, const Ratio& b) {
  int64_t an = a.mDenominator < 0 ? -static_cast<int64_t>(a.mNumerator) : a.mNumerator;
  int64_t bd = b.mDenominator < 0 ? -static_cast<int64_t>(b.mDenominator) : b.mDenominator;
  return an * bd;
}

}  // namespace

bool Ratio::operator<(const Ratio& o) const { return CrossLeft(*this, o) < CrossLeft(o, *this); }

bool Ratio::operator>(const Ratio& o) const { return CrossLeft(o, *this) < CrossLeft(*this, o); }

int operator*(int a, const Ratio& r) {
  if (r.mDenominator == 0) return 0;
  return static_cast<int>(static_cast<int64_t>(r.mNumerator) * a / r.mDenominator);
}

int operator/(int a, const Ratio& r) {
  if (r.mNumerator == 0) return 0;
  return static_cast<int>(static_cast<int64_t>(r.mDenominator) * a / r.mNumerator);
}

}  // namespace Fayn

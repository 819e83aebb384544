// A reduced integer fraction, used for display aspect ratios.
#pragma once

#include <cstdint>

namespace Fayn {

class Ratio {
 public:
  int32_t mNumerator;
  int32_t mDenominator;

  Ratio() : mNumerator(1), mDenominator(1) {}
  Ratio(int numerator, int denominator) { Set(numerator, denominator); }

  // Stores the fraction in lowest terms; 0/0 has no value and becomes 1/1.
  void Set(int numerator, int denominator);

  bool operator==(const Ratio& o) const {
    return mNumerator == o.mNumerator && mDenominator == o.mDenominator;
  }
  bool operator!=(const Ratio& o) const { return !(*this == o); }
  bool operator<(const Ratio& o) const;
  bool operator>(const Ratio& o) const;
};

// Scales a length by the ratio: a * num / den. A zero denominator gives 0.
int operator*(int a, const Ratio& r);
// a * den / num. A zero numerator gives 0.
int operator/(int a, const Ratio& r);

}  // namespace Fayn

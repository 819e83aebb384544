// A point or 2D offset; instantiated for int (screen coordinates) and double (curve geometry).
#pragma once

#include <cmath>

namespace Fayn {

template <typename T>
class TPoint {
 public:
  T mX;
  T mY;

  TPoint() : mX(0), mY(0) {}
  TPoint(T x, T y) : mX(x), mY(y) {}
  TPoint(const TPoint& p) = default;
  TPoint& operator=(const TPoint& p) = default;

  TPoint operator+(const TPoint& p) const { return TPoint(mX + p.mX, mY + p.mY); }
  TPoint operator-(const TPoint& p) const { return TPoint(mX - p.mX, mY - p.mY); }
  // The product is computed in double and then cast, so integer points truncate toward zero: (5,
  // -5) * 0.5 gives (2, -2).
  TPoint operator*(double f) const { return TPoint(static_cast<T>(mX * f), static_cast<T>(mY * f)); }
  TPoint operator/(double f) const { return TPoint(static_cast<T>(mX / f), static_cast<T>(mY / f)); }
  TPoint& operator+=(const TPoint& p) {
    mX += p.mX;
    mY += p.mY;
    return *this;
  }
  TPoint& operator-=(const TPoint& p) {
    mX -= p.mX;
    mY -= p.mY;
    return *this;
  }
  // Exact comparison with no tolerance, so FPoint values that differ only by rounding are unequal.
  bool operator==(const TPoint& p) const { return mX == p.mX && mY == p.mY; }
  bool operator!=(const TPoint& p) const { return !(*this == p); }

  double Magnitude() const {
    // Each coordinate is widened before squaring because an int product could overflow: 50000
    // squared is 2500000000, beyond a 32-bit int.
    return std::sqrt(static_cast<double>(mX) * static_cast<double>(mX) +
                     static_cast<double>(mY) * static_cast<double>(mY));
  }
};

using Point = TPoint<int>;
using FPoint = TPoint<double>;

}  // namespace Fayn

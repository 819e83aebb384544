// Single-precision 2D and 3D vectors.
#pragma once

#include <cmath>

namespace Fayn {

class FaynVector2 {
 public:
  float x;
  float y;

  FaynVector2() : x(0), y(0) {}
  FaynVector2(float theX, float theY) : x(theX), y(theY) {}

  FaynVector2 operator+(const FaynVector2& v) const { return FaynVector2(x + v.x, y + v.y); }
  FaynVector2 operator-(const FaynVector2& v) const { return FaynVector2(x - v.x, y - v.y); }
  FaynVector2 operator-() const { return FaynVector2(-x, -y); }
  FaynVector2 operator*(float f) const { return FaynVector2(x * f, y * f); }
  // A zero f is not tested for here; Normalize checks the length before it divides.
  FaynVector2 operator/(float f) const { return FaynVector2(x / f, y / f); }
  FaynVector2& operator-=(const FaynVector2& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  FaynVector2& operator*=(float f) {
    x *= f;
    y *= f;
    return *this;
  }

  float Dot(const FaynVector2& v) const { return x * v.x + y * v.y; }
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // A vector of length zero has no direction and comes back unchanged. Otherwise (3, 4) has length
  // 5 and gives (0.6, 0.8).
  FaynVector2 Normalize() const {
    float m = Magnitude();
    return m != 0 ? FaynVector2(x / m, y / m) : *this;
  }
  // A quarter turn that keeps the length: (1, 0) becomes (0, 1), and the dot product with the
  // original is -y * x + x * y = 0.
  FaynVector2 Perp() const { return FaynVector2(-y, x); }
};

class FaynVector3 {
 public:
  float x;
  float y;
  float z;

  FaynVector3() : x(0), y(0), z(0) {}
  FaynVector3(float theX, float theY, float theZ) : x(theX), y(theY), z(theZ) {}
  FaynVector3(const FaynVector3& v) = default;
  FaynVector3& operator=(const FaynVector3& v) = default;

  FaynVector3 operator+(const FaynVector3& v) const { return FaynVector3(x + v.x, y + v.y, z + v.z); }
  FaynVector3 operator-(const FaynVector3& v) const { return FaynVector3(x - v.x, y - v.y, z - v.z); }
  FaynVector3 operator*(float f) const { return FaynVector3(x * f, y * f, z * f); }
  // One reciprocal, three multiplications.
  FaynVector3 operator/(float f) const {
    // The reciprocal is rounded before it is used, so a component can differ in its last bits from
    // a direct division, which is what FaynVector2 does.
    float inv = 1.0f / f;
    return FaynVector3(x * inv, y * inv, z * inv);
  }

  float Dot(const FaynVector3& v) const { return x * v.x + y * v.y + z * v.z; }
  // Order matters: (1, 0, 0) cross (0, 1, 0) is (0, 0, 1), and swapping the two flips the sign.
  // Parallel vectors give zero.
  FaynVector3 Cross(const FaynVector3& v) const {
    return FaynVector3(y * v.z - v.y * z, z * v.x - v.z * x, x * v.y - v.x * y);
  }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // The zero vector is returned as it is, which keeps the reciprocal in operator/ from being taken
  // of 0.
  FaynVector3 Normalize() const {
    float m = Magnitude();
    return m != 0 ? *this / m : *this;
  }
};

}  // namespace Fayn

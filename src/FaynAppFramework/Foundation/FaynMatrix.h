// 3x3 matrices for 2D affine transforms (row-major, applied to column vectors, translation in the third
// column) and 4x4 matrices for the 3D interface (row-major, applied to row vectors, translation in the
// fourth row).
#pragma once

#include "FaynAppFramework/Foundation/FaynVector.h"

namespace Fayn {

class FaynMatrix3 {
 public:
  float m[3][3];

  // Elements are left unset, as callers that fill every element expect.
  FaynMatrix3() {}

  FaynMatrix3& ZeroMatrix();
  FaynMatrix3& LoadIdentity();

  FaynMatrix3 operator*(const FaynMatrix3& o) const;
  // The third row is ignored: no perspective division.
  FaynVector2 operator*(const FaynVector2& v) const;
  FaynVector3 operator*(const FaynVector3& v) const;
  FaynMatrix3& operator*=(const FaynMatrix3& o);
};

class FaynMatrix4 {
 public:
  float m[4][4];

  FaynMatrix4() {}
  FaynMatrix4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
              float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33);

  FaynMatrix4& LoadIdentity();

  FaynMatrix4 operator*(const FaynMatrix4& o) const;
  // The vector is the row (x, y, 0, 1); no division.
  FaynVector3 operator*(const FaynVector2& v) const;
  // The vector is the row (x, y, z, 1); no division.
  FaynVector3 operator*(const FaynVector3& v) const;
  FaynMatrix4& operator*=(const FaynMatrix4& o);
};

}  // namespace Fayn

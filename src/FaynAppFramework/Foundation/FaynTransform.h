// Matrices with translate, rotate and scale builders. In both classes a new operation acts after those
// already applied: the 2D transform multiplies on the left (column vectors), the 3D one on the right (row
// vectors).
#pragma once

#include "FaynAppFramework/Foundation/FaynMatrix.h"

namespace Fayn {

class FaynTransform2D : public FaynMatrix3 {
 public:
  FaynTransform2D() { LoadIdentity(); }
  explicit FaynTransform2D(bool loadIdentity) {
    if (loadIdentity) LoadIdentity();
  }
  FaynTransform2D(const FaynMatrix3& mat) : FaynMatrix3(mat) {}
  FaynTransform2D& operator=(const FaynMatrix3& mat) {
    FaynMatrix3::operator=(mat);
    return *this;
  }

  FaynTransform2D& Translate(float tx, float ty);
  // Maps (1, 0) to (cos a, -sin a): counter-clockwise on a y-down screen.
  FaynTransform2D& RotateRad(float a);
  FaynTransform2D& RotateDeg(float d);
  FaynTransform2D& Scale(float sx, float sy);
};

class FaynTransform3D : public FaynMatrix4 {
 public:
  FaynTransform3D() { LoadIdentity(); }
  explicit FaynTransform3D(bool loadIdentity) {
    if (loadIdentity) LoadIdentity();
  }
  FaynTransform3D(const FaynMatrix4& mat) : FaynMatrix4(mat) {}
  FaynTransform3D& operator=(const FaynMatrix4& mat) {
    FaynMatrix4::operator=(mat);
    return *this;
  }

  FaynTransform3D& Translate(float tx, float ty, float tz);
  FaynTransform3D& RotateRadX(float a);
  FaynTransform3D& RotateRadY(float a);
  FaynTransform3D& RotateRadZ(float a);
  FaynTransform3D& Scale(float sx, float sy, float sz);
};

}  // namespace Fayn

#include "FaynAppFramework/Foundation/FaynTransform.h"

#include <cmath>

namespace Fayn {

namespace {

// The identity with the rotation by a set into the plane of axes i and j: row i gets (cos, sin), row j
// gets (-sin, cos). Every rotation of both transforms is one of these.
template <class Matrix>
Matrix PlaneRotation(int i, int j, float a) {
  Matrix r;
  r.LoadIdentity();
  float c = std::cos(a);
  float s = std::sin(a);
  r.m[i][i] = c;
  r.m[i][j] = s;
  r.m[j][i] = -s;
  r.m[j][j] = c;
  return r;
}

}  // namespace

FaynTransform2D& FaynTransform2D::Translate(float tx, float ty) {
  FaynMatrix3 t;
  t.LoadIdentity();
  t.m[0][2] = tx;
  t.m[1][2] = ty;
  *this = t * *this;
  return *this;
}

FaynTransform2D& FaynTransform2D::RotateRad(float a) {
  *this = PlaneRotation<FaynMatrix3>(0, 1, a) * *this;
  return *this;
}

FaynTransform2D& FaynTransform2D::RotateDeg(float d) { return RotateRad(d * 3.1415927f / 180.0f); }

FaynTransform2D& FaynTransform2D::Scale(float sx, float sy) {
  FaynMatrix3 s;
  s.LoadIdentity();
  s.m[0][0] = sx;
  s.m[1][1] = sy;
  *this = s * *this;
  return *this;
}

FaynTransform3D& FaynTransform3D::Translate(float tx, float ty, float tz) {
  FaynMatrix4 t;
  t.LoadIdentity();
  t.m[3][0] = tx;
  t.m[3][1] = ty;
  t.m[3][2] = tz;
  *this = *this * t;
  return *this;
}

FaynTransform3D& FaynTransform3D::RotateRadX(float a) {
  *this = *this * PlaneRotation<FaynMatrix4>(1, 2, a);
  return *this;
}

FaynTransform3D& FaynTransform3D::RotateRadY(float a) {
  *this = *this * PlaneRotation<FaynMatrix4>(2, 0, a);
  return *this;
}

FaynTransform3D& FaynTransform3D::RotateRadZ(float a) {
  *this = *this * PlaneRotation<FaynMatrix4>(0, 1, a);
  return *this;
}

FaynTransform3D& FaynTransform3D::Scale(float sx, float sy, float sz) {
  FaynMatrix4 s;
  s.LoadIdentity();
  s.m[0][0] = sx;
  s.m[1][1] = sy;
  s.m[2][2] = sz;
  *this = *this * s;
  return *this;
}

}  // namespace Fayn

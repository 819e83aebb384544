/*
 * Fills and multiplies 3x3 and 4x4 matrices and applies them to vectors. Each product is built in
 * a separate result, so the compound forms can assign it back over their own operand. The two
 * sizes chain in opposite order: in a 3x3 product the right factor acts on the vector first, in a
 * 4x4 product the left one does. The default constructors set no element, so a matrix has to be
 * loaded or filled before it is read.
 */
#include "FaynAppFramework/Foundation/FaynMatrix.h"

namespace Fayn {

FaynMatrix3& FaynMatrix3::ZeroMatrix() {
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) m[i][j] = 0;
  return *this;
}

FaynMatrix3& FaynMatrix3::LoadIdentity() {
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) m[i][j] = i == j ? 1.0f : 0.0f;
  return *this;
}

FaynMatrix3 FaynMatrix3::operator*(const FaynMatrix3& o) const {
  FaynMatrix3 r;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) {
      float s = 0;
      for (int k = 0; k < 3; k++) s += m[i][k] * o.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

// The vector counts as the column (x, y, 1), so the third column is added unscaled: the identity
// with 5 in m[0][2] takes (2, 3) to (7, 3).
FaynVector2 FaynMatrix3::operator*(const FaynVector2& v) const {
  return FaynVector2(m[0][0] * v.x + m[0][1] * v.y + m[0][2], m[1][0] * v.x + m[1][1] * v.y + m[1][2]);
}

// Here z weights the third column, so z = 1 applies a translation held there and z = 0 drops it.
FaynVector3 FaynMatrix3::operator*(const FaynVector3& v) const {
  return FaynVector3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                     m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                     m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
}

FaynMatrix3& FaynMatrix3::operator*=(const FaynMatrix3& o) {
  *this = *this * o;
  return *this;
}

FaynMatrix4::FaynMatrix4(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                         float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                         float m32, float m33) {
  m[0][0] = m00;
  m[0][1] = m01;
  m[0][2] = m02;
  m[0][3] = m03;
  m[1][0] = m10;
  m[1][1] = m11;
  m[1][2] = m12;
  m[1][3] = m13;
  m[2][0] = m20;
  m[2][1] = m21;
  m[2][2] = m22;
  m[2][3] = m23;
  m[3][0] = m30;
  m[3][1] = m31;
  m[3][2] = m32;
  m[3][3] = m33;
}

FaynMatrix4& FaynMatrix4::LoadIdentity() {
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) m[i][j] = i == j ? 1.0f : 0.0f;
  return *this;
}

FaynMatrix4 FaynMatrix4::operator*(const FaynMatrix4& o) const {
  FaynMatrix4 r;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) {
      float s = 0;
      for (int k = 0; k < 4; k++) s += m[i][k] * o.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

FaynVector3 FaynMatrix4::operator*(const FaynVector2& v) const {
  return FaynVector3(v.x * m[0][0] + v.y * m[1][0] + m[3][0], v.x * m[0][1] + v.y * m[1][1] + m[3][1],
                     v.x * m[0][2] + v.y * m[1][2] + m[3][2]);
}

// Component c of the result comes from column c. The fourth column is not read, so a projection's
// w is not available to the caller.
FaynVector3 FaynMatrix4::operator*(const FaynVector3& v) const {
  return FaynVector3(v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0],
                     v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1],
                     v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + m[3][2]);
}

FaynMatrix4& FaynMatrix4::operator*=(const FaynMatrix4& o) {
  *this = *this * o;
  return *this;
}

}  // namespace Fayn

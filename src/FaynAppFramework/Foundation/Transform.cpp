#include "FaynAppFramework/Foundation/Transform.h"

namespace Fayn {

Transform::Transform() : mMatrix(false) { Reset(); }

void Transform::Reset() {
  mMatrixDirty = true;
  mComplex = false;
  mHasRotation = false;
  mHasScale = false;
  mPreTransX = 0;
  mPreTransY = 0;
  mPostTransX = 0;
  mPostTransY = 0;
  mScaleX = 1;
  mScaleY = 1;
  mRotation = 0;
}

void Transform::Translate(float tx, float ty) {
  if (mComplex) {
    mMatrix.Translate(tx, ty);
    return;
  }
  mMatrixDirty = true;
  if (mHasRotation || mHasScale) {
    mPostTransX += tx;
    mPostTransY += ty;
  } else {
    mPreTransX += tx;
    mPreTransY += ty;
  }
}

void Transform::RotateRad(float a) {
  if (mComplex) {
    mMatrix.RotateRad(a);
    return;
  }
  if (mHasScale) {
    MakeComplex();
    mMatrix.RotateRad(a);
    return;
  }
  mMatrixDirty = true;
  mHasRotation = true;
  mRotation += a;
}

void Transform::RotateDeg(float d) { RotateRad(d * 3.1415927f / 180.0f); }

void Transform::Scale(float sx, float sy) {
  if (mComplex) {
    mMatrix.Scale(sx, sy);
    return;
  }
  // Only scales that keep the transform drawable as a stretch or a mirror stay recorded.
  bool simple = !mHasRotation && mPreTransX == 0 && mPreTransY == 0 && (sx >= 0 || mScaleX * sx == -1) &&
                sy >= 0 && ((mPostTransX == 0 && mPostTransY == 0) || sx == sy);
  if (!simple) {
    MakeComplex();
    mMatrix.Scale(sx, sy);
    return;
  }
  mMatrixDirty = true;
  mHasScale = true;
  mScaleX *= sx;
  mScaleY *= sy;
  mPostTransX *= sx;
  mPostTransY *= sy;
}

void Transform::MakeComplex() {
  if (mComplex) return;
  mComplex = true;
  CalcMatrix();
}

void Transform::CalcMatrix() const {
  if (!mMatrixDirty) return;
  mMatrixDirty = false;
  mMatrix.LoadIdentity();
  mMatrix.m[0][2] = mPreTransX;
  mMatrix.m[1][2] = mPreTransY;
  mMatrix.m[2][2] = 1;
  if (mHasScale) {
    mMatrix.m[0][0] = mScaleX;
    mMatrix.m[1][1] = mScaleY;
  } else if (mHasRotation)
    mMatrix.RotateRad(mRotation);
  if (mPostTransX != 0 || mPostTransY != 0) mMatrix.Translate(mPostTransX, mPostTransY);
}

const FaynTransform2D& Transform::GetMatrix() const {
  CalcMatrix();
  return mMatrix;
}

void Transform::SetMatrix(const FaynTransform2D& mat) {
  mMatrix = mat;
  mMatrixDirty = false;
  mComplex = true;
}

}  // namespace Fayn

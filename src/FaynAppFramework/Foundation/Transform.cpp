/*
 * Turns the recorded translations and scale or rotation into a matrix when one is next needed.
 */
#include "FaynAppFramework/Foundation/Transform.h"

namespace Fayn {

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
  // Scale and RotateRad go complex rather than record both, so at most one of the two applies
  // here.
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

// Clearing the dirty flag keeps CalcMatrix from overwriting mat with the recorded values.
void Transform::SetMatrix(const FaynTransform2D& mat) {
  mMatrix = mat;
  mMatrixDirty = false;
  mComplex = true;
}

}  // namespace Fayn

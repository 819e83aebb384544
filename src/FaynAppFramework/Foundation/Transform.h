// A lazy 2D transform. The common cases (translate, translate-rotate-translate about a centre, a uniform
// or mirror scale) are kept as plain numbers so the drawing code can pick a cheap blit; anything else turns
// the transform "complex", after which every operation multiplies the full matrix.
#pragma once

#include "FaynAppFramework/Foundation/FaynTransform.h"

namespace Fayn {

class Transform {
 public:
  // Built on demand by CalcMatrix, hence mutable.
  mutable FaynTransform2D mMatrix;
  mutable bool mMatrixDirty;
  bool mComplex;
  bool mHasRotation;
  bool mHasScale;
  float mPreTransX;
  float mPreTransY;
  float mPostTransX;
  float mPostTransY;
  float mScaleX;
  float mScaleY;
  float mRotation;

  // The recording operations are inline: every particle builds a transform of several of them on every
  // update.
  Transform() : mMatrix(false) { Reset(); }

  void Reset() {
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
  [[gnu::always_inline]] void Translate(float tx, float ty) {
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
  // A rotation after a recorded translation does not rotate that translation.
  [[gnu::always_inline]] void RotateRad(float a) {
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
  void RotateDeg(float d) { RotateRad(d * 3.1415927f / 180.0f); }
  [[gnu::always_inline]] void Scale(float sx, float sy) {
    if (mComplex) {
      mMatrix.Scale(sx, sy);
      return;
    }
    // Only scales that keep the transform drawable as a stretch or a mirror stay recorded.
    const bool simple = !mHasRotation && mPreTransX == 0 && mPreTransY == 0 &&
                        (sx >= 0 || mScaleX * sx == -1) && sy >= 0 &&
                        ((mPostTransX == 0 && mPostTransY == 0) || sx == sy);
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

  void MakeComplex();
  void CalcMatrix() const;
  const FaynTransform2D& GetMatrix() const;
  void SetMatrix(const FaynTransform2D& mat);
};

}  // namespace Fayn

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

  Transform();

  void Reset();
  void Translate(float tx, float ty);
  // A rotation after a recorded translation does not rotate that translation.
  void RotateRad(float a);
  void RotateDeg(float d);
  void Scale(float sx, float sy);

  void MakeComplex();
  void CalcMatrix() const;
  const FaynTransform2D& GetMatrix() const;
  void SetMatrix(const FaynTransform2D& mat);
};

}  // namespace Fayn

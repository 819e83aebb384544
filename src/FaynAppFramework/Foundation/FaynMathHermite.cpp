#include "FaynAppFramework/Foundation/FaynMathHermite.h"

namespace Fayn {

bool FaynMathHermite::BuildCurve() {
  mPieces.clear();
  if (mPoints.size() < 2) return false;
  mPieces.resize(mPoints.size() - 1);
  for (size_t i = 0; i + 1 < mPoints.size(); i++) CreatePiece(static_cast<int>(i), mPieces[i]);
  mIsBuilt = true;
  return true;
}

void FaynMathHermite::CreatePiece(int index, SPiece& piece) const {
  const SPoint& p0 = mPoints[index];
  const SPoint& p1 = mPoints[index + 1];
  const float h = p1.mX - p0.mX;
  if (h == 0) {
    // Two points at one x: a step with no width, held at the first y.
    piece.mCoeffs[0] = p0.mY;
    piece.mCoeffs[1] = 0;
    piece.mCoeffs[2] = 0;
    piece.mCoeffs[3] = 0;
    return;
  }
  const float s = (p1.mY - p0.mY) / h;
  piece.mCoeffs[0] = p0.mY;
  piece.mCoeffs[1] = p0.mTangent;
  piece.mCoeffs[2] = (s - p0.mTangent) / h;
  piece.mCoeffs[3] = ((p1.mTangent - s) / h - piece.mCoeffs[2]) / h;
}

float FaynMathHermite::EvaluatePiece(float x, const SPoint& p0, const SPoint& p1, const SPiece& piece) const {
  const float d0 = x - p0.mX;
  const float d1 = x - p1.mX;
  return piece.mCoeffs[0] + piece.mCoeffs[1] * d0 + piece.mCoeffs[2] * d0 * d0 +
         piece.mCoeffs[3] * d0 * d0 * d1;
}

float FaynMathHermite::Evaluate(float x) {
  if (!mIsBuilt) {
    // Checked first so a curve that cannot be built is never rewritten while others read it.
    if (mPoints.size() < 2) return 0.0f;
    BuildCurve();
  }
  for (size_t i = 0; i < mPieces.size(); i++)
    if (mPoints[i + 1].mX > x) return EvaluatePiece(x, mPoints[i], mPoints[i + 1], mPieces[i]);
  return mPoints.back().mY;
}

}  // namespace Fayn

// A cubic Hermite curve through points with given tangents, y as a function of x.
#pragma once

#include <cstddef>
#include <vector>

namespace Fayn {

class FaynMathHermite {
 public:
  struct SPoint {
    float mX;
    float mY;
    float mTangent;
  };

  // Newton form over the doubled nodes x0, x0, x1, x1.
  struct SPiece {
    float mCoeffs[4];
  };

  std::vector<SPoint> mPoints;
  std::vector<SPiece> mPieces;
  bool mIsBuilt;

  FaynMathHermite() : mIsBuilt(false) {}

  // Marks the pieces stale; the next Evaluate builds them.
  void Rebuild() { mIsBuilt = false; }
  // One piece per neighbouring pair; false with fewer than two points.
  bool BuildCurve();
  // Left of the first point the first piece extends; at or beyond the last point, the last point's y.
  float Evaluate(float x);

 private:
  void CreatePiece(int index, SPiece& piece) const;
  float EvaluatePiece(float x, const SPoint& p0, const SPoint& p1, const SPiece& piece) const;
};

}  // namespace Fayn

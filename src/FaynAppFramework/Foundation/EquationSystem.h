// A dense linear system solved by Gaussian elimination with partial pivoting.
#pragma once

#include <cstddef>
#include <vector>

namespace Fayn {

class EquationSystem {
 public:
  // Row-major augmented matrix: each row holds its n coefficients, then its constant term.
  std::vector<float> mCoefficients;
  std::vector<float> mSolution;
  int mRowSize;
  int mCurrentRow;

  explicit EquationSystem(int n);

  void SetCoefficient(int row, int column, float v);
  void SetCoefficient(int column, float v);
  void SetConstantTerm(int row, float v);
  void SetConstantTerm(float v);
  void NextEquation();

  // A zero pivot is not detected: the solution then holds infinities or NaNs.
  void Solve();

 private:
  int mNumVars;
  float& At(int row, int column) { return mCoefficients[static_cast<size_t>(row) * mRowSize + column]; }
};

}  // namespace Fayn

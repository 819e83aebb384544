#include "FaynAppFramework/Foundation/EquationSystem.h"

#include <cmath>
#include <utility>

namespace Fayn {

EquationSystem::EquationSystem(int n)
    : mCoefficients(static_cast<size_t>(n < 0 ? 0 : n) * static_cast<size_t>(n < 0 ? 1 : n + 1), 0.0f),
      mSolution(n < 0 ? 0 : n, 0.0f),
      mRowSize(n + 1),
      mCurrentRow(0),
      mNumVars(n < 0 ? 0 : n) {}

void EquationSystem::SetCoefficient(int row, int column, float v) { At(row, column) = v; }

void EquationSystem::SetCoefficient(int column, float v) { At(mCurrentRow, column) = v; }

void EquationSystem::SetConstantTerm(int row, float v) { At(row, mNumVars) = v; }

void EquationSystem::SetConstantTerm(float v) { At(mCurrentRow, mNumVars) = v; }

void EquationSystem::NextEquation() { mCurrentRow++; }

void EquationSystem::Solve() {
  const int n = mNumVars;
  for (int i = 0; i < n; i++) {
    int p = i;
    for (int j = i + 1; j < n; j++)
      if (std::fabs(At(j, i)) > std::fabs(At(p, i))) p = j;
    if (p != i)
      for (int k = 0; k <= n; k++) std::swap(At(i, k), At(p, k));
    for (int j = i + 1; j < n; j++) {
      float factor = At(j, i) / At(i, i);
      if (factor != 0)
        for (int k = n; k >= i; k--) At(j, k) -= At(i, k) * factor;
    }
  }
  for (int r = n - 1; r >= 0; r--) {
    float sum = 0;
    for (int k = r + 1; k < n; k++) sum += At(r, k) * mSolution[k];
    mSolution[r] = (At(r, n) - sum) / At(r, r);
  }
}

}  // namespace Fayn

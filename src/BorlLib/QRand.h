// A weighted random picker with drought compensation: an index that has not come up for longer than its
// weight promises becomes more likely, one that came up recently less likely. Ball colours are chosen with
// it, and its state is saved with the game.
#pragma once

#include <cstdint>
#include <vector>

namespace Fayn {
class DataSync;
}

namespace BorlLib {

class QRand {
 public:
  QRand();
  explicit QRand(const std::vector<float>& weights);
  // Two outcomes: 0 with weight 1 - p, 1 with weight p.
  explicit QRand(float p);
  ~QRand();

  // Seeds the platform generator with the current time and restarts the draw count.
  void Init();
  // Normalises the weights; pick history of the indices that remain is kept.
  void SetWeights(const std::vector<float>& weights);
  void Clear();

  // The picked index, or -1 (nothing changed) when no index has a weight.
  int Next();

  int NumNonZeroWeights() const;
  bool HasWeight(int index) const;

  void SyncState(Fayn::DataSync& sync);

  // Read access for tests and diagnostics.
  int GetDrawCount() const { return mDrawCount; }
  int GetLastResult() const { return mLastResult; }
  const std::vector<float>& GetWeights() const { return mWeights; }
  const std::vector<float>& GetAdjustedWeights() const { return mAdjustedWeights; }

  // The uniform source in [0, RAND_MAX]; the platform's rand() unless a test replaces it.
  using Source = int (*)();
  void SetSource(Source source) { mSource = source; }

 private:
  int32_t mDrawCount;
  int32_t mLastResult;
  std::vector<float> mWeights;
  std::vector<float> mAdjustedWeights;
  std::vector<int32_t> mLastPick;
  std::vector<int32_t> mPrevPick;
  Source mSource;
};

}  // namespace BorlLib

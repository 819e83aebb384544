#include "BorlLib/QRand.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

namespace BorlLib {

namespace {

int PlatformRand() { return std::rand(); }

}  // namespace

QRand::QRand() : mDrawCount(0), mLastResult(-1), mSource(PlatformRand) { Init(); }

QRand::QRand(const std::vector<float>& weights) : QRand() { SetWeights(weights); }

QRand::QRand(float p) : QRand() { SetWeights(std::vector<float>{p}); }

QRand::~QRand() {}

void QRand::Init() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  mDrawCount = 0;
  mLastResult = -1;
}

void QRand::SetWeights(const std::vector<float>& weights) {
  mWeights.clear();
  if (weights.size() == 1) {
    mWeights.push_back(1 - weights[0]);
    mWeights.push_back(weights[0]);
  } else {
    float sum = 0;
    for (float w : weights) sum += w;
    // Weights summing to 0 (or to no number at all) leave nothing to pick.
    for (float w : weights) mWeights.push_back(sum != 0 && std::isfinite(sum) ? w / sum : 0.0f);
  }
  if (mLastPick.size() < mWeights.size()) mLastPick.resize(mWeights.size(), 0);
  if (mPrevPick.size() < mWeights.size()) mPrevPick.resize(mWeights.size(), 0);
  mAdjustedWeights.assign(mWeights.size(), 0.0f);
}

void QRand::Clear() {
  mWeights.clear();
  mAdjustedWeights.clear();
  mLastPick.clear();
  mPrevPick.clear();
}

int QRand::Next() {
  // Loaded state may carry history vectors shorter than the weights; only indices with both are usable.
  const size_t count = mWeights.size();
  if (NumNonZeroWeights() == 0 || mLastPick.size() < count || mPrevPick.size() < count) return -1;
  mAdjustedWeights.resize(count);

  mDrawCount++;
  const int32_t n = mDrawCount;
  float sum = 0;
  for (size_t i = 0; i < count; i++) {
    float w = mWeights[i];
    if (w == 0) {
      mAdjustedWeights[i] = 0;
      continue;
    }
    float e = 1 / w;
    float a = 1 + (static_cast<float>(n - mLastPick[i]) - e) / e;
    float b = 1 + (static_cast<float>(n - mPrevPick[i]) + (-2 * e)) / (e + e);
    float f = a * 0.75f + b * 0.25f;
    if (f < 3.0f) {
      if (f <= 0.333f) f = 0.333f;
    } else
      f = 3.0f;
    if (std::isnan(f)) f = 3.0f;
    mAdjustedWeights[i] = f * w;
    sum += mAdjustedWeights[i];
  }

  float r = static_cast<float>(static_cast<float>(mSource()) / 2147483648.0 * sum);
  // Never land on a zero weight: rounding that walks off the end, or an r of exactly 0, falls back to the
  // last index that can be picked.
  int pick = -1;
  for (size_t i = 0; i < count; i++) {
    if (mAdjustedWeights[i] <= 0) continue;
    pick = static_cast<int>(i);
    if (!(r > mAdjustedWeights[i])) break;
    r -= mAdjustedWeights[i];
  }

  mPrevPick[pick] = mLastPick[pick];
  mLastPick[pick] = n;
  mLastResult = pick;
  return pick;
}

int QRand::NumNonZeroWeights() const {
  int n = 0;
  for (float w : mWeights)
    if (w != 0) n++;
  return n;
}

bool QRand::HasWeight(int index) const {
  return index >= 0 && static_cast<size_t>(index) < mWeights.size() && mWeights[index] > 0;
}

void QRand::SyncState(Fayn::DataSync& sync) {
  sync.SyncLong(mDrawCount);
  sync.SyncLong(mLastResult);
  Fayn::DataSync_SyncSTLVectorImplSimple(sync, mWeights, Fayn::DataSyncFunc_SyncFloat(), true);
  Fayn::DataSync_SyncSTLVectorImplSimple(sync, mAdjustedWeights, Fayn::DataSyncFunc_SyncFloat(), true);
  Fayn::DataSync_SyncSTLVectorImplSimple(sync, mLastPick, Fayn::DataSyncFunc_SyncLong(), true);
  Fayn::DataSync_SyncSTLVectorImplSimple(sync, mPrevPick, Fayn::DataSyncFunc_SyncLong(), true);
  // The history may outlast the weights (it never shrinks), but each pair must match and cover them.
  if (sync.GetReader() != nullptr &&
      (mAdjustedWeights.size() != mWeights.size() || mPrevPick.size() != mLastPick.size() ||
       mLastPick.size() < mWeights.size()))
    throw Fayn::DataReaderException("QRand: saved vectors of unequal lengths");
}

}  // namespace BorlLib

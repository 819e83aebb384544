// MP3 sound effects through the optional outside library's decoder.
#include "FaynAppFramework/Sound/DSoundManager.h"
#include "FaynAppFramework/Sound/FModLoader.h"
#include "PakLib/PakInterface.h"

#include <algorithm>
#include <vector>

namespace Fayn {

bool DSoundManager::LoadFModSound(unsigned int theSfxID, const std::string& thePath) {
  // gFMod is null when the outside library is not available, and the sound is then simply not
  // loaded.
  if (theSfxID >= MAX_SOURCE_SOUNDS || !gFMod) return false;
  const std::string aHostPath = p_ResolvePath(thePath.c_str());
  if (aHostPath.empty()) return false;
  FModSample* aSample = gFMod->mSampleLoad(-1, aHostPath.c_str(), 0, 0);
  if (!aSample) return false;
  const unsigned int aMode = gFMod->mSampleGetMode(aSample);
  int aRate = 0;
  gFMod->mSampleGetDefaults(aSample, &aRate, nullptr, nullptr, nullptr);
  // A missing mode bit means stereo or 16-bit.
  const WORD aChannels = (aMode & kFModMono) ? 1 : 2;
  const WORD aBits = (aMode & kFModEightBits) ? 8 : 16;
  // The length counts sample frames: 22050 frames of 16-bit stereo make 22050 * 4 = 88200 bytes.
  // The 64-bit product cannot overflow before the cap is checked.
  const uint64_t aSize = uint64_t(gFMod->mSampleGetLength(aSample)) * (aChannels * aBits / 8);
  bool aLoaded = false;
  if (aSize > 0 && FitsSoundCap(aSize, thePath) && aRate > 0) {
    void* aFirst = nullptr;
    void* aSecond = nullptr;
    unsigned int aFirstLength = 0;
    unsigned int aSecondLength = 0;
    // Filled with silence first, which is 0x80 for unsigned 8-bit samples and 0 for 16-bit. If the
    // lock fails or its first block is short, the rest stays silent.
    std::vector<uint8_t> aPcm(static_cast<size_t>(aSize), aBits == 8 ? 0x80 : 0);
    if (gFMod->mSampleLock(aSample, 0, static_cast<int>(aSize), &aFirst, &aSecond, &aFirstLength,
                           &aSecondLength)) {
      if (aFirst) {
        const uint8_t* aBytes = static_cast<const uint8_t*>(aFirst);
        std::copy_n(aBytes, std::min<uint64_t>(aFirstLength, aSize), aPcm.begin());
      }
      gFMod->mSampleUnlock(aSample, aFirst, aSecond, aFirstLength, aSecondLength);
    }
    aLoaded = InstallSound(theSfxID, aPcm.data(), static_cast<uint32_t>(aSize), aChannels,
                           static_cast<DWORD>(aRate), aBits);
  }
  // Reached on both success and refusal, after InstallSound has used the copied samples.
  gFMod->mSampleFree(aSample);
  return aLoaded;
}

}  // namespace Fayn

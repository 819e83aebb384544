// The Ogg Vorbis reader: decoded to 16-bit PCM through the file layer's decoder hook. The stream's claimed
// length only sets the goal: the buffer grows with what really decodes.
#include "FaynAppFramework/Sound/DSoundManager.h"
#include "FaynAppFramework/Sound/SoundFile.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <vector>

namespace Fayn {

bool DSoundManager::LoadOGGSound(unsigned int theSfxID, const std::string& thePath) {
  if (theSfxID >= MAX_SOURCE_SOUNDS) return false;
  PFILE* aFile = p_fopen(thePath.c_str(), "rb");
  if (!aFile) return false;
  OggVorbis_File aVorbis;
  if (ov_pak_open(aFile, &aVorbis, nullptr, 0) < 0) return false;  // the file is closed already
  const vorbis_info* aInfo = ov_info(&aVorbis, -1);
  const ogg_int64_t aTotal = ov_pcm_total(&aVorbis, -1);
  if (!aInfo || aInfo->channels < 1 || aInfo->channels > 2 || aTotal <= 0) {
    ov_clear(&aVorbis);
    return false;
  }
  const WORD aChannels = static_cast<WORD>(aInfo->channels);
  const DWORD aRate = static_cast<DWORD>(aInfo->rate);
  const uint64_t aSize = uint64_t(static_cast<uint32_t>(aTotal)) * aChannels * 2;
  if (aSize == 0 || !FitsSoundCap(aSize, thePath)) {
    ov_clear(&aVorbis);
    return false;
  }
  std::vector<char> aPcm;
  size_t aHave = 0;
  int aSection = 0;
  while (aHave < aSize) {
    const size_t aWant = std::min<uint64_t>(aSize - aHave, 65536);
    // Doubling, but never past the claimed size: what is held stays within the cap.
    if (aPcm.capacity() < aHave + aWant) aPcm.reserve(std::min<uint64_t>(aSize, 2 * (aHave + aWant)));
    aPcm.resize(aHave + aWant);
    const long aGot = ov_read(&aVorbis, aPcm.data() + aHave, static_cast<int>(aWant), &aSection);
    if (aGot <= 0) break;
    aHave += static_cast<size_t>(aGot);
  }
  ov_clear(&aVorbis);
  if (aHave != aSize) return false;  // the stream ended early or failed
  return InstallSound(theSfxID, aPcm.data(), static_cast<uint32_t>(aSize), aChannels, aRate, 16);
}

}  // namespace Fayn

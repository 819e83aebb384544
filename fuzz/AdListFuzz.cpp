// Feeds arbitrary text to the internet manager as a version-check reply and, line by line, as a saved ad
// list; every ad read is written back as a line and read again by a fresh manager, and the fillers are
// worked out. Every list keeps to its caps, and the download queue to its look-up set.
#include "FaynAppFramework/Diagnostics/InternetManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckBounds(const Fayn::InternetManager& theManager) {
  // The fillers may bring the minimum of more-games ads on top of a full list.
  const size_t aMostAds = Fayn::InternetManager::kMaxAds + static_cast<size_t>(theManager.mMinMoreGamesAds);
  if (theManager.mCurrentAds.size() > aMostAds) abort();
  if (theManager.mDownloadQueue.size() != theManager.mQueuedNames.size()) abort();
  if (theManager.mDownloadQueue.size() > Fayn::InternetManager::kMaxAdFiles) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  const std::string aText(reinterpret_cast<const char*>(theData), theSize);

  Fayn::InternetManager aManager;
  size_t aStart = 0;
  while (aStart < aText.size()) {
    size_t anEnd = aText.find('\n', aStart);
    if (anEnd == std::string::npos) anEnd = aText.size();
    aManager.ParseAdLine(aText.substr(aStart, anEnd - aStart), false);
    aStart = anEnd + 1;
  }
  CheckBounds(aManager);

  // The saved list becomes the previous ads of a reply made of the same text.
  aManager.mVersionCheckTransfer.mResult = Fayn::HTTPTransfer::RESULT_DONE;
  aManager.mVersionCheckTransfer.mContent = aText;
  aManager.ConfirmParsed();
  (void)aManager.IsUpToDate();
  (void)aManager.GetUpdateURL();
  CheckBounds(aManager);

  // Every ad read, written back as a line, reads back the same in a fresh manager.
  Fayn::InternetManager aReread;
  for (const Fayn::AdInstance& anAd : aManager.mCurrentAds) {
    std::string aLine;
    Fayn::InternetManager::GenAdLine(anAd, &aLine);
    aReread.ParseAdLine(aLine, false);
  }
  CheckBounds(aReread);
  // What the caps let through reads back line for line; a shorter list was cut and says so.
  if (aReread.mCurrentAds.size() == aManager.mCurrentAds.size()) {
    auto anOriginal = aManager.mCurrentAds.begin();
    for (const Fayn::AdInstance& anAd : aReread.mCurrentAds) {
      std::string aLine;
      std::string anOriginalLine;
      Fayn::InternetManager::GenAdLine(anAd, &aLine);
      Fayn::InternetManager::GenAdLine(*anOriginal++, &anOriginalLine);
      if (aLine != anOriginalLine) abort();
    }
  } else if (aReread.mListError.empty()) {
    abort();
  }
  aReread.EnsureSufficientMoreGamesAds();
  (void)aReread.HasNewAds(Fayn::AdType_Popup, false);
  aReread.TryShowAd();
  return 0;
}

// The application's link to the maker's update service: the version check, whose reply also lists ads
// for other games (popups shown at exit, more-games ads a screen may show), the download of the files
// those ads need, and the list of ads kept between runs in "adlist.txt". The list and the ad files live
// in the per-user folder, the files under "ads/". Everything runs on the main thread; only the transfers
// have threads of their own, and the manager only polls them.
#pragma once

#include "FaynAppFramework/Diagnostics/HTTPTransfer.h"

#include <cstdint>
#include <list>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Fayn {

class DDImage;

enum AdType : int32_t { AdType_None = 0, AdType_Popup = 1, AdType_MoreGames = 2 };

struct AdInstance {
  AdType mType = AdType_None;
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  // Names relative to the check's URL; the first identifies the ad.
  std::vector<std::string> mFiles;
  bool mFilesPresent = false;
  bool mUnseen = false;
  bool mFiller = false;
  // First listed by the current reply; never saved.
  bool mNewInReply = false;
  std::string mAdText;
  std::string mDupKey;
};

// One loaded more-games ad; it owns its images, so it moves and is never copied.
class MoreGamesAd {
 public:
  DDImage* mImage1 = nullptr;
  DDImage* mImage2 = nullptr;
  std::string mAdText;

  MoreGamesAd() = default;
  MoreGamesAd(const MoreGamesAd&) = delete;
  MoreGamesAd& operator=(const MoreGamesAd&) = delete;
  MoreGamesAd(MoreGamesAd&& theOther) noexcept;
  MoreGamesAd& operator=(MoreGamesAd&& theOther) noexcept;
  virtual ~MoreGamesAd();
  void DeleteImages();
};

using MoreGamesAdContainer = std::vector<MoreGamesAd>;
using AdInstanceList = std::list<AdInstance>;

class InternetManager {
 public:
  static const int kAdTransfers = 4;
  // The longest ad file name taken from a reply.
  static const size_t kMaxAdFileName = 64;
  // The most ads, and files of all its ads, that one list (a reply or "adlist.txt") brings; an ad line
  // past either is ignored whole, and the list's first such cut is told once, naming the list.
  static constexpr size_t kMaxAds = 256;
  static constexpr size_t kMaxAdFiles = 512;

  int32_t mMinMoreGamesAds = 4;
  HTTPTransfer mVersionCheckTransfer;
  HTTPTransfer mAdTransfers[kAdTransfers];
  bool mParsed = false;
  bool mUpToDate = true;
  bool mDownloadsEnabled = false;
  std::string mUpdateURL;
  AdInstanceList mCurrentAds;
  AdInstanceList mPreviousAds;
  // The names still to fetch, in the order they were first listed, and the same names for the look-up
  // each new name needs; both change only together (QueueDownload, NextDownload, ClearDownloads).
  std::list<std::string> mDownloadQueue;
  std::unordered_set<std::string> mQueuedNames;
  // While a reply is parsed, the previous ads by their first file name (the first such ad), for the
  // look-up each of its ad lines makes; empty otherwise, when the look-up walks the previous ads.
  std::unordered_map<std::string, const AdInstance*> mPreviousByFirstFile;
  // The files of mCurrentAds, counted when it held mCountedAds ads: ParseAdLine keeps the count as it
  // appends, and counts again only when the list was changed elsewhere.
  size_t mListFiles = 0;
  size_t mCountedAds = 0;
  // What the last list read was cut for ("More than 256 ads ... in File '...'"); empty when nothing was.
  std::string mListError;

 public:
  InternetManager() = default;
  InternetManager(const InternetManager&) = delete;
  InternetManager& operator=(const InternetManager&) = delete;
  // Saves the list; each transfer then waits for its thread.
  virtual ~InternetManager();

  // Loads the saved list of ads.
  virtual bool Init();
  // Once per update step: saves finished ad files and hands queued names to free transfers.
  virtual void Update();
  // Whether an unseen ad of that kind has all its files; with includeNew clear, ads new in the current
  // reply do not count.
  virtual bool HasNewAds(int theKind, bool includeNew);
  // Shows one popup ad at exit (with no browser on this host, it is only marked as seen).
  virtual void TryShowAd();
  // The update page from the version-check reply; empty without a reply.
  virtual std::string GetUpdateURL();

  void StartVersionCheck(const std::string& theURL);
  // 0 not started, 1 running, 2 done, 3 failed.
  int32_t GetVersionCheckResult();
  // The reply's up-to-date flag; true without a reply.
  bool IsUpToDate();
  // Parses the reply and drops the queued names whose files exist.
  void StartTransfers();
  void StopTransfers();
  // Loads up to the minimum number of ads into theContainer, unseen ones first; true when all loaded.
  bool GetMoreGamesAds(MoreGamesAdContainer* theContainer, bool includeNew);

  virtual void ParseAdLine(const std::string& theLine, bool fromReply);
  static void GenAdLine(const AdInstance& theAd, std::string* theLine);
  bool ConfirmParsed();
  bool LoadAdList();
  bool SaveAdList();
  void EnsureSufficientMoreGamesAds();
  void CheckAdResources(AdInstance* theAd);
  void CheckAdResources();
  static AdInstance* FindAdInstanceInList(AdInstanceList* theList, const AdInstance& theAd);
  // FindAdInstanceInList in the previous ads, through mPreviousByFirstFile while it is filled.
  const AdInstance* FindPreviousAd(const AdInstance& theAd);
  void QueueDownload(const std::string& theName);
  std::string NextDownload();
  void ClearDownloads();
  void TryLoadMoreGamesAd(AdInstance* theAd, MoreGamesAdContainer* theRecords, int* theCount);

  // Where the saved list and the ad files live.
  static std::string GetAdListPath();
  static std::string GetAdFilePath(const std::string& theName);
  // A name from the network that may be saved: letters, digits, "-", "_" and "." only, no "..", at most
  // kMaxAdFileName bytes.
  static bool IsSafeAdFileName(const std::string& theName);
};

// Runs a version check against theURL to its end and writes one line to theOut: "up to date", "update
// available: " and the update page, or "update check failed: " and the reason. Returns the exit code: 0
// for an answer, 1 for a failure.
int RunUpdateCheck(InternetManager* theManager, const std::string& theURL, std::ostream& theOut);

}  // namespace Fayn

/*
 * Turns the reply of one HTTP transfer into a version verdict and a list of ads, then fetches the
 * files those ads name. StartVersionCheck begins a check; the first query after it succeeds parses
 * the reply through ConfirmParsed, which moves the current ads to the previous ones and rebuilds
 * the current list line by line. Parsing fills the download queue, and Update drains it through a
 * few transfers once a reply has enabled downloads. The same line parser reads the saved list at
 * Init, and the destructor writes the list back. Seen and filler flags pass from old to new
 * entries by an ad's first file name.
 */
#include "FaynAppFramework/Diagnostics/InternetManager.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Files/AtomicWrite.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>
#include <unordered_set>
#include <utility>

namespace Fayn {

namespace {

const char* const kAdListName = "adlist.txt";
const char* const kAdFolderName = "ads/";

// A plain range test is defined for negative char values too, which std::isdigit is not; the
// characters tested here come from the network.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsPlayingDemo() { return gFaynAppBase != nullptr && gFaynAppBase->IsDemoPlayingHere(); }

// Counts names per ad, so a file listed by two ads counts twice towards kMaxAdFiles although it is
// queued once.
size_t CountFiles(const AdInstanceList& theAds) {
  size_t aCount = 0;
  for (const AdInstance& anAd : theAds) aCount += anAd.mFiles.size();
  return aCount;
}

// A list's cut is told once, on standard error like the program's other refusals of its files.
void ReportListError(const std::string& theError) {
  if (!theError.empty()) std::fprintf(stderr, "%s\n", theError.c_str());
}

}  // namespace

// The source is left with null images, so its destructor deletes nothing and the images keep a
// single owner. The container's resize relies on this move, as copying is deleted.
MoreGamesAd::MoreGamesAd(MoreGamesAd&& theOther) noexcept
    : mImage1(std::exchange(theOther.mImage1, nullptr)),
      mImage2(std::exchange(theOther.mImage2, nullptr)),
      mAdText(std::move(theOther.mAdText)) {}

MoreGamesAd& MoreGamesAd::operator=(MoreGamesAd&& theOther) noexcept {
  // Without this test, moving a record onto itself would delete the very images it is about to
  // take.
  if (this != &theOther) {
    DeleteImages();
    mImage1 = std::exchange(theOther.mImage1, nullptr);
    mImage2 = std::exchange(theOther.mImage2, nullptr);
    mAdText = std::move(theOther.mAdText);
  }
  return *this;
}

MoreGamesAd::~MoreGamesAd() { DeleteImages(); }

// Nulling the pointers makes repeated calls harmless: the move assignment, TryLoadMoreGamesAd and
// the destructor may each call this on the same record.
void MoreGamesAd::DeleteImages() {
  delete mImage1;
  delete mImage2;
  mImage1 = nullptr;
  mImage2 = nullptr;
}

InternetManager::~InternetManager() {
  StopTransfers();
  SaveAdList();
}

std::string InternetManager::GetAdListPath() { return GetMacPreferenceFolder() + kAdListName; }

// The parts are joined without a separator, so the folder has to end in one already.
std::string InternetManager::GetAdFilePath(const std::string& theName) {
  return GetMacPreferenceFolder() + kAdFolderName + theName;
}

bool InternetManager::IsSafeAdFileName(const std::string& theName) {
  if (theName.empty() || theName.size() > kMaxAdFileName) return false;
  // The character set below has no slash, backslash or colon, but it does admit dots, hence this
  // separate test. "ad_1.jpg" passes, while "a/b.jpg" and "a..jpg" are refused.
  if (theName.find("..") != std::string::npos) return false;
  return std::all_of(theName.begin(), theName.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-' || c == '_' || c == '.';
  });
}

bool InternetManager::Init() { return LoadAdList(); }

void InternetManager::StartVersionCheck(const std::string& theURL) {
  // Forces the next query to read the new reply. Until that reply is done, the ads of the earlier
  // list stay current.
  mParsed = false;
  mVersionCheckTransfer.Get(theURL);
}

int32_t InternetManager::GetVersionCheckResult() {
  switch (mVersionCheckTransfer.GetResultCode()) {
    case HTTPTransfer::RESULT_NOT_STARTED:
      return 0;
    case HTTPTransfer::RESULT_NOT_COMPLETED:
      return 1;
    case HTTPTransfer::RESULT_DONE:
      return 2;
    // A 404, an abort, a timeout and the other failure codes all become 3; the transfer's own
    // result code still tells them apart.
    default:
      return 3;
  }
}

// Not a plain getter: the first call after a finished check parses the reply and replaces the
// current ads.
bool InternetManager::IsUpToDate() { return ConfirmParsed() ? mUpToDate : true; }

std::string InternetManager::GetUpdateURL() { return ConfirmParsed() ? mUpdateURL : std::string(); }

void InternetManager::StartTransfers() {
  // The result is ignored because names queued by LoadAdList can be pruned even without a reply.
  ConfirmParsed();
  if (gFaynAppBase == nullptr) return;
  mDownloadQueue.remove_if([this](const std::string& theName) {
    if (!gFaynAppBase->FileExists(GetAdFilePath(theName))) return false;
    // The name leaves the set together with its list entry; left behind, it would make
    // QueueDownload refuse that name later.
    mQueuedNames.erase(theName);
    return true;
  });
}

// The index is filled only while ConfirmParsed reads a reply. An empty index therefore means "walk
// the list", not "no such ad".
const AdInstance* InternetManager::FindPreviousAd(const AdInstance& theAd) {
  if (mPreviousByFirstFile.empty() || theAd.mFiles.empty()) return FindAdInstanceInList(&mPreviousAds, theAd);
  const auto aFound = mPreviousByFirstFile.find(theAd.mFiles[0]);
  return aFound != mPreviousByFirstFile.end() ? aFound->second : nullptr;
}

void InternetManager::QueueDownload(const std::string& theName) {
  if (mQueuedNames.insert(theName).second) mDownloadQueue.push_back(theName);
}

std::string InternetManager::NextDownload() {
  // The queue must not be empty, as front() on an empty list is undefined; Update tests this
  // first. Once taken, a name may be queued again.
  std::string aName = std::move(mDownloadQueue.front());
  mDownloadQueue.pop_front();
  mQueuedNames.erase(aName);
  return aName;
}

void InternetManager::ClearDownloads() {
  mDownloadQueue.clear();
  mQueuedNames.clear();
}

void InternetManager::StopTransfers() {}

// Parses a finished reply once and answers true from then on until StartVersionCheck clears
// mParsed. While the transfer is pending, or after it failed, nothing changes and the answer is
// false.
bool InternetManager::ConfirmParsed() {
  if (mParsed) return true;
  if (mVersionCheckTransfer.GetResultCode() != HTTPTransfer::RESULT_DONE) return false;

  mDownloadsEnabled = true;
  // The old list is kept before clearing because ParseAdLine inherits flags from it and
  // EnsureSufficientMoreGamesAds draws fillers from it. Names queued for the old list are dropped,
  // and the reply's own lines queue theirs anew.
  mPreviousAds = mCurrentAds;
  mCurrentAds.clear();
  ClearDownloads();
  mListError.clear();
  // The index points into mPreviousAds, which must not lose or replace elements until the index is
  // cleared below. emplace keeps the first ad of a given name, matching the order of the list
  // walk.
  for (const AdInstance& anAd : mPreviousAds)
    if (!anAd.mFiles.empty()) mPreviousByFirstFile.emplace(anAd.mFiles[0], &anAd);

  const std::string aContent = mVersionCheckTransfer.GetContent();
  int aLineNum = 0;
  size_t aStart = 0;
  while (aStart < aContent.size()) {
    size_t anEnd = aContent.find('\n', aStart);
    if (anEnd == std::string::npos) anEnd = aContent.size();
    std::string aLine = aContent.substr(aStart, anEnd - aStart);
    // For a last line without a newline this steps past the end of the text, which ends the loop.
    aStart = anEnd + 1;
    while (!aLine.empty() && (aLine.back() == '\r' || aLine.back() == ' ')) aLine.pop_back();
    if (aLine.empty()) continue;
    // Blank lines were skipped without being counted, so the first line with text is the flag, the
    // second the update page, and the rest are ads. A reply lacking one of the first two leaves
    // that field at its earlier value.
    if (aLineNum == 0)
      mUpToDate = std::atoi(aLine.c_str()) != 0;
    else if (aLineNum == 1)
      mUpdateURL = aLine;
    else
      ParseAdLine(aLine, true);
    ++aLineNum;
  }

  mPreviousByFirstFile.clear();
  ReportListError(mListError);
  EnsureSufficientMoreGamesAds();
  mParsed = true;
  return true;
}

// A line has sections parted by a lone "|". "popup 320 240 | a.gif b.gif | 1 0" gives a width and
// height, then two files, then unseen set and filler clear. A line starting with a digit, "320 240
// | a.gif", is a popup as well, and "more" takes a text and a key in place of the sizes. Lines of
// another kind, or with nothing after the kind, are ignored.
void InternetManager::ParseAdLine(const std::string& theLine, bool fromReply) {
  if (theLine.empty()) return;
  AdInstance anAd;

  const size_t aKindStart = theLine.find_first_not_of(' ');
  if (aKindStart == std::string::npos) return;
  const size_t aKindEnd = theLine.find(' ', aKindStart);
  if (aKindEnd == std::string::npos) return;
  const std::string aKind = StringToLower(theLine.substr(aKindStart, aKindEnd - aKindStart));
  const bool isNumeric = IsDigit(aKind[0]);
  if (aKind == "popup" || isNumeric)
    anAd.mType = AdType_Popup;
  else if (aKind == "more")
    anAd.mType = AdType_MoreGames;
  else
    return;

  // A list is bounded whatever its size: past its caps an ad line costs no more than its kind.
  auto aNoteCut = [&](const char* theWhat, size_t theCap) {
    // Only the first cut is kept, so a very long list yields one message.
    if (!mListError.empty()) return;
    const std::string aListName = fromReply ? mVersionCheckTransfer.mURL : GetAdListPath();
    mListError =
        StrFormat("More than %zu %s: the rest are ignored in File '%s'", theCap, theWhat, aListName.c_str());
  };
  if (mCurrentAds.size() >= kMaxAds) {
    aNoteCut("ads", kMaxAds);
    return;
  }
  // A differing size shows that the list was changed outside this method. After ConfirmParsed
  // cleared a list of five ads, for example, 0 differs from 5 and the recount gives 0.
  if (mCountedAds != mCurrentAds.size()) {
    mListFiles = CountFiles(mCurrentAds);
    mCountedAds = mCurrentAds.size();
  }

  // A numeric kind is itself the first number: the walk starts at the line's start.
  const std::string aRest = isNumeric ? theLine : theLine.substr(aKindEnd + 1);
  int aSection = 0;
  int anIndex = 0;
  size_t aPos = 0;
  while (aPos < aRest.size()) {
    size_t anEnd = aRest.find(' ', aPos);
    if (anEnd == std::string::npos) anEnd = aRest.size();
    // Two spaces in a row give an empty token that still advances the index. This lets a saved
    // "more" line with an empty text keep its key in second place.
    const std::string aToken = aRest.substr(aPos, anEnd - aPos);
    aPos = anEnd + 1;
    if (aToken == "|") {
      ++aSection;
      anIndex = 0;
      continue;
    }
    if (aSection == 0) {
      if (anAd.mType == AdType_Popup) {
        if (anIndex == 0) anAd.mWidth = std::atoi(aToken.c_str());
        if (anIndex == 1) anAd.mHeight = std::atoi(aToken.c_str());
      } else {
        if (anIndex == 0) anAd.mAdText = aToken;
        if (anIndex == 1) anAd.mDupKey = aToken;
      }
    } else if (aSection == 1) {
      // Names come from the network and become file names: anything that could leave the ad folder is
      // never requested nor written.
      if (!IsSafeAdFileName(aToken)) {
        OutputDebugStrF("Bad AdFile name: %s\r\n", aToken.c_str());
      } else {
        // With 510 files counted and two already in this ad, a third would be number 513.
        // Returning here drops the whole ad, and the counts and the queue are still untouched.
        if (mListFiles + anAd.mFiles.size() >= kMaxAdFiles) {
          aNoteCut("ad files", kMaxAdFiles);
          return;
        }
        anAd.mFiles.push_back(aToken);
        // The first file identifies the ad, so its history is looked up as soon as that name is
        // known. This precedes the third section, whose flags, when present, override the
        // inherited ones. An ad new in an earlier reply of the same run stays new.
        if (anAd.mFiles.size() == 1) {
          anAd.mUnseen = true;
          if (const AdInstance* aPrevious = FindPreviousAd(anAd)) {
            anAd.mUnseen = aPrevious->mUnseen;
            anAd.mFiller = aPrevious->mFiller;
            anAd.mNewInReply = aPrevious->mNewInReply;
          } else {
            anAd.mNewInReply = fromReply;
          }
        }
      }
    } else if (aSection == 2) {
      if (anIndex == 0) anAd.mUnseen = std::atoi(aToken.c_str()) != 0;
      if (anIndex == 1) anAd.mFiller = std::atoi(aToken.c_str()) != 0;
    }
    ++anIndex;
  }

  // Queued only now, so that an ad ignored part way queues nothing.
  for (const std::string& aFile : anAd.mFiles) QueueDownload(aFile);
  mListFiles += anAd.mFiles.size();
  mCurrentAds.push_back(std::move(anAd));
  mCountedAds = mCurrentAds.size();
}

// Writes the form ParseAdLine reads, such as "more Fun k1 | a.gif | 1 0 ". mNewInReply is left
// out, so after the next start the ad counts as an established one.
void InternetManager::GenAdLine(const AdInstance& theAd, std::string* theLine) {
  std::string aLine;
  if (theAd.mType == AdType_Popup)
    aLine = StrFormat("popup %d %d |", theAd.mWidth, theAd.mHeight);
  else if (theAd.mType == AdType_MoreGames)
    aLine = "more " + theAd.mAdText + " " + theAd.mDupKey + " |";
  for (const std::string& aFile : theAd.mFiles) aLine += " " + aFile;
  aLine += " | ";
  aLine += theAd.mUnseen ? "1 " : "0 ";
  aLine += theAd.mFiller ? "1 " : "0 ";
  *theLine = aLine;
}

// False when there is no application or the file cannot be read. Loading queues the ads' files
// too, but Update fetches nothing until a reply has enabled downloads. Ads are appended to
// mCurrentAds without clearing it.
bool InternetManager::LoadAdList() {
  if (gFaynAppBase == nullptr) return false;
  Buffer aBuffer;
  if (!gFaynAppBase->ReadBufferFromFile(GetAdListPath(), &aBuffer)) return false;
  aBuffer.SeekFront();
  mListError.clear();
  while (aBuffer.BytesLeftToRead() > 0) ParseAdLine(aBuffer.ReadLine(), false);
  ReportListError(mListError);
  EnsureSufficientMoreGamesAds();
  return true;
}

bool InternetManager::SaveAdList() {
  // An empty list counts as success and leaves an existing file as it is.
  if (mCurrentAds.empty()) return true;
  // Chooses the fillers again before writing, so the saved ones reflect the files present now.
  EnsureSufficientMoreGamesAds();
  if (gFaynAppBase == nullptr) return false;
  Buffer aBuffer;
  for (const AdInstance& anAd : mCurrentAds) {
    std::string aLine;
    GenAdLine(anAd, &aLine);
    aBuffer.WriteLine(aLine);
  }
  const bool isSaved = gFaynAppBase->WriteBufferToFile(GetAdListPath(), &aBuffer);
  if (!isSaved) OutputDebugStrF("Could not save %s\r\n", GetAdListPath().c_str());
  return isSaved;
}

// Tops the list up to mMinMoreGamesAds with older ads marked as fillers. Established ads with
// their files present count towards the minimum; those new in the reply do not. With a minimum of
// 4, established keys A and B and candidates B, C, C, the first pass adds one C, the second adds B
// and stops.
void InternetManager::EnsureSufficientMoreGamesAds() {
  // The current ads' first file names: whether a previous ad is among them is a look-up, not a walk.
  std::unordered_set<std::string> aCurrentFirstFiles;
  for (const AdInstance& anAd : mCurrentAds)
    if (!anAd.mFiles.empty()) aCurrentFirstFiles.insert(anAd.mFiles[0]);
  AdInstanceList aCandidates;
  for (AdInstance& anAd : mPreviousAds) {
    if (anAd.mType != AdType_MoreGames) continue;
    // Skips an old ad that the current list already holds, including one added as a filler by an
    // earlier call, which would otherwise appear twice.
    if (!anAd.mFiles.empty() && aCurrentFirstFiles.count(anAd.mFiles[0]) != 0) continue;
    CheckAdResources(&anAd);
    if (anAd.mFilesPresent) aCandidates.push_back(anAd);
  }

  int aCount = 0;
  std::set<std::string, StringLessNoCase> aKeys;
  for (AdInstance& anAd : mCurrentAds) {
    if (anAd.mType != AdType_MoreGames) continue;
    CheckAdResources(&anAd);
    if (!anAd.mFilesPresent) continue;
    if (anAd.mFiller) {
      aCandidates.push_back(anAd);
    } else if (!anAd.mNewInReply) {
      aKeys.insert(anAd.mDupKey);
      ++aCount;
    }
  }
  // Fillers with files present were copied to the candidates above, so they can return below; the
  // others go for good.
  mCurrentAds.remove_if([](const AdInstance& theAd) { return theAd.mFiller; });

  for (auto anItr = aCandidates.begin(); anItr != aCandidates.end() && aCount < mMinMoreGamesAds;) {
    if (aKeys.count(anItr->mDupKey) != 0) {
      ++anItr;
      continue;
    }
    aKeys.insert(anItr->mDupKey);
    anItr->mFiller = true;
    mCurrentAds.push_back(*anItr);
    ++aCount;
    // Erasing the chosen candidate keeps the second pass, which ignores keys, from adding it
    // again.
    anItr = aCandidates.erase(anItr);
  }
  for (auto anItr = aCandidates.begin(); anItr != aCandidates.end() && aCount < mMinMoreGamesAds; ++anItr) {
    anItr->mFiller = true;
    mCurrentAds.push_back(*anItr);
    ++aCount;
  }
}

void InternetManager::CheckAdResources(AdInstance* theAd) {
  // An ad without files counts as not present. With an application, FileExists is asked for every
  // file even after one is found missing.
  theAd->mFilesPresent = !theAd->mFiles.empty();
  for (const std::string& aFile : theAd->mFiles)
    if (gFaynAppBase == nullptr || !gFaynAppBase->FileExists(GetAdFilePath(aFile)))
      theAd->mFilesPresent = false;
}

void InternetManager::CheckAdResources() {
  for (AdInstance& anAd : mCurrentAds) CheckAdResources(&anAd);
}

AdInstance* InternetManager::FindAdInstanceInList(AdInstanceList* theList, const AdInstance& theAd) {
  if (theAd.mFiles.empty()) return nullptr;
  for (AdInstance& anAd : *theList)
    if (!anAd.mFiles.empty() && anAd.mFiles[0] == theAd.mFiles[0]) return &anAd;
  return nullptr;
}

// A finished or failed transfer is reset and can take the next name in the same step, because
// aResult still holds the code read at the top. A failed name is not put back in the queue, so it
// is fetched again only if a later parse lists it.
void InternetManager::Update() {
  if (!mDownloadsEnabled) return;
  for (HTTPTransfer& aTransfer : mAdTransfers) {
    const int32_t aResult = aTransfer.GetResultCode();
    const std::string aName = aTransfer.mSpecifiedRelURL;
    if (aResult == HTTPTransfer::RESULT_DONE) {
      OutputDebugStrF("AdFile: %s\r\n", aName.c_str());
      // A replay leaves the user's files alone; its file checks come from the demo.
      if (!IsPlayingDemo() && IsSafeAdFileName(aName)) {
        const std::string aPath = GetAdFilePath(aName);
        std::error_code anError;
        // The error_code form does not throw. Its outcome is not examined here, since a folder
        // that is not there makes the write below fail and be reported.
        std::filesystem::create_directories(std::filesystem::path(aPath).parent_path(), anError);
        const std::string aContent = aTransfer.GetContent();
        if (!Halvorn::WriteFileAtomically(aPath, aContent.data(), aContent.size()))
          OutputDebugStrF("Could not write AdFile: %s\r\n", aName.c_str());
      }
      aTransfer.Reset();
    } else if (aResult != HTTPTransfer::RESULT_NOT_STARTED && aResult != HTTPTransfer::RESULT_NOT_COMPLETED) {
      OutputDebugStrF("Error on AdFile: %s\r\n", aName.c_str());
      aTransfer.Reset();
    }
    if (aResult != HTTPTransfer::RESULT_NOT_COMPLETED && !mDownloadQueue.empty())
      aTransfer.Get(mVersionCheckTransfer.mURL, NextDownload());
  }
}

bool InternetManager::HasNewAds(int theKind, bool includeNew) {
  // Presence is checked again on each call, as Update may have saved files since the last one.
  CheckAdResources();
  for (const AdInstance& anAd : mCurrentAds)
    if (anAd.mType == theKind && anAd.mFilesPresent && anAd.mUnseen && (includeNew || !anAd.mNewInReply))
      return true;
  return false;
}

void InternetManager::TryShowAd() {
  StopTransfers();
  CheckAdResources();

  AdInstance* aChosen = nullptr;
  std::vector<AdInstance*> aPresent;
  for (AdInstance& anAd : mCurrentAds) {
    if (anAd.mType != AdType_Popup || !anAd.mFilesPresent) continue;
    aPresent.push_back(&anAd);
    if (aChosen == nullptr && anAd.mUnseen) aChosen = &anAd;
  }
  if (aChosen == nullptr && !aPresent.empty())
    aChosen = aPresent[static_cast<uint32_t>(Rand()) % aPresent.size()];
  if (aChosen == nullptr) return;
  if (IsPlayingDemo()) return;
  // No browser component exists on this host: the ad counts as shown.
  aChosen->mUnseen = false;
}

// Fills slots group by group: 0 unseen, 1 seen, 2 seen fillers, 3 ads new in the reply while
// includeNew is clear. The last group is thus a reserve, used when the others leave slots free.
// mMinMoreGamesAds must not be negative, as the cast would turn it into a huge size.
bool InternetManager::GetMoreGamesAds(MoreGamesAdContainer* theContainer, bool includeNew) {
  theContainer->resize(static_cast<size_t>(mMinMoreGamesAds));

  std::vector<AdInstance*> aGroups[4];
  for (AdInstance& anAd : mCurrentAds) {
    CheckAdResources(&anAd);
    if (!anAd.mFilesPresent) continue;
    int aGroup = 1;
    if (anAd.mNewInReply && !includeNew)
      aGroup = 3;
    else if (anAd.mUnseen)
      aGroup = 0;
    else if (anAd.mFiller)
      aGroup = 2;
    aGroups[aGroup].push_back(&anAd);
  }

  int aLoaded = 0;
  for (std::vector<AdInstance*>& aGroup : aGroups) {
    if (aLoaded >= mMinMoreGamesAds) break;
    // Shuffles only a group with more ads than slots, so that which ones are shown varies; a
    // smaller group keeps list order. With six ads, i runs from 5 down to 1 and each swap picks an
    // index from 0 to i.
    if (static_cast<int>(aGroup.size()) > mMinMoreGamesAds) {
      for (size_t i = aGroup.size() - 1; i > 0; --i)
        std::swap(aGroup[i], aGroup[static_cast<size_t>(Rand()) % (i + 1)]);
    }
    for (AdInstance* anAd : aGroup) {
      if (aLoaded >= mMinMoreGamesAds) break;
      // The count rises only on success, so an ad whose images fail to load leaves its slot to the
      // next one.
      TryLoadMoreGamesAd(anAd, theContainer, &aLoaded);
    }
  }
  return aLoaded == mMinMoreGamesAds;
}

void InternetManager::TryLoadMoreGamesAd(AdInstance* theAd, MoreGamesAdContainer* theRecords, int* theCount) {
  if (theAd->mFiles.empty() || gFaynAppBase == nullptr) return;
  if (*theCount < 0 || static_cast<size_t>(*theCount) >= theRecords->size()) return;
  MoreGamesAd& aRecord = (*theRecords)[static_cast<size_t>(*theCount)];
  // Frees what a reused container or a failed attempt left in this slot, which the assignments
  // below would otherwise leak.
  aRecord.DeleteImages();
  aRecord.mImage1 = gFaynAppBase->GetImage(GetAdFilePath(theAd->mFiles[0]), true, true);
  if (theAd->mFiles.size() >= 2) {
    aRecord.mImage2 = gFaynAppBase->GetImage(GetAdFilePath(theAd->mFiles[1]), true, true);
    // An ad naming two files needs both images. The first stays owned by the record, which frees
    // it at the next attempt or on destruction.
    if (aRecord.mImage2 == nullptr) return;
  }
  if (aRecord.mImage1 != nullptr) {
    aRecord.mAdText = theAd->mAdText;
    // Loading counts as showing: the ad drops out of the unseen group, and the next save keeps
    // that.
    theAd->mUnseen = false;
    ++*theCount;
  }
}

int RunUpdateCheck(InternetManager* theManager, const std::string& theURL, std::ostream& theOut) {
  theManager->StartVersionCheck(theURL);
  // The transfer ends on its own within its time limit.
  while (theManager->GetVersionCheckResult() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Anything but 2 is a failure here, including 0 for a transfer that never started.
  if (theManager->GetVersionCheckResult() != 2) {
    theOut << "update check failed: "
           << HTTPTransfer::GetResultText(theManager->mVersionCheckTransfer.GetResultCode()) << std::endl;
    return 1;
  }
  // This query is what parses the reply, so the page address read below comes from it.
  if (theManager->IsUpToDate())
    theOut << "up to date" << std::endl;
  else
    theOut << "update available: " << theManager->GetUpdateURL() << std::endl;
  return 0;
}

}  // namespace Fayn

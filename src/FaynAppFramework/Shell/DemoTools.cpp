#include "FaynAppFramework/Shell/DemoTools.h"

#include "FaynAppFramework/Foundation/FilePaths.h"

#include "Files/FileSearch.h"
#include "Files/FileSystem.h"

#include <charconv>
#include <climits>
#include <set>

namespace Fayn {

namespace {

// The number of a bare file name theBarePrefix + number + ".dmo"; false for any other name.
bool ParseDemoNumber(const std::string& theName, const std::string& theBarePrefix, int* theNumber) {
  static const std::string kExtension = ".dmo";
  if (theName.size() <= theBarePrefix.size() + kExtension.size() ||
      theName.compare(0, theBarePrefix.size(), theBarePrefix) != 0)
    return false;
  const char* aFirst = theName.data() + theBarePrefix.size();
  const char* aLast = theName.data() + theName.size() - kExtension.size();
  if (theName.compare(theName.size() - kExtension.size(), kExtension.size(), kExtension) != 0) return false;
  const auto aResult = std::from_chars(aFirst, aLast, *theNumber);
  // A number past which the next demo could not be numbered is no demo of ours.
  return aResult.ec == std::errc() && aResult.ptr == aLast && *theNumber >= 0 && *theNumber < INT_MAX;
}

}  // namespace

int GetMaxDemoFileNum(const std::string& thePrefix, int theKeep, bool deleteOldest) {
  WIN32_FIND_DATAA aData;
  HANDLE aFind = FindFirstFileA((thePrefix + "*.dmo").c_str(), &aData);
  if (aFind == INVALID_HANDLE_VALUE) return 0;
  const std::string aBarePrefix = GetFileName(thePrefix);
  std::set<int> aNumbers;
  do {
    int aNumber = 0;
    if (ParseDemoNumber(aData.cFileName, aBarePrefix, &aNumber)) aNumbers.insert(aNumber);
  } while (FindNextFileA(aFind, &aData));
  FindClose(aFind);
  if (aNumbers.empty()) return 0;
  if (deleteOldest && static_cast<int>(aNumbers.size()) >= theKeep)
    DeleteFileA((thePrefix + std::to_string(*aNumbers.begin()) + ".dmo").c_str());
  return *aNumbers.rbegin();
}

}  // namespace Fayn

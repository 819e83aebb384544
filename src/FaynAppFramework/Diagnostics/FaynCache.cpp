#include "FaynAppFramework/Diagnostics/FaynCache.h"

#include <cstring>

namespace Fayn {

FaynCache gFaynCache;

bool FaynCache::CheckData(const std::string&, const std::string&) { return false; }
bool FaynCache::SetUpToDate(const std::string&, const std::string&) { return false; }

bool FaynCache::GetData(const std::string&, const std::string&, void** theData, uint32_t* theSize) {
  if (theData) *theData = nullptr;
  if (theSize) *theSize = 0;
  return false;
}

void FaynCache::FreeGetData(void*) {}
void* FaynCache::AllocSetData(const std::string&, const std::string&, uint32_t) { return nullptr; }
bool FaynCache::SetData(void*) { return false; }
void FaynCache::FreeSetData(void*) {}
void FaynCache::SetFileDeps(const std::string&, const std::string&, const std::string&) {}

void SMemR(const uint8_t*& theCursor, void* theDestination, uint32_t theLength) {
  std::memcpy(theDestination, theCursor, theLength);
  theCursor += theLength;
}

void SMemW(uint8_t*& theCursor, const void* theSource, uint32_t theLength) {
  std::memcpy(theCursor, theSource, theLength);
  theCursor += theLength;
}

}  // namespace Fayn

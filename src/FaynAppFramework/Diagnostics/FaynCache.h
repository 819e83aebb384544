// The client of the optional outside data-cache process. No such process exists on this host, so the
// client never connects: every read finds nothing and every write does nothing. The callers go through it
// all the same, so a cache process can be added without touching them.
#pragma once

#include <cstdint>
#include <string>

namespace Fayn {

class FaynCache {
 public:
  bool Connected() const { return mConnected; }

  bool CheckData(const std::string& theKey, const std::string& theType);
  bool SetUpToDate(const std::string& theKey, const std::string& theType);
  // On success theData points at theSize bytes until FreeGetData(theData).
  bool GetData(const std::string& theKey, const std::string& theType, void** theData, uint32_t* theSize);
  void FreeGetData(void* theData);
  // A block to fill for a new entry, handed over with SetData and given back with FreeSetData; null when
  // not connected.
  void* AllocSetData(const std::string& theKey, const std::string& theType, uint32_t theSize);
  bool SetData(void* theBlock);
  void FreeSetData(void* theBlock);
  void SetFileDeps(const std::string& theKey, const std::string& theType, const std::string& thePattern);

 private:
  bool mConnected = false;
};

extern FaynCache gFaynCache;

// Copy theLength bytes out of or into the memory at theCursor and move the cursor past them.
void SMemR(const uint8_t*& theCursor, void* theDestination, uint32_t theLength);
void SMemW(uint8_t*& theCursor, const void* theSource, uint32_t theLength);

}  // namespace Fayn

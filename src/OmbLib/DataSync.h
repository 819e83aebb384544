// Two-way serialiser: an object describes its state once in SyncState(DataSync&), and the same routine
// saves (writer set) or loads (reader set). Object pointers become small integer ids, fixed up by
// SyncPointers after the whole state was synced.
#pragma once

#include "OmbLib/DataReader.h"
#include "OmbLib/DataWriter.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace Fayn {

class RefCount;

class DataSync {
 public:
  DataReader* mReader;
  DataWriter* mWriter;
  DataReader mOwnReader;
  DataWriter mOwnWriter;
  int mVersion;
  std::map<const void*, int> mPointerToIntMap;
  std::map<int, void*> mIntToPointerMap;
  std::map<RefCount*, int> mRefCountToIntMap;
  std::map<int, RefCount*> mIntToRefCountMap;
  std::vector<void**> mPointerSyncList;
  int mCurPointerIndex;

  // The most elements a counted vector may hold on load; more means the data is corrupt.
  static const int kMaxVectorCount = 100000;

 public:
  DataSync();
  explicit DataSync(DataWriter& theWriter);
  explicit DataSync(DataReader& theReader);
  virtual ~DataSync();

  // Drops the reader or writer in use; a file save of the own writer is committed. False when that save
  // could not be written (the old file is then left as it was).
  bool Reset();
  void SetReader(DataReader& theReader);
  void SetWriter(DataWriter& theWriter);
  DataReader* StartReadMemory(const void* theMemory, uint32_t theLength, bool theDeallocate);
  DataReader* StartReadFile(const std::string& theFileName);
  DataWriter* StartWriteMemory(uint32_t theReserveAmount = 0);
  DataWriter* StartWriteFile(const std::string& theFileName);
  DataReader* GetReader() const { return mReader; }
  DataWriter* GetWriter() const { return mWriter; }
  void SetVersion(int theVersion) { mVersion = theVersion; }
  int GetVersion() const { return mVersion; }

  // 32-bit values. On load a wider variable is sign-extended by the S variants, zero-extended otherwise.
#define FAYN_DATASYNC_DECLARE(Name)  \
  void Name(char& theVal);           \
  void Name(signed char& theVal);    \
  void Name(unsigned char& theVal);  \
  void Name(short& theVal);          \
  void Name(unsigned short& theVal); \
  void Name(int& theVal);            \
  void Name(unsigned int& theVal);   \
  void Name(long& theVal);           \
  void Name(unsigned long& theVal);
  FAYN_DATASYNC_DECLARE(SyncLong)
  FAYN_DATASYNC_DECLARE(SyncSLong)
  FAYN_DATASYNC_DECLARE(SyncShort)
  FAYN_DATASYNC_DECLARE(SyncSShort)
  FAYN_DATASYNC_DECLARE(SyncByte)
  FAYN_DATASYNC_DECLARE(SyncSByte)
#undef FAYN_DATASYNC_DECLARE

  void SyncBool(bool& theVal);
  void SyncBoolBit(bool& theVal);
  void EndBit();
  void SyncFloat(float& theVal);
  void SyncDouble(double& theVal);
  void SyncFixedFloat(float& theVal, int theFractionBits);
  void SyncString(std::string& theVal);
  void SyncBytes(void* theData, uint32_t theDataLen);

  static float FixedShortToFloat(int16_t theShort, int theFractionBits);
  static int16_t FixedShortFromFloat(float theFloat, int theFractionBits);

  bool RegisterPointer(void* thePtr);
  void SyncPointer(void** thePtr);
  template <typename T>
  void SyncPointer(T** thePtr) {
    SyncPointer(reinterpret_cast<void**>(thePtr));
  }
  void SyncPointers();
  void ResetPointerTable();

  int AddRefCount(RefCount* theRefCount);
  RefCount* GetRefCount(int theId);

 private:
  template <typename T>
  void SyncNumber(T& theVal, int theBytes, bool isSigned);
};

// Element-sync functors.
struct DataSyncFunc_SyncLong {
  void operator()(DataSync& theSync, int& theVal) const { theSync.SyncLong(theVal); }
};

struct DataSyncFunc_SyncFloat {
  void operator()(DataSync& theSync, float& theVal) const { theSync.SyncFloat(theVal); }
};

template <typename T>
struct DataSyncFunc_SyncClass {
  void operator()(DataSync& theSync, T& theVal) const { theVal.SyncState(theSync); }
};

template <typename T>
struct DataSyncFunc_SyncPtrClass {
  void operator()(DataSync& theSync, T*& theVal) const { theVal->SyncState(theSync); }
};

// Allocation functors: the value a loaded element starts from.
template <typename T>
struct DataSyncFunc_AllocStack {
  T operator()() const { return T(); }
};

template <typename T>
struct DataSyncFunc_AllocHeap {
  T* operator()() const { return new T(); }
};

// Reads the stored element count, rejecting negative and oversized counts before anything is allocated.
int DataSync_ReadCount(DataSync& theSync, bool theLimited);

template <typename Vec, typename SyncFunc, typename AllocFunc>
void DataSync_SyncSTLVectorImpl(DataSync& theSync, Vec& theVector, SyncFunc theSyncFunc,
                                AllocFunc theAllocFunc, bool theClear) {
  if (theSync.GetReader() != nullptr) {
    if (theClear) theVector.clear();
    const int aCount = DataSync_ReadCount(theSync, true);
    // Every element kind stored this way reads at least one whole byte (numbers, and records that start
    // with a number), so a count beyond the bytes left is corrupt: refused before the reservation, whose
    // price then grows with the input's size, not with the count it claims. The reservation itself stays:
    // loaders register element addresses for the pointer fix-up, so the elements must not move.
    if (static_cast<uint64_t>(aCount) > theSync.GetReader()->GetBytesLeft()) throw DataReaderException();
    theVector.reserve(theVector.size() + static_cast<size_t>(aCount));
    for (int i = 0; i < aCount; i++) {
      theVector.push_back(theAllocFunc());
      theSyncFunc(theSync, theVector.back());
    }
  } else {
    DataWriter* aWriter = theSync.GetWriter();
    if (aWriter != nullptr) aWriter->WriteLong(static_cast<uint32_t>(theVector.size()));
    for (auto& anElement : theVector) theSyncFunc(theSync, anElement);
  }
}

template <typename Vec, typename SyncFunc>
void DataSync_SyncSTLVectorImplSimple(DataSync& theSync, Vec& theVector, SyncFunc theSyncFunc,
                                      bool theClear) {
  DataSync_SyncSTLVectorImpl(theSync, theVector, theSyncFunc,
                             DataSyncFunc_AllocStack<typename Vec::value_type>(), theClear);
}

template <typename List, typename SyncFunc, typename AllocFunc>
void DataSync_SyncSTLListImpl(DataSync& theSync, List& theList, SyncFunc theSyncFunc,
                              AllocFunc theAllocFunc) {
  if (theSync.GetReader() != nullptr) {
    theList.clear();
    // Elements are added one by one, so an oversized count can only fail on the missing data.
    const int aCount = DataSync_ReadCount(theSync, false);
    for (int i = 0; i < aCount; i++) {
      theList.push_back(theAllocFunc());
      theSyncFunc(theSync, theList.back());
    }
  } else {
    DataWriter* aWriter = theSync.GetWriter();
    if (aWriter != nullptr) aWriter->WriteLong(static_cast<uint32_t>(theList.size()));
    for (auto& anElement : theList) theSyncFunc(theSync, anElement);
  }
}

template <typename List, typename SyncFunc>
void DataSync_SyncSTLListImplSimple(DataSync& theSync, List& theList, SyncFunc theSyncFunc) {
  DataSync_SyncSTLListImpl(theSync, theList, theSyncFunc,
                           DataSyncFunc_AllocStack<typename List::value_type>());
}

}  // namespace Fayn

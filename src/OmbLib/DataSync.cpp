/*
 * Moves values between variables and a stream through one set of Sync calls: with mReader set a
 * call fills its variable, otherwise with mWriter set it stores the variable, and with neither it
 * leaves the variable alone. The stream carries no names or types, so loading must make the same
 * calls in the same order as saving. Pointers take a second pass: RegisterPointer hands out ids,
 * SyncPointer collects the variables, and SyncPointers translates between the two once the objects
 * are known. Each change of source or target goes through Reset, which also empties these tables.
 */
#include "OmbLib/DataSync.h"

#include "FaynAppFramework/Foundation/Common.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <type_traits>

namespace Fayn {

// Reset runs here to enter the null pointer in the id tables; the other two constructors delegate
// here first, because Reset would clear the reader or writer they set.
DataSync::DataSync() : mReader(nullptr), mWriter(nullptr), mVersion(0), mCurPointerIndex(2) { Reset(); }

DataSync::DataSync(DataWriter& theWriter) : DataSync() { mWriter = &theWriter; }

DataSync::DataSync(DataReader& theReader) : DataSync() { mReader = &theReader; }

// mOwnWriter closes itself on destruction, so a file save still open is committed here without a
// result; call Reset first to learn whether it succeeded.
DataSync::~DataSync() {}

bool DataSync::Reset() {
  // A reader or writer passed in from outside is only let go, not closed; just the two own ones
  // are closed below. mVersion survives.
  mReader = nullptr;
  mWriter = nullptr;
  mOwnReader.Close();
  const bool isSaved = mOwnWriter.Close();
  ResetPointerTable();
  return isSaved;
}

void DataSync::SetReader(DataReader& theReader) {
  Reset();
  mReader = &theReader;
}

void DataSync::SetWriter(DataWriter& theWriter) {
  Reset();
  mWriter = &theWriter;
}

DataReader* DataSync::StartReadMemory(const void* theMemory, uint32_t theLength, bool theDeallocate) {
  // SetReader comes first because its Reset closes mOwnReader and would drop a block opened before
  // it.
  SetReader(mOwnReader);
  mOwnReader.OpenMemory(theMemory, theLength, theDeallocate);
  return &mOwnReader;
}

DataReader* DataSync::StartReadFile(const std::string& theFileName) {
  SetReader(mOwnReader);
  // mReader stays set to mOwnReader even when the open fails, so the returned pointer is what
  // tells success.
  return mOwnReader.OpenFile(theFileName) ? &mOwnReader : nullptr;
}

DataWriter* DataSync::StartWriteMemory(uint32_t theReserveAmount) {
  SetWriter(mOwnWriter);
  mOwnWriter.OpenMemory(theReserveAmount);
  return &mOwnWriter;
}

DataWriter* DataSync::StartWriteFile(const std::string& theFileName) {
  SetWriter(mOwnWriter);
  // After a failed open mWriter still points to mOwnWriter, which has no target and silently drops
  // what is written.
  return mOwnWriter.OpenFile(theFileName) ? &mOwnWriter : nullptr;
}

template <typename T>
void DataSync::SyncNumber(T& theVal, int theBytes, bool isSigned) {
  if (mReader != nullptr) {
    uint32_t aStored;
    if (theBytes == 4)
      aStored = mReader->ReadLong();
    else if (theBytes == 2)
      aStored = mReader->ReadShort();
    else
      aStored = mReader->ReadByte();
    if (isSigned && theBytes < 4) {
      // Sign extension in unsigned arithmetic: flipping the sign bit and subtracting it fills the
      // upper bits. For one byte, 0xFF becomes 0x7F and then 0xFFFFFFFF (-1), while 0x7F becomes
      // 0xFF and then 0x7F again.
      const uint32_t aSignBit = 1u << (theBytes * 8 - 1);
      aStored = (aStored ^ aSignBit) - aSignBit;
    }
    // Every variable is at most 32 bits wide in the stored format, the host's 64-bit long included.
    if constexpr (sizeof(T) > 4 && std::is_signed_v<T>)
      theVal = static_cast<T>(static_cast<int32_t>(aStored));
    else
      theVal = static_cast<T>(aStored);
  } else if (mWriter != nullptr) {
    // Keeps the low 32 bits of any source type, so -1 is stored as 0xFFFFFFFF. Narrower forms drop
    // more: 300 synced as a byte is stored as 44.
    const uint32_t aStored = static_cast<uint32_t>(static_cast<int64_t>(theVal));
    if (theBytes == 4)
      mWriter->WriteLong(aStored);
    else if (theBytes == 2)
      mWriter->WriteShort(static_cast<uint16_t>(aStored));
    else
      mWriter->WriteByte(static_cast<uint8_t>(aStored));
  }
}

// The host's long is wider than the stored 32 bits; it is treated like the 32-bit long it stands for.
#define FAYN_DATASYNC_DEFINE(Name, Bytes, Signed)                                    \
  void DataSync::Name(char& theVal) { SyncNumber(theVal, Bytes, Signed); }           \
  void DataSync::Name(signed char& theVal) { SyncNumber(theVal, Bytes, Signed); }    \
  void DataSync::Name(unsigned char& theVal) { SyncNumber(theVal, Bytes, Signed); }  \
  void DataSync::Name(short& theVal) { SyncNumber(theVal, Bytes, Signed); }          \
  void DataSync::Name(unsigned short& theVal) { SyncNumber(theVal, Bytes, Signed); } \
  void DataSync::Name(int& theVal) { SyncNumber(theVal, Bytes, Signed); }            \
  void DataSync::Name(unsigned int& theVal) { SyncNumber(theVal, Bytes, Signed); }   \
  void DataSync::Name(long& theVal) { SyncNumber(theVal, Bytes, Signed); }           \
  void DataSync::Name(unsigned long& theVal) { SyncNumber(theVal, Bytes, Signed); }
FAYN_DATASYNC_DEFINE(SyncLong, 4, true)
FAYN_DATASYNC_DEFINE(SyncSLong, 4, true)
FAYN_DATASYNC_DEFINE(SyncShort, 2, false)
FAYN_DATASYNC_DEFINE(SyncSShort, 2, true)
FAYN_DATASYNC_DEFINE(SyncByte, 1, false)
FAYN_DATASYNC_DEFINE(SyncSByte, 1, true)
#undef FAYN_DATASYNC_DEFINE

void DataSync::SyncBool(bool& theVal) {
  if (mReader != nullptr)
    theVal = mReader->ReadBool();
  else if (mWriter != nullptr)
    mWriter->WriteBool(theVal);
}

// Consecutive calls share a byte, eight flags to each. Saving and loading must end the run with
// EndBit at the same places to stay aligned.
void DataSync::SyncBoolBit(bool& theVal) {
  if (mReader != nullptr)
    theVal = mReader->ReadBit();
  else if (mWriter != nullptr)
    mWriter->WriteBit(theVal);
}

void DataSync::EndBit() {
  if (mReader != nullptr)
    mReader->EndBit();
  else if (mWriter != nullptr)
    mWriter->EndBit();
}

void DataSync::SyncFloat(float& theVal) {
  if (mReader != nullptr)
    theVal = mReader->ReadFloat();
  else if (mWriter != nullptr)
    mWriter->WriteFloat(theVal);
}

void DataSync::SyncDouble(double& theVal) {
  if (mReader != nullptr)
    theVal = mReader->ReadDouble();
  else if (mWriter != nullptr)
    mWriter->WriteDouble(theVal);
}

// Stored as a signed 16-bit number scaled by 2^theFractionBits: with 4 fraction bits 1.5 is saved
// as 24 and loaded as 24 / 16. The bit count is not stored, so both directions must pass the same
// one.
void DataSync::SyncFixedFloat(float& theVal, int theFractionBits) {
  if (mReader != nullptr)
    theVal = FixedShortToFloat(static_cast<int16_t>(mReader->ReadShort()), theFractionBits);
  else if (mWriter != nullptr)
    mWriter->WriteShort(static_cast<uint16_t>(FixedShortFromFloat(theVal, theFractionBits)));
}

void DataSync::SyncString(std::string& theVal) {
  if (mReader != nullptr)
    mReader->ReadString(theVal);
  else if (mWriter != nullptr)
    mWriter->WriteString(theVal);
}

// The length is not written to the stream; loading must already know it.
void DataSync::SyncBytes(void* theData, uint32_t theDataLen) {
  if (mReader != nullptr)
    mReader->ReadBytes(theData, theDataLen);
  else if (mWriter != nullptr)
    mWriter->WriteBytes(theData, theDataLen);
}

float DataSync::FixedShortToFloat(int16_t theShort, int theFractionBits) {
  return std::ldexp(static_cast<float>(theShort), -theFractionBits);
}

int16_t DataSync::FixedShortFromFloat(float theFloat, int theFractionBits) {
  // The scaled value is truncated to 32 bits and then cut to 16, so values just out of range wrap as
  // stored files expect; NaN and values beyond 32 bits are clamped first instead of being undefined.
  const double aScaled = std::ldexp(static_cast<double>(theFloat), theFractionBits);
  int32_t aValue;
  if (std::isnan(aScaled))
    aValue = 0;
  else if (aScaled >= 2147483647.0)
    aValue = std::numeric_limits<int32_t>::max();
  else if (aScaled <= -2147483648.0)
    aValue = std::numeric_limits<int32_t>::min();
  else
    aValue = static_cast<int32_t>(aScaled);
  // With 4 fraction bits, 2048.0 scales to 32768, whose low 16 bits read back as -32768, that is
  // -2048.0.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(aValue) & 0xFFFF));
}

// Ids follow the order of registration, starting at 2, so loading must register the matching
// objects in the order used when saving. Returns false and uses up no id for a pointer already
// known, which includes null.
bool DataSync::RegisterPointer(void* thePtr) {
  OutputDebugStrF("RegisterPointer: %p\n", thePtr);
  if (mPointerToIntMap.find(thePtr) != mPointerToIntMap.end()) return false;
  const int anId = mCurPointerIndex++;
  mPointerToIntMap[thePtr] = anId;
  mIntToPointerMap[anId] = thePtr;
  return true;
}

void DataSync::SyncPointer(void** thePtr) {
  OutputDebugStrF("SyncPointer: %p\n", *thePtr);
  // Only the address of the variable is kept; the variable must stay where it is until
  // SyncPointers has run.
  mPointerSyncList.push_back(thePtr);
}

void DataSync::SyncPointers() {
  if (mReader != nullptr) {
    for (void** aPtr : mPointerSyncList) {
      const int anId = static_cast<int32_t>(mReader->ReadLong());
      auto anItr = mIntToPointerMap.find(anId);
      // An id that no loaded object registered means corrupt data. Variables earlier in the list
      // have been set by then, and the tables are left filled.
      if (anItr == mIntToPointerMap.end()) throw DataReaderException();
      *aPtr = anItr->second;
    }
  } else if (mWriter != nullptr) {
    for (void** aPtr : mPointerSyncList) {
      auto anItr = mPointerToIntMap.find(*aPtr);
      // An object that never registered has no id; it is saved as null rather than as garbage.
      assert(anItr != mPointerToIntMap.end() && "saved pointer to an unregistered object");
      const int anId = anItr != mPointerToIntMap.end() ? anItr->second : 0;
      mWriter->WriteLong(static_cast<uint32_t>(anId));
    }
  }
  // The next batch numbers its objects from 2 again, in saving and loading alike.
  ResetPointerTable();
}

void DataSync::ResetPointerTable() {
  mPointerToIntMap.clear();
  mIntToPointerMap.clear();
  mRefCountToIntMap.clear();
  mIntToRefCountMap.clear();
  mPointerSyncList.clear();
  mCurPointerIndex = 2;
  // Null is entered under id 0 in both directions, so null pointers pass through SyncPointers like
  // any other.
  mPointerToIntMap[nullptr] = 0;
  mIntToPointerMap[0] = nullptr;
}

// Returns 0 for null, 1 for an object seen for the first time, and otherwise the id it was given.
// Ids start at 3 (0 + 1 + 2 for the first object), so they cannot be confused with the other two
// results.
int DataSync::AddRefCount(RefCount* theRefCount) {
  if (theRefCount == nullptr) return 0;
  auto anItr = mRefCountToIntMap.find(theRefCount);
  if (anItr != mRefCountToIntMap.end()) return anItr->second;
  const int anId = static_cast<int>(mRefCountToIntMap.size()) + 1 + 2;
  mRefCountToIntMap[theRefCount] = anId;
  mIntToRefCountMap[anId] = theRefCount;
  return 1;
}

RefCount* DataSync::GetRefCount(int theId) {
  auto anItr = mIntToRefCountMap.find(theId);
  // The results 0 and 1 of AddRefCount are not ids and throw here too.
  if (anItr == mIntToRefCountMap.end()) throw DataReaderException();
  return anItr->second;
}

int DataSync_ReadCount(DataSync& theSync, bool theLimited) {
  // Needs a reader to be set. The count is read as signed, so 0xFFFFFFFF arrives as -1 and is
  // refused.
  const int aCount = static_cast<int32_t>(theSync.GetReader()->ReadLong());
  if (aCount < 0 || (theLimited && aCount > DataSync::kMaxVectorCount)) throw DataReaderException();
  return aCount;
}

}  // namespace Fayn

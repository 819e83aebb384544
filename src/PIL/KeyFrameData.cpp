/*
 * Copies, saves and loads a record through tables of pointers to its own members. The tables are
 * first allocated with null entries, then filled by the class's Init, and only then can values
 * pass through them. An assignment copies the values pointed to and not the pointers, so each
 * record keeps referring to itself.
 */
#include "PIL/KeyFrameData.h"

#include "PIL/PILStream.h"

namespace PIL {

namespace {

// New entries are null, so the registered flag is cleared to make the next assignment call Init
// again. A negative count is treated as 0.
template <typename T>
void Reallocate(T**& theTable, int32_t& theCount, int theNewCount, bool& theRegistered) {
  theRegistered = false;
  delete[] theTable;
  theTable = nullptr;
  theCount = theNewCount > 0 ? theNewCount : 0;
  if (theCount > 0) theTable = new T* [theCount] {};
}

// Stops at the table's end: five addresses offered to a table of three fill it with the first
// three.
template <typename T>
void Register(T** theTable, int32_t theCount, std::initializer_list<T*> theMembers) {
  int i = 0;
  for (T* aMember : theMembers) {
    if (i >= theCount) return;
    theTable[i++] = aMember;
  }
}

template <typename T>
void CopyValues(T* const* theTo, T* const* theFrom, int32_t theCount) {
  for (int i = 0; i < theCount; ++i)
    if (theTo[i] != nullptr && theFrom[i] != nullptr) *theTo[i] = *theFrom[i];
}

}  // namespace

// Frees just the pointer arrays; the values they point to are members of the record itself.
KeyFrameData::~KeyFrameData() {
  delete[] mIntMembers;
  delete[] mFloatMembers;
  delete[] mBoolMembers;
}

// Matches table lengths, registers if needed, then copies by position. Assigning a 7 int, 1 float
// record to a force's settings leaves seven null int entries and one float entry, mWidth, which
// receives the other's only float.
KeyFrameData& KeyFrameData::operator=(const KeyFrameData& theOther) {
  if (this == &theOther) return *this;
  if (mNumInts != theOther.mNumInts) Reallocate(mIntMembers, mNumInts, theOther.mNumInts, mRegistered);
  if (mNumFloats != theOther.mNumFloats)
    Reallocate(mFloatMembers, mNumFloats, theOther.mNumFloats, mRegistered);
  if (mNumBools != theOther.mNumBools) Reallocate(mBoolMembers, mNumBools, theOther.mNumBools, mRegistered);
  // One flag covers all three tables, so replacing any of them registers them all again; refilling
  // an unchanged table stores the same addresses.
  if (!mRegistered) {
    Init();
    mRegistered = true;
  }
  CopyValues(mIntMembers, theOther.mIntMembers, mNumInts);
  CopyValues(mFloatMembers, theOther.mFloatMembers, mNumFloats);
  CopyValues(mBoolMembers, theOther.mBoolMembers, mNumBools);
  return *this;
}

void KeyFrameData::Serialize(Fayn::Buffer& theBuffer) const {
  WriteLong(theBuffer, mNumInts);
  WriteLong(theBuffer, mNumFloats);
  WriteLong(theBuffer, mNumBools);
  // A null entry is still written, as 0, so that the number of values agrees with the counts
  // before them.
  for (int i = 0; i < mNumInts; ++i) WriteLong(theBuffer, mIntMembers[i] != nullptr ? *mIntMembers[i] : 0);
  for (int i = 0; i < mNumFloats; ++i)
    WriteFloat(theBuffer, mFloatMembers[i] != nullptr ? *mFloatMembers[i] : 0.0f);
  for (int i = 0; i < mNumBools; ++i) WriteBool(theBuffer, mBoolMembers[i] != nullptr && *mBoolMembers[i]);
}

// The counts are checked before any member changes, but a failure further on can leave some
// members already overwritten.
bool KeyFrameData::Deserialize(StreamReader& theReader) {
  const int32_t anInts = theReader.ReadLong();
  const int32_t aFloats = theReader.ReadLong();
  const int32_t aBools = theReader.ReadLong();
  // The values go through the tables: a count beyond them would write past their end.
  if (!theReader.Ok() || !HasCounts(anInts, aFloats, aBools)) return theReader.Fail();
  for (int i = 0; i < mNumInts; ++i) {
    // Read even when the entry is null, to keep the stream in step with the values that follow.
    const int32_t aValue = theReader.ReadLong();
    if (mIntMembers[i] != nullptr) *mIntMembers[i] = aValue;
  }
  for (int i = 0; i < mNumFloats; ++i) {
    const float aValue = theReader.ReadFloat();
    if (mFloatMembers[i] != nullptr) *mFloatMembers[i] = aValue;
  }
  for (int i = 0; i < mNumBools; ++i) {
    const bool aValue = theReader.ReadBool();
    if (mBoolMembers[i] != nullptr) *mBoolMembers[i] = aValue;
  }
  return theReader.Ok();
}

// Leaves every entry null, so until Init runs again, directly or through an assignment, Serialize
// would write zeros whatever the members hold.
void KeyFrameData::AllocateTables(int theInts, int theFloats, int theBools) {
  Reallocate(mIntMembers, mNumInts, theInts, mRegistered);
  Reallocate(mFloatMembers, mNumFloats, theFloats, mRegistered);
  Reallocate(mBoolMembers, mNumBools, theBools, mRegistered);
}

void KeyFrameData::RegisterInts(std::initializer_list<int32_t*> theMembers) {
  Register(mIntMembers, mNumInts, theMembers);
}

void KeyFrameData::RegisterFloats(std::initializer_list<float*> theMembers) {
  Register(mFloatMembers, mNumFloats, theMembers);
}

void KeyFrameData::RegisterBools(std::initializer_list<bool*> theMembers) {
  Register(mBoolMembers, mNumBools, theMembers);
}

}  // namespace PIL

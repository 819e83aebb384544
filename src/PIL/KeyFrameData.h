// The base of every keyframed record of the particle library. A record registers the addresses of its own
// int, float and bool members in three tables, so one time line can copy, interpolate and save any record
// without knowing its fields. The registration order of a class is fixed; it is the interpolation order
// and the saved order.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace Fayn {
class Buffer;
}  // namespace Fayn

namespace PIL {

class StreamReader;

class KeyFrameData {
 public:
  int32_t** mIntMembers = nullptr;
  float** mFloatMembers = nullptr;
  bool** mBoolMembers = nullptr;
  int32_t mNumInts = 0;
  int32_t mNumFloats = 0;
  int32_t mNumBools = 0;
  // The tables hold this record's own addresses: set once Init has filled them after they were made, so
  // that assignments, which time lines make for every record on every update, register them only once.
  bool mRegistered = false;

  KeyFrameData() = default;
  virtual ~KeyFrameData();

  // Stores the member addresses into the tables; empty in the base.
  virtual void Init() {}
  // A heap copy of the same concrete class, owned by the caller.
  virtual KeyFrameData* Copy() const = 0;
  // Member-wise copy through the registration. Tables whose length differs from the other's are made
  // anew at its length; entries that a class cannot fill stay null and are skipped.
  virtual KeyFrameData& operator=(const KeyFrameData& theOther);

  // The three counts, then every registered int, float and bool in registration order.
  virtual void Serialize(Fayn::Buffer& theBuffer) const;
  // Reads in place; refused when the counts differ from the class's own registration.
  virtual bool Deserialize(StreamReader& theReader);

  // Whether the tables have exactly these lengths: a count read from outside must match the class.
  bool HasCounts(int theInts, int theFloats, int theBools) const {
    return theInts == mNumInts && theFloats == mNumFloats && theBools == mNumBools;
  }

 protected:
  // The copy of a derived record starts without tables; its constructor registers its own.
  KeyFrameData(const KeyFrameData&) {}

  // Frees the tables and makes new ones of these lengths (null when 0), every entry null.
  void AllocateTables(int theInts, int theFloats, int theBools);
  // Store the addresses in order, as many as the table holds.
  void RegisterInts(std::initializer_list<int32_t*> theMembers);
  void RegisterFloats(std::initializer_list<float*> theMembers);
  void RegisterBools(std::initializer_list<bool*> theMembers);
};

// What every concrete record shares: its heap copy and the factory a loader is handed.
template <class Record>
class KeyFrameRecord : public KeyFrameData {
 public:
  KeyFrameData* Copy() const override { return new Record(static_cast<const Record&>(*this)); }
  static KeyFrameData* Instantiate() { return new Record(); }
  KeyFrameData& operator=(const KeyFrameData& theOther) override { return KeyFrameData::operator=(theOther); }

 protected:
  KeyFrameRecord() = default;
  KeyFrameRecord(const KeyFrameRecord& theOther) : KeyFrameData(theOther) {}
};

}  // namespace PIL

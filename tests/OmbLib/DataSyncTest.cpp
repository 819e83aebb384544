/*
 * These tests exercise DataSync, which passes one sequence of Sync calls through a writer or a
 * reader, so the same code saves and loads a state. The last StartWrite or StartRead call decides
 * the direction, and the order of the Sync calls is the stored format. Many tests compare exact
 * bytes, low byte first, and then load those bytes back. Pointers go through two passes: objects
 * are registered and pointers noted first, then SyncPointers stores or resolves their ids. The
 * rest covers refused input, buffer growth and file saves, which replace the old file when the
 * writer commits.
 */
#include "OmbLib/DataSync.h"

#include "Module/HostGlue.h"
#include "Support/AllocationProbe.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <stdexcept>

using namespace Fayn;

namespace {

using Bytes = std::vector<uint8_t>;

// Returns a copy, so the bytes stay usable after the DataSync switches to reading or the writer
// changes its buffer. Only the written length is taken, not the capacity.
Bytes WrittenBytes(DataWriter& theWriter) {
  const uint8_t* aData = static_cast<const uint8_t*>(theWriter.GetDataPtr());
  return Bytes(aData, aData + theWriter.GetDataLen());
}

using TempFolder = TestSupport::ScopedTempFolder;
using TestSupport::ReadFileBytes;

// Saves and loads the same little state: bits, then a long.
struct BitsAndLong {
  bool mA = false, mB = false, mC = false;
  int mValue = 0;
  // The same calls run in both directions, so their order must not differ between saving and
  // loading. The three bits share one byte, and the long after them starts on a byte of its own.
  void SyncState(DataSync& theSync) {
    theSync.SyncBoolBit(mA);
    theSync.SyncBoolBit(mB);
    theSync.SyncBoolBit(mC);
    theSync.SyncLong(mValue);
  }
};

}  // namespace

TEST(DataSyncTest, BitGroupEndsAtTheNextByteValueInMemoryAndFile) {
  // Bits fill a byte from the lowest up: true, false, true is 1 + 0 + 4 = 0x05. The long 7 then
  // takes four bytes, low byte first.
  const Bytes kExpected = {0x05, 0x07, 0x00, 0x00, 0x00};
  BitsAndLong aSaved{true, false, true, 7};

  DataSync aSync;
  DataWriter* aWriter = aSync.StartWriteMemory();
  aSaved.SyncState(aSync);
  EXPECT_EQ(WrittenBytes(*aWriter), kExpected);

  TempFolder aFolder;
  const std::string aPath = aFolder.Join("bits.dat");
  ASSERT_NE(aSync.StartWriteFile(aPath), nullptr);
  aSaved.SyncState(aSync);
  // The file gets its contents when the writer closes, so this has to come before the path is read
  // back.
  EXPECT_TRUE(aSync.mOwnWriter.Close());
  EXPECT_EQ(ReadFileBytes(aPath), kExpected);

  BitsAndLong aFromMem;
  // The last argument is false, so the reader does not take over the buffer. The vector keeps
  // ownership and has to outlive the reading.
  aSync.StartReadMemory(kExpected.data(), static_cast<uint32_t>(kExpected.size()), false);
  aFromMem.SyncState(aSync);
  EXPECT_TRUE(aFromMem.mA && !aFromMem.mB && aFromMem.mC);
  EXPECT_EQ(aFromMem.mValue, 7);

  BitsAndLong aFromFile;
  ASSERT_NE(aSync.StartReadFile(aPath), nullptr);
  aFromFile.SyncState(aSync);
  EXPECT_TRUE(aFromFile.mA && !aFromFile.mB && aFromFile.mC);
  EXPECT_EQ(aFromFile.mValue, 7);
}

TEST(DataSyncTest, NinthBitStartsASecondByte) {
  TempFolder aFolder;
  const std::string aPath = aFolder.Join("nine.dat");
  for (int aMode = 0; aMode < 2; aMode++) {
    DataWriter aWriter;
    if (aMode == 0)
      aWriter.OpenMemory();
    else
      ASSERT_TRUE(aWriter.OpenFile(aPath));
    // Bits 0 and 8 are set. Bit 0 gives 0x01 in the first byte, and bit 8, being the ninth, gives
    // 0x01 in the second.
    for (int i = 0; i < 9; i++) aWriter.WriteBit(i == 0 || i == 8);
    aWriter.EndBit();
    // The comma closes the file before it is read back; in memory mode the bytes are taken while
    // the writer is still open.
    const Bytes aBytes = aMode == 0 ? WrittenBytes(aWriter) : (aWriter.Close(), ReadFileBytes(aPath));
    EXPECT_EQ(aBytes, (Bytes{0x01, 0x01})) << aMode;
  }

  // A fresh reader fetches the first byte for its first bit.
  const uint8_t kByte = 0x02;
  DataReader aReader;
  aReader.OpenMemory(&kByte, 1, false);
  // 0x02 has bit 0 clear and bit 1 set, so reading from the lowest bit gives false and then true.
  EXPECT_FALSE(aReader.ReadBit());
  EXPECT_TRUE(aReader.ReadBit());
}

TEST(DataSyncTest, NumberWidthsAndExtension) {
  // The nine bytes split as 2 + 2 + 1 + 4. The same FF FF becomes -1 through the signed short and
  // 65535 through the plain one; 0x80 as a signed byte is -128.
  const Bytes kStored = {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0xFF, 0xFF, 0xFF, 0xFF};
  DataSync aSync;
  aSync.StartReadMemory(kStored.data(), static_cast<uint32_t>(kStored.size()), false);
  int aSigned = 0, aPlain = 0;
  short aShort = 0;
  unsigned long aULong = 0;
  aSync.SyncSShort(aSigned);
  aSync.SyncShort(aPlain);
  aSync.SyncSByte(aShort);
  aSync.SyncLong(aULong);
  EXPECT_EQ(aSigned, -1);
  EXPECT_EQ(aPlain, 65535);
  EXPECT_EQ(aShort, -128);
  EXPECT_EQ(aULong, 0xFFFFFFFFul);  // a long is 32 bits in the stored format

  // The Sync call sets the stored width, not the variable's type. The char -2 widens with its sign
  // to FE FF FF FF, the long -3 is cut to FD FF, and 0xABCD is cut to CD.
  char aChar = -2;
  long aLong = -3;
  unsigned short anUShort = 0xABCD;
  double aDouble = 1.5;
  float aFloat = -2.0f;
  std::string aString = "hi";
  DataWriter* aWriter = aSync.StartWriteMemory();
  aSync.SyncLong(aChar);
  aSync.SyncShort(aLong);
  aSync.SyncByte(anUShort);
  aSync.SyncFloat(aFloat);
  aSync.SyncDouble(aDouble);
  aSync.SyncString(aString);
  // After those seven bytes come the float -2 (00 00 00 C0), the double 1.5 (eight bytes ending in
  // F8 3F) and the string: a 16-bit length of 2, then its characters without a terminator.
  EXPECT_EQ(WrittenBytes(*aWriter),
            (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFD, 0xFF, 0xCD, 0x00, 0x00, 0x00, 0xC0, 0x00,
                   0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F, 0x02, 0x00, 'h',  'i'}));
}

TEST(DataSyncTest, FixedPointFloats) {
  struct Case {
    float mValue;
    uint16_t mStored;
    float mLoaded;
  };
  // With 8 fraction bits the stored number is the value times 256: 1.75 gives 448, or 0x01C0. 1000
  // gives 256000, or 0x3E800, whose low 16 bits 0xE800 read back as -6144, and -6144 / 256 is -24.
  // NaN is stored as 0. The clamp turns 1e30 into 0x7FFFFFFF, whose low half 0xFFFF loads as -1 /
  // 256.
  const Case kCases[] = {
      {1.75f, 0x01C0, 1.75f},    {-0.5f, 0xFF80, -0.5f},
      {1000.0f, 0xE800, -24.0f},                                // out of 16 bits: the stored value wraps
      {NAN, 0x0000, 0.0f},       {1e30f, 0xFFFF, -1.0f / 256},  // clamped to the largest 32-bit value first
      {-1e30f, 0x0000, 0.0f},
  };
  for (const Case& c : kCases) {
    DataSync aSync;
    DataWriter* aWriter = aSync.StartWriteMemory();
    float aValue = c.mValue;
    aSync.SyncFixedFloat(aValue, 8);
    const Bytes aBytes = WrittenBytes(*aWriter);
    ASSERT_EQ(aBytes.size(), 2u);
    EXPECT_EQ(aBytes[0] | (aBytes[1] << 8), c.mStored) << c.mValue;
    aSync.StartReadMemory(aBytes.data(), 2, false);
    aSync.SyncFixedFloat(aValue, 8);
    EXPECT_EQ(aValue, c.mLoaded) << c.mValue;
  }
}

TEST(DataSyncTest, CountedVectorsAndLists) {
  // 100000 elements is the largest count known to load here; 100001 is refused in the corrupt
  // input cases.
  std::vector<int> aSaved(100000);
  for (int i = 0; i < 100000; i++) aSaved[i] = i * 3;
  std::list<float> aList = {1.0f, 2.5f};

  DataSync aSync;
  DataWriter* aWriter = aSync.StartWriteMemory();
  DataSync_SyncSTLVectorImplSimple(aSync, aSaved, DataSyncFunc_SyncLong(), true);
  DataSync_SyncSTLListImplSimple(aSync, aList, DataSyncFunc_SyncFloat());
  const Bytes aBytes = WrittenBytes(*aWriter);
  // The count comes first as a long: 100000 is 0x186A0, stored as A0 86 01 00. The next four bytes
  // are element 0, which is 0.
  EXPECT_EQ((Bytes(aBytes.begin(), aBytes.begin() + 8)),
            (Bytes{0xA0, 0x86, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));

  std::vector<int> aLoaded = {-1};
  std::list<float> aLoadedList = {9.0f};
  aSync.StartReadMemory(aBytes.data(), static_cast<uint32_t>(aBytes.size()), false);
  // With false the vector keeps its old element, so saved index i lands at i + 1: aLoaded[100000]
  // is 99999 * 3 = 299997. The list has no such flag, and its old 9.0f is gone after the load.
  DataSync_SyncSTLVectorImplSimple(aSync, aLoaded, DataSyncFunc_SyncLong(), false);
  DataSync_SyncSTLListImplSimple(aSync, aLoadedList, DataSyncFunc_SyncFloat());
  ASSERT_EQ(aLoaded.size(), 100001u);  // appended after the existing element
  EXPECT_EQ(aLoaded[0], -1);
  EXPECT_EQ(aLoaded[100000], 299997);
  EXPECT_EQ(aLoadedList, aList);
}

TEST(DataSyncTest, CorruptAndTruncatedInputThrows) {
  struct Case {
    const char* mName;
    Bytes mBytes;
    void (*mLoad)(DataSync&);
  };
  // The loads are lambdas without captures, so they convert to plain function pointers. Each gets
  // a DataSync already reading mBytes and must end in a DataReaderException.
  const Case kCases[] = {
      {"long from 3 bytes",
       {1, 2, 3},
       [](DataSync& s) {
         int v;
         s.SyncLong(v);
       }},
      {"empty",
       {},
       [](DataSync& s) {
         bool v;
         s.SyncBool(v);
       }},
      {"string past end",
       {5, 0, 'a'},
       [](DataSync& s) {
         std::string v;
         s.SyncString(v);
       }},
      {"bit past end",
       {},
       [](DataSync& s) {
         bool v;
         s.SyncBoolBit(v);
       }},
      {"vector count 100001",
       {0xA1, 0x86, 0x01, 0x00},
       [](DataSync& s) {
         // The count bytes are 0x186A1, one above the 100000 that loads in the counted vector
         // test.
         std::vector<int> v;
         DataSync_SyncSTLVectorImplSimple(s, v, DataSyncFunc_SyncLong(), true);
       }},
      {"negative vector count",
       {0xFF, 0xFF, 0xFF, 0xFF},
       [](DataSync& s) {
         // FF FF FF FF is -1 once the count is read as a signed 32-bit number.
         std::vector<int> v;
         DataSync_SyncSTLVectorImplSimple(s, v, DataSyncFunc_SyncLong(), true);
       }},
      {"negative list count",
       {0x00, 0x00, 0x00, 0x80},
       [](DataSync& s) {
         std::list<int> v;
         DataSync_SyncSTLListImplSimple(s, v, DataSyncFunc_SyncLong());
       }},
      {"list shorter than its count",
       {0x03, 0, 0, 0, 1, 0, 0, 0},
       [](DataSync& s) {
         // The count promises three elements but the bytes hold one: the first loads as 1 and the
         // second runs out of input.
         std::list<int> v;
         DataSync_SyncSTLListImplSimple(s, v, DataSyncFunc_SyncLong());
       }},
      {"unknown pointer id",
       {0x05, 0, 0, 0},
       [](DataSync& s) {
         void* p;
         // SyncPointer merely notes where p is. The id 5 is read by SyncPointers, which finds no
         // registered object for it.
         s.SyncPointer(&p);
         s.SyncPointers();
       }},
      {"seek before the start", {1, 2}, [](DataSync& s) { s.GetReader()->Seek(-1); }},
      {"seek past the end", {1, 2}, [](DataSync& s) { s.GetReader()->Seek(3); }},
      {"bytes from memory past end", {1, 2}, [](DataSync& s) { s.GetReader()->ReadBytesFromMem(3); }},
      {"unknown reference id", {}, [](DataSync& s) { s.GetRefCount(3); }},
  };
  TempFolder aFolder;
  const std::string aPath = aFolder.Join("corrupt.dat");
  // Memory-only cases: a file may seek past its end, and only memory hands out bytes in place.
  const std::string kMemoryOnly[] = {"seek past the end", "bytes from memory past end"};
  for (const Case& c : kCases) {
    DataSync aSync;
    aSync.StartReadMemory(c.mBytes.data(), static_cast<uint32_t>(c.mBytes.size()), false);
    EXPECT_THROW(c.mLoad(aSync), DataReaderException) << c.mName;

    if (std::find(std::begin(kMemoryOnly), std::end(kMemoryOnly), c.mName) != std::end(kMemoryOnly)) continue;
    TestSupport::WriteFile(aPath, c.mBytes);
    // The same DataSync is started again right after a load that threw, so a failed load must not
    // spoil the next one. An empty file still opens; the failure comes with the first read.
    ASSERT_NE(aSync.StartReadFile(aPath), nullptr);
    EXPECT_THROW(c.mLoad(aSync), DataReaderException) << c.mName << " (file)";
  }

  // A reader with nothing opened throws on a read, and does not return made-up bytes.
  DataReader anIdle;
  uint8_t aByte;
  EXPECT_THROW(anIdle.ReadBytes(&aByte, 1), DataReaderException);
}

// A short record that names many large elements costs no more than its bytes could fill, from memory and
// from a file.
TEST(DataSyncTest, AVectorCountBeyondTheInputIsRefusedBeforeItsRoomIsTaken) {
  // Each element needs 1024 bytes, so room for 100000 of them would take about 100 MB, far above
  // the 1 MiB limit checked below. Four bytes of input cannot fill even one.
  struct Kilobyte {
    uint8_t mBytes[1024] = {};
    void SyncState(DataSync& theSync) { theSync.SyncBytes(mBytes, sizeof(mBytes)); }
  };
  const Bytes kRecord = {0xA0, 0x86, 0x01, 0x00, 1, 2, 3, 4};  // 100000 elements, then four bytes
  TempFolder aFolder;
  const std::string aPath = aFolder.Join("short.dat");
  TestSupport::WriteFile(aPath, kRecord);
  for (const bool isFile : {false, true}) {
    SCOPED_TRACE(isFile ? "file" : "memory");
    bool isRefused = false;
    const auto aLoad = [&] {
      DataSync aSync;
      if (isFile)
        ASSERT_NE(aSync.StartReadFile(aPath), nullptr);
      else
        aSync.StartReadMemory(kRecord.data(), static_cast<uint32_t>(kRecord.size()), false);
      std::vector<Kilobyte> aVector;
      try {
        DataSync_SyncSTLVectorImplSimple(aSync, aVector, DataSyncFunc_SyncClass<Kilobyte>(), true);
      } catch (const DataReaderException&) {
        // The exception is caught inside the load, so the probe sees a normal return and measures
        // the refusal itself.
        isRefused = true;
      }
    };
    size_t aPeak = 0;
    EXPECT_TRUE(TestSupport::StaysWithin(aLoad, 1 << 20, &aPeak)) << aPeak << " bytes at the peak";
    // Without the probe the load ran in a child process: load again here for the outcome.
    if (!TestSupport::AllocationProbeAvailable()) aLoad();
    EXPECT_TRUE(isRefused);
  }
}

TEST(DataSyncTest, MemoryReaderBoundsAndSeek) {
  DataReader aReader;
  aReader.OpenMemory(new uint8_t[3]{1, 2, 3}, 3, true);  // released by Close
  EXPECT_TRUE(aReader.CanReadBytes(3));
  EXPECT_FALSE(aReader.CanReadBytes(4));
  // The returned pointer addresses the two bytes at the old position, and the position moves on by
  // two, leaving one byte.
  EXPECT_EQ(*static_cast<const uint8_t*>(aReader.ReadBytesFromMem(2)), 1);
  EXPECT_EQ(aReader.GetBytesLeft(), 1u);
  // Seek counts from the current position: from 2 back to 1, so the short is made of bytes 2 and
  // 3, giving 0x0302. That uses up the input, and the next read throws.
  aReader.Seek(-1);
  EXPECT_EQ(aReader.ReadShort(), 0x0302);
  EXPECT_THROW(aReader.ReadByte(), DataReaderException);
}

TEST(DataSyncTest, PointerIdsAreWrittenAfterTheState) {
  int anA = 0, aB = 0;
  int* aToB = &aB;
  int* aNull = nullptr;
  int* aToA = &anA;

  DataSync aSync;
  DataWriter* aWriter = aSync.StartWriteMemory();
  // Ids are handed out from 2 in order of registration, so anA gets 2 and aB gets 3. A second
  // registration of the same object is refused, and 0 is left to mean null.
  EXPECT_TRUE(aSync.RegisterPointer(&anA));
  EXPECT_TRUE(aSync.RegisterPointer(&aB));
  EXPECT_FALSE(aSync.RegisterPointer(&anA));
  // This takes the address of the pointer variable and writes nothing yet, so the variable has to
  // stay alive until SyncPointers runs.
  aSync.SyncPointer(&aToB);
  aSync.SyncPointer(&aNull);
  aSync.SyncPointer(&aToA);
  int aValue = 42;
  aSync.SyncByte(aValue);
  aSync.SyncPointers();
  const Bytes aBytes = WrittenBytes(*aWriter);
  // The state byte 42 comes first, then four bytes per noted pointer in the order of the
  // SyncPointer calls: 3 for aB, 0 for null, 2 for anA.
  EXPECT_EQ(aBytes, (Bytes{42, 3, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));

  // Loading into other objects: the pointers land on the objects registered in the same order.
  int aNewA = 0, aNewB = 0;
  int* aLoadB = nullptr;
  // Starts non-null so that the test can tell a loaded null from a pointer left untouched.
  int* aLoadNull = &aNewA;
  int* aLoadA = nullptr;
  aSync.StartReadMemory(aBytes.data(), static_cast<uint32_t>(aBytes.size()), false);
  // Ids are not tied to old addresses, only to the order of registration, so the new objects must
  // be registered in the order used for saving.
  aSync.RegisterPointer(&aNewA);
  aSync.RegisterPointer(&aNewB);
  aSync.SyncPointer(&aLoadB);
  aSync.SyncPointer(&aLoadNull);
  aSync.SyncPointer(&aLoadA);
  aSync.SyncByte(aValue);
  aSync.SyncPointers();
  EXPECT_EQ(aLoadB, &aNewB);
  EXPECT_EQ(aLoadNull, nullptr);
  EXPECT_EQ(aLoadA, &aNewA);
  // The tables were reset: ids start again at 2.
  EXPECT_EQ(aSync.mCurPointerIndex, 2);
}

TEST(DataSyncTest, UnregisteredPointerSavesAsNull) {
  int anObject = 0;
  int* aPtr = &anObject;
  DataSync aSync;
  DataWriter* aWriter = aSync.StartWriteMemory();
  aSync.SyncPointer(&aPtr);
  // In a debug build the call must die with this message, in a child process. With NDEBUG the
  // statement simply runs here, which is why the bytes can be checked below.
  EXPECT_DEBUG_DEATH(aSync.SyncPointers(), "unregistered");
#ifdef NDEBUG
  EXPECT_EQ(WrittenBytes(*aWriter), (Bytes{0, 0, 0, 0}));
#else
  (void)aWriter;
#endif
}

TEST(DataSyncTest, ReferenceCountedObjectIds) {
  DataSync aSync;
  // The addresses are invented and serve as identities only; nothing may dereference them.
  RefCount* anA = reinterpret_cast<RefCount*>(0x1000);
  RefCount* aB = reinterpret_cast<RefCount*>(0x2000);
  EXPECT_EQ(aSync.AddRefCount(nullptr), 0);
  // The first sight of an object returns 1, which says it is new and is not its id. Later calls
  // return the id, 3 for the first object and 4 for the second, and null gives 0.
  EXPECT_EQ(aSync.AddRefCount(anA), 1);
  EXPECT_EQ(aSync.AddRefCount(aB), 1);
  EXPECT_EQ(aSync.AddRefCount(anA), 3);
  EXPECT_EQ(aSync.AddRefCount(aB), 4);
  EXPECT_EQ(aSync.GetRefCount(4), aB);
}

TEST(DataSyncTest, MemoryWriterGrowsAndPatches) {
  DataWriter aWriter;
  aWriter.OpenMemory(4);
  // A request for 4 bytes still gets 32. The 160 bytes written below do not fit in 128, and the
  // capacity ends at 256, which is 32 doubled three times.
  EXPECT_EQ(aWriter.mMemoryCapacity, 32u);
  for (uint32_t i = 0; i < 40; i++) aWriter.WriteLong(i);
  EXPECT_EQ(aWriter.GetDataLen(), 160u);
  EXPECT_EQ(aWriter.mMemoryCapacity, 256u);
  aWriter.SetLong(0xDEADBEEF, 200);  // inside the capacity, beyond the length
  aWriter.SetShort(0x1234, 255);     // would cross the capacity: ignored
  // The value comes first and the position second: 7 goes to offset 0. Patching leaves the length
  // alone.
  aWriter.SetByte(7, 0);
  EXPECT_EQ(aWriter.GetDataLen(), 160u);
  const uint8_t* aData = static_cast<const uint8_t*>(aWriter.GetDataPtr());
  EXPECT_EQ(aData[0], 7);
  EXPECT_EQ(aData[200], 0xEF);
  EXPECT_EQ(aData[203], 0xDE);

  // A string longer than its 16-bit count fails and writes nothing; the writer then saves nothing.
  aWriter.WriteString(std::string(65535, 'q'));
  EXPECT_FALSE(aWriter.HasFailed());
  // 65535 is the largest length 16 bits can hold. One more character sets the failure flag and
  // adds neither count nor text, so the length grows by 2 + 65535 for the first string alone.
  aWriter.WriteString(std::string(65536, 'q'));
  EXPECT_EQ(aWriter.GetDataLen(), 160u + 2 + 65535);
  EXPECT_TRUE(aWriter.HasFailed());
  EXPECT_FALSE(aWriter.WriteToFile("/tmp/pellacord-never-written.dat"));

  // The pointer has to be fetched before ReleaseMemory, which makes the writer forget the block.
  // From then on the caller owns it and frees it with delete[].
  uint8_t* aBlock = static_cast<uint8_t*>(const_cast<void*>(aWriter.GetDataPtr()));
  aWriter.ReleaseMemory();
  EXPECT_EQ(aWriter.GetDataPtr(), nullptr);
  delete[] aBlock;

  DataWriter anIdle;
  anIdle.WriteLong(1);  // nothing happens
  EXPECT_EQ(anIdle.GetDataLen(), 0u);
  EXPECT_FALSE(anIdle.WriteToFile("/nonexistent"));
}

TEST(DataSyncTest, FileWritesReplaceAtomicallyAndReportFailure) {
  TempFolder aFolder;
  const std::string aPath = aFolder.Join("save.dat");
  TestSupport::WriteFile(aPath, "old");
  DataWriter aWriter;
  aWriter.OpenMemory();
  aWriter.WriteLong(0x04030201);
  EXPECT_TRUE(aWriter.WriteToFile(aPath));
  EXPECT_EQ(ReadFileBytes(aPath), (Bytes{1, 2, 3, 4}));
  EXPECT_FALSE(aWriter.WriteToFile(aFolder.Join("missing/save.dat")));

  DataWriter aFileWriter;
  EXPECT_FALSE(aFileWriter.OpenFile(aFolder.Join("missing/x.dat")));
  EXPECT_FALSE(aFileWriter.OpenFile(aFolder.Path().string()));
  ASSERT_TRUE(aFileWriter.OpenFile(aPath));
  aFileWriter.WriteByte(9);
  // Until the writer closes, the old contents stay.
  EXPECT_EQ(ReadFileBytes(aPath), (Bytes{1, 2, 3, 4}));
  EXPECT_TRUE(aFileWriter.Close());
  // The new file is the single byte 9, not the old four bytes with the first overwritten.
  EXPECT_EQ(ReadFileBytes(aPath), (Bytes{9}));

  DataReader aReader;
  EXPECT_FALSE(aReader.OpenFile(aFolder.Join("absent.dat")));
  DataSync aSync;
  EXPECT_EQ(aSync.StartReadFile(aFolder.Join("absent.dat")), nullptr);
  EXPECT_EQ(aSync.StartWriteFile(aFolder.Join("missing/x.dat")), nullptr);
}

TEST(DataSyncTest, RelativeNamesAreReadFromTheResourceFolder) {
  TempFolder aFolder;
  TestSupport::WriteFile(aFolder.Join("levels/curve.dat"), "\x2A");
  TestSupport::ScopedEnv anEnv("PELLACORD_DATA", aFolder.Path().string());
  // The resource folder is cached, so a changed variable has no effect until the cache is reset.
  // The same pair, restore and then reset, runs before the checks so that later tests do not look
  // in this temporary folder.
  Halvorn::ResetResourceFolderCache();

  DataReader aReader;
  const bool isOpen = aReader.OpenFile("levels/curve.dat");
  const uint8_t aByte = isOpen ? aReader.ReadByte() : 0;
  // Names built with backslashes or in another case find the same file, as on the original file system.
  DataReader aFoldedReader;
  const bool isFoldedOpen = aFoldedReader.OpenFile("Levels\\CURVE.DAT");
  const uint8_t aFoldedByte = isFoldedOpen ? aFoldedReader.ReadByte() : 0;

  anEnv.Restore();
  Halvorn::ResetResourceFolderCache();
  EXPECT_TRUE(isOpen);
  EXPECT_EQ(aByte, 0x2A);
  EXPECT_TRUE(isFoldedOpen);
  EXPECT_EQ(aFoldedByte, 0x2A);
}

// A save that goes wrong part-way leaves the previous save byte for byte: one that throws (through the
// DataSync's own writer or a caller's writer), and one that hits a string too long for the stream.
TEST(DataSyncTest, AbortedSaveLeavesTheOldFile) {
  TempFolder aFolder;
  const std::string aPath = aFolder.Join("save.dat");
  const Bytes anOld(4000, 0x5A);
  TestSupport::WriteFile(aPath, anOld);
  auto aThreeRecords = [](DataSync& theSync) {
    for (int i = 0; i < 3; i++) {
      int aValue = i;
      theSync.SyncLong(aValue);
    }
  };
  // The first two saves end by throwing, the last two by a string that does not fit. None may
  // change the file, whoever owns the writer.
  const std::function<void()> aSaves[] = {
      [&] {
        DataSync aSync;
        ASSERT_NE(aSync.StartWriteFile(aPath), nullptr);
        aThreeRecords(aSync);
        throw std::runtime_error("save interrupted");
      },
      [&] {
        DataWriter aWriter;
        ASSERT_TRUE(aWriter.OpenFile(aPath));
        DataSync aSync(aWriter);
        aThreeRecords(aSync);
        throw std::runtime_error("save interrupted");
      },
      [&] {
        DataSync aSync;
        ASSERT_NE(aSync.StartWriteFile(aPath), nullptr);
        aThreeRecords(aSync);
        // 65541 is 65536 + 5, so a length cut to 16 bits would read as a believable 5.
        std::string aLong(65541, 'x');
        aSync.SyncString(aLong);
        EXPECT_TRUE(aSync.GetWriter()->HasFailed());
        EXPECT_FALSE(aSync.Reset());
      },
      [&] {
        DataWriter aWriter;
        ASSERT_TRUE(aWriter.OpenFile(aPath));
        aWriter.WriteString(std::string(65541, 'x'));
        // A later write that would fit must not make the failed save count as good when the writer
        // goes out of scope.
        aWriter.WriteLong(1);
      },
  };
  for (size_t i = 0; i < std::size(aSaves); i++) {
    try {
      aSaves[i]();
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadFileBytes(aPath), anOld) << "save " << i;
    // One entry in the folder means that save.dat is alone there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(aFolder.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "save " << i << " left a temporary file";
  }

  // The whole save commits, and the caller learns whether it reached the disk.
  DataSync aSync;
  ASSERT_NE(aSync.StartWriteFile(aPath), nullptr);
  aThreeRecords(aSync);
  // Reset commits the file and returns the outcome; the three longs make 12 bytes.
  EXPECT_TRUE(aSync.Reset());
  EXPECT_EQ(ReadFileBytes(aPath).size(), 12u);
  std::filesystem::create_directories(aFolder.Path() / "gone");
  ASSERT_NE(aSync.StartWriteFile(aFolder.Join("gone/save.dat")), nullptr);
  aThreeRecords(aSync);
  // The folder disappears while the save is still open, so the writes have gone through and the
  // failure shows up at the commit, where Reset reports it.
  std::filesystem::remove_all(aFolder.Path() / "gone");
  EXPECT_FALSE(aSync.Reset());
}

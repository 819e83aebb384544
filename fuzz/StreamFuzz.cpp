// Feeds arbitrary bytes to the serialisation stream and to the byte buffer's readers. The stream must
// either load or throw DataReaderException; the buffer must read zeros past its end. Neither may touch
// memory outside the input.
#include "FaynAppFramework/Foundation/Buffer.h"
#include "OmbLib/DataSync.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace {

struct Node {
  int mValue = 0;
  bool mFlag = false;
  float mFixed = 0;
  std::string mName;
  Node* mNext = nullptr;
  void SyncState(Fayn::DataSync& theSync) {
    theSync.RegisterPointer(this);
    theSync.SyncLong(mValue);
    theSync.SyncBoolBit(mFlag);
    theSync.EndBit();
    theSync.SyncFixedFloat(mFixed, 8);
    theSync.SyncString(mName);
    theSync.SyncPointer(&mNext);
  }
};

struct State {
  std::vector<Node> mNodes;
  std::list<int> mList;
  std::vector<float> mFloats;
  void SyncState(Fayn::DataSync& theSync) {
    Fayn::DataSync_SyncSTLVectorImplSimple(theSync, mNodes, Fayn::DataSyncFunc_SyncClass<Node>(), true);
    Fayn::DataSync_SyncSTLListImplSimple(theSync, mList, Fayn::DataSyncFunc_SyncLong());
    Fayn::DataSync_SyncSTLVectorImplSimple(theSync, mFloats, Fayn::DataSyncFunc_SyncFloat(), true);
    theSync.SyncPointers();
  }
};

void LoadStream(const uint8_t* theData, size_t theSize) {
  Fayn::DataSync aSync;
  aSync.StartReadMemory(theData, static_cast<uint32_t>(theSize), false);
  State aState;
  try {
    aState.SyncState(aSync);
  } catch (const Fayn::DataReaderException&) {
    return;
  }
  // Whatever loaded saves again: nothing loaded is too long for the stream.
  Fayn::DataSync aSave;
  const Fayn::DataWriter* aWriter = aSave.StartWriteMemory();
  aState.SyncState(aSave);
  if (aWriter->HasFailed()) __builtin_trap();
}

void ReadBuffer(const uint8_t* theData, size_t theSize) {
  Fayn::Buffer aBuffer;
  aBuffer.SetData(theData, static_cast<int>(theSize));
  const int aBits = theSize > 0 ? theData[0] : 0;
  for (int i = 0; i < 8 && !aBuffer.AtEnd(); i++) {
    (void)aBuffer.ReadNumBits(aBits % 40, (aBits & 1) != 0);
    (void)aBuffer.ReadString();
    (void)aBuffer.ReadUTF8String();
    Fayn::ByteVector aVector;
    aBuffer.ReadBuffer(&aVector);
    (void)aBuffer.ReadLine();
  }
  (void)aBuffer.UTF8ToWideString();
  (void)aBuffer.GetCRC32(0xFFFFFFFF);

  Fayn::Buffer aWeb;
  aWeb.FromWebString(std::string(reinterpret_cast<const char*>(theData), theSize));
  (void)aWeb.ToWebString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize > (1u << 20)) return 0;
  LoadStream(theData, theSize);
  ReadBuffer(theData, theSize);
  return 0;
}

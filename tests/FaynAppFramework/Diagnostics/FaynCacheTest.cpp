// The data-cache client: its not-connected answers on this host, and the protocol against a cache process
// of the test's own: construction from the information block, the request blocks and messages of every
// request code, fetch and store answers, refused names, freeing, and the cursor functions.
#include "FaynAppFramework/Diagnostics/FaynCache.h"
#include "Support/FakeCacheProcess.h"
#include "Threads/Thread.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fayn::FaynCache;
using TestSupport::FakeCacheProcess;

// The request block's name ends in the calling thread's id as a signed decimal, so thread 1234
// uses "FaynCacheReq#1234". An id above the signed 32-bit range would show as a negative number.
std::string ThisThreadBlock() { return "FaynCacheReq#" + std::to_string(int32_t(GetCurrentThreadId())); }

// The text's bytes without a terminating zero; a case that expects the zero adds it to the string
// itself.
std::vector<uint8_t> Bytes(const std::string& theText) { return {theText.begin(), theText.end()}; }

// Every operation answers as with no cache process, and nothing reaches the process.
void ExpectNotConnected(FaynCache& theClient, const FakeCacheProcess* theProcess) {
  EXPECT_FALSE(theClient.Connected());
  EXPECT_FALSE(theClient.CheckData("images/ball.png", "DDImage5:GetImage"));
  EXPECT_FALSE(theClient.SetUpToDate("images/ball.png", "*"));
  EXPECT_EQ(theClient.AllocSetData("images/ball.png", "Buffer", 16), nullptr);
  uint8_t aLocal[16] = {};
  // This pointer never came from AllocSetData, and neither storing nor freeing it may have an
  // effect.
  EXPECT_FALSE(theClient.SetData(aLocal));
  theClient.FreeSetData(aLocal);
  theClient.FreeGetData(aLocal);
  theClient.SetFileDeps("images/ball.png", "Buffer", "images/ball.png");
  theClient.CheckFileChanges();
  // Both outputs start with recognisable values, because a fetch that fails here must not write to
  // either.
  void* aData = aLocal;
  uint32_t aSize = 1234;
  EXPECT_FALSE(theClient.GetData("images/ball.png", "Buffer", &aData, &aSize));
  EXPECT_EQ(aData, aLocal) << "left as it was";
  EXPECT_EQ(aSize, 1234u);
  // Callers pass null when there is no fake process to look at, or when its record is not expected
  // to be empty.
  if (theProcess != nullptr) {
    EXPECT_TRUE(theProcess->mRequests.empty());
    EXPECT_TRUE(theProcess->RegisteredName().empty());
  }
}

TEST(FaynCacheTest, WithoutACacheProcessEveryCallGivesItsNotConnectedAnswer) {
  SCOPED_TRACE("the global client on this host");
  ExpectNotConnected(Fayn::gFaynCache, nullptr);
  EXPECT_FALSE(Fayn::gFaynCache.HadCachedObjects());
  {
    SCOPED_TRACE("a client on the platform's transport");
    FaynCache aClient;
    ExpectNotConnected(aClient, nullptr);
    EXPECT_FALSE(aClient.HadCachedObjects());
  }
  struct Case {
    const char* mWhat;
    FakeCacheProcess::Options mOptions;
  };
  // Both processes have an object count of 3, so a false HadCachedObjects shows that the count was
  // never taken over.
  const Case kCases[] = {
      {"no information block", {false, 3, false}},
      {"an information block that cannot be mapped", {true, 3, true}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mWhat);
    FakeCacheProcess aProcess(aCase.mOptions);
    FaynCache aClient(aProcess);
    ExpectNotConnected(aClient, &aProcess);
    EXPECT_FALSE(aClient.HadCachedObjects()) << "the count is kept only on connecting";
  }
}

TEST(FaynCacheTest, ConstructionReadsTheWindowAndTheObjectCount) {
  // The count is signed, and only a value above zero means that the process held objects; -2 is
  // treated like 0.
  for (int32_t aCount : {3, 0, -2}) {
    FakeCacheProcess::Options anOptions;
    anOptions.mObjectCount = aCount;
    FakeCacheProcess aProcess(anOptions);
    FaynCache aClient(aProcess);
    EXPECT_TRUE(aClient.Connected());
    EXPECT_EQ(aProcess.RegisteredName(), "FaynCacheMessage");
    EXPECT_EQ(aClient.HadCachedObjects(), aCount > 0) << aCount;
    // The window and message number show only in something that is sent, so one request of any
    // kind is made.
    aClient.CheckData("a", "b");
    ASSERT_EQ(aProcess.mRequests.size(), 1u);
    EXPECT_EQ(aProcess.mRequests[0].mWindow, reinterpret_cast<HWND>(uintptr_t(FakeCacheProcess::kWindow)));
    EXPECT_EQ(aProcess.mRequests[0].mMessage, FakeCacheProcess::kMessage);
  }
}

TEST(FaynCacheTest, EachRequestCodeWritesItsBlockAndMessage) {
  // A block is a 772-byte header followed by the data: 256 bytes for the name, 512 for the type
  // and 4 for the size word, which counts the data bytes alone. Storing 5 bytes therefore takes
  // 777, and requests without data stay at 772 with a size of 0.
  struct Case {
    const char* mWhat;
    std::function<void(FaynCache&)> mCall;
    uint32_t mCode;
    size_t mBlockSize;
    uint32_t mSizeWord;
    std::vector<uint8_t> mData;
  };
  // Check and fetch send the same code and block; they differ only in what the client does with
  // the answer. Dependencies go out with their terminating zero, so the 15 characters of the path
  // take 16 bytes and an empty list still takes one.
  const std::vector<Case> kCases = {
      {"check",
       [](FaynCache& c) { EXPECT_FALSE(c.CheckData("images/ball.png", "DDImage5:GetImage")); },
       0,
       772,
       0,
       {}},
      {"fetch",
       [](FaynCache& c) {
         void* aData = nullptr;
         uint32_t aSize = 0;
         EXPECT_FALSE(c.GetData("images/ball.png", "DDImage5:GetImage", &aData, &aSize));
       },
       0,
       772,
       0,
       {}},
      {"store",
       [](FaynCache& c) {
         // A store takes several steps: the client hands out the data area of a new block, the
         // caller fills it, SetData sends it and FreeSetData releases it. Only SetData sends a
         // message, as the single recorded request shows.
         uint8_t* anArea = static_cast<uint8_t*>(c.AllocSetData("images/ball.png", "DDImage5:GetImage", 5));
         ASSERT_NE(anArea, nullptr);
         std::memcpy(anArea, "hello", 5);
         EXPECT_TRUE(c.SetData(anArea));
         c.FreeSetData(anArea);
       },
       1, 777, 5, Bytes("hello")},
      {"dependencies",
       [](FaynCache& c) { c.SetFileDeps("images/ball.png", "DDImage5:GetImage", "images/ball.png"); }, 2,
       772 + 16, 16, Bytes(std::string("images/ball.png") + '\0')},
      {"empty dependencies",
       [](FaynCache& c) { c.SetFileDeps("images/ball.png", "DDImage5:GetImage", ""); },
       2,
       773,
       1,
       {0}},
      {"up to date",
       [](FaynCache& c) { EXPECT_FALSE(c.SetUpToDate("images/ball.png", "DDImage5:GetImage")); },
       4,
       772,
       0,
       {}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mWhat);
    // Each case gets its own process and client, so the first recorded request is the one the case
    // made.
    FakeCacheProcess aProcess;
    FaynCache aClient(aProcess);
    aCase.mCall(aClient);
    ASSERT_EQ(aProcess.mRequests.size(), 1u);
    const FakeCacheProcess::Request& r = aProcess.mRequests[0];
    EXPECT_EQ(r.mCode, aCase.mCode);
    // The message carries the same thread id that the block name ends in, which lets the process
    // find the block.
    EXPECT_EQ(r.mThread, LPARAM(int32_t(GetCurrentThreadId())));
    EXPECT_EQ(r.mBlockName, ThisThreadBlock());
    EXPECT_EQ(r.mBlockSize, aCase.mBlockSize);
    EXPECT_EQ(r.mName, "images/ball.png");
    EXPECT_EQ(r.mType, "DDImage5:GetImage");
    EXPECT_TRUE(r.mTerminated);
    EXPECT_EQ(r.mSizeWord, aCase.mSizeWord);
    EXPECT_EQ(r.mData, aCase.mData);
  }
  SCOPED_TRACE("file changes");
  // This request is kept out of the table because it has no block, and its message carries 0 in
  // place of the thread id.
  FakeCacheProcess aProcess;
  FaynCache aClient(aProcess);
  aClient.CheckFileChanges();
  ASSERT_EQ(aProcess.mRequests.size(), 1u);
  EXPECT_EQ(aProcess.mRequests[0].mCode, 3u);
  EXPECT_EQ(aProcess.mRequests[0].mThread, 0);
  EXPECT_TRUE(aProcess.mRequests[0].mBlockName.empty()) << "no request block";
  EXPECT_EQ(aProcess.mFileChangeChecks, 1);
}

TEST(FaynCacheTest, AFetchHandsOverTheAnswerBlockUntilItIsFreed) {
  FakeCacheProcess aProcess;
  aProcess.mObjects[{"sounds/pop.ogg", "Sound"}] = Bytes("decoded sound");
  FaynCache aClient(aProcess);
  EXPECT_TRUE(aClient.CheckData("sounds/pop.ogg", "Sound"));
  // An asterisk as the type matches an object stored under any type of that name.
  EXPECT_TRUE(aClient.CheckData("sounds/pop.ogg", "*"));
  EXPECT_FALSE(aClient.CheckData("sounds/pop.ogg", "Buffer"));

  void* aData = nullptr;
  uint32_t aSize = 0;
  ASSERT_TRUE(aClient.GetData("sounds/pop.ogg", "Sound", &aData, &aSize));
  ASSERT_EQ(aSize, 13u);
  EXPECT_EQ(std::string(static_cast<const char*>(aData), aSize), "decoded sound");
  // The data pointer leads into the answer block itself, not to a copy, so the view must stay open
  // until FreeGetData is called and the pointer is dead afterwards.
  EXPECT_EQ(aProcess.OpenViews(), 1u);
  aClient.FreeGetData(aData);
  EXPECT_EQ(aProcess.OpenViews(), 0u);
  // The first free took the pointer out of the client's table, so a repeated free, through either
  // function, finds nothing to release.
  aClient.FreeGetData(aData);
  aClient.FreeSetData(aData);

  SCOPED_TRACE("answered 0");
  // A fetch answered with 0 leaves both outputs as they were, which the marker's address and the
  // 99 make visible.
  int aMarker = 0;
  aData = &aMarker;
  aSize = 99;
  EXPECT_FALSE(aClient.GetData("sounds/none.ogg", "Sound", &aData, &aSize));
  EXPECT_EQ(aData, &aMarker);
  EXPECT_EQ(aSize, 99u);
}

TEST(FaynCacheTest, AnAnswerBlockThatCannotBeOpenedReportsFalseWithItsSize) {
  FakeCacheProcess aProcess;
  aProcess.mObjects[{"a.png", "Buffer"}] = Bytes("12345");
  // The process answers with a size, but the block holding the data cannot be opened.
  aProcess.mAnswerBlockMissing = true;
  FaynCache aClient(aProcess);
  int aMarker = 0;
  void* aData = &aMarker;
  uint32_t aSize = 0;
  EXPECT_FALSE(aClient.GetData("a.png", "Buffer", &aData, &aSize));
  // Unlike a fetch answered with 0, this failure does write the size. A caller must go by the
  // return value and not by a size above zero.
  EXPECT_EQ(aSize, 5u);
  EXPECT_EQ(aData, &aMarker);
}

TEST(FaynCacheTest, AStoreRefusedWithMinusOneDisconnectsForGood) {
  FakeCacheProcess aProcess;
  aProcess.mStoreReply = -1;
  FaynCache aClient(aProcess);
  void* anArea = aClient.AllocSetData("a.png", "Buffer", 4);
  ASSERT_NE(anArea, nullptr);
  EXPECT_FALSE(aClient.SetData(anArea));
  EXPECT_FALSE(aClient.Connected());
  // The area is still held after the disconnect and has to be released by the caller as usual.
  aClient.FreeSetData(anArea);
  // Taken after the refused store, so the comparison below covers only the calls made while
  // disconnected.
  const size_t aSent = aProcess.mRequests.size();
  EXPECT_FALSE(aClient.CheckData("a.png", "Buffer"));
  EXPECT_EQ(aClient.AllocSetData("a.png", "Buffer", 4), nullptr);
  aClient.CheckFileChanges();
  EXPECT_EQ(aProcess.mRequests.size(), aSent) << "nothing more is sent";

  SCOPED_TRACE("any other reply counts as stored");
  // The value -2 shows that exactly -1 is the refusal, not just any negative reply.
  for (LRESULT aReply : {LRESULT(0), LRESULT(-2), LRESULT(1)}) {
    FakeCacheProcess anOther;
    anOther.mStoreReply = aReply;
    FaynCache aSecond(anOther);
    void* aBlock = aSecond.AllocSetData("a.png", "Buffer", 4);
    EXPECT_TRUE(aSecond.SetData(aBlock)) << aReply;
    aSecond.FreeSetData(aBlock);
    EXPECT_TRUE(aSecond.Connected());
  }
}

TEST(FaynCacheTest, DisconnectIsForGood) {
  FakeCacheProcess aProcess;
  FaynCache aClient(aProcess);
  aClient.Disconnect();
  // The process is not passed on, because the client already registered its message name while
  // connecting, and the helper would expect that name to be empty.
  ExpectNotConnected(aClient, nullptr);
  EXPECT_TRUE(aProcess.mRequests.empty());
  EXPECT_TRUE(aClient.HadCachedObjects()) << "what the process held when the client connected";
}

TEST(FaynCacheTest, NamesAndTypesThatDoNotFitTheHeaderAreRefused) {
  FakeCacheProcess aProcess;
  // With their terminating zeros, 255 and 511 characters exactly fill the name and type fields of
  // 256 and 512 bytes. One character more leaves no room for the zero.
  aProcess.mObjects[{std::string(255, 'n'), std::string(511, 't')}] = Bytes("x");
  FaynCache aClient(aProcess);
  EXPECT_TRUE(aClient.CheckData(std::string(255, 'n'), std::string(511, 't'))) << "the longest that fit";
  ASSERT_EQ(aProcess.mRequests.size(), 1u);
  EXPECT_TRUE(aProcess.mRequests[0].mTerminated);

  const std::string aLongName(256, 'n'), aLongType(512, 't');
  EXPECT_FALSE(aClient.CheckData(aLongName, "t"));
  EXPECT_FALSE(aClient.SetUpToDate("n", aLongType));
  EXPECT_EQ(aClient.AllocSetData(aLongName, "t", 4), nullptr);
  aClient.SetFileDeps("n", aLongType, "n");
  void* aData = nullptr;
  EXPECT_FALSE(aClient.GetData(aLongName, "t", &aData, nullptr));
  EXPECT_EQ(aProcess.mRequests.size(), 1u) << "none of them was sent";
  // Refusing a name is not a lost connection: later requests with names that fit can still be
  // sent.
  EXPECT_TRUE(aClient.Connected());
}

TEST(FaynCacheTest, FreeingWhatTheTableDoesNotHoldDoesNothing) {
  FakeCacheProcess aProcess;
  FaynCache aClient(aProcess);
  void* anArea = aClient.AllocSetData("a.png", "Buffer", 8);
  ASSERT_NE(anArea, nullptr);
  // Memory of the test's own, which the client never handed out and so must not try to release.
  uint8_t aLocal[8];
  aClient.FreeSetData(aLocal);
  aClient.FreeGetData(aLocal);
  aClient.FreeSetData(nullptr);
  aClient.FreeSetData(anArea);
  aClient.FreeSetData(anArea);
  // The area is tried with the other free function as well, since a stale pointer may reach either
  // of them.
  aClient.FreeGetData(anArea);
  EXPECT_FALSE(aClient.SetData(anArea)) << "a freed area is no longer a store";
  // The process fails the test for any view or handle freed twice or never held.
}

TEST(FaynCacheTest, TheGlobalClientCanBeRebuiltOnATestProcess) {
  {
    // The global client is connected to this process only within the block; leaving the scope puts
    // it back on the host's own transport.
    TestSupport::InstalledCacheProcess aProcess;
    EXPECT_TRUE(Fayn::gFaynCache.Connected());
    Fayn::gFaynCache.SetUpToDate("a.png", "*");
    EXPECT_EQ(aProcess.mRequests.size(), 1u);
  }
  EXPECT_FALSE(Fayn::gFaynCache.Connected()) << "back on this host's transport";
}

TEST(FaynCacheTest, StringCursorsWriteALengthWordAndReadOnlyWhatIsThere) {
  // The filler makes any byte written past a string's end visible.
  uint8_t aBuffer[16];
  std::memset(aBuffer, 0xAA, sizeof aBuffer);
  uint8_t* aWrite = aBuffer;
  Fayn::SMemWStr(aWrite, "");
  EXPECT_EQ(aWrite, aBuffer + 4);
  // An empty string is just a length word of zero; the fifth byte still holds the filler.
  EXPECT_EQ(std::vector<uint8_t>(aBuffer, aBuffer + 5), (std::vector<uint8_t>{0, 0, 0, 0, 0xAA}));
  Fayn::SMemWStr(aWrite, "abc");
  // Two length words of 4 bytes and 3 characters make 11. No terminating zero is written.
  EXPECT_EQ(aWrite, aBuffer + 11);

  Fayn::SMemReader aReader(aBuffer, 11);
  // The old text shows that reading an empty string clears the target and does not leave it alone.
  std::string aText = "old";
  EXPECT_TRUE(Fayn::SMemRStr(aReader, aText));
  EXPECT_EQ(aText, "");
  EXPECT_EQ(aReader.mCursor, aBuffer + 4);
  EXPECT_TRUE(Fayn::SMemRStr(aReader, aText));
  EXPECT_EQ(aText, "abc");
  EXPECT_EQ(aReader.mLeft, 0u);

  SCOPED_TRACE("a length beyond what is left");
  // The reader starts at the length word of "abc" with 6 bytes. The word takes 4, which leaves 2
  // for a length of 3, so the read fails and the text comes back empty.
  Fayn::SMemReader aShort(aBuffer + 4, 6);
  EXPECT_FALSE(Fayn::SMemRStr(aShort, aText));
  EXPECT_EQ(aText, "");
  uint8_t aByte = 0;
  // Even a single byte is refused now, so a caller may make several reads and still see the
  // failure at the last one.
  EXPECT_FALSE(Fayn::SMemR(aShort, &aByte, 1)) << "the cursor stays failed";
  // Three bytes cannot hold the 4-byte length word, so the read already fails there.
  Fayn::SMemReader aNoWord(aBuffer, 3);
  EXPECT_FALSE(Fayn::SMemRStr(aNoWord, aText));
}

}  // namespace

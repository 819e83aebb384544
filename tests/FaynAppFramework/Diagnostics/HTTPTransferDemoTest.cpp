// HTTP transfers in demos: a recorded run writes each transfer's results under its own id, and the replay
// hands every transfer its own results without touching the network; a content too long for a demo
// record ends as too large in the run and in its replay alike.
#include "FaynAppFramework/Diagnostics/HTTPTransfer.h"
#include "Support/LocalHttpServer.h"
#include "Support/ShellTestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using Fayn::HTTPTransfer;
using TestSupport::LocalHttpServer;

class HTTPTransferDemoTest : public ShellTest {
 protected:
  // Steps updates as the main loop does, the demo's own commands (fillers over long gaps) replayed before
  // each, polling each transfer once per update in the given order, until none is pending.
  static void RunUpdates(Fayn::FaynAppBase& theApp, std::initializer_list<HTTPTransfer*> theTransfers) {
    for (int anUpdate = 0; anUpdate < 2000; ++anUpdate) {
      theApp.ProcessDemo();
      ++theApp.mUpdateCount;
      bool isPending = false;
      for (HTTPTransfer* aTransfer : theTransfers)
        if (aTransfer->GetResultCode() == HTTPTransfer::RESULT_NOT_COMPLETED) isPending = true;
      if (!isPending) return;
      if (theApp.mRecordingDemoBuffer) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "the transfers did not end";
  }

  // Records two transfers, the first of which ends late so that its record follows the second's; the
  // transfer counter is then set back, so that a replay making the same transfers gets the same ids.
  Fayn::Buffer RecordTwoTransfers(ShellTestApp& theApp) {
    mServer.SetScript([](const std::string& theRequest) {
      if (theRequest.rfind("GET /first", 0) == 0) {
        LocalHttpServer::Reply aReply = LocalHttpServer::Ok("alpha");
        aReply.mPieces[0].mDelayMs = 200;
        return aReply;
      }
      return LocalHttpServer::Response("404 Not Found", "", "");
    });
    theApp.mRecordingDemoBuffer = true;
    const int32_t aFirstId = Fayn::gCurTransferId;
    {
      HTTPTransfer aFirst;
      HTTPTransfer aSecond;
      aFirst.Get(mServer.URL("/first"));
      aSecond.Get(mServer.URL("/second"));
      RunUpdates(theApp, {&aFirst, &aSecond});
      EXPECT_EQ(aFirst.GetContent(), "alpha");
      EXPECT_EQ(aSecond.GetResultCode(), HTTPTransfer::RESULT_404);
    }
    theApp.mRecordingDemoBuffer = false;
    Fayn::gCurTransferId = aFirstId;
    return theApp.mDemoBuffer;
  }

  LocalHttpServer mServer;
};

TEST_F(HTTPTransferDemoTest, TwoTransfersReplayTheirOwnRecordedResults) {
  ShellTestApp& anApp = MakeApp();
  const Fayn::Buffer aStream = RecordTwoTransfers(anApp);
  const int aConnections = mServer.Connections();
  anApp.PlayBack(aStream);

  HTTPTransfer aFirst;
  HTTPTransfer aSecond;
  aFirst.Get(mServer.URL("/first"));
  aSecond.Get(mServer.URL("/second"));
  EXPECT_FALSE(aFirst.mThreadRunning);
  RunUpdates(anApp, {&aFirst, &aSecond});
  EXPECT_EQ(aFirst.GetResultCode(), HTTPTransfer::RESULT_DONE);
  EXPECT_EQ(aFirst.GetContent(), "alpha");
  EXPECT_EQ(aSecond.GetResultCode(), HTTPTransfer::RESULT_404);
  EXPECT_EQ(aSecond.GetContent(), "");
  EXPECT_TRUE(anApp.mPlayingDemoBuffer) << "the stream stayed readable";
  EXPECT_TRUE(anApp.IsDemoStreamUsedUp());
  EXPECT_EQ(mServer.Connections(), aConnections) << "the replay stays off the network";
}

TEST_F(HTTPTransferDemoTest, ARecordNoTransferTakesIsSkippedWhole) {
  ShellTestApp& anApp = MakeApp();
  anApp.PlayBack(RecordTwoTransfers(anApp));
  HTTPTransfer aFirst;
  HTTPTransfer aSecond;
  aFirst.Get(mServer.URL("/first"));
  aSecond.Get(mServer.URL("/second"));
  RunUpdates(anApp, {&aFirst});
  EXPECT_EQ(aFirst.GetContent(), "alpha");
  EXPECT_EQ(aSecond.mResult, HTTPTransfer::RESULT_NOT_COMPLETED);
  EXPECT_TRUE(anApp.mPlayingDemoBuffer);
  EXPECT_TRUE(anApp.IsDemoStreamUsedUp());
}

TEST_F(HTTPTransferDemoTest, AContentTooLongForTheDemoIsRecordedAsTooLarge) {
  mServer.SetReply(LocalHttpServer::Ok(std::string(40000, 'c')));
  ShellTestApp& anApp = MakeApp();
  anApp.mRecordingDemoBuffer = true;
  const int32_t aFirstId = Fayn::gCurTransferId;
  {
    HTTPTransfer aTransfer;
    aTransfer.Get(mServer.URL("/big"));
    RunUpdates(anApp, {&aTransfer});
    EXPECT_EQ(aTransfer.GetResultCode(), HTTPTransfer::RESULT_TOO_LARGE);
    EXPECT_EQ(aTransfer.GetContent(), "");
  }
  anApp.mRecordingDemoBuffer = false;

  Fayn::gCurTransferId = aFirstId;
  anApp.PlayBack(Fayn::Buffer(anApp.mDemoBuffer));
  HTTPTransfer aTransfer;
  aTransfer.Get(mServer.URL("/big"));
  RunUpdates(anApp, {&aTransfer});
  EXPECT_EQ(aTransfer.GetResultCode(), HTTPTransfer::RESULT_TOO_LARGE);
  EXPECT_EQ(aTransfer.GetContent(), "");
  EXPECT_TRUE(anApp.IsDemoStreamUsedUp());
}

}  // namespace

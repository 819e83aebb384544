// The HTTP client against a server of the test's own on the loopback interface: URL resolution and
// splitting, the request texts, the response parser (sized, unsized and chunked bodies, status codes, an
// early close), transfers cut short or reset, and the bounded ends: abort, time limit, content cap,
// refused port and unknown host.
#include "FaynAppFramework/Diagnostics/HTTPTransfer.h"
#include "Support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using Fayn::HTTPTransfer;
using TestSupport::LocalHttpServer;

// No server is needed here: GetAbsURL is static, and PrepareTransfer is called on its own so that
// the fields it fills can be read without any request being sent.
TEST(HTTPTransferUrlTest, ResolvesRelativeURLsAndSplitsHostPortAndPath) {
  struct AbsCase {
    const char* mBase;
    const char* mRel;
    const char* mExpected;
  };
  // The relative name replaces what follows the last slash of the base path, so dir/check.txt with
  // ad.png gives dir/ad.png. A base with no path gains the slash, a leading slash drops the whole
  // base path, and a full URL wins over any base, an empty one included.
  const AbsCase kAbsCases[] = {
      {"http://host/dir/check.txt", "ad.png", "http://host/dir/ad.png"},
      {"http://host", "ad.png", "http://host/ad.png"},
      {"http://host/", "ad.png", "http://host/ad.png"},
      {"http://host/dir/check.txt", "/root.png", "http://host/root.png"},
      {"http://host", "/root.png", "http://host/root.png"},
      {"http://host/dir/", "http://other/x.png", "http://other/x.png"},
      {"", "http://other/x.png", "http://other/x.png"},
  };
  for (const AbsCase& aCase : kAbsCases)
    EXPECT_EQ(HTTPTransfer::GetAbsURL(aCase.mBase, aCase.mRel), aCase.mExpected)
        << aCase.mBase << " + " << aCase.mRel;

  struct SplitCase {
    const char* mURL;
    const char* mProto;
    const char* mHost;
    int32_t mPort;
    const char* mPath;
  };
  // What a URL leaves out is filled in: port 80, path "/". The query stays part of the path, and a
  // missing scheme leaves mProto empty. A port that is no number reads as 0 and does not fall back
  // to 80.
  const SplitCase kSplitCases[] = {
      {"http://host.example:8080", "http", "host.example", 8080, "/"},
      {"http://host.example/a/b?x=1", "http", "host.example", 80, "/a/b?x=1"},
      {"http://10.0.0.1:81/v.txt", "http", "10.0.0.1", 81, "/v.txt"},
      {"host.example/path", "", "host.example", 80, "/path"},
      {"http://host:port/", "http", "host", 0, "/"},
  };
  for (const SplitCase& aCase : kSplitCases) {
    HTTPTransfer aTransfer;
    aTransfer.PrepareTransfer(aCase.mURL);
    EXPECT_EQ(aTransfer.mProto, aCase.mProto) << aCase.mURL;
    EXPECT_EQ(aTransfer.mHost, aCase.mHost) << aCase.mURL;
    EXPECT_EQ(aTransfer.mPort, aCase.mPort) << aCase.mURL;
    EXPECT_EQ(aTransfer.mPath, aCase.mPath) << aCase.mURL;
    EXPECT_EQ(aTransfer.mResult, HTTPTransfer::RESULT_NOT_COMPLETED);
  }
}

// With the counter at 10, PrepareTransfer leaves it at 12 and the transfer holding 11; Reset then
// hands out 12. Demo replays find a transfer's results by its id, so a request that took more or
// fewer ids would shift those of all later transfers.
TEST(HTTPTransferUrlTest, EveryRequestTakesTwoIdsAndResetOne) {
  HTTPTransfer aTransfer;
  const int32_t aBefore = Fayn::gCurTransferId;
  aTransfer.PrepareTransfer("http://host/");
  EXPECT_EQ(Fayn::gCurTransferId, aBefore + 2);
  EXPECT_EQ(aTransfer.mTransferId, aBefore + 1);
  aTransfer.Reset();
  EXPECT_EQ(aTransfer.mTransferId, aBefore + 2);
  EXPECT_EQ(aTransfer.mResult, HTTPTransfer::RESULT_NOT_STARTED);
}

class HTTPTransferServerTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on to make requests
  // to a server without a port.
  void SetUp() override { ASSERT_NE(mServer.Port(), 0); }

  // Runs theTransfer to its end (the time limit bounds it).
  static void Finish(HTTPTransfer& theTransfer) {
    // Waiting on mThreadRunning as well means the checks that follow read the result and content
    // when no worker thread can still be writing them.
    theTransfer.WaitFor();
    while (theTransfer.mThreadRunning) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // The tables write mResult as the plain number of the result code, 0 being RESULT_DONE, so
  // renumbering the codes in HTTPTransfer fails them.
  struct ResponseCase {
    const char* mWhat;
    LocalHttpServer::Reply mReply;
    int32_t mResult;
    std::string mContent;
  };
  // Each reply served to a GET of its own, which ends with the case's result and content.
  template <size_t N>
  void ExpectResponses(const ResponseCase (&theCases)[N]) {
    // The cases share one server and its one current reply. Each transfer is finished before the
    // next SetReply, or a slow one could be served the reply of the case after it.
    for (const ResponseCase& aCase : theCases) {
      SCOPED_TRACE(aCase.mWhat);
      mServer.SetReply(aCase.mReply);
      HTTPTransfer aTransfer;
      aTransfer.Get(mServer.URL("/r"));
      Finish(aTransfer);
      EXPECT_EQ(aTransfer.GetResultCode(), aCase.mResult);
      EXPECT_EQ(aTransfer.GetContent(), aCase.mContent);
    }
  }

  // The fixture is built anew for each test, so connection counts and recorded requests never
  // carry over. Transfers local to a test body are gone before the server is.
  LocalHttpServer mServer;
};

TEST_F(HTTPTransferServerTest, SendsTheExactGetAndPostTexts) {
  mServer.SetReply(LocalHttpServer::Ok("fine"));
  // The Host line is expected to hold the host alone, without a port.
  const std::string aHost = "Host: 127.0.0.1\r\n";
  {
    HTTPTransfer aTransfer;
    aTransfer.Get(mServer.URL("/check/v.txt?id=7"));
    Finish(aTransfer);
    EXPECT_EQ(aTransfer.GetResultCode(), HTTPTransfer::RESULT_DONE);
    EXPECT_EQ(aTransfer.GetContent(), "fine");
  }
  {
    HTTPTransfer aTransfer;
    // The form with three arguments resolves the name against the base, giving /dir/post.cgi. The
    // form with two takes a full URL, which is kept as the relative part; the base left by the
    // first call must then be empty again.
    aTransfer.Post(mServer.URL("/dir/"), "post.cgi", "");
    Finish(aTransfer);
    aTransfer.Post(mServer.URL("/form"), "a=1&b=%20");
    Finish(aTransfer);
    EXPECT_EQ(aTransfer.mSpecifiedRelURL, mServer.URL("/form"));
    EXPECT_EQ(aTransfer.mSpecifiedBaseURL, "");
  }
  {
    HTTPTransfer aTransfer;
    // The URL only says where to connect. Its path appears nowhere in the request, which goes out
    // exactly as given.
    aTransfer.SendRequestString(mServer.URL("/ignored"), "PING / HTTP/1.0\r\n\r\n");
    Finish(aTransfer);
  }
  // Every request was finished before the next began, which is what lets the texts be compared by
  // index.
  const std::vector<std::string> aRequests = mServer.Requests();
  ASSERT_EQ(aRequests.size(), 4u);
  EXPECT_EQ(aRequests[0],
            "GET /check/v.txt?id=7 HTTP/1.0\r\nUser-Agent: Mozilla/4.0 (compatible; tavrin)\r\n" + aHost +
                "Connection: close\r\n\r\n");
  const std::string aPostHead =
      " HTTP/1.0\r\nContent-Type: application/x-www-form-urlencoded\r\nUser-Agent: Mozilla/4.0 (compatible; "
      "tavrin)\r\n" +
      aHost;
  // An empty body still announces its length as 0. The body of the next request, a=1&b=%20, counts
  // 9 bytes because it is sent as given, with the escape left undecoded.
  EXPECT_EQ(aRequests[1],
            "POST /dir/post.cgi" + aPostHead + "Content-Length: 0\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(aRequests[2],
            "POST /form" + aPostHead + "Content-Length: 9\r\nConnection: close\r\n\r\na=1&b=%20");
  EXPECT_EQ(aRequests[3], "PING / HTTP/1.0\r\n\r\n");
}

TEST_F(HTTPTransferServerTest, ParsesEachKindOfResponse) {
  using Piece = LocalHttpServer::Piece;
  // In a chunk header 3,000 is written bb8, so this chunk needs a size of several hex digits,
  // letters among them.
  const std::string aLong(3000, 'z');
  // Some outcomes are easy to misjudge. A Content-Length of 0 counts as no length, so "more" is
  // read to the close. The size line "2;x=y" ends the body without an error, leaving "abc". The
  // lower-case content-length is not recognised, so four bytes arrive instead of two. Codes other
  // than 200 give no content even when a body came. The last case breaks the status line, a header
  // name and a chunk's CR LF across pieces, and still joins 4 and 1 bytes into "abcde".
  const ResponseCase kCases[] = {
      {"sized body", LocalHttpServer::Ok("hello world"), 0, "hello world"},
      {"sized body, the rest ignored", LocalHttpServer::Response("200 OK", "Content-Length: 3\r\n", "abcdef"),
       0, "abc"},
      {"no length: read to the close", LocalHttpServer::Response("200 OK", "", "all of it"), 0, "all of it"},
      {"length 0: read to the close", LocalHttpServer::Response("200 OK", "Content-Length: 0\r\n", "more"), 0,
       "more"},
      {"one chunk of five bytes", LocalHttpServer::Chunked({"12345"}), 0, "12345"},
      {"several chunks", LocalHttpServer::Chunked({"ab", aLong, "c"}), 0, "ab" + aLong + "c"},
      {"a chunk extension ends the body",
       LocalHttpServer::Response("200 OK", "Transfer-Encoding: chunked\r\n",
                                 "3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n"),
       0, "abc"},
      {"any encoding but identity is chunked",
       LocalHttpServer::Response("200 OK", "Transfer-Encoding: gzip\r\n", "2\r\nok\r\n0\r\n\r\n"), 0, "ok"},
      {"identity is not chunked",
       LocalHttpServer::Response("200 OK", "Transfer-Encoding: identity\r\n", "2\r\nok"), 0, "2\r\nok"},
      {"header names match with exact case",
       LocalHttpServer::Response("200 OK", "content-length: 2\r\n", "abcd"), 0, "abcd"},
      {"404", LocalHttpServer::Response("404 Not Found", "Content-Length: 4\r\n", "gone"), 3, ""},
      {"a redirect", LocalHttpServer::Response("302 Found", "Location: /x\r\n", "moved"), 4, ""},
      {"a server error", LocalHttpServer::Response("500 Oops", "", "bad"), 4, ""},
      {"pieces split anywhere",
       LocalHttpServer::Reply{{Piece{"HTTP/1.0 2", 0}, Piece{"00 OK\r\nTransfer-Enc", 20},
                               Piece{"oding: chunked\r\n\r\n4\r", 20}, Piece{"\nabcd\r\n1\r\n", 20},
                               Piece{"e\r\n0\r\n\r\n", 20}},
                              false,
                              false},
       0, "abcde"},
  };
  ExpectResponses(kCases);
}

// Only a body that gave no length may end with the close of the connection; any other response cut
// short, and any reset, is a broken connection with no content to take for the whole.
TEST_F(HTTPTransferServerTest, ACutOrResetResponseIsABrokenConnection) {
  using Piece = LocalHttpServer::Piece;
  const std::string aHalf(500, 'h');
  // What counts is whether the promised end was reached. Chunk size a promises 10 bytes and 5
  // come, so that is a break; 500 declared bytes that all came are complete even if a reset
  // follows. With no length given, only the orderly close marks the end, so the same 500 bytes
  // pass with a close and fail with a reset.
  const ResponseCase kCases[] = {
      {"a close before any byte", LocalHttpServer::Reply{{}, false, false}, 9, ""},
      {"a reset right after the accept", LocalHttpServer::ResetAfter(""), 9, ""},
      {"a close inside the headers",
       LocalHttpServer::Reply{{{"HTTP/1.0 200 OK\r\nContent-Le", 0}}, false, false}, 9, ""},
      {"a close after the headers of a sized body",
       LocalHttpServer::Reply{{{"HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\n", 0}}, false, false}, 9, ""},
      {"a body cut at 500 of 1,000 bytes",
       LocalHttpServer::Response("200 OK", "Content-Length: 1000\r\n", aHalf), 9, ""},
      {"a sized body cut by a reset",
       LocalHttpServer::ResetAfter("HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n" + aHalf), 9, ""},
      {"a chunked body cut inside a chunk",
       LocalHttpServer::Response("200 OK", "Transfer-Encoding: chunked\r\n", "a\r\n12345"), 9, ""},
      {"a chunked body cut before its last chunk",
       LocalHttpServer::Response("200 OK", "Transfer-Encoding: chunked\r\n", "5\r\n12345\r\n"), 9, ""},
      {"a chunked body cut inside a chunk size",
       LocalHttpServer::Reply{
           {Piece{"HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n", 0}, Piece{"1", 20}},
           false,
           false},
       9, ""},
      {"no length: a reset is not the end", LocalHttpServer::ResetAfter("HTTP/1.0 200 OK\r\n\r\n" + aHalf), 9,
       ""},
      {"no length: the orderly close is the end", LocalHttpServer::Response("200 OK", "", aHalf), 0, aHalf},
      {"the whole declared body, then a reset",
       LocalHttpServer::ResetAfter("HTTP/1.0 200 OK\r\nContent-Length: 500\r\n\r\n" + aHalf), 0, aHalf},
      {"the last chunk, then a close", LocalHttpServer::Chunked({aHalf}), 0, aHalf},
  };
  ExpectResponses(kCases);
  EXPECT_EQ(HTTPTransfer::GetResultText(HTTPTransfer::RESULT_DISCONNECTED), "the connection broke");
}

TEST_F(HTTPTransferServerTest, ContentIsEmptyWhilePending) {
  mServer.SetReply(
      LocalHttpServer::Reply{{{"HTTP/1.0 200 OK\r\n\r\nfirst ", 0}, {"second", 300}}, false, false});
  HTTPTransfer aTransfer;
  aTransfer.Get(mServer.URL("/slow"));
  // At 100 ms the headers and "first " have been sent while "second" is held back until 300 ms, so
  // the look falls between the pieces. Content must stay hidden until the result is final, or a
  // caller could take half a body for the whole.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(aTransfer.GetResultCode(), HTTPTransfer::RESULT_NOT_COMPLETED);
  EXPECT_EQ(aTransfer.GetContent(), "");
  Finish(aTransfer);
  EXPECT_EQ(aTransfer.GetResultCode(), HTTPTransfer::RESULT_DONE);
  EXPECT_EQ(aTransfer.GetContent(), "first second");
}

// Both variables are atomic because the test's thread and the transfer's thread use them at the
// same time.
std::atomic<bool> gHoldThreads{false};
std::atomic<int> gHeldThreads{0};

// Runs on the transfer's own thread. It counts itself before it waits, so a non-zero count tells
// the test that the thread is inside the hook and will stay there until released.
void HoldThreadAtEntry() {
  ++gHeldThreads;
  while (gHoldThreads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(HTTPTransferServerTest, AnAbortBeforeTheFirstCheckEndsWithoutAConnection) {
  // The hold and the hook must be set before Get starts the thread, which could otherwise run past
  // the entry point before the abort.
  gHoldThreads = true;
  gHeldThreads = 0;
  Fayn::gHTTPTransferThreadEntryHook = &HoldThreadAtEntry;
  HTTPTransfer aTransfer;
  aTransfer.Get(mServer.URL("/never"));
  while (gHeldThreads == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  aTransfer.Abort();
  // Released only after Abort, so the thread's first look at its state already finds the request
  // to stop.
  gHoldThreads = false;
  Finish(aTransfer);
  // The hook is global. It is cleared once the thread has ended, so that transfers of later tests
  // do not run through it.
  Fayn::gHTTPTransferThreadEntryHook = nullptr;
  EXPECT_EQ(aTransfer.GetResultCode(), HTTPTransfer::RESULT_ABORTED);
  EXPECT_EQ(aTransfer.GetContent(), "");
  mServer.Stop();
  EXPECT_EQ(mServer.Connections(), 0);
}

TEST_F(HTTPTransferServerTest, WaitsAreBoundedByAbortAndTheTimeLimit) {
  mServer.SetReply(LocalHttpServer::NeverAnswers());
  {
    SCOPED_TRACE("a server that never answers");
    HTTPTransfer aTransfer;
    // The limit is set before Get so that it holds for the whole request; 300 ms keeps the test
    // short.
    aTransfer.mTimeLimitMs = 300;
    aTransfer.Get(mServer.URL("/silent"));
    Finish(aTransfer);
    EXPECT_EQ(aTransfer.GetResultCode(), HTTPTransfer::RESULT_TIMED_OUT);
  }
  {
    SCOPED_TRACE("aborted while waiting: a new request aborts the old one, the destructor the last");
    HTTPTransfer aTransfer;
    aTransfer.Get(mServer.URL("/silent"));
    while (mServer.Connections() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The block above made one connection, so a count of two shows that this request has reached
    // the server and the abort meets a transfer that is waiting for an answer.
    aTransfer.Abort();
    Finish(aTransfer);
    EXPECT_EQ(aTransfer.GetResultCode(), HTTPTransfer::RESULT_ABORTED);
    aTransfer.Get(mServer.URL("/silent"));
    // The second Get finds the first still waiting and has to end it. The pending result then
    // belongs to the new request, and leaving the block makes the destructor end that one against
    // a server that will not answer.
    aTransfer.Get(mServer.URL("/silent"));
    EXPECT_EQ(aTransfer.GetResultCode(), HTTPTransfer::RESULT_NOT_COMPLETED);
  }
}

TEST_F(HTTPTransferServerTest, AnEndlessBodyStopsAtTheContentCap) {
  LocalHttpServer::Reply aReply = LocalHttpServer::Response("200 OK", "", "");
  aReply.mEndless = true;
  // 7fffffff is 2,147,483,647, the largest signed 32-bit value, so the cap has to stop the read
  // long before the chunk ends. The ffffffff used below would become -1 in a signed 32-bit integer
  // and must also end as too large, not as an empty or negative chunk.
  const LocalHttpServer::Reply kChunked =
      LocalHttpServer::Response("200 OK", "Transfer-Encoding: chunked\r\n", "7fffffff\r\n");
  LocalHttpServer::Reply aChunkedEndless = kChunked;
  aChunkedEndless.mEndless = true;
  struct Case {
    const char* mWhat;
    LocalHttpServer::Reply mReply;
  };
  const Case kCases[] = {
      {"read to the close", aReply},
      {"a huge chunk", aChunkedEndless},
      {"a wrapped chunk size",
       LocalHttpServer::Response("200 OK", "Transfer-Encoding: chunked\r\n", "ffffffff\r\nabc")},
      {"a header line without end",
       LocalHttpServer::Reply{{{"HTTP/1.0 200 OK\r\nX-Long: ", 0}}, false, true}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mWhat);
    mServer.SetReply(aCase.mReply);
    HTTPTransfer aTransfer;
    aTransfer.Get(mServer.URL("/endless"));
    Finish(aTransfer);
    EXPECT_EQ(aTransfer.GetResultCode(), HTTPTransfer::RESULT_TOO_LARGE);
    EXPECT_LE(aTransfer.GetContent().size(), size_t(HTTPTransfer::kMaxContentBytes));
  }
  // Shows that the server did send more than the cap, so the results above did not come from a
  // body that ended early.
  EXPECT_GT(mServer.EndlessBytesSent(), size_t(HTTPTransfer::kMaxContentBytes));
}

TEST_F(HTTPTransferServerTest, UnreachableHostsEndInTheirCodes) {
  // The URL is taken while the server is up; after Stop nothing listens on its port and the
  // connection is refused. The other case uses the top-level name "invalid", which is reserved and
  // does not resolve.
  const std::string aRefused = mServer.URL("/x");
  mServer.Stop();
  struct Case {
    std::string mURL;
    int32_t mResult;
  };
  const Case kCases[] = {
      {aRefused, HTTPTransfer::RESULT_CONNECT_FAIL},
      {"http://no-such-host.invalid/x", HTTPTransfer::RESULT_INVALID_ADDR},
  };
  for (const Case& aCase : kCases) {
    HTTPTransfer aTransfer;
    aTransfer.Get(aCase.mURL);
    Finish(aTransfer);
    EXPECT_EQ(aTransfer.GetResultCode(), aCase.mResult) << aCase.mURL;
    EXPECT_EQ(aTransfer.GetContent(), "");
  }
}

TEST_F(HTTPTransferServerTest, ReadsAResponseFromAGivenSocket) {
  int aPair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, aPair), 0);
  const std::string aResponse = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi";
  ASSERT_EQ(write(aPair[1], aResponse.data(), aResponse.size()), ssize_t(aResponse.size()));
  // The response is written and this end closed before the read starts, so one thread is enough:
  // the reader finds all the bytes and then the end of the stream.
  close(aPair[1]);
  HTTPTransfer aTransfer;
  aTransfer.ReadResponseFrom(aPair[0]);
  close(aPair[0]);
  EXPECT_EQ(aTransfer.GetResultCode(), HTTPTransfer::RESULT_DONE);
  EXPECT_EQ(aTransfer.GetContent(), "hi");
  EXPECT_EQ(aTransfer.mContentLength, 2);
}

}  // namespace

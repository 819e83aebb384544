/*
 * Runs one HTTP/1.0 request on a thread of its own and collects the response body in mContent. A
 * public call cuts the URL into host, port and path, builds the request text and starts the
 * thread, which connects, sends, parses the reply and settles mResult. The caller polls through
 * GetResultCode or WaitFor; both threads meet in the result, the content and the pending, running
 * and exiting flags. UpdateStatus ties this to demos: while recording it writes result changes
 * into the demo stream, and in playback no thread is started and results come from that stream,
 * matched by transfer id.
 */
#include "FaynAppFramework/Diagnostics/HTTPTransfer.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Shell/DemoCommands.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Veltrix/Thread.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace Fayn {

// Drawn by the constructor, by Reset and by PrepareTransfer, so a new object takes 1 and its first
// request moves it to 2 and then 3. Demo entries are matched by this id: a replay has to create,
// reset and start transfers in the same order as the recording.
int32_t gCurTransferId = 1;
// Called first on a new transfer thread, before its socket exists; null means no hook.
void (*gHTTPTransferThreadEntryHook)() = nullptr;

namespace {

// No socket wait lasts longer than this, so a stop request is seen within about this time.
const int kWaitStepMs = 100;
// How often the waiting loops of the calling thread look at the transfer's flags again.
const int kPollSleepMs = 20;
const size_t kReceiveBytes = 16384;

// Milliseconds on the steady clock, which a change of the system time does not move. Only
// differences between two readings mean anything.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The decimal number at the start of theText as atoi reads it (leading blanks, a sign), saturated to the
// 32-bit range instead of overflowing.
int32_t LeadingInt32(const std::string& theText) {
  // Text without a number gives 0. A value such as 4294967297 becomes 2147483647 instead of
  // wrapping to 1.
  const long long aValue = std::strtoll(theText.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(aValue, INT32_MIN, INT32_MAX));
}

// compare stops at the end of a shorter text, so a text shorter than the prefix is simply no
// match.
bool StartsWith(const std::string& theText, const char* thePrefix) {
  return theText.compare(0, std::strlen(thePrefix), thePrefix) == 0;
}

}  // namespace

HTTPTransfer::HTTPTransfer() : mTransferId(gCurTransferId++) {}

// The thread works on this object through a plain pointer, so the memory may not go away before
// the thread has cleared mThreadRunning.
HTTPTransfer::~HTTPTransfer() {
  Abort();
  WaitForThreadEnd();
}

// Only waits and does not ask the thread to stop: call Abort first unless the transfer may run to
// its end. Returns at once when no thread was started, as in demo playback.
void HTTPTransfer::WaitForThreadEnd() {
  while (mThreadRunning) std::this_thread::sleep_for(std::chrono::milliseconds(kPollSleepMs));
}

std::string HTTPTransfer::GetAbsURL(const std::string& theBaseURL, const std::string& theRelURL) {
  if (StartsWith(theRelURL, "http://")) return theRelURL;
  if (StartsWith(theRelURL, "/")) {
    const size_t aSlash = theBaseURL.size() > 7 ? theBaseURL.find('/', 7) : std::string::npos;
    if (aSlash == std::string::npos) return theBaseURL + theRelURL;
    return theBaseURL.substr(0, aSlash) + theRelURL;
  }
  const size_t aSlash = theBaseURL.rfind('/');
  if (aSlash == std::string::npos || aSlash <= 6) return theBaseURL + "/" + theRelURL;
  return theBaseURL.substr(0, aSlash + 1) + theRelURL;
}

std::string HTTPTransfer::GetResultText(int32_t theResult) {
  switch (theResult) {
    case RESULT_DONE:
      return "done";
    case RESULT_NOT_STARTED:
      return "not started";
    case RESULT_NOT_COMPLETED:
      return "still running";
    case RESULT_404:
      return "the page was not found";
    case RESULT_HTTP_ERROR:
      return "the server answered with an error";
    case RESULT_ABORTED:
      return "aborted";
    case RESULT_SOCKET_ERROR:
      return "could not open a connection";
    case RESULT_INVALID_ADDR:
      return "unknown host name";
    case RESULT_CONNECT_FAIL:
      return "could not reach the host";
    case RESULT_DISCONNECTED:
      return "the connection broke";
    case RESULT_TOO_LARGE:
      return "response too large";
    case RESULT_TIMED_OUT:
      return "timed out";
    default:
      return "unknown failure " + std::to_string(theResult);
  }
}

// The specified URLs keep the arguments as the caller gave them; Reset leaves them alone, so they
// can be set before the transfer is prepared.
void HTTPTransfer::Get(const std::string& theURL) {
  mSpecifiedBaseURL.clear();
  mSpecifiedRelURL = theURL;
  GetHelper(theURL);
}

void HTTPTransfer::Get(const std::string& theBaseURL, const std::string& theRelURL) {
  mSpecifiedBaseURL = theBaseURL;
  mSpecifiedRelURL = theRelURL;
  GetHelper(GetAbsURL(theBaseURL, theRelURL));
}

void HTTPTransfer::Post(const std::string& theURL, const std::string& theParams) {
  mSpecifiedBaseURL.clear();
  mSpecifiedRelURL = theURL;
  PostHelper(theURL, theParams);
}

void HTTPTransfer::Post(const std::string& theBaseURL, const std::string& theRelURL,
                        const std::string& theParams) {
  mSpecifiedBaseURL = theBaseURL;
  mSpecifiedRelURL = theRelURL;
  PostHelper(GetAbsURL(theBaseURL, theRelURL), theParams);
}

// Here the URL serves only to find host and port. theRequest goes out byte for byte, so it must
// bring its own request line, headers and closing blank line.
void HTTPTransfer::SendRequestString(const std::string& theURL, const std::string& theRequest) {
  mSpecifiedBaseURL.clear();
  mSpecifiedRelURL.clear();
  PrepareTransfer(theURL);
  mSendStr = theRequest;
  StartTransfer();
}

// PrepareTransfer has to come first: it ends a transfer still running, clears mSendStr, and fills
// the mHost and mPath that the request text is built from. StartTransfer comes last because the
// thread consumes mSendStr.
void HTTPTransfer::GetHelper(const std::string& theURL) {
  PrepareTransfer(theURL);
  mSendStr = GetRequestText();
  StartTransfer();
}

void HTTPTransfer::PostHelper(const std::string& theURL, const std::string& theParams) {
  PrepareTransfer(theURL);
  mSendStr = PostRequestText(theParams);
  StartTransfer();
}

std::string HTTPTransfer::GetRequestText() const {
  return "GET " + mPath + " HTTP/1.0\r\nUser-Agent: Mozilla/4.0 (compatible; tavrin)\r\nHost: " + mHost +
         "\r\nConnection: close\r\n\r\n";
}

// theParams is sent as it stands and must already be form-encoded. Content-Length counts its
// bytes; an empty text gives 0.
std::string HTTPTransfer::PostRequestText(const std::string& theParams) const {
  return "POST " + mPath + " HTTP/1.0\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
         "User-Agent: Mozilla/4.0 (compatible; tavrin)\r\nHost: " + mHost +
         "\r\nContent-Length: " + StrFormat("%d", static_cast<int>(theParams.size())) + "\r\n" +
         "Connection: close\r\n\r\n" + theParams;
}

void HTTPTransfer::PrepareTransfer(const std::string& theURL) {
  // Must run before any field is written, since an earlier thread may still be using them.
  Reset();
  mTransferId = gCurTransferId++;
  mURL = theURL;
  BeginResponse();
  mPort = 80;

  size_t aHostStart = 0;
  const size_t aSlashes = theURL.find("//");
  if (aSlashes != std::string::npos) {
    mProto = aSlashes > 0 ? theURL.substr(0, aSlashes - 1) : std::string();
    aHostStart = aSlashes + 2;
  }
  const size_t aPathStart = theURL.find('/', aHostStart);
  // A URL without a path asks for the root page.
  if (aPathStart == std::string::npos) {
    mHost = theURL.substr(aHostStart);
    mPath.assign(1, '/');
  } else {
    mHost = theURL.substr(aHostStart, aPathStart - aHostStart);
    mPath = theURL.substr(aPathStart);
  }
  const size_t aColon = mHost.find(':');
  if (aColon != std::string::npos) {
    mPort = LeadingInt32(mHost.substr(aColon + 1));
    mHost.resize(aColon);
  }
}

// Expects mHost, mPort and mSendStr to be ready. One deadline, fixed here, spans connecting,
// sending and receiving together; progress does not extend it.
void HTTPTransfer::StartTransfer() {
  mTransferPending = true;
  // In playback the transfer stays pending without a thread until UpdateStatus reads its final
  // result from the demo.
  if (gFaynAppBase != nullptr && gFaynAppBase->mPlayingDemoBuffer) return;
  mDeadlineMs = NowMs() + mTimeLimitMs;
  // Set before the thread exists: a quick thread could otherwise clear the flag first, and setting
  // it afterwards would leave WaitForThreadEnd waiting forever.
  mThreadRunning = true;
  if (_beginthread(&HTTPTransfer::GetThreadProcStub, 0, this) == static_cast<uintptr_t>(-1)) {
    // No thread: end as a transfer that could not open its connection.
    Fail(RESULT_SOCKET_ERROR);
    mTransferPending = false;
    mThreadRunning = false;
  }
}

void HTTPTransfer::GetThreadProcStub(void* theArg) { static_cast<HTTPTransfer*>(theArg)->GetThreadProc(); }

// Setting mExiting ends the connect, send and receive loops at their next check. A later call
// replaces the code of an earlier one, which is how EndResponse puts an abort above other results.
void HTTPTransfer::Fail(int32_t theCode) {
  mResult = theCode;
  mExiting = true;
}

// True means poll reported something, which may be an error or a hang-up; the socket call that
// follows finds out which. False means the transfer is over: timed out, failed, or told to stop,
// in which case no result is set here.
bool HTTPTransfer::SocketWait(bool forRead, bool forWrite) {
  pollfd aPoll{};
  aPoll.fd = mSocket;
  aPoll.events = static_cast<short>((forRead ? POLLIN : 0) | (forWrite ? POLLOUT : 0));
  while (!mExiting) {
    const int64_t aLeft = mDeadlineMs - NowMs();
    if (aLeft <= 0) {
      Fail(RESULT_TIMED_OUT);
      return false;
    }
    aPoll.revents = 0;
    // With 250 ms left the waits are at most 100, 100 and 50 ms, and mExiting is checked between
    // them.
    const int aReady = poll(&aPoll, 1, static_cast<int>(std::min<int64_t>(aLeft, kWaitStepMs)));
    if (aReady > 0) return true;
    if (aReady < 0 && errno != EINTR) {
      Fail(RESULT_DISCONNECTED);
      return false;
    }
  }
  return false;
}

// The thread's whole life. After a failure the remaining steps are skipped, but control still
// reaches the end, where the socket is closed, the result settled and the flags cleared.
void HTTPTransfer::GetThreadProc() {
  if (gHTTPTransferThreadEntryHook != nullptr) gHTTPTransferThreadEntryHook();

  mSocket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  // Remembered separately because mSocket becomes 0 on failure, and 0 is a valid descriptor that
  // must not be closed below.
  const bool hasSocket = mSocket != -1;
  if (!hasSocket) {
    mSocket = 0;
    Fail(RESULT_SOCKET_ERROR);
  }

  if (!mExiting) {
    sockaddr_in anAddress{};
    anAddress.sin_family = AF_INET;
    anAddress.sin_port = htons(static_cast<uint16_t>(mPort));
    // A numeric IPv4 address is taken directly; anything else is looked up as a host name.
    if (inet_pton(AF_INET, mHost.c_str(), &anAddress.sin_addr) != 1) {
      // The lookup is asked for IPv4 only; getaddrinfo, unlike the older lookup, may run on several
      // transfer threads at once.
      addrinfo aHints{};
      aHints.ai_family = AF_INET;
      aHints.ai_socktype = SOCK_STREAM;
      addrinfo* aList = nullptr;
      if (getaddrinfo(mHost.c_str(), nullptr, &aHints, &aList) == 0 && aList != nullptr) {
        anAddress.sin_addr = reinterpret_cast<const sockaddr_in*>(aList->ai_addr)->sin_addr;
        freeaddrinfo(aList);
      } else {
        if (aList != nullptr) freeaddrinfo(aList);
        Fail(RESULT_INVALID_ADDR);
      }
    }

    if (!mExiting && connect(mSocket, reinterpret_cast<const sockaddr*>(&anAddress), sizeof anAddress) != 0) {
      // On a non-blocking socket EINPROGRESS is the normal answer. The socket turns writable when
      // the attempt ends, whether well or badly, and SO_ERROR then tells which.
      if (errno != EINPROGRESS) {
        Fail(RESULT_CONNECT_FAIL);
      } else if (SocketWait(false, true)) {
        int anError = 0;
        socklen_t aSize = sizeof anError;
        if (getsockopt(mSocket, SOL_SOCKET, SO_ERROR, &anError, &aSize) != 0 || anError != 0)
          Fail(RESULT_CONNECT_FAIL);
      }
    }

    while (!mSendStr.empty() && !mExiting) {
      if (!SocketWait(false, true)) break;
      // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
      // could end the process.
      const ssize_t aSent = send(mSocket, mSendStr.data(), mSendStr.size(), MSG_NOSIGNAL);
      if (aSent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
      if (aSent < 1) {
        Fail(RESULT_DISCONNECTED);
        break;
      }
      // send may take only part of the text, so the rest stays for the next round.
      mSendStr.erase(0, static_cast<size_t>(aSent));
    }

    // Also reached after a failed connect or send: with mExiting set its loop does not begin, and
    // the earlier result stands.
    ReceiveAndParse();
  }

  // Before EndResponse, which sets mSocket to 0.
  if (hasSocket) close(mSocket);
  EndResponse();
  // The owner may destroy this object once the running flag is clear: it goes last.
  mTransferPending = false;
  mThreadRunning = false;
}

// Clears the stop flags and sets the running result, which EndResponse later reads as "nothing
// failed".
void HTTPTransfer::BeginResponse() {
  mExiting = false;
  mAborted = false;
  mResult = RESULT_NOT_COMPLETED;
  mContent.clear();
  mContentLength = 0;
}

// Settles the result: an abort wins over whatever else happened, and a result still at
// RESULT_NOT_COMPLETED becomes RESULT_DONE.
void HTTPTransfer::EndResponse() {
  mSocket = 0;
  if (mAborted)
    Fail(RESULT_ABORTED);
  else if (mResult == RESULT_NOT_COMPLETED)
    mResult = RESULT_DONE;
  // A failed transfer hands out no part of a body: nobody may take it for the whole.
  if (mResult != RESULT_DONE) mContent.clear();
}

// Parses a response from a connected socket on the caller's own thread, with a fresh time limit.
// The socket is not closed here and stays the caller's.
void HTTPTransfer::ReadResponseFrom(int theSocket) {
  BeginResponse();
  mSocket = theSocket;
  mDeadlineMs = NowMs() + mTimeLimitMs;
  ReceiveAndParse();
  EndResponse();
}

// Checks before appending, so mContent never grows past the cap; a body of exactly
// kMaxContentBytes still fits.
bool HTTPTransfer::AppendContent(const char* theData, size_t theCount) {
  if (mContent.size() + theCount > static_cast<size_t>(kMaxContentBytes)) {
    Fail(RESULT_TOO_LARGE);
    return false;
  }
  mContent.append(theData, theCount);
  return true;
}

// A loop over one buffer: a pass consumes a header line, a piece of a chunk or a piece of the body
// by moving aPos. A pass that could consume nothing leaves aPos equal to aPrevPos, and that makes
// the next pass fetch more bytes.
void HTTPTransfer::ReceiveAndParse() {
  std::string aBuffer;
  // Positions may run past the buffer's end by the CR LF after a chunk that has not arrived yet.
  int64_t aPos = 0;
  int64_t aPrevPos = 0;
  bool headersDone = false;
  bool isChunked = false;
  int64_t aChunkLeft = 0;
  int64_t aBodyLeft = 0;
  char aReceived[kReceiveBytes];

  while (!mExiting) {
    // If 8 bytes are buffered and aPos is 10, because a chunk's CR LF is still to come, 8 are
    // dropped and aPos stays at 2, so the next two bytes to arrive are skipped.
    if (aPos == aPrevPos) {
      // What was parsed is dropped first, so the buffer holds only what is still to be read.
      const int64_t aDrop = std::min<int64_t>(aPos, static_cast<int64_t>(aBuffer.size()));
      aBuffer.erase(0, static_cast<size_t>(aDrop));
      aPos -= aDrop;
      aPrevPos = aPos;
      // Unparsed text beyond the cap (an endless header line, say) is as much too large as a body.
      if (aBuffer.size() > static_cast<size_t>(kMaxContentBytes)) {
        Fail(RESULT_TOO_LARGE);
        break;
      }
      // A server that keeps sending never makes the socket wait: the time limit is checked here too.
      if (NowMs() >= mDeadlineMs) {
        Fail(RESULT_TIMED_OUT);
        break;
      }
      // What has arrived is taken at once; the socket wait is for when nothing has.
      const ssize_t aCount = recv(mSocket, aReceived, sizeof aReceived, MSG_DONTWAIT);
      if (aCount < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        if (!SocketWait(true, false)) break;
        continue;
      }
      if (aCount <= 0) {
        // A reset, or a close before the response said it was complete (headers, the declared length,
        // the last chunk), is a broken connection: only a body that gave no length ends with the close.
        if (aCount < 0 || !headersDone || isChunked || aBodyLeft > 0) Fail(RESULT_DISCONNECTED);
        break;
      }
      aBuffer.append(aReceived, static_cast<size_t>(aCount));
    }
    aPrevPos = aPos;
    const int64_t anAvailable = static_cast<int64_t>(aBuffer.size()) - aPos;

    if (!headersDone) {
      if (anAvailable <= 0) continue;
      // Without a complete line nothing is consumed, and the line is looked for again once more
      // bytes are in.
      const size_t anEnd = aBuffer.find("\r\n", static_cast<size_t>(aPos));
      if (anEnd == std::string::npos) continue;
      const std::string aLine = aBuffer.substr(static_cast<size_t>(aPos), anEnd - static_cast<size_t>(aPos));
      aPos = static_cast<int64_t>(anEnd) + 2;
      if (StartsWith(aLine, "HTTP/1.")) {
        // In "HTTP/1.1 404 Not Found" the code is the three characters from position 9. Any status
        // but 200 fails the transfer, redirects included, and the body is not read.
        const std::string aStatus = aLine.size() > 9 ? aLine.substr(9, 3) : std::string();
        if (aStatus == "404")
          Fail(RESULT_404);
        else if (aStatus != "200")
          Fail(RESULT_HTTP_ERROR);
      }
      if (aLine == "Transfer-Encoding: chunked" ||
          (StartsWith(aLine, "Transfer-Encoding: ") && aLine.substr(19) != "identity"))
        isChunked = true;
      if (StartsWith(aLine, "Content-Length: ")) {
        mContentLength = LeadingInt32(aLine.substr(16));
        aBodyLeft = mContentLength;
      }
      // The blank line ends the headers. From then on chunking is tested before a declared length,
      // so it takes precedence.
      if (aLine.empty()) headersDone = true;
    } else if (isChunked) {
      if (aChunkLeft == 0) {
        if (anAvailable <= 0) continue;
        const size_t anEnd = aBuffer.find("\r\n", static_cast<size_t>(aPos));
        if (anEnd == std::string::npos) continue;
        const std::string aSizeText =
            Trim(aBuffer.substr(static_cast<size_t>(aPos), anEnd - static_cast<size_t>(aPos)));
        // Chunk sizes are hexadecimal digits without a prefix, so "1a" stands for 26 bytes.
        int aSize = 0;
        if (!StringToInt("0x" + aSizeText, &aSize) || aSize == 0) break;
        // A size that wrapped negative or exceeds the cap is too large; it never sizes anything.
        if (aSize < 0 || aSize > kMaxContentBytes) {
          Fail(RESULT_TOO_LARGE);
          break;
        }
        aPos = static_cast<int64_t>(anEnd) + 2;
        aChunkLeft = aSize;
      }
      // Counted afresh, because aPos may have moved past the size line since anAvailable was
      // taken. A chunk may arrive in pieces; aChunkLeft carries the rest over, and no size line is
      // read until it is 0.
      const int64_t aCount = std::min<int64_t>(aChunkLeft, static_cast<int64_t>(aBuffer.size()) - aPos);
      if (aCount <= 0) continue;
      if (!AppendContent(aBuffer.data() + aPos, static_cast<size_t>(aCount))) break;
      aPos += aCount;
      aChunkLeft -= aCount;
      // Skips the CR LF behind the chunk's data. In "5", CR LF, "hello", CR LF the data ends at 8
      // and the next size line starts at 10.
      if (aChunkLeft == 0) aPos += 2;
    } else if (aBodyLeft > 0) {
      const int64_t aCount = std::min<int64_t>(aBodyLeft, anAvailable);
      if (aCount > 0) {
        if (!AppendContent(aBuffer.data() + aPos, static_cast<size_t>(aCount))) break;
        aPos += aCount;
        aBodyLeft -= aCount;
      }
      // The declared length is complete, so there is no need to wait for the server to close.
      if (aBodyLeft == 0) break;
    } else if (anAvailable > 0) {
      // Without a positive length the body is whatever arrives until the server closes the
      // connection.
      if (!AppendContent(aBuffer.data() + aPos, static_cast<size_t>(anAvailable))) break;
      aPos += anAvailable;
    }
  }
}

// Brings the demo up to date first, so in playback polling this is what moves the transfer on.
int32_t HTTPTransfer::GetResultCode() {
  UpdateStatus();
  return mResult;
}

// While the transfer runs, the thread may be appending to mContent, so an empty text is returned.
// That path does not call UpdateStatus: in playback the result must first be fetched through
// GetResultCode or WaitFor.
std::string HTTPTransfer::GetContent() {
  if (mResult == RESULT_NOT_COMPLETED) return std::string();
  UpdateStatus();
  return mContent;
}

// Only raises the flags and returns at once. The result turns to RESULT_ABORTED when the thread
// reaches EndResponse.
void HTTPTransfer::Abort() {
  mAborted = true;
  mExiting = true;
}

void HTTPTransfer::WaitFor() {
  while (mTransferPending) {
    // Needed inside the loop: in playback no thread clears mTransferPending, only the final result
    // read here does.
    UpdateStatus();
    if (!mTransferPending) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollSleepMs));
  }
}

// Stops and waits out a running transfer, then returns the object to its unstarted state. It draws
// a new id, so demo entries for the old one no longer match.
void HTTPTransfer::Reset() {
  if (mThreadRunning) {
    Abort();
    WaitFor();
    // The thread clears its running flag after the pending one; nothing may start before it is gone.
    WaitForThreadEnd();
  }
  mResult = RESULT_NOT_STARTED;
  mLastRecordedResult = RESULT_NOT_STARTED;
  mTransferId = gCurTransferId++;
  mContent.clear();
  mExiting = false;
  mAborted = false;
  mURL.clear();
  mSendStr.clear();
  mPath.clear();
}

// Without an application object there is no demo, and the thread's own result stands.
void HTTPTransfer::UpdateStatus() {
  FaynAppBase* anApp = gFaynAppBase;
  if (anApp == nullptr) return;

  if (anApp->IsDemoPlayingHere()) {
    if (!anApp->PrepareDemoCommand(false) || anApp->mDemoIsShortCmd ||
        anApp->mDemoCmdNum != DEMO_HTTP_TRANSFER)
      return;
    Buffer& aStream = anApp->mDemoBuffer;
    const int32_t aReadPos = aStream.mReadBitPos;
    // The id takes four bytes and the result one.
    if (!anApp->DemoCountFits(5, 1)) return;
    const int32_t anId = aStream.ReadLong();
    if (anId != mTransferId) {
      // The entry belongs to another transfer: the read position goes back so that its owner can
      // read it from the start.
      aStream.mReadBitPos = aReadPos;
      return;
    }
    const int32_t aResult = aStream.ReadByte();
    // Read into a local first, so a string that cannot be read leaves content and result as they
    // were.
    std::string aContent;
    if (!anApp->ReadDemoString(&aContent)) return;
    mContent = std::move(aContent);
    mResult = aResult;
    mLastRecordedResult = aResult;
    // Marks the command as used up, so the demo can move to the next one.
    anApp->mDemoNeedsCommand = true;
    if (aResult != RESULT_NOT_COMPLETED) mTransferPending = false;
  } else if (anApp->IsDemoRecordingHere()) {
    // Copied once, because the thread may change mResult while the entry is being written.
    int32_t aResult = mResult;
    // Only changes are recorded: polling ten times during a transfer writes one
    // RESULT_NOT_COMPLETED entry, and the final result adds another.
    if (aResult == mLastRecordedResult) return;
    // A demo string holds at most kMaxRecordedContentBytes; a longer content ends the transfer as too
    // large here as well, so that the run and its replay see the same.
    if (aResult != RESULT_NOT_COMPLETED && mContent.size() > static_cast<size_t>(kMaxRecordedContentBytes)) {
      aResult = RESULT_TOO_LARGE;
      mResult = aResult;
      mContent.clear();
    }
    // Id, result byte and content must keep the order in which the playback branch reads them. An
    // unfinished transfer is written with an empty text, since its content may still be growing.
    anApp->WriteDemoCommand(DEMO_HTTP_TRANSFER);
    anApp->mDemoBuffer.WriteLong(mTransferId);
    anApp->mDemoBuffer.WriteByte(static_cast<uint8_t>(aResult));
    anApp->mDemoBuffer.WriteString(aResult == RESULT_NOT_COMPLETED ? std::string() : mContent);
    mLastRecordedResult = aResult;
  }
}

}  // namespace Fayn

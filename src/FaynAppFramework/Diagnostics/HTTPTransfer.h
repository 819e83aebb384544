// The program's only network client: one HTTP/1.0 request (GET, form POST or a request text given whole)
// runs on a thread of its own while the owner polls its result code and then takes the response body.
// Results are recorded into a demo being recorded and, in playback, come from the demo instead of the
// network. Every socket wait is bounded, so aborting, resetting and destroying return promptly.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace Fayn {

// The next transfer id; every constructor, Reset and request takes one.
extern int32_t gCurTransferId;

// Runs on each transfer thread before its first check of the exiting flag, when set (tests hold a
// thread there).
extern void (*gHTTPTransferThreadEntryHook)();

class HTTPTransfer {
 public:
  enum {
    RESULT_DONE = 0,
    RESULT_NOT_STARTED = 1,
    RESULT_NOT_COMPLETED = 2,
    RESULT_404 = 3,
    RESULT_HTTP_ERROR = 4,
    RESULT_ABORTED = 5,
    RESULT_SOCKET_ERROR = 6,
    RESULT_INVALID_ADDR = 7,
    RESULT_CONNECT_FAIL = 8,
    // The request could not be sent, or the connection was reset or closed before the response was
    // complete; a body that gave no length ends with the close and is done.
    RESULT_DISCONNECTED = 9,
    RESULT_TOO_LARGE = 10,
    RESULT_TIMED_OUT = 11
  };

  // A body larger than this ends the transfer with RESULT_TOO_LARGE.
  static const int32_t kMaxContentBytes = 4 * 1024 * 1024;
  // A whole transfer (connect, send and receive) taking longer ends with RESULT_TIMED_OUT.
  static const int32_t kTimeLimitMs = 30000;
  // The longest content a demo record holds; a longer one is recorded as RESULT_TOO_LARGE.
  static const int32_t kMaxRecordedContentBytes = 32767;

  int32_t mTransferId;
  int mSocket = 0;
  std::string mSendStr;
  std::string mSpecifiedBaseURL;
  std::string mSpecifiedRelURL;
  std::string mURL;
  std::string mProto;
  std::string mHost;
  int32_t mPort = 80;
  std::string mPath;
  int32_t mContentLength = 0;
  std::string mContent;
  std::atomic<bool> mTransferPending{false};
  std::atomic<bool> mThreadRunning{false};
  std::atomic<bool> mExiting{false};
  std::atomic<bool> mAborted{false};
  std::atomic<int32_t> mResult{RESULT_NOT_STARTED};
  int32_t mLastRecordedResult = RESULT_NOT_STARTED;
  // The time limit of the next transfers; kTimeLimitMs unless a caller needs less.
  int32_t mTimeLimitMs = kTimeLimitMs;

 public:
  HTTPTransfer();
  HTTPTransfer(const HTTPTransfer&) = delete;
  HTTPTransfer& operator=(const HTTPTransfer&) = delete;
  virtual ~HTTPTransfer();

  void Get(const std::string& theURL);
  void Get(const std::string& theBaseURL, const std::string& theRelURL);
  void Post(const std::string& theURL, const std::string& theParams);
  void Post(const std::string& theBaseURL, const std::string& theRelURL, const std::string& theParams);
  // Sends theRequest exactly as given to the host and port of theURL.
  void SendRequestString(const std::string& theURL, const std::string& theRequest);

  // theRelURL resolved against theBaseURL: unchanged when absolute, replacing the base's path when it
  // starts with "/", else replacing what follows the base's last slash.
  static std::string GetAbsURL(const std::string& theBaseURL, const std::string& theRelURL);
  // A result code in words, for people.
  static std::string GetResultText(int32_t theResult);

  int32_t GetResultCode();
  // Empty while the transfer is pending, and after any end but RESULT_DONE.
  std::string GetContent();
  void Abort();
  // Polls until the transfer is no longer pending.
  void WaitFor();
  // Back to idle, aborting and waiting for a running thread first.
  void Reset();
  // Records the result into a demo being recorded, or takes it from the demo being played.
  void UpdateStatus();

  // The request text a GET or a form POST of the prepared URL sends.
  std::string GetRequestText() const;
  std::string PostRequestText(const std::string& theParams) const;

  void PrepareTransfer(const std::string& theURL);
  void StartTransfer();
  static void GetThreadProcStub(void* theArg);
  void GetThreadProc();
  void Fail(int32_t theCode);
  // Reads and parses a response from theSocket on the calling thread, as the transfer thread does after
  // sending, and ends the transfer with its result; the socket is left open.
  void ReadResponseFrom(int theSocket);

 private:
  void GetHelper(const std::string& theURL);
  void PostHelper(const std::string& theURL, const std::string& theParams);
  // Waits until the socket can be read or written, in steps that watch the exiting flag and the time
  // limit; false when the transfer is to stop.
  bool SocketWait(bool forRead, bool forWrite);
  void ReceiveAndParse();
  // A pending request with no content yet; and its end: aborted, or done unless it failed.
  void BeginResponse();
  void EndResponse();
  bool AppendContent(const char* theData, size_t theCount);
  void WaitForThreadEnd();

  int64_t mDeadlineMs = 0;
};

}  // namespace Fayn

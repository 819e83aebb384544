// A small HTTP server on 127.0.0.1 for the network client's tests: it listens on a port the system picks,
// serves each connection on a thread of its own, answers from a script chosen per request (status line,
// headers and body sent in given pieces with delays between them, chunked bodies, an early close or a
// reset, an endless body, or no answer at all) and keeps the request texts it received. Nothing leaves
// the machine.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class LocalHttpServer {
 public:
  struct Piece {
    std::string mBytes;
    // Waited before the piece is sent.
    int mDelayMs = 0;
  };
  struct Reply {
    std::vector<Piece> mPieces;
    // Holds the connection open without a byte until the client or the server goes.
    bool mNeverAnswers = false;
    // After the pieces, sends filler bytes until the client or the server goes.
    bool mEndless = false;
    // Ends the connection with a reset instead of an orderly close.
    bool mReset = false;
  };

  // A whole response: status line, the headers given (each ending in CR LF) and the body.
  static Reply Response(const std::string& theStatus, const std::string& theHeaders,
                        const std::string& theBody) {
    return Reply{{{"HTTP/1.0 " + theStatus + "\r\n" + theHeaders + "\r\n" + theBody, 0}}, false, false};
  }
  // 200 with a Content-Length header.
  static Reply Ok(const std::string& theBody) {
    return Response("200 OK", "Content-Length: " + std::to_string(theBody.size()) + "\r\n", theBody);
  }
  // 200 with a chunked body of the given chunks and the last chunk.
  static Reply Chunked(const std::vector<std::string>& theChunks) {
    std::string aBody;
    for (const std::string& aChunk : theChunks) {
      char aSize[16];
      std::snprintf(aSize, sizeof aSize, "%zx", aChunk.size());
      aBody += std::string(aSize) + "\r\n" + aChunk + "\r\n";
    }
    return Response("200 OK", "Transfer-Encoding: chunked\r\n", aBody + "0\r\n\r\n");
  }
  static Reply NeverAnswers() { return Reply{{}, true, false}; }
  // theBytes (possibly none), then a reset.
  static Reply ResetAfter(const std::string& theBytes) {
    Reply aReply{{{theBytes, 0}}, false, false};
    aReply.mReset = true;
    return aReply;
  }

  using Script = std::function<Reply(const std::string& theRequest)>;

  LocalHttpServer() {
    mListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in anAddress{};
    anAddress.sin_family = AF_INET;
    anAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    anAddress.sin_port = 0;
    socklen_t aSize = sizeof anAddress;
    if (mListener < 0 || bind(mListener, reinterpret_cast<sockaddr*>(&anAddress), sizeof anAddress) != 0 ||
        listen(mListener, 16) != 0 ||
        getsockname(mListener, reinterpret_cast<sockaddr*>(&anAddress), &aSize) != 0)
      return;
    mPort = ntohs(anAddress.sin_port);
    mAcceptThread = std::thread([this] { AcceptLoop(); });
  }
  ~LocalHttpServer() { Stop(); }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // 0 when the server could not listen.
  int Port() const { return mPort; }
  std::string URL(const std::string& thePath = "/") const {
    return "http://127.0.0.1:" + std::to_string(mPort) + thePath;
  }
  // Every request is answered by theScript from now on.
  void SetScript(Script theScript) {
    std::lock_guard<std::mutex> aLock(mLock);
    mScript = std::move(theScript);
  }
  void SetReply(const Reply& theReply) {
    SetScript([theReply](const std::string&) { return theReply; });
  }
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> aLock(mLock);
    return mRequests;
  }
  int Connections() const { return mConnections; }
  // Bytes sent by endless replies so far.
  size_t EndlessBytesSent() const { return mEndlessBytes; }

  // Closes the port and ends every connection; a connection attempt is then refused.
  void Stop() {
    if (mStopping.exchange(true)) return;
    if (mAcceptThread.joinable()) mAcceptThread.join();
    if (mListener >= 0) close(mListener);
    mListener = -1;
    std::vector<std::thread> aThreads;
    {
      std::lock_guard<std::mutex> aLock(mLock);
      aThreads.swap(mThreads);
    }
    for (std::thread& aThread : aThreads) aThread.join();
  }

 private:
  void AcceptLoop() {
    while (!mStopping) {
      pollfd aPoll{mListener, POLLIN, 0};
      if (poll(&aPoll, 1, 20) <= 0) continue;
      const int aClient = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
      if (aClient < 0) continue;
      ++mConnections;
      std::lock_guard<std::mutex> aLock(mLock);
      mThreads.emplace_back([this, aClient] {
        Serve(aClient);
        close(aClient);
      });
    }
  }

  // Waits up to theMs for the client to send or close; false when the server stops.
  bool WaitReadable(int theSocket, int theMs) {
    const auto anEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(theMs);
    while (!mStopping && std::chrono::steady_clock::now() < anEnd) {
      pollfd aPoll{theSocket, POLLIN, 0};
      if (poll(&aPoll, 1, 20) > 0) return true;
    }
    return false;
  }

  // The request: headers up to the blank line, then as many body bytes as Content-Length says.
  std::string ReadRequest(int theSocket) {
    std::string aText;
    char aBytes[4096];
    size_t aWanted = std::string::npos;
    while (aText.size() < aWanted && WaitReadable(theSocket, 2000)) {
      const ssize_t aCount = recv(theSocket, aBytes, sizeof aBytes, 0);
      if (aCount <= 0) break;
      aText.append(aBytes, static_cast<size_t>(aCount));
      const size_t aHeadersEnd = aText.find("\r\n\r\n");
      if (aHeadersEnd != std::string::npos && aWanted == std::string::npos) {
        size_t aBody = 0;
        const size_t aLength = aText.find("Content-Length: ");
        if (aLength != std::string::npos && aLength < aHeadersEnd)
          aBody = std::stoul(aText.substr(aLength + 16, aText.find("\r\n", aLength) - aLength - 16));
        aWanted = aHeadersEnd + 4 + aBody;
      }
    }
    return aText;
  }

  bool SendAll(int theSocket, const std::string& theBytes) {
    size_t aSent = 0;
    while (aSent < theBytes.size() && !mStopping) {
      pollfd aPoll{theSocket, POLLOUT, 0};
      if (poll(&aPoll, 1, 20) <= 0) continue;
      const ssize_t aCount = send(theSocket, theBytes.data() + aSent, theBytes.size() - aSent, MSG_NOSIGNAL);
      if (aCount <= 0) return false;
      aSent += static_cast<size_t>(aCount);
    }
    return aSent == theBytes.size();
  }

  void Serve(int theSocket) {
    const std::string aRequest = ReadRequest(theSocket);
    Script aScript;
    {
      std::lock_guard<std::mutex> aLock(mLock);
      mRequests.push_back(aRequest);
      aScript = mScript;
    }
    const Reply aReply = aScript ? aScript(aRequest) : Ok("");
    if (aReply.mReset) {
      // Closing with a zero linger time sends a reset.
      const linger aLinger{1, 0};
      setsockopt(theSocket, SOL_SOCKET, SO_LINGER, &aLinger, sizeof aLinger);
    }
    if (aReply.mNeverAnswers) {
      // Until the client closes (readable at its end) or the server stops.
      char aByte;
      while (WaitReadable(theSocket, 100000))
        if (recv(theSocket, &aByte, 1, 0) <= 0) break;
      return;
    }
    for (const Piece& aPiece : aReply.mPieces) {
      if (aPiece.mDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(aPiece.mDelayMs));
      if (!SendAll(theSocket, aPiece.mBytes)) return;
    }
    if (aReply.mEndless) {
      const std::string aFiller(65536, 'x');
      while (!mStopping && SendAll(theSocket, aFiller)) mEndlessBytes += aFiller.size();
    }
  }

  int mListener = -1;
  int mPort = 0;
  std::atomic<bool> mStopping{false};
  std::atomic<int> mConnections{0};
  std::atomic<size_t> mEndlessBytes{0};
  std::thread mAcceptThread;
  mutable std::mutex mLock;
  Script mScript;
  std::vector<std::string> mRequests;
  std::vector<std::thread> mThreads;
};

}  // namespace TestSupport

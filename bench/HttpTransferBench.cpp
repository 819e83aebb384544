// Receiving a 1 MiB body from a server on the loopback interface through the HTTP client (its thread,
// polled socket waits, response parsing and content cap), against the same request sent and the same
// response read by a plain blocking read loop on a socket of its own: the work itself. Both talk to the
// same server, whose sending costs the same in each.
#include "FaynAppFramework/Diagnostics/HTTPTransfer.h"
#include "Support/LocalHttpServer.h"

#include "Repeated.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

const size_t kBodyBytes = 1024 * 1024;

TestSupport::LocalHttpServer& Server() {
  static TestSupport::LocalHttpServer* sServer = [] {
    auto* aServer = new TestSupport::LocalHttpServer();
    aServer->SetReply(TestSupport::LocalHttpServer::Ok(std::string(kBodyBytes, 'b')));
    return aServer;
  }();
  return *sServer;
}

void BM_HttpClientGet(benchmark::State& theState) {
  const std::string aURL = Server().URL("/body");
  for (auto _ : theState) {
    Fayn::HTTPTransfer aTransfer;
    aTransfer.Get(aURL);
    // Polled far more often than the game does (every 20 ms), so that only the transfer is timed.
    while (aTransfer.mThreadRunning) std::this_thread::sleep_for(std::chrono::microseconds(50));
    if (aTransfer.GetResultCode() != Fayn::HTTPTransfer::RESULT_DONE ||
        aTransfer.GetContent().size() != kBodyBytes)
      theState.SkipWithError("the transfer failed");
  }
  theState.SetBytesProcessed(static_cast<int64_t>(theState.iterations() * kBodyBytes));
}
REPEATED_BENCHMARK(BM_HttpClientGet)->Unit(benchmark::kMillisecond);

void BM_PlainBlockingRead(benchmark::State& theState) {
  sockaddr_in anAddress{};
  anAddress.sin_family = AF_INET;
  anAddress.sin_port = htons(static_cast<uint16_t>(Server().Port()));
  anAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::string aRequest =
      "GET /body HTTP/1.0\r\nUser-Agent: Mozilla/4.0 (compatible; tavrin)\r\nHost: 127.0.0.1\r\n"
      "Connection: close\r\n\r\n";
  for (auto _ : theState) {
    const int aSocket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    std::string aResponse;
    if (connect(aSocket, reinterpret_cast<const sockaddr*>(&anAddress), sizeof anAddress) == 0 &&
        send(aSocket, aRequest.data(), aRequest.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(aRequest.size())) {
      char aBytes[16384];
      for (;;) {
        const ssize_t aCount = recv(aSocket, aBytes, sizeof aBytes, 0);
        if (aCount <= 0) break;
        aResponse.append(aBytes, static_cast<size_t>(aCount));
      }
    }
    close(aSocket);
    const size_t aBody = aResponse.find("\r\n\r\n");
    if (aBody == std::string::npos || aResponse.size() - aBody - 4 != kBodyBytes)
      theState.SkipWithError("the read failed");
  }
  theState.SetBytesProcessed(static_cast<int64_t>(theState.iterations() * kBodyBytes));
}
REPEATED_BENCHMARK(BM_PlainBlockingRead)->Unit(benchmark::kMillisecond);

}  // namespace

// Feeds arbitrary bytes as a server's response to the HTTP client's receive-and-parse step, through a
// socket pair: no network is involved. The body is bounded by the client's content cap.
#include "FaynAppFramework/Diagnostics/HTTPTransfer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  int aPair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aPair) != 0) abort();
  // The writer runs beside the reader: a response larger than the socket's buffer would block otherwise.
  std::thread aWriter([&] {
    size_t aSent = 0;
    while (aSent < theSize) {
      const ssize_t aCount = send(aPair[1], theData + aSent, theSize - aSent, MSG_NOSIGNAL);
      if (aCount <= 0) break;
      aSent += static_cast<size_t>(aCount);
    }
    shutdown(aPair[1], SHUT_WR);
  });

  Fayn::HTTPTransfer aTransfer;
  aTransfer.mTimeLimitMs = 5000;
  aTransfer.ReadResponseFrom(aPair[0]);
  shutdown(aPair[0], SHUT_RD);
  aWriter.join();
  close(aPair[0]);
  close(aPair[1]);

  const int32_t aResult = aTransfer.GetResultCode();
  if (aResult == Fayn::HTTPTransfer::RESULT_NOT_COMPLETED) abort();
  if (aTransfer.GetContent().size() > static_cast<size_t>(Fayn::HTTPTransfer::kMaxContentBytes)) abort();
  return 0;
}

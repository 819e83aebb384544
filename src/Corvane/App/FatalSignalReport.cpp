#include "Corvane/App/FatalSignalReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace Fayn {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr int kMaxFrames = 128;
// Big enough for the handler and the unwinder, whatever stack overflowed.
constexpr size_t kAltStackSize = 256 * 1024;

struct sigaction gPrevious[kSignalCount];
std::atomic<bool> gInstalled{false};
char gPath[4096];
// Two copies, so that the handler never reads one while the main thread writes it.
char gText[2][kFatalReportTextSize];
std::atomic<size_t> gTextLength[2];
std::atomic<int> gActiveText{0};
std::atomic<bool> gInHandler{false};
void* gAltStack = nullptr;

void WriteAll(int theFd, const char* theText, size_t theLength) {
  while (theLength > 0) {
    const ssize_t aWritten = write(theFd, theText, theLength);
    if (aWritten < 0 && errno == EINTR) continue;
    if (aWritten <= 0) return;
    theText += aWritten;
    theLength -= size_t(aWritten);
  }
}

void WriteText(int theFd, const char* theText) { WriteAll(theFd, theText, std::strlen(theText)); }

void WriteNumber(int theFd, long theValue) {
  char aDigits[24];
  int anAt = sizeof aDigits;
  const bool isNegative = theValue < 0;
  unsigned long aValue =
      isNegative ? 0ul - static_cast<unsigned long>(theValue) : static_cast<unsigned long>(theValue);
  do {
    aDigits[--anAt] = static_cast<char>('0' + aValue % 10);
    aValue /= 10;
  } while (aValue != 0 && anAt > 1);
  if (isNegative) aDigits[--anAt] = '-';
  WriteAll(theFd, aDigits + anAt, sizeof aDigits - size_t(anAt));
}

const char* SignalName(int theSignal) {
  switch (theSignal) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    case SIGABRT:
      return "SIGABRT";
    default:
      return "signal";
  }
}

void RestorePrevious() {
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
}

void OnFatalSignal(int theSignal, siginfo_t* theInfo, void*) {
  // A fault inside the report itself goes straight to the handler from before.
  if (!gInHandler.exchange(true)) {
    const int aFd = open(gPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (aFd >= 0) {
      WriteText(aFd, "Fatal signal ");
      WriteNumber(aFd, theSignal);
      WriteText(aFd, " (");
      WriteText(aFd, SignalName(theSignal));
      WriteText(aFd, ")\r\n");
      const int anActive = gActiveText.load(std::memory_order_acquire);
      WriteAll(aFd, gText[anActive], gTextLength[anActive].load(std::memory_order_acquire));
      WriteText(aFd, "Stack trace:\n");
      void* aFrames[kMaxFrames];
      const int aCount = backtrace(aFrames, kMaxFrames);
      backtrace_symbols_fd(aFrames, aCount, aFd);
      close(aFd);
    }
  }
  RestorePrevious();
  // A fault raised by the processor strikes again when the handler returns, now with the handler from
  // before and its own address; a signal sent by a call (raise, abort, kill) is sent once more.
  if (theInfo == nullptr || theInfo->si_code <= 0) raise(theSignal);
}

// The handler runs on a stack of its own, so that a stack overflow is reported too. One that is already
// set up (a sanitizer sets its own) is kept.
void EnsureAltStack() {
  stack_t anOld{};
  if (sigaltstack(nullptr, &anOld) == 0 && (anOld.ss_flags & SS_DISABLE) == 0 &&
      anOld.ss_size >= kAltStackSize)
    return;
  if (gAltStack == nullptr) gAltStack = std::malloc(kAltStackSize);
  if (gAltStack == nullptr) return;
  stack_t aStack{};
  aStack.ss_sp = gAltStack;
  aStack.ss_size = kAltStackSize;
  sigaltstack(&aStack, nullptr);
}

}  // namespace

bool InstallFatalSignalReport(const std::string& thePath) {
  if (thePath.empty() || thePath.size() >= sizeof gPath) return false;
  std::memcpy(gPath, thePath.c_str(), thePath.size() + 1);
  if (gInstalled.load()) return true;
  // The unwinder is loaded now rather than inside the handler.
  void* aFrame[1];
  backtrace(aFrame, 1);
  EnsureAltStack();
  struct sigaction anAction {};
  anAction.sa_sigaction = &OnFatalSignal;
  anAction.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&anAction.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) {
    if (sigaction(kSignals[i], &anAction, &gPrevious[i]) != 0) {
      for (int j = 0; j < i; ++j) sigaction(kSignals[j], &gPrevious[j], nullptr);
      return false;
    }
  }
  gInHandler.store(false);
  gInstalled.store(true);
  return true;
}

void UninstallFatalSignalReport() {
  if (!gInstalled.exchange(false)) return;
  RestorePrevious();
}

bool IsFatalSignalReportInstalled() { return gInstalled.load(); }

void SetFatalSignalReportText(const std::string& theText) {
  const int aSpare = 1 - gActiveText.load(std::memory_order_relaxed);
  const size_t aLength = std::min(theText.size(), kFatalReportTextSize);
  std::memcpy(gText[aSpare], theText.data(), aLength);
  gTextLength[aSpare].store(aLength, std::memory_order_release);
  gActiveText.store(aSpare, std::memory_order_release);
}

}  // namespace Fayn

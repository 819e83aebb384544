#include "Veltrix/Thread.h"

#include <pthread.h>

#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// The started threads, kept joinable. A thread still ending while the process exits can crash what runs
// at exit (a leak checker stops every thread, and one half gone takes it down), so at exit the threads
// that finish within a short wait are joined; the others are let go as before. Finished threads are
// joined whenever a new one starts, so the list stays short.
class StartedThreads {
 public:
  // At exit. A thread that exits the process itself is not waited for.
  void JoinAtExit() {
    std::unique_lock aLock(mLock);
    bool isOurs = false;
    for (Entry& anEntry : mEntries) isOurs = isOurs || anEntry.mThread.get_id() == std::this_thread::get_id();
    if (!isOurs) mChanged.wait_for(aLock, std::chrono::seconds(2), [this] { return mRunning == 0; });
    for (Entry& anEntry : mEntries) {
      if (anEntry.mFinished)
        anEntry.mThread.join();
      else if (anEntry.mThread.get_id() != std::this_thread::get_id())
        anEntry.mThread.detach();
    }
  }

  // Around a fork: the threads that have finished are joined first, so that the child (which has none of
  // them) inherits no finished thread still waiting to be joined, and the list's lock is held across it.
  void BeforeFork() {
    mLock.lock();
    JoinFinished();
  }
  void AfterFork() { mLock.unlock(); }

  uintptr_t Start(void (*inStartAddress)(void*), void* inArgList) {
    std::lock_guard aLock(mLock);
    JoinFinished();
    mEntries.emplace_back();
    Entry* anEntry = &mEntries.back();
    try {
      anEntry->mThread = std::thread([this, anEntry, inStartAddress, inArgList] {
        inStartAddress(inArgList);
        std::lock_guard aDone(mLock);
        anEntry->mFinished = true;
        --mRunning;
        mChanged.notify_all();
      });
    } catch (const std::system_error&) {
      mEntries.pop_back();
      return static_cast<uintptr_t>(-1);
    }
    ++mRunning;
    return static_cast<uintptr_t>(anEntry->mThread.native_handle());
  }

 private:
  struct Entry {
    std::thread mThread;
    bool mFinished = false;
  };

  // Under mLock. A finished thread has left its function and only ends: joining it waits for no work.
  void JoinFinished() {
    for (auto anItr = mEntries.begin(); anItr != mEntries.end();) {
      if (!anItr->mFinished) {
        ++anItr;
        continue;
      }
      anItr->mThread.join();
      anItr = mEntries.erase(anItr);
    }
  }

  std::mutex mLock;
  std::condition_variable mChanged;
  std::list<Entry> mEntries;  // stable addresses: each thread marks its own entry
  int mRunning = 0;
};

// Never destroyed: a thread let go at exit may still finish afterwards and mark its entry.
StartedThreads& Started() {
  static StartedThreads* const sStarted = [] {
    StartedThreads* aStarted = new StartedThreads();
    std::atexit([] { Started().JoinAtExit(); });
    pthread_atfork([] { Started().BeforeFork(); }, [] { Started().AfterFork(); },
                   [] { Started().AfterFork(); });
    return aStarted;
  }();
  return *sStarted;
}

}  // namespace

uintptr_t _beginthread(void (*inStartAddress)(void*), unsigned, void* inArgList) {
  if (!inStartAddress) return static_cast<uintptr_t>(-1);
  return Started().Start(inStartAddress, inArgList);
}

// A thread of its own that runs work one call at a time: a benchmark side that owns a GL context keeps it
// current on this thread (a context is current on one thread), away from the other sides'. Header-only.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Bench {

class Worker {
 public:
  Worker() : mThread([this] { Loop(); }) {}
  ~Worker() {
    Run(nullptr);
    mThread.join();
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Runs theWork on the worker's thread and returns once it is done.
  void Run(std::function<void()> theWork) {
    std::unique_lock aLock(mLock);
    mWork = theWork ? std::move(theWork) : std::function<void()>([this] { mStop = true; });
    mPending = true;
    mChanged.notify_all();
    mChanged.wait(aLock, [this] { return !mPending; });
  }

 private:
  void Loop() {
    std::unique_lock aLock(mLock);
    while (!mStop) {
      mChanged.wait(aLock, [this] { return mPending; });
      mWork();
      mPending = false;
      mChanged.notify_all();
    }
  }
  std::mutex mLock;
  std::condition_variable mChanged;
  std::function<void()> mWork;
  bool mPending = false, mStop = false;
  std::thread mThread;
};

}  // namespace Bench

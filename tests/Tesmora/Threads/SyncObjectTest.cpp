#include "Handle/KernelObject.h"
#include "System/LastError.h"
#include "Threads/CriticalSection.h"
#include "Threads/Interlocked.h"
#include "Threads/SyncObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Runs a wait on another thread and returns its result.
template <typename Fn>
DWORD OnOtherThread(Fn inFn) {
  DWORD result = 0xDEAD;
  std::thread t([&] { result = inFn(); });
  t.join();
  return result;
}

}  // namespace

TEST(SyncEvents, AutoAndManualReset) {
  HANDLE autoEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE manual = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  ASSERT_NE(autoEvent, nullptr);
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);
  EXPECT_EQ(SetEvent(autoEvent), TRUE);
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);  // the wait took it
  SetEvent(autoEvent);
  EXPECT_EQ(WaitForSingleObject(autoEvent, INFINITE), WAIT_OBJECT_0);

  // Made set; stays set for every wait until reset.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(WaitForSingleObject(manual, i == 0 ? INFINITE : 0), WAIT_OBJECT_0);
  EXPECT_EQ(ResetEvent(manual), TRUE);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

  SetLastError(0);
  EXPECT_EQ(ResetEvent(nullptr), FALSE);
  EXPECT_EQ(GetLastError(), 0xFFFFFFFFu);
  EXPECT_EQ(PulseEvent(autoEvent), FALSE);
  CloseHandle(autoEvent);
  CloseHandle(manual);
}

TEST(SyncEvents, OneSetReleasesExactlyOneOfTwoTimedWaiters) {
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  std::atomic<int> through{0}, timedOut{0}, started{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 2; ++i) {
    waiters.emplace_back([&] {
      ++started;
      const DWORD r = WaitForSingleObject(event, 300);
      (r == WAIT_OBJECT_0 ? through : timedOut)++;
    });
  }
  while (started < 2) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  SetEvent(event);
  for (auto& t : waiters) t.join();
  EXPECT_EQ(through, 1);
  EXPECT_EQ(timedOut, 1);
  CloseHandle(event);
}

TEST(SyncMutex, RecursionNeedsAsManyReleases) {
  HANDLE mutex = CreateMutexA(nullptr, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  auto tryFromOther = [&] {
    return OnOtherThread([&] {
      const DWORD r = WaitForSingleObject(mutex, 0);
      if (r == WAIT_OBJECT_0) ReleaseMutex(mutex);
      return r;
    });
  };
  for (int held = 3; held > 0; --held) {
    EXPECT_EQ(tryFromOther(), WAIT_TIMEOUT) << held;
    // A release by a thread that does not own it changes nothing.
    OnOtherThread([&] { return static_cast<DWORD>(ReleaseMutex(mutex)); });
    EXPECT_EQ(tryFromOther(), WAIT_TIMEOUT) << held;
    ReleaseMutex(mutex);
  }
  EXPECT_EQ(tryFromOther(), WAIT_OBJECT_0);
  CloseHandle(mutex);
}

TEST(SyncMutex, OwnerEndingWhileHoldingAbandonsIt) {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
  OnOtherThread([&] { return WaitForSingleObject(mutex, INFINITE); });
  // The first wait after the owner ended reports the abandonment and owns the mutex.
  EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED_0);
  EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(mutex, 0); }), WAIT_TIMEOUT);
  ReleaseMutex(mutex);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  ReleaseMutex(mutex);

  // Abandoned into a multiple wait: the index rides on WAIT_ABANDONED_0.
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  OnOtherThread([&] { return WaitForSingleObject(mutex, INFINITE); });
  HANDLE both[] = {event, mutex};
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 1000), WAIT_ABANDONED_0 + 1);
  ReleaseMutex(mutex);
  CloseHandle(event);

  // Closing the last handle of a held mutex keeps it alive until it is released.
  WaitForSingleObject(mutex, INFINITE);
  CloseHandle(mutex);
  ReleaseMutex(mutex);  // frees it; the sanitizers would report a use after free or a leak
}

TEST(SyncSemaphore, CountsWithinItsMaximum) {
  HANDLE sem = CreateSemaphoreA(nullptr, 1, 2, nullptr);
  LONG previous = -7;
  EXPECT_EQ(ReleaseSemaphore(sem, 0, &previous), TRUE);
  EXPECT_EQ(previous, 1);
  EXPECT_EQ(ReleaseSemaphore(sem, -1, nullptr), FALSE);
  EXPECT_EQ(ReleaseSemaphore(sem, 5, nullptr), TRUE);  // capped at the maximum
  EXPECT_EQ(WaitForSingleObject(sem, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(sem, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(sem, 0), WAIT_TIMEOUT);
  CloseHandle(sem);
}

TEST(SyncWaits, MultipleWaitsTakeWhatTheyReport) {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
  HANDLE unset = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE setA = CreateEventA(nullptr, FALSE, TRUE, nullptr);
  HANDLE setB = CreateEventA(nullptr, FALSE, TRUE, nullptr);

  // Wait-all times out and gives back the mutex it had taken.
  HANDLE all[] = {mutex, unset};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForMultipleObjects(2, all, TRUE, 50), WAIT_TIMEOUT);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
  EXPECT_EQ(OnOtherThread([&] {
              const DWORD r = WaitForSingleObject(mutex, 0);
              ReleaseMutex(mutex);
              return r;
            }),
            WAIT_OBJECT_0);

  // Wait-any takes only the first signalled object.
  HANDLE any[] = {unset, setA, setB};
  EXPECT_EQ(WaitForMultipleObjects(3, any, FALSE, 50), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForSingleObject(setA, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(setB, 0), WAIT_OBJECT_0);

  // A signal from another thread completes a wait-all.
  std::thread signaller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SetEvent(unset);
  });
  EXPECT_EQ(WaitForMultipleObjects(2, all, TRUE, 5000), WAIT_OBJECT_0);
  signaller.join();
  ReleaseMutex(mutex);

  EXPECT_EQ(WaitForMultipleObjects(0, nullptr, TRUE, INFINITE), WAIT_OBJECT_0);
  std::vector<HANDLE> many(65, setA);
  SetLastError(0);
  EXPECT_EQ(WaitForMultipleObjects(65, many.data(), FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), 87u);
  HANDLE bogus[] = {setA, reinterpret_cast<HANDLE>(&many)};
  SetLastError(0);
  EXPECT_EQ(WaitForMultipleObjects(2, bogus, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), 6u);

  for (HANDLE h : {mutex, unset, setA, setB}) CloseHandle(h);
}

TEST(SyncWaits, ManySimultaneousTimedWaitsGrowThePool) {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> waiting{0}, through{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 17; ++i) {
    threads.emplace_back([&] {
      ++waiting;
      if (WaitForSingleObject(event, 10000) == WAIT_OBJECT_0) ++through;
    });
  }
  while (waiting < 17) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  SetEvent(event);
  for (auto& t : threads) t.join();
  EXPECT_EQ(through, 17);
  EXPECT_GE(Halvorn::WaiterPoolSize(), 32u);
  CloseHandle(event);
}

TEST(SyncWaits, AWokenWaiterMayCloseTheLastHandleAtOnce) {
  // The waiter owns the event and closes it as soon as its wait returns, while the signalling thread
  // may still be inside SetEvent; the signaller must not touch the object after the waiter can go.
  const struct {
    BOOL mManual;
    DWORD mTimeout;  // INFINITE: the object's own wait; otherwise the pooled wait
  } kCases[] = {{FALSE, INFINITE}, {FALSE, 10000}, {TRUE, INFINITE}, {TRUE, 10000}};
  for (const auto& c : kCases) {
    for (int round = 0; round < 200; ++round) {
      HANDLE event = CreateEventA(nullptr, c.mManual, FALSE, nullptr);
      std::atomic<bool> started{false};
      std::thread waiter([&] {
        started.store(true);
        EXPECT_EQ(WaitForSingleObject(event, c.mTimeout), WAIT_OBJECT_0);
        CloseHandle(event);
      });
      while (!started.load()) std::this_thread::yield();
      EXPECT_EQ(SetEvent(event), TRUE);
      waiter.join();
    }
  }
}

TEST(SyncWaits, HandlesClosedElsewhereOrNotWaitableAreRefused) {
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  EXPECT_EQ(SetEvent(event), TRUE);  // this thread has used the handle before it goes
  std::thread([event] { CloseHandle(event); }).join();
  HANDLE plain = new Halvorn::CKernelObject();  // a live object that cannot be waited on
  for (HANDLE h : {event, plain}) {
    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), 6u);
    SetLastError(0);
    EXPECT_EQ(SetEvent(h), FALSE);
    EXPECT_EQ(GetLastError(), 6u);
  }
  CloseHandle(plain);
}

TEST(SyncNames, OneNameSpaceWithinTheProcess) {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, "shared-name");
  SetLastError(1234);
  HANDLE again = CreateMutexA(nullptr, FALSE, "shared-name");
  EXPECT_EQ(again, mutex);
  EXPECT_EQ(GetLastError(), 1234u);  // "already exists" is never reported
  EXPECT_EQ(OpenMutexW(0, FALSE, L"shared-name"), mutex);

  SetLastError(0);
  EXPECT_EQ(CreateEventA(nullptr, FALSE, FALSE, "shared-name"), nullptr);
  EXPECT_EQ(GetLastError(), 6u);
  SetLastError(0);
  EXPECT_EQ(OpenEventA(0, FALSE, "shared-name"), nullptr);
  EXPECT_EQ(GetLastError(), 2u);
  SetLastError(0);
  EXPECT_EQ(OpenMutexA(0, FALSE, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), 2u);
  for (int i = 0; i < 3; ++i) CloseHandle(mutex);

  // A semaphore made with a live event's name leaves the name with the event, and takes it away when it
  // is destroyed.
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, L"ev\u00e9nement");
  HANDLE opened = OpenEventA(0, FALSE, "ev\xc3\xa9nement");
  EXPECT_EQ(opened, event);
  HANDLE sem = CreateSemaphoreA(nullptr, 0, 1, "ev\xc3\xa9nement");
  EXPECT_EQ(OpenEventW(0, FALSE, L"ev\u00e9nement"), event);
  CloseHandle(event);
  CloseHandle(sem);
  SetLastError(0);
  EXPECT_EQ(OpenEventA(0, FALSE, "ev\xc3\xa9nement"), nullptr);
  EXPECT_EQ(GetLastError(), 2u);
  CloseHandle(event);
  CloseHandle(event);
}

TEST(SyncNames, OpeningWhileAnotherThreadClosesTheLastHandleIsSafe) {
  // The opener either gets the live event with a reference of its own or nothing; it never reaches an
  // event whose last handle the other thread has just closed.
  std::atomic<bool> stop{false};
  std::atomic<int> opened{0};
  std::thread opener([&] {
    while (!stop.load()) {
      if (HANDLE h = OpenEventA(0, FALSE, "closing-name")) {
        opened.fetch_add(1);
        EXPECT_TRUE(SetEvent(h));
        CloseHandle(h);
      }
    }
  });
  for (int i = 0; i < 20000; ++i) {
    HANDLE h = CreateEventA(nullptr, FALSE, FALSE, "closing-name");
    ASSERT_NE(h, nullptr);
    CloseHandle(h);
  }
  stop.store(true);
  opener.join();
  SetLastError(0);
  EXPECT_EQ(OpenEventA(0, FALSE, "closing-name"), nullptr);
  EXPECT_EQ(GetLastError(), 2u);
}

TEST(SyncCriticalSection, HolderMayEnterAgainOthersWaitForEveryLeave) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EXPECT_EQ(TryEnterCriticalSection(&cs), TRUE);
  auto otherTry = [&] {
    return OnOtherThread([&] {
      const BOOL got = TryEnterCriticalSection(&cs);
      if (got) LeaveCriticalSection(&cs);
      return static_cast<DWORD>(got);
    });
  };
  EXPECT_EQ(otherTry(), 0u);
  LeaveCriticalSection(&cs);
  EXPECT_EQ(otherTry(), 0u);
  LeaveCriticalSection(&cs);
  EXPECT_EQ(otherTry(), 1u);
  DeleteCriticalSection(&cs);
  EXPECT_EQ(cs.LockSemaphore, nullptr);
  DeleteCriticalSection(&cs);  // a second delete does nothing
}

TEST(SyncInterlocked, ResultsFollowWin32) {
  volatile LONG v = 5;
  EXPECT_EQ(InterlockedIncrement(&v), 6);
  EXPECT_EQ(InterlockedDecrement(&v), 5);
  EXPECT_EQ(InterlockedExchangeAdd(&v, 10), 5);
  EXPECT_EQ(InterlockedExchange(&v, 3), 15);
  EXPECT_EQ(InterlockedCompareExchange(&v, 9, 4), 3);  // no match: unchanged
  EXPECT_EQ(InterlockedCompareExchange(&v, 9, 3), 3);
  EXPECT_EQ(v, 9);

  volatile LONG counter = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&] {
      for (int j = 0; j < 10000; ++j) InterlockedIncrement(&counter);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
}

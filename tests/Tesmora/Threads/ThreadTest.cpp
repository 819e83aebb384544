#include "Handle/KernelObject.h"
#include "System/LastError.h"
#include "Threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

struct Gate {
  HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> ran{0};
  DWORD code = 0;
  ~Gate() { CloseHandle(go); }
};

DWORD WaitThenReturn(void* data) {
  auto* gate = static_cast<Gate*>(data);
  ++gate->ran;
  WaitForSingleObject(gate->go, INFINITE);
  return gate->code;
}

DWORD ReturnAtOnce(void* data) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(data)); }

}  // namespace

// A wait on a thread ends only once its exit code is there to read: threads ending while a waiter polls
// them, each read the moment its wait ends (a wait that ended as the thread began to end read "still
// active").
TEST(Threads, AnEndedWaitAlwaysFindsTheExitCode) {
  for (uintptr_t i = 1; i <= 400; ++i) {
    HANDLE thread = CreateThread(nullptr, 0, &ReturnAtOnce, reinterpret_cast<void*>(i), 0, nullptr);
    ASSERT_NE(thread, nullptr);
    while (WaitForSingleObject(thread, 0) != WAIT_OBJECT_0) {
    }
    DWORD code = 0;
    ASSERT_EQ(GetExitCodeThread(thread, &code), TRUE) << i;
    EXPECT_EQ(code, DWORD(i));
    CloseHandle(thread);
  }
}

TEST(Threads, ExitCodeAndAFinishedThreadStaysSignalled) {
  Gate gate;
  gate.code = 7;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, &WaitThenReturn, &gate, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  // Known by id while it runs.
  HANDLE opened = OpenThread(0, FALSE, id);
  EXPECT_EQ(opened, thread);
  CloseHandle(opened);

  DWORD code = 1234;
  EXPECT_EQ(GetExitCodeThread(thread, &code), FALSE);
  EXPECT_EQ(code, 1234u);
  EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);

  SetEvent(gate.go);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  // Every later wait succeeds too, as Win32 callers expect.
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
  HANDLE handles[] = {thread, thread};
  EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(GetExitCodeThread(thread, &code), TRUE);
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(OpenThread(0, FALSE, id), nullptr);
  CloseHandle(thread);
}

TEST(Threads, CreateSuspendedWaitsAtTheStartGate) {
  Gate gate;
  HANDLE thread = CreateThread(nullptr, 1 << 20, &WaitThenReturn, &gate, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(thread, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(gate.ran, 0);
  EXPECT_EQ(ResumeThread(thread), 0u);
  SetEvent(gate.go);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(gate.ran, 1);
  EXPECT_EQ(ResumeThread(nullptr), 0u);
  CloseHandle(thread);
}

TEST(Threads, ThreadsThatEndAtOnceAreRegisteredAndAccounted) {
  // Threads that end before their creator returns must neither leave a stale entry nor lose their code.
  std::vector<HANDLE> threads;
  for (uintptr_t i = 0; i < 64; ++i) {
    DWORD id = 0;
    threads.push_back(CreateThread(nullptr, 0, &ReturnAtOnce, reinterpret_cast<void*>(i + 100), 0, &id));
    ASSERT_NE(threads.back(), nullptr);
  }
  EXPECT_EQ(WaitForMultipleObjects(64, threads.data(), TRUE, 10000), WAIT_OBJECT_0);
  for (size_t i = 0; i < threads.size(); ++i) {
    DWORD code = 0;
    EXPECT_EQ(GetExitCodeThread(threads[i], &code), TRUE);
    EXPECT_EQ(code, i + 100);
    CloseHandle(threads[i]);
  }
}

TEST(Threads, ClosingTheLastHandleOfARunningThreadIsSafe) {
  Gate gate;
  HANDLE thread = CreateThread(nullptr, 0, &WaitThenReturn, &gate, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  // The thread keeps its own reference until it ends, so closing the caller's leaves the object alive.
  EXPECT_EQ(static_cast<Halvorn::CKernelObject*>(thread)->GetRefCount(), 2);
  CloseHandle(thread);
  EXPECT_TRUE(Halvorn::IsHalvornObject(thread));
  SetEvent(gate.go);
  while (gate.ran == 0) std::this_thread::yield();
  // When it ends it drops that reference: the object goes away rather than leaking.
  for (int i = 0; i < 2000 && Halvorn::IsHalvornObject(thread); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(Halvorn::IsHalvornObject(thread));
}

namespace {

// Closes the pseudo-handle of the current thread, as careless ported code does, then waits at the gate.
DWORD CloseOwnPseudoHandleThenWait(void* data) {
  for (int i = 0; i < 3; ++i) CloseHandle(GetCurrentThread());
  return WaitThenReturn(data);
}

}  // namespace

TEST(Threads, ClosingEveryHandleOfARunningThreadIsSafe) {
  // The opened handle carries a reference of its own: closing it and the creator's handle while the
  // thread runs leaves the thread's own reference, and the pseudo-handle is no reference at all.
  Gate gate;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, &CloseOwnPseudoHandleThenWait, &gate, 0, &id);
  ASSERT_NE(thread, nullptr);
  while (gate.ran == 0) std::this_thread::yield();
  HANDLE opened = OpenThread(0, FALSE, id);
  ASSERT_EQ(opened, thread);
  EXPECT_EQ(static_cast<Halvorn::CKernelObject*>(thread)->GetRefCount(), 3);
  CloseHandle(opened);
  CloseHandle(thread);
  EXPECT_TRUE(Halvorn::IsHalvornObject(thread));
  SetEvent(gate.go);
  for (int i = 0; i < 2000 && Halvorn::IsHalvornObject(thread); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(Halvorn::IsHalvornObject(thread));
  EXPECT_EQ(OpenThread(0, FALSE, id), nullptr);
}

namespace {

struct Identity {
  HANDLE self = nullptr;
  DWORD id = 0;
  DWORD tlsSlot = 0;
  void* tlsSeen = reinterpret_cast<void*>(1);
};

DWORD ReportIdentity(void* data) {
  auto* who = static_cast<Identity*>(data);
  who->self = Halvorn::CThread::FromHandle(GetCurrentThread());
  who->id = GetCurrentThreadId();
  who->tlsSeen = TlsGetValue(who->tlsSlot);  // never set on this thread
  TlsSetValue(who->tlsSlot, who);
  ExitThread(42);
  return 0;  // not reached
}

void BeginThreadProc(void* data) { static_cast<std::atomic<int>*>(data)->store(1); }

}  // namespace

TEST(Threads, IdentityExitThreadAndThreadLocalStorage) {
  EXPECT_EQ(GetCurrentThread(), nullptr);  // the main thread is not a layer thread
  EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(gettid()));

  Identity who;
  who.tlsSlot = TlsAlloc();
  ASSERT_NE(who.tlsSlot, 0u);
  int mine = 5;
  EXPECT_EQ(TlsSetValue(who.tlsSlot, &mine), TRUE);
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, &ReportIdentity, &who, 0, &id);
  ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(who.self, thread);
  EXPECT_EQ(who.id, id);
  EXPECT_EQ(who.tlsSeen, nullptr);
  EXPECT_EQ(TlsGetValue(who.tlsSlot), &mine);
  DWORD code = 0;
  EXPECT_EQ(GetExitCodeThread(thread, &code), TRUE);
  EXPECT_EQ(code, 42u);
  CloseHandle(thread);
  EXPECT_EQ(TlsFree(who.tlsSlot), TRUE);

  // ExitThread from a thread the layer did not start does nothing.
  std::thread foreign([] { ExitThread(1); });
  foreign.join();

  // Nobody closes what _beginthread returns: its object goes away when the thread ends.
  std::atomic<int> ran{0};
  HANDLE begun = Halvorn::_beginthread(&BeginThreadProc, 0, &ran);
  ASSERT_NE(begun, nullptr);
  for (int i = 0; i < 2000 && Halvorn::IsHalvornObject(begun); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(Halvorn::IsHalvornObject(begun));
}

TEST(Threads, PriorityAndSuspensionAnswers) {
  Gate gate;
  HANDLE thread = CreateThread(nullptr, 0, &WaitThenReturn, &gate, 0, nullptr);
  EXPECT_EQ(SetThreadPriority(thread, THREAD_PRIORITY_HIGHEST), TRUE);
  EXPECT_EQ(GetThreadPriority(thread), 1);
  // Suspending another thread is not available on this host.
  SetLastError(0);
  EXPECT_EQ(SuspendThread(thread), 0xFFFFFFFFu);
  EXPECT_EQ(GetLastError(), 50u);
  EXPECT_EQ(GetThreadContext(thread, nullptr), FALSE);
  SetEvent(gate.go);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SleepEx(10, TRUE), 0u);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));
}

TEST(Threads, TerminateEndsABlockedThreadWithTheGivenCode) {
  Gate gate;
  HANDLE thread = CreateThread(nullptr, 0, &WaitThenReturn, &gate, 0, nullptr);
  while (gate.ran == 0) std::this_thread::yield();
  EXPECT_EQ(TerminateThread(thread, 99), TRUE);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_EQ(GetExitCodeThread(thread, &code), TRUE);
  EXPECT_EQ(code, 99u);
  CloseHandle(thread);
  // The cancelled thread unwinds and drops its own reference; give it a moment before the checks at exit.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

namespace {

DWORD WaitTimedOnGate(void* data) {
  auto* gate = static_cast<Gate*>(data);
  ++gate->ran;
  HANDLE both[] = {gate->go, gate->go};
  WaitForMultipleObjects(2, both, TRUE, 60000);
  return 0;
}

}  // namespace

TEST(Threads, TerminatedTimedWaitLeavesItsObjectsUsable) {
  Gate gate;
  HANDLE thread = CreateThread(nullptr, 0, &WaitTimedOnGate, &gate, 0, nullptr);
  while (gate.ran == 0) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  TerminateThread(thread, 1);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Signalling wakes registered waits; a wait abandoned by cancellation must not have left a pair locked.
  EXPECT_EQ(SetEvent(gate.go), TRUE);
  EXPECT_EQ(WaitForSingleObject(gate.go, 1000), WAIT_OBJECT_0);
  CloseHandle(thread);
}

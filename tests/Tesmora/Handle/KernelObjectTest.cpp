#include "Handle/KernelObject.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Counts destructions so a test can see exactly when the last reference went.
struct Probe : Halvorn::CKernelObject {
  explicit Probe(int* ioDestroyed) : mDestroyed(ioDestroyed) {}
  ~Probe() override { ++*mDestroyed; }
  int* mDestroyed;
};

TEST(KernelObject, DuplicatedHandleNeedsTwoClosesAndRecognitionEndsWithTheObject) {
  int destroyed = 0;
  HANDLE h = new Probe(&destroyed);
  EXPECT_TRUE(_IsHalvornObject(h));

  HANDLE copy = nullptr;
  EXPECT_EQ(xDuplicateHandle(nullptr, h, nullptr, &copy, 0, FALSE, 0), TRUE);
  EXPECT_EQ(copy, h);
  EXPECT_EQ(static_cast<Halvorn::CKernelObject*>(h)->GetRefCount(), 2);

  EXPECT_EQ(CloseHandle(h), TRUE);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(_HlvnCloseHandle(copy), 0);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(_IsHalvornObject(h));  // a stale handle is no longer taken for an object
}

TEST(KernelObject, HlvnCloseReturnsTheCountLeftAndCloneIsNull) {
  int destroyed = 0;
  auto* object = new Probe(&destroyed);
  EXPECT_EQ(object->GetTag(), 0x486C766Eu);  // 'Hlvn'
  EXPECT_EQ(object->Clone(), nullptr);
  object->Retain();
  EXPECT_EQ(_HlvnCloseHandle(object), 1);
  EXPECT_EQ(object->Release(), 0);
  EXPECT_EQ(destroyed, 1);
}

TEST(KernelObject, NeverValidValuesAreRejectedWithoutStopping) {
  int notAnObject = 0;
  for (HANDLE h : {HANDLE(nullptr), reinterpret_cast<HANDLE>(uintptr_t{0xFFFFFFFFu}), INVALID_HANDLE_VALUE,
                   static_cast<HANDLE>(&notAnObject)}) {
    EXPECT_FALSE(_IsHalvornObject(h));
  }
}

TEST(KernelObjectDeathTest, ClosingABadHandleStopsWithTheAssertionLine) {
  EXPECT_DEATH(CloseHandle(nullptr),
               "Handle/KernelObject.cpp:[0-9]+: Assertion failed: _IsHalvornObject\\(hObject\\)");
  EXPECT_DEATH(CloseHandle(reinterpret_cast<HANDLE>(uintptr_t{0xFFFFFFFFu})),
               "_IsHalvornObject\\(hObject\\)");
  EXPECT_DEATH(_HlvnCloseHandle(INVALID_HANDLE_VALUE), "_IsHalvornObject\\(inPtr\\)");
}

TEST(KernelObject, ReferencesFromManyThreadsBalance) {
  int destroyed = 0;
  auto* object = new Probe(&destroyed);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([object] {
      for (int i = 0; i < 10000; ++i) {
        object->Retain();
        object->Release();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(object->GetRefCount(), 1);
  EXPECT_EQ(destroyed, 0);
  CloseHandle(object);
  EXPECT_EQ(destroyed, 1);
}

}  // namespace

TEST(KernelObject, CloseDestroysAndToleratesAnEmptyHandle) {
  Halvorn::CKernelObject::Close(nullptr);
  int destroyed = 0;
  Halvorn::CKernelObject::Close(new Probe(&destroyed));
  EXPECT_EQ(destroyed, 1);
}

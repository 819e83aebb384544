#include "System/LastError.h"
#include "Memory/GlobalMemory.h"
#include "Memory/MemoryAllocator.h"
#include "Memory/MemoryStatus.h"
#include "Memory/VirtualMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GlobalMemory, BlocksAreAlignedSizedAndMapBackToTheirHandle) {
  for (UINT flags : {0x42u, 0u}) {
    HGLOBAL h = GlobalAlloc(flags, 10);
    ASSERT_NE(h, nullptr);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % alignof(std::max_align_t), 0u);
    if (flags != 0) {
      for (int i = 0; i < 10; ++i) EXPECT_EQ(bytes[i], 0) << i;
    }
    EXPECT_EQ(GlobalSize(h), 10u);
    EXPECT_EQ(GlobalFlags(h), flags);
    EXPECT_EQ(GlobalHandle(bytes), h);
    EXPECT_EQ(GlobalLock(h), bytes);  // no lock count: every lock gives the same pointer
    EXPECT_EQ(GlobalUnlock(h), TRUE);
    EXPECT_EQ(GlobalUnlock(h), TRUE);
    EXPECT_EQ(GlobalFree(h), nullptr);
  }
  EXPECT_EQ(GlobalHandle(nullptr), nullptr);
  int notABlock[4] = {};
  EXPECT_EQ(GlobalHandle(&notABlock[2]), nullptr);
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemory, ReallocationKeepsContentsAndHandle) {
  HLOCAL h = LocalAlloc(LMEM_FIXED, 4);
  std::memcpy(LocalLock(h), "abcd", 4);
  EXPECT_EQ(LocalReAlloc(h, 100, GMEM_ZEROINIT), h);
  auto* bytes = static_cast<unsigned char*>(LocalLock(h));
  EXPECT_EQ(std::memcmp(bytes, "abcd", 4), 0);
  EXPECT_EQ(bytes[99], 0);  // growth zero-filled on request
  EXPECT_EQ(LocalSize(h), 100u);
  EXPECT_EQ(LocalHandle(bytes), h);
  EXPECT_EQ(LocalFree(h), nullptr);
}

struct FailingHeap : testing::Test {
  void SetUp() override { mSaved = Halvorn::gHostHeap; }
  void TearDown() override { Halvorn::gHostHeap = mSaved; }
  Halvorn::HostHeap mSaved{};
};

TEST_F(FailingHeap, RefusedReallocationKeepsTheOldBlockAndRefusedAllocationGivesNull) {
  HGLOBAL h = GlobalAlloc(0, 8);
  std::memcpy(GlobalLock(h), "keepme!", 8);
  Halvorn::gHostHeap.mReallocate = [](void*, size_t) -> void* { return nullptr; };
  Halvorn::gHostHeap.mAllocate = [](size_t) -> void* { return nullptr; };
  SetLastError(0);
  EXPECT_EQ(GlobalReAlloc(h, 1 << 20, 0), nullptr);
  EXPECT_EQ(GetLastError(), 8u);
  EXPECT_STREQ(static_cast<char*>(GlobalLock(h)), "keepme!");
  EXPECT_EQ(GlobalSize(h), 8u);

  SetLastError(0);
  EXPECT_EQ(GlobalAlloc(0, 16), nullptr);
  EXPECT_EQ(GetLastError(), 8u);
  Halvorn::gHostHeap = mSaved;
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, FreeDestroysADuplicatedHandleAtOnceAndRejectsOtherObjects) {
  HGLOBAL h = GlobalAlloc(0, 4);
  HANDLE copy = nullptr;
  xDuplicateHandle(nullptr, h, nullptr, &copy, 0, FALSE, 0);
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_FALSE(_IsHalvornObject(h));

  struct Other : Halvorn::CKernelObject {};
  HANDLE other = new Other;
  SetLastError(0);
  EXPECT_EQ(GlobalFree(other), other);
  EXPECT_EQ(GetLastError(), 6u);
  EXPECT_EQ(GlobalLock(other), nullptr);
  CloseHandle(other);

  // Closing the last reference of a memory handle frees its block too.
  HGLOBAL closed = GlobalAlloc(0, 64);
  EXPECT_EQ(CloseHandle(closed), TRUE);
}

TEST(GlobalMemory, PointerChecksOnlyRejectTheNeverValidValues) {
  EXPECT_EQ(IsBadReadPtr(nullptr, 1), TRUE);
  EXPECT_EQ(IsBadWritePtr(reinterpret_cast<void*>(uintptr_t{0xFFFFFFFFu}), 1), TRUE);
  EXPECT_EQ(IsBadCodePtr(reinterpret_cast<void*>(UINTPTR_MAX)), TRUE);
  EXPECT_EQ(IsBadReadPtr(reinterpret_cast<void*>(uintptr_t{0x10}), 1), FALSE);  // unmapped, yet "good"
  EXPECT_EQ(IsBadStringPtrA("x", 1), FALSE);
}

TEST(VirtualMemory, AllocatesZeroedPagesAndReleasesWholeAllocations) {
  auto* pages = static_cast<unsigned char*>(VirtualAlloc(nullptr, 10000, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages[0], 0);
  EXPECT_EQ(pages[9999], 0);
  pages[5000] = 1;
  EXPECT_EQ(VirtualFree(pages, 0, MEM_RELEASE), TRUE);
  SetLastError(0);
  EXPECT_EQ(VirtualAlloc(nullptr, 0, MEM_COMMIT, PAGE_READWRITE), nullptr);
  EXPECT_EQ(GetLastError(), 87u);
}

TEST(VirtualMemoryDeathTest, FreeingNothingStops) {
  EXPECT_DEATH(VirtualFree(nullptr, 10, MEM_RELEASE), "NULL != inMemAddress");
  int local = 0;
  EXPECT_DEATH(VirtualFree(&local, 0, MEM_DECOMMIT), "0 != inNumBytes");
}

TEST(MemoryStatus, FiguresComeFromMemInfoAndNarrowFiguresSaturate) {
  const char* twoGiB =
      "MemTotal:        2097152 kB\nMemFree:          100000 kB\nMemAvailable:     524288 kB\n"
      "SwapTotal:       1048576 kB\nSwapFree:         1048000 kB\n";
  Halvorn::HostMemoryInfo info;
  ASSERT_TRUE(Halvorn::ParseMemInfo(twoGiB, info));
  MEMORYSTATUSEX ex{};
  Halvorn::FillMemoryStatus(info, ex);
  EXPECT_EQ(ex.ullTotalPhys >> 20, 2048u);
  EXPECT_EQ(ex.ullAvailPhys >> 20, 512u);
  EXPECT_EQ(ex.dwMemoryLoad, 75u);
  EXPECT_EQ(ex.ullTotalPageFile, 1048576ull * 1024);
  EXPECT_EQ(ex.ullAvailPageFile, 1048000ull * 1024);
  EXPECT_EQ(ex.ullAvailVirtual, 0xFFFFFFFFull - (1536ull << 20));

  Halvorn::HostMemoryInfo big{64ull << 30, 1ull << 30, 0, 0};
  Halvorn::FillMemoryStatus(big, ex);
  EXPECT_EQ(ex.ullAvailVirtual, 0u);  // used memory beyond 4 GiB does not wrap
  MEMORYSTATUS narrow{};
  narrow.dwLength = 1234;
  Halvorn::NarrowMemoryStatus(ex, narrow);
  EXPECT_EQ(narrow.dwLength, 1234u);
  EXPECT_EQ(narrow.dwTotalPhys, 0xFFFFFFFFu);
  EXPECT_EQ(narrow.dwAvailPhys, 1u << 30);
  EXPECT_EQ(narrow.dwMemoryLoad, 98u);

  EXPECT_FALSE(Halvorn::ParseMemInfo("MemFree: 1 kB\n", info));
}

TEST(MemoryStatus, LiveQueryIsPlausible) {
  MEMORYSTATUSEX ex{};
  EXPECT_EQ(GlobalMemoryStatusEx(nullptr), FALSE);
  EXPECT_EQ(GlobalMemoryStatusEx(&ex), TRUE);
  EXPECT_GT(ex.ullTotalPhys, 0u);
  EXPECT_LE(ex.ullAvailPhys, ex.ullTotalPhys);
  EXPECT_LE(ex.dwMemoryLoad, 100u);
  MEMORYSTATUS narrow{};
  GlobalMemoryStatus(&narrow);
  EXPECT_LE(narrow.dwMemoryLoad, 100u);
}

}  // namespace

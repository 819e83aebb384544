/*
 * Checks that the last error belongs to the calling thread, and that host error codes turn into
 * Win32 ones.
 */
#include "System/LastError.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(LastError, IsPerThreadAndStartsAtZero) {
  SetLastError(5);
  // Starts at a value neither read should return, so a thread that never ran would show.
  DWORD seenByNewThread = 99;
  DWORD afterSetOnOtherThread = 99;
  std::thread other([&] {
    seenByNewThread = GetLastError();
    SetLastError(122);
    afterSetOnOtherThread = GetLastError();
  });
  // Joining first makes the two captured values complete before they are read.
  other.join();
  EXPECT_EQ(seenByNewThread, 0u);
  EXPECT_EQ(afterSetOnOtherThread, 122u);
  EXPECT_EQ(GetLastError(), 5u);
  SetLastError(0xFFFFFFFFu);
  EXPECT_EQ(GetLastError(), 0xFFFFFFFFu);
}

TEST(LastError, HostErrorsMapToWin32Values) {
  struct Case {
    int16_t host;
    DWORD win32;
  };
  // The last four rows have no match of their own and fall back to 1360; -4999 shows that
  // neighbours of -5000 are not swept in.
  const Case cases[] = {{0, 0},      {-33, 112},  {-34, 112},  {-39, 38},    {-43, 2},
                        {-49, 110},  {-54, 5},    {-60, 1200}, {-61, 5},     {-5000, 5},
                        {-32, 1360}, {-62, 1360}, {1, 1360},   {-4999, 1360}};
  for (const Case& c : cases) {
    EXPECT_EQ(Halvorn::GetMappedError(c.host), c.win32) << c.host;
  }
}

}  // namespace

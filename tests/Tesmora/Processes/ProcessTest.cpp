#include "System/LastError.h"
#include "Processes/Process.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

TEST(Process, CurrentProcessIsOneTableEntry) {
  HANDLE first = WinGetCurrentProcess();
  HANDLE second = GetCurrentProcess();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(_IsHalvornObject(first));
  EXPECT_EQ(static_cast<Halvorn::CProcess*>(first)->GetPId(), ::getpid());
  EXPECT_EQ(OpenProcess(PROCESS_ALL_ACCESS, FALSE, GetCurrentProcessId()), first);
  EXPECT_EQ(OpenProcess(PROCESS_ALL_ACCESS, FALSE, GetCurrentProcessId() + 1), nullptr);
  EXPECT_EQ(_getpid(), ::getpid());
  EXPECT_EQ(SetProcessAffinityMask_wrap(first, 1), 0);
}

TEST(Process, TheCurrentProcessIsAPseudoHandleThatClosingLeavesAlone) {
  HANDLE self = GetCurrentProcess();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CloseHandle(GetCurrentProcess()), TRUE);
  EXPECT_TRUE(_IsHalvornObject(self));
  EXPECT_EQ(GetCurrentProcess(), self);
  EXPECT_EQ(OpenProcess(PROCESS_ALL_ACCESS, FALSE, GetCurrentProcessId()), self);
  EXPECT_EQ(static_cast<Halvorn::CProcess*>(self)->GetPId(), ::getpid());
}

TEST(Process, PriorityClassesMapToNiceValues) {
  struct Case {
    DWORD priorityClass;
    int nice;
  } cases[] = {{IDLE_PRIORITY_CLASS, 19},  {BELOW_NORMAL_PRIORITY_CLASS, 10},
               {NORMAL_PRIORITY_CLASS, 0}, {ABOVE_NORMAL_PRIORITY_CLASS, -5},
               {HIGH_PRIORITY_CLASS, -10}, {REALTIME_PRIORITY_CLASS, -20}};
  for (const Case& c : cases) {
    int nice = 99;
    EXPECT_TRUE(Halvorn::NiceValueForPriorityClass(c.priorityClass, nice));
    EXPECT_EQ(nice, c.nice);
    EXPECT_EQ(Halvorn::PriorityClassForNiceValue(c.nice), c.priorityClass);
  }
  int nice;
  EXPECT_FALSE(Halvorn::NiceValueForPriorityClass(7, nice));
  EXPECT_EQ(Halvorn::PriorityClassForNiceValue(3), NORMAL_PRIORITY_CLASS);
  EXPECT_EQ(Halvorn::PriorityClassForNiceValue(15), IDLE_PRIORITY_CLASS);
}

TEST(Process, SetPriorityClassLowersThisProcess) {
  HANDLE self = WinGetCurrentProcess();
  if (::getpriority(PRIO_PROCESS, 0) > 10) GTEST_SKIP() << "already running below the tested priority";
  // Lowering is always allowed; each test runs in a process of its own.
  ASSERT_EQ(SetPriorityClass(self, BELOW_NORMAL_PRIORITY_CLASS), TRUE);
  EXPECT_EQ(::getpriority(PRIO_PROCESS, 0), 10);
  EXPECT_EQ(GetPriorityClass(self), BELOW_NORMAL_PRIORITY_CLASS);
  EXPECT_EQ(static_cast<Halvorn::CProcess*>(self)->GetProcessPriority(),
            static_cast<int32_t>(BELOW_NORMAL_PRIORITY_CLASS));
  SetLastError(0);
  EXPECT_EQ(SetPriorityClass(self, 12345), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(ProcessDeathTest, NullProcessStops) {
  EXPECT_DEATH(SetPriorityClass(nullptr, NORMAL_PRIORITY_CLASS), "inHProcess != NULL");
  EXPECT_DEATH(GetPriorityClass(nullptr), "inProcess != NULL");
}

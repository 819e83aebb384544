// The video-memory query asked before any device exists, on a thread holding no context.
#include "Veltrix/TestHooks.h"
#include "Veltrix/VideoMemory.h"

#include <gtest/gtest.h>

namespace {

TEST(VeltrixVideoMemory, AMachineWithOnlyTheSoftwareRasteriserIsAnsweredWithoutAContext) {
  Veltrix::TestHooks::ResetCounters();
  const uint64_t aBytes = Veltrix::QueryVideoMemoryBytes();
  if (Veltrix::OnlySoftwareGLDevices()) {
    EXPECT_EQ(aBytes, 0u);
    EXPECT_EQ(Veltrix::TestHooks::GetCounters().mContextsMade, 0u);
  } else {
    // A machine with another device is asked through a short-lived context.
    EXPECT_EQ(Veltrix::TestHooks::GetCounters().mContextsMade, 1u);
  }
}

}  // namespace

/*
 * Asks GetDiskFreeSpaceExA for volume sizes that a fake host supplies; the host also records which
 * folder it was asked about.
 */
#include "Support/FakeSystemHost.h"
#include "Files/SpecialFolders.h"
#include "Support/WindowsPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class DiskSpaceTest : public FakeSystemHostTest {};

TEST_F(DiskSpaceTest, OfTheVolumeHoldingAFolder) {
  ULARGE_INTEGER available{}, total{}, untouched{};
  // The third output must still hold this marker after a successful call, since no value is stored
  // there.
  untouched.QuadPart = 77;
  EXPECT_FALSE(GetDiskFreeSpaceExA("C:\\", &available, &total, &untouched)) << "the host cannot tell";
  mHost.volume = Halvorn::SysVolumeSpace{1000, 5000};
  ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", &available, &total, &untouched));
  EXPECT_EQ(mHost.volumeAsked, "/");
  EXPECT_EQ(available.QuadPart, 1000u);
  EXPECT_EQ(total.QuadPart, 5000u);
  EXPECT_EQ(untouched.QuadPart, 77u);
  // A folder that does not exist yet is measured on the volume that would hold it.
  const std::string tmp = std::filesystem::temp_directory_path().string();
  // Neither folder exists, so the question has to climb two levels to the temporary folder.
  const std::string windows = TestSupport::WindowsPathOf(tmp + "/pellacord-not-made/deeper");
  ASSERT_TRUE(GetDiskFreeSpaceExA(windows.c_str(), &available, nullptr, nullptr));
  EXPECT_EQ(mHost.volumeAsked, tmp);
}

}  // namespace

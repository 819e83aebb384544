/*
 * Deletes a file through a wide path with an accented letter and expects the UTF-8 named file to
 * be gone, then expects -1 for a missing file and for null.
 */
#include "Files/CrtFileShims.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

TEST(CrtFileShims, WideRemoveReachesTheFileThroughUtf8) {
  const std::string narrow = "/tmp/pellacord-remove-\xC3\xA9-" + std::to_string(::getpid());
  const std::wstring wide = L"/tmp/pellacord-remove-\u00E9-" + std::to_wstring(::getpid());
  FILE* out = std::fopen(narrow.c_str(), "w");
  ASSERT_NE(out, nullptr);
  std::fclose(out);
  EXPECT_EQ(_wremove(wide.c_str()), 0);
  EXPECT_NE(::access(narrow.c_str(), F_OK), 0);
  EXPECT_EQ(_wremove(wide.c_str()), -1) << "already gone";
  EXPECT_EQ(_wremove(nullptr), -1);
}

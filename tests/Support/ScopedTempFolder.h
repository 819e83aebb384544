// A fresh folder of the test's own under $TMPDIR (or /tmp), made with mkdtemp so parallel test processes
// never share one, and removed with everything in it (even after a test took permissions away) when the
// scope ends. A forked child (a death test's) leaves the folder to the process that made it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace TestSupport {

class ScopedTempFolder {
 public:
  // The tag shows in the folder's name, to tell leftovers apart after a crash.
  explicit ScopedTempFolder(std::string_view theTag = "test");
  ~ScopedTempFolder();
  ScopedTempFolder(const ScopedTempFolder&) = delete;
  ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

  const std::filesystem::path& Path() const { return mPath; }
  // The full name of a file or folder inside, as text; an empty name gives the folder with a final slash.
  std::string Join(std::string_view theName) const { return (mPath / theName).string(); }

 private:
  std::filesystem::path mPath;
  pid_t mOwner;
};

// A fresh folder that lasts until the process exits, for files the code under test saves at exit (the
// preferences store does). It is removed after everything registered to run at exit later than this call.
std::string MakeProcessTempFolder(std::string_view theTag);

}  // namespace TestSupport

/*
 * Maps files and plain memory blocks and checks which writes reach the disk. Each test goes from a
 * file handle, or INVALID_HANDLE_VALUE for memory, to a mapping and then to views, and releases
 * them in reverse order before reading the file back. Access mode decides the rest: writable maps
 * share changes and may grow the file, read-only ones are bounded by its size.
 */
#include "Files/FileIO.h"
#include "Files/FileMapping.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolderTest.h"

#include <cstdlib>
#include <cstring>

namespace {

class FileMappingTest : public TempFolderTest {
 protected:
  HANDLE OpenRW(const std::string& inName) {
    return CreateFileA(WinPath(inName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                       nullptr);
  }
};

TEST_F(FileMappingTest, SharedViewWritesReachTheFileAndReadViewsArePrivate) {
  Write("m", std::string(8192, 'a'));
  HANDLE file = OpenRW("m");
  HANDLE map = CreateFileMappingA(file, nullptr, PAGE_READWRITE, 0, 0, nullptr);
  ASSERT_NE(map, nullptr);
  // Offset and length of zero ask for the whole file.
  auto* shared = static_cast<char*>(MapViewOfFile(map, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(shared, nullptr);
  // Covers the second half of the 8192 bytes. Its first byte is file byte 4096, which is checked
  // at the end.
  auto* priv = static_cast<char*>(MapViewOfFile(map, FILE_MAP_READ, 0, 4096, 4096));
  ASSERT_NE(priv, nullptr);
  shared[0] = 'S';
  // A read view accepts the write, but the change stays in that view's own copy and does not reach
  // the file.
  priv[0] = 'P';
  EXPECT_TRUE(UnmapViewOfFile(shared));
  // The address was released by the call before, so a second unmap is refused.
  EXPECT_FALSE(UnmapViewOfFile(shared));
  EXPECT_TRUE(UnmapViewOfFile(priv));
  CloseHandle(map);
  CloseHandle(file);
  std::string data = Read("m");
  EXPECT_EQ(data[0], 'S');
  EXPECT_EQ(data[4096], 'a');
}

TEST_F(FileMappingTest, ViewsAreBoundsChecked) {
  Write("small", std::string(100, 'b'));
  HANDLE file = CreateFileA(WinPath("small").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE map = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(map, nullptr);
  // Past the end of a file that may not grow: no view rather than a fault on first touch.
  EXPECT_EQ(MapViewOfFile(map, FILE_MAP_READ, 0, 0, 8192), nullptr);
  // Length 0 means the rest of the file, but offset 4096 is already past its 100 bytes.
  EXPECT_EQ(MapViewOfFile(map, FILE_MAP_READ, 0, 4096, 0), nullptr);
  void* whole = MapViewOfFile(map, FILE_MAP_READ, 0, 0, 0);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(static_cast<char*>(whole)[99], 'b');
  EXPECT_TRUE(UnmapViewOfFile(whole));
  CloseHandle(map);
  CloseHandle(file);

  // A read-write map grows the file to cover the view.
  file = OpenRW("small");
  map = CreateFileMappingA(file, nullptr, PAGE_READWRITE, 0, 0, nullptr);
  auto* grown = static_cast<char*>(MapViewOfFile(map, FILE_MAP_WRITE, 0, 0, 8192));
  ASSERT_NE(grown, nullptr);
  // Touches the last byte of the view; that works because the file was extended from 100 to 8192
  // bytes.
  grown[8191] = 'z';
  EXPECT_TRUE(UnmapViewOfFile(grown));
  CloseHandle(map);
  CloseHandle(file);
  EXPECT_EQ(std::filesystem::file_size(Path("small")), 8192u);
  EXPECT_EQ(Read("small")[8191], 'z');
}

TEST_F(FileMappingTest, MemoryBlocksAndUnopenableFiles) {
  // No temporary backing file: the temporary folder stays empty.
  std::filesystem::create_directory(Path("tmp"));
  TestSupport::ScopedEnv env("TMPDIR", Path("tmp"));
  // Without a file there is no size to take over, so the 4096 bytes have to be given here.
  HANDLE map = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, nullptr);
  ASSERT_NE(map, nullptr);
  auto* block = static_cast<char*>(MapViewOfFile(map, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[4095], 0);
  // 4000 + 200 = 4200 runs past the 4096-byte block, so no view is given.
  EXPECT_EQ(MapViewOfFile(map, FILE_MAP_WRITE, 0, 4000, 200), nullptr);
  EXPECT_TRUE(UnmapViewOfFile(block));
  CloseHandle(map);
  env.Restore();
  EXPECT_TRUE(std::filesystem::is_empty(Path("tmp")));

  Write("empty", "");
  HANDLE file = OpenRW("empty");
  map = CreateFileMappingA(file, nullptr, PAGE_READWRITE, 0, 0, nullptr);
  auto* one = static_cast<char*>(MapViewOfFile(map, FILE_MAP_WRITE, 0, 0, 0));
  // An empty file would leave nothing to map, yet a writable map still yields a view whose first
  // byte reads as zero.
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one[0], 0);
  EXPECT_TRUE(UnmapViewOfFile(one));
  CloseHandle(map);
  CloseHandle(file);

  // A file whose path no longer resolves gives no mapping (and no abort).
  Write("gone", "x");
  file = CreateFileA(WinPath("gone").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Removes the name while the handle stays open, so the mapping is asked for on a valid handle
  // with no file behind its path.
  std::filesystem::remove(Path("gone"));
  EXPECT_EQ(CreateFileMappingA(file, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
  CloseHandle(file);
}

}  // namespace

// The application's whole-file helpers: atomic writes that fail without harm, reads, the existence test,
// deletion, and their recording and replay in demos (main thread only).
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"

#include "Threads/Thread.h"

#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <set>
#include <thread>

namespace {

// Each test gets its own application and a temporary folder that starts empty, makes file calls
// through the application, and then checks the disk with helpers that bypass it, so a wrong return
// value and a wrong effect show up separately. The demo tests set the recording flag or feed a
// stream to PlayBack, and arrange the disk so that a recorded answer can be told from a live one.
// The thread tests set mPrimaryThreadId first, because that decides which callers count as the
// main thread.
class FileHelpersTest : public ShellTest {
 protected:
  std::string Path(const std::string& theName) { return mFolder.Join(theName); }
  TestSupport::ScopedTempFolder mFolder{"files"};
};

TEST_F(FileHelpersTest, WritesAndReadsWholeFiles) {
  ShellTestApp& anApp = MakeApp();
  Fayn::Buffer aBuffer;
  aBuffer.WriteString("contents");
  EXPECT_TRUE(anApp.WriteBufferToFile(Path("a.dat"), &aBuffer));
  Fayn::Buffer aRead;
  EXPECT_TRUE(anApp.ReadBufferFromFile(Path("a.dat"), &aRead));
  EXPECT_EQ(aRead.mData, aBuffer.mData);

  // An empty file is a success with an empty buffer.
  EXPECT_TRUE(anApp.WriteBytesToFile(Path("empty.dat"), nullptr, 0));
  // aRead still holds "contents" from the read above, so a length of 0 shows that a read replaces
  // what the buffer held and does not append to it.
  EXPECT_TRUE(anApp.ReadBufferFromFile(Path("empty.dat"), &aRead));
  EXPECT_EQ(aRead.GetDataLen(), 0);
  EXPECT_TRUE(anApp.FileExists(Path("empty.dat")));

  // A failed read leaves the buffer alone.
  EXPECT_FALSE(anApp.ReadBufferFromFile(Path("missing.dat"), &aBuffer));
  // WriteString stored "contents" as 10 bytes, two more than its eight letters. aRead is empty
  // here, so the sum is 0 + 10.
  EXPECT_EQ(aBuffer.GetDataLen(), aRead.GetDataLen() + 10);
}

TEST_F(FileHelpersTest, OneMissingFolderIsMadeTwoAreNot) {
  ShellTestApp& anApp = MakeApp();
  const char kData[] = "x";
  EXPECT_TRUE(anApp.WriteBytesToFile(Path("users/user1.dat"), kData, 1));
  EXPECT_EQ(TestSupport::ReadFile(Path("users/user1.dat")), "x");
  // Both "deep" and "deep/er" are missing. Only the last folder of a path is made on demand, so
  // this write has to fail.
  EXPECT_FALSE(anApp.WriteBytesToFile(Path("deep/er/user1.dat"), kData, 1));
  EXPECT_FALSE(std::filesystem::exists(Path("deep/er")));
}

TEST_F(FileHelpersTest, AFailedWriteLeavesTheOldFileAsItWas) {
  ShellTestApp& anApp = MakeApp();
  const char kData[] = "new";
  // The folder is a file.
  TestSupport::WriteFile(Path("blocker"), "old");
  // "blocker" is a regular file, so no folder of that name can be made or entered, and the write
  // fails before it has a place for its data.
  EXPECT_FALSE(anApp.WriteBytesToFile(Path("blocker/file.dat"), kData, 3));
  EXPECT_EQ(TestSupport::ReadFile(Path("blocker")), "old");
  // A name at the file-name limit still has room for its temporary beside it.
  const std::string aLongName = Path(std::string(255, 'n'));
  // 255 bytes is the usual limit for one file name. A temporary named by adding a suffix to the
  // whole name would exceed it and could not be opened, so the temporary's name has to be formed
  // another way.
  TestSupport::WriteFile(aLongName, "old");
  EXPECT_TRUE(anApp.WriteBytesToFile(aLongName, kData, 3));
  EXPECT_EQ(TestSupport::ReadFile(aLongName), "new");
}

TEST_F(FileHelpersTest, FoldersFifosAndMissingFilesAreNoFiles) {
  ShellTestApp& anApp = MakeApp();
  std::filesystem::create_directory(Path("folder"));
  Fayn::Buffer aBuffer;
  EXPECT_FALSE(anApp.FileExists(Path("folder")));
  EXPECT_FALSE(anApp.ReadBufferFromFile(Path("folder"), &aBuffer));
  // A FIFO nobody writes to is refused at once: opening it must not wait for a writer.
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
  EXPECT_FALSE(anApp.FileExists(Path("fifo")));
  // A plain blocking open of a FIFO for reading waits until a writer appears, so a mistake here
  // would show as a hanging test and not as a failed expectation.
  EXPECT_FALSE(anApp.ReadBufferFromFile(Path("fifo"), &aBuffer));
  EXPECT_FALSE(anApp.FileExists(Path("missing")));
  // The folder is empty, and the C library's remove() would delete an empty folder. EraseFile has
  // to refuse it all the same.
  EXPECT_FALSE(anApp.EraseFile(Path("folder")));
  EXPECT_TRUE(std::filesystem::exists(Path("folder")));

  TestSupport::WriteFile(Path("gone"), "x");
  EXPECT_TRUE(anApp.EraseFile(Path("gone")));
  EXPECT_FALSE(std::filesystem::exists(Path("gone")));
  // Erasing a name that is no longer there is reported as a failure.
  EXPECT_FALSE(anApp.EraseFile(Path("gone")));
}

TEST_F(FileHelpersTest, PlaybackAnswersWhatTheRecordingSawAndLeavesTheDiskAlone) {
  TestSupport::WriteFile(Path("read.dat"), "recorded");
  ShellTestApp& aRecorder = MakeApp();
  aRecorder.mRecordingDemoBuffer = true;
  Fayn::Buffer aBuffer;
  EXPECT_TRUE(aRecorder.FileExists(Path("read.dat")));
  EXPECT_TRUE(aRecorder.ReadBufferFromFile(Path("read.dat"), &aBuffer));
  EXPECT_FALSE(aRecorder.ReadBufferFromFile(Path("missing.dat"), &aBuffer));
  // Unrecorded on request.
  EXPECT_TRUE(aRecorder.ReadBufferFromFile(Path("read.dat"), &aBuffer, true));
  EXPECT_TRUE(aRecorder.WriteBytesToFile(Path("written.dat"), "w", 1));
  // The stream is copied by value, so playback does not depend on the recorder once the next
  // application is made.
  const Fayn::Buffer aStream = aRecorder.mDemoBuffer;

  // From here the disk disagrees with the recording: read.dat has other contents and written.dat
  // is gone. A player that looked at the disk would read "changed" instead of "recorded".
  TestSupport::WriteFile(Path("read.dat"), "changed");
  std::filesystem::remove(Path("written.dat"));
  ShellTestApp& aPlayer = MakeApp();
  aPlayer.PlayBack(aStream);
  // The player repeats the recorder's calls in the same order, because the answers are taken from
  // the stream one after another.
  EXPECT_TRUE(aPlayer.FileExists(Path("read.dat")));
  Fayn::Buffer aReplayed;
  EXPECT_TRUE(aPlayer.ReadBufferFromFile(Path("read.dat"), &aReplayed));
  EXPECT_EQ(std::string(aReplayed.mData.begin(), aReplayed.mData.end()), "recorded");
  EXPECT_FALSE(aPlayer.ReadBufferFromFile(Path("missing.dat"), &aReplayed));
  // Asked not to use the demo, the real file is read.
  EXPECT_TRUE(aPlayer.ReadBufferFromFile(Path("read.dat"), &aReplayed, true));
  EXPECT_EQ(std::string(aReplayed.mData.begin(), aReplayed.mData.end()), "changed");
  EXPECT_TRUE(aPlayer.WriteBytesToFile(Path("written.dat"), "w", 1));
  EXPECT_FALSE(std::filesystem::exists(Path("written.dat")));
  // The recorder never erased anything, yet playback answers true and leaves the file in place.
  EXPECT_TRUE(aPlayer.EraseFile(Path("read.dat")));
  EXPECT_TRUE(std::filesystem::exists(Path("read.dat")));
  EXPECT_TRUE(aPlayer.mPlayingDemoBuffer);

  // Once the window is closed: the defaults, the disk untouched.
  aPlayer.PlayBack(Fayn::Buffer());
  aPlayer.mDemoWindowClosed = true;
  // The defaults differ from what the disk would give: a missing file is said to exist, an
  // existing one cannot be read, and a write reports success without making a file.
  EXPECT_TRUE(aPlayer.FileExists(Path("missing.dat")));
  EXPECT_FALSE(aPlayer.ReadBufferFromFile(Path("read.dat"), &aReplayed));
  EXPECT_TRUE(aPlayer.WriteBytesToFile(Path("written.dat"), "w", 1));
  EXPECT_FALSE(std::filesystem::exists(Path("written.dat")));
}

TEST_F(FileHelpersTest, ACorruptRecordedLengthEndsPlayback) {
  ShellTestApp& anApp = MakeApp();
  Fayn::Buffer aStream;
  // The head is laid out like the long entries in MessagesTest: four zero bits, a zero bit and a
  // five-bit code, here 15. One set bit follows, and then the length, which no buffer can have.
  aStream.WriteNumBits(0, 4);
  aStream.WriteNumBits(0, 1);
  aStream.WriteNumBits(15, 5);
  aStream.WriteNumBits(1, 1);
  aStream.WriteLong(-1);
  anApp.PlayBack(aStream);
  Fayn::Buffer aBuffer;
  // Four bytes are put in beforehand, so the length check after the failed read shows that the
  // buffer was neither cleared nor filled.
  aBuffer.WriteLong(5);
  EXPECT_FALSE(anApp.ReadBufferFromFile(Path("any"), &aBuffer));
  EXPECT_EQ(aBuffer.GetDataLen(), 4);
  EXPECT_FALSE(anApp.mPlayingDemoBuffer);
}

TEST_F(FileHelpersTest, OtherThreadsActLiveWhileTheMainThreadRecordsOrPlays) {
  TestSupport::WriteFile(Path("live.dat"), "live");
  ShellTestApp& anApp = MakeApp();
  anApp.mPrimaryThreadId = GetCurrentThreadId();
  anApp.mRecordingDemoBuffer = true;
  bool wasRead = false;
  // join() returns only after the lambda has finished and orders its write before the check below,
  // so a plain bool is enough.
  std::thread([&] {
    Fayn::Buffer aBuffer;
    wasRead = anApp.ReadBufferFromFile(Path("live.dat"), &aBuffer) && anApp.FileExists(Path("live.dat"));
  }).join();
  EXPECT_TRUE(wasRead);
  EXPECT_EQ(anApp.mDemoBuffer.GetDataLen(), 0);

  anApp.PlayBack(Fayn::Buffer());
  std::thread([&] {
    Fayn::Buffer aBuffer;
    // "live.dat" holds four bytes and "missing.dat" is reported as missing, which is the disk's
    // answer. The closed-window default in the playback test would have been true.
    wasRead = anApp.ReadBufferFromFile(Path("live.dat"), &aBuffer) && aBuffer.GetDataLen() == 4 &&
              !anApp.FileExists(Path("missing.dat"));
  }).join();
  EXPECT_TRUE(wasRead);
  // The stream is empty, so playback still being on shows that the other thread's calls did not
  // try to take entries from it.
  EXPECT_TRUE(anApp.mPlayingDemoBuffer);
}

TEST_F(FileHelpersTest, ADamagedFileMovesAsideUnderItsTimeAndNothingIsErased) {
  ShellTestApp& anApp = MakeApp();
  // The time is eight digits, a hyphen and six digits. The optional number after it leaves room
  // for several files moved within the same second.
  const std::regex aTimed("a-[0-9]{8}-[0-9]{6}(-[0-9]+)?\\.dat");
  TestSupport::WriteFile(Path("users/a.dat"), "first");
  std::string aMovedTo;
  EXPECT_TRUE(anApp.MoveFileAside(Path("users/a.dat"), &aMovedTo));
  EXPECT_FALSE(std::filesystem::exists(Path("users/a.dat")));
  EXPECT_TRUE(std::regex_match(std::filesystem::path(aMovedTo).filename().string(), aTimed)) << aMovedTo;
  // The "damaged" folder stands beside the file and did not exist before, so the first move has to
  // make it.
  EXPECT_EQ(std::filesystem::path(aMovedTo).parent_path(), std::filesystem::path(Path("users/damaged")));
  EXPECT_EQ(TestSupport::ReadFile(aMovedTo), "first");
  // Later damaged files of the same name, in the same second or not, are all kept.
  for (const char* aText : {"second", "third", "fourth", "fifth"}) {
    TestSupport::WriteFile(Path("users/a.dat"), aText);
    EXPECT_TRUE(anApp.MoveFileAside(Path("users/a.dat")));
  }
  // The five texts differ, so a move that overwrote an earlier file would leave fewer than five in
  // the set. This loop has to run before the folder and the link are moved, since their names do
  // not match the pattern.
  std::set<std::string> aKept;
  for (const auto& anEntry : std::filesystem::directory_iterator(Path("users/damaged"))) {
    EXPECT_TRUE(std::regex_match(anEntry.path().filename().string(), aTimed)) << anEntry.path();
    aKept.insert(TestSupport::ReadFile(anEntry.path()));
  }
  EXPECT_EQ(aKept, (std::set<std::string>{"first", "second", "third", "fourth", "fifth"}));
  // Whatever stands at the name moves as it is: a folder with what it holds, a link (not what it names).
  EXPECT_FALSE(anApp.MoveFileAside(Path("users/missing.dat")));
  TestSupport::WriteFile(Path("users/folder.dat/inside"), "in");
  EXPECT_TRUE(anApp.MoveFileAside(Path("users/folder.dat"), &aMovedTo));
  EXPECT_EQ(TestSupport::ReadFile(std::filesystem::path(aMovedTo) / "inside"), "in");
  TestSupport::WriteFile(Path("other.txt"), "elsewhere");
  std::filesystem::create_symlink(Path("other.txt"), Path("users/link.dat"));
  EXPECT_TRUE(anApp.MoveFileAside(Path("users/link.dat"), &aMovedTo));
  // Moving by copying and deleting would follow the link and leave a regular file here. The link
  // itself has to be renamed.
  EXPECT_TRUE(std::filesystem::is_symlink(aMovedTo));
  EXPECT_EQ(TestSupport::ReadFile(Path("other.txt")), "elsewhere");
  // "damaged" is a file, so the move fails and the file stays where it was.
  TestSupport::WriteFile(Path("other/damaged"), "x");
  TestSupport::WriteFile(Path("other/b.dat"), "b");
  EXPECT_FALSE(anApp.MoveFileAside(Path("other/b.dat")));
  EXPECT_EQ(TestSupport::ReadFile(Path("other/b.dat")), "b");

  // In playback nothing moves, on the main thread or any other.
  TestSupport::WriteFile(Path("users/c.dat"), "c");
  anApp.mPrimaryThreadId = GetCurrentThreadId();
  anApp.PlayBack(Fayn::Buffer());
  EXPECT_TRUE(anApp.MoveFileAside(Path("users/c.dat")));
  // Reads from another thread stay live during playback, but a move is held back there too.
  std::thread([&] { anApp.MoveFileAside(Path("users/c.dat")); }).join();
  EXPECT_EQ(TestSupport::ReadFile(Path("users/c.dat")), "c");
  // rfind with position 0 can match only at the very start of the name, so npos means that no
  // entry begins with "c-".
  for (const auto& anEntry : std::filesystem::directory_iterator(Path("users/damaged")))
    EXPECT_EQ(anEntry.path().filename().string().rfind("c-", 0), std::string::npos) << anEntry.path();
}

}  // namespace

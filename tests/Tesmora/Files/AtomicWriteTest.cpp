/*
 * Checks on the real file system that saves and copies replace a file whole or leave it alone. The
 * tests tell the calls apart by links and permissions: WriteFileAtomically writes through a link
 * and keeps the old mode, WriteOwnFileAtomically replaces the link and uses the default mode, and
 * CopyFileAtomically takes the source's mode. Each test has its own temporary folder and often
 * counts the entries there, because a leftover temporary would show as one too many. Temporaries
 * lie beside their target under its name plus ".tmp" and six characters, and a file lock marks
 * those in use.
 */
#include "Files/AtomicWrite.h"
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class AtomicWriteTest : public ::testing::Test {
 protected:
  TestSupport::ScopedTempFolder mTemp{"atomic"};
  // This refers to a path owned by mTemp, and members are built in order of declaration, so mTemp
  // must stay above it.
  const fs::path& mDir = mTemp.Path();
};

TEST_F(AtomicWriteTest, ReplacesContentsAndLeavesNoTemporaryFile) {
  fs::path target = mDir / "prefs.dat";
  ASSERT_TRUE(Halvorn::WriteFileAtomically(target.string(), "old contents", 12));
  // The second save is shorter than the first, so any bytes left over from the old contents would
  // show.
  ASSERT_TRUE(Halvorn::WriteFileAtomically(target.string(), "new", 3));
  EXPECT_EQ(TestSupport::ReadFile(target), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator()), 1);
}

TEST_F(AtomicWriteTest, FailureKeepsTheOldFileAndReportsErrno) {
  fs::path target = mDir / "missing-folder" / "file.dat";
  // errno is cleared before a call that should fail, so a value left from earlier cannot satisfy
  // the check.
  errno = 0;
  EXPECT_FALSE(Halvorn::WriteFileAtomically(target.string(), "x", 1));
  // A save does not create missing parent folders.
  EXPECT_EQ(errno, ENOENT);

  // A target that is a folder cannot be replaced by a file: the folder and its contents stay.
  fs::path folder = mDir / "folder";
  fs::create_directories(folder / "inside");
  EXPECT_FALSE(Halvorn::WriteFileAtomically(folder.string(), "x", 1));
  EXPECT_TRUE(fs::is_directory(folder / "inside"));
  // The one entry is the folder itself, so the failed replacement has removed its temporary.
  EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator()), 1);
}

TEST_F(AtomicWriteTest, CopyKeepsContentsAndPermissionsAndRefusesWhatItMustNotReplace) {
  const fs::path source = mDir / "source.dat";
  const std::string contents(200000, 'z');  // more than one read chunk
  ASSERT_TRUE(Halvorn::WriteFileAtomically(source.string(), contents.data(), contents.size()));
  // New files start from 0666, and 0644 is what a umask of 022 leaves, so this check depends on
  // the umask the tests run under.
  EXPECT_EQ(fs::status(source).permissions(), fs::perms(0644));
  // 0640 differs from the mode of a new file, so the copy can only get it from the source.
  fs::permissions(source, fs::perms(0640));

  const fs::path copy = mDir / "copy.dat";
  ASSERT_TRUE(Halvorn::CopyFileAtomically(source.string(), copy.string(), false));
  EXPECT_EQ(TestSupport::ReadFile(copy), contents);
  EXPECT_EQ(fs::status(copy).permissions(), fs::perms(0640));

  // Without overwrite an existing target stays as it was; with it the target is replaced.
  ASSERT_TRUE(Halvorn::WriteFileAtomically(copy.string(), "keep", 4));
  errno = 0;
  EXPECT_FALSE(Halvorn::CopyFileAtomically(source.string(), copy.string(), false));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(TestSupport::ReadFile(copy), "keep");
  EXPECT_TRUE(Halvorn::CopyFileAtomically(source.string(), copy.string(), true));
  EXPECT_EQ(TestSupport::ReadFile(copy), contents);

  // A folder or a missing file is no source.
  errno = 0;
  // The overwrite flag does not help here: the source is refused for being a folder.
  EXPECT_FALSE(Halvorn::CopyFileAtomically(mDir.string(), (mDir / "folder-copy").string(), true));
  EXPECT_EQ(errno, EISDIR);
  errno = 0;
  EXPECT_FALSE(Halvorn::CopyFileAtomically((mDir / "missing").string(), (mDir / "other").string(), true));
  EXPECT_EQ(errno, ENOENT);
  // Nothing but the source and the copy remains: no temporary file from any of the attempts.
  EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator()), 2);
}

TEST_F(AtomicWriteTest, ReplacedFileKeepsItsPermissions) {
  // The read-only mode 0444 is among the cases because replacing a file needs write permission on
  // its folder, not on the old file.
  for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755), fs::perms(0444)}) {
    const fs::path target = mDir / "keep.dat";
    ASSERT_TRUE(Halvorn::WriteFileAtomically(target.string(), "old", 3));
    fs::permissions(target, mode);
    ASSERT_TRUE(Halvorn::WriteFileAtomically(target.string(), "new", 3));
    EXPECT_EQ(fs::status(target).permissions(), mode) << static_cast<int>(mode);
    EXPECT_EQ(TestSupport::ReadFile(target), "new");
    // Removing the file lets the next mode start from a new one instead of one that inherits the
    // last mode.
    fs::remove(target);
  }
}

TEST_F(AtomicWriteTest, WriteThroughSymbolicLinksReachesTheLinkedFile) {
  fs::create_directories(mDir / "real");
  const fs::path file = mDir / "real" / "prefs.dat";
  ASSERT_TRUE(Halvorn::WriteFileAtomically(file.string(), "old", 3));
  fs::permissions(file, fs::perms(0600));
  fs::create_symlink("real/prefs.dat", mDir / "relative");  // relative to the link's folder
  fs::create_symlink(mDir / "relative", mDir / "chain");    // a link to a link
  fs::create_symlink("real/made.dat", mDir / "dangling");   // names a file that does not exist yet

  // The path leads from chain to relative to real/prefs.dat, so two links are followed before the
  // file is replaced.
  ASSERT_TRUE(Halvorn::WriteFileAtomically((mDir / "chain").string(), "new", 3));
  ASSERT_TRUE(Halvorn::WriteFileAtomically((mDir / "dangling").string(), "made", 4));
  // The links must still be links; a rename onto the link's own name would have put a plain file
  // there.
  for (const char* link : {"relative", "chain", "dangling"}) EXPECT_TRUE(fs::is_symlink(mDir / link)) << link;
  EXPECT_EQ(TestSupport::ReadFile(file), "new");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
  EXPECT_EQ(TestSupport::ReadFile(mDir / "real" / "made.dat"), "made");

  // A loop of links is refused and changes nothing.
  fs::create_symlink("loop-b", mDir / "loop-a");
  fs::create_symlink("loop-a", mDir / "loop-b");
  errno = 0;
  EXPECT_FALSE(Halvorn::WriteFileAtomically((mDir / "loop-a").string(), "x", 1));
  EXPECT_EQ(errno, ELOOP);
  // The folder holds just prefs.dat and made.dat, so no temporary was left beside the linked files
  // either.
  EXPECT_EQ(std::distance(fs::directory_iterator(mDir / "real"), fs::directory_iterator()), 2);
}

TEST_F(AtomicWriteTest, NamesNearTheLengthLimitUmaskAndSetIdBits) {
  // The temporary beside a 255-byte name is short enough to exist.
  const fs::path longName = mDir / std::string(255, 'n');
  ASSERT_TRUE(Halvorn::WriteFileAtomically(longName.string(), "long", 4)) << std::strerror(errno);
  ASSERT_TRUE(Halvorn::WriteFileAtomically(longName.string(), "again", 5)) << std::strerror(errno);
  EXPECT_EQ(TestSupport::ReadFile(longName), "again");
  EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator()), 1);
  fs::remove(longName);

  // New files are made as the process's umask says.
  for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
    const mode_t old = ::umask(mask);
    const fs::path made = mDir / "made.dat";
    const bool ok = Halvorn::WriteFileAtomically(made.string(), "x", 1);
    ::umask(old);
    // Checked only after the old umask is back, because a failed ASSERT leaves the test at once
    // and would keep the changed mask for the whole process.
    ASSERT_TRUE(ok);
    // For mask 027, 0666 & ~027 is 0640; the other two give 0644 and 0600.
    EXPECT_EQ(fs::status(made).permissions(), fs::perms(0666 & ~mask)) << std::oct << mask;
    fs::remove(made);
  }

  // Setuid and setgid bits are not carried to new contents, by a rewrite or by a copy.
  const fs::path program = mDir / "program";
  ASSERT_TRUE(Halvorn::WriteFileAtomically(program.string(), "old", 3));
  // 06755 is 0755 with the setuid and setgid bits added, so 0755 is what should remain.
  ASSERT_EQ(::chmod(program.c_str(), 06755), 0);
  ASSERT_TRUE(Halvorn::CopyFileAtomically(program.string(), (mDir / "copy").string(), true));
  EXPECT_EQ(fs::status(mDir / "copy").permissions(), fs::perms(0755));
  ASSERT_TRUE(Halvorn::WriteFileAtomically(program.string(), "new", 3));
  EXPECT_EQ(fs::status(program).permissions(), fs::perms(0755));
}

TEST_F(AtomicWriteTest, OwnFilesReplaceALinkAtTheirNameInsteadOfFollowingIt) {
  const fs::path victim = mDir / "victim.dat";
  ASSERT_TRUE(Halvorn::WriteFileAtomically(victim.string(), "keep", 4));
  // One link leads to an existing file and the other to none; a save that followed them would
  // change the first or create the second.
  fs::create_symlink(victim, mDir / "cache.dat");
  fs::create_symlink(mDir / "nowhere.dat", mDir / "dangling.dat");
  ASSERT_TRUE(Halvorn::WriteOwnFileAtomically((mDir / "cache.dat").string(), "cached", 6));
  ASSERT_TRUE(Halvorn::WriteOwnFileAtomically((mDir / "dangling.dat").string(), "made", 4));
  EXPECT_EQ(TestSupport::ReadFile(victim), "keep");
  EXPECT_FALSE(fs::exists(mDir / "nowhere.dat"));
  for (const char* name : {"cache.dat", "dangling.dat"}) EXPECT_FALSE(fs::is_symlink(mDir / name)) << name;
  EXPECT_EQ(TestSupport::ReadFile(mDir / "cache.dat"), "cached");

  // The program's own files take the user's default mode, whatever the old file had: one made unreadable
  // is readable again once written.
  const mode_t aMask = ::umask(022);
  ::umask(aMask);
  const fs::path own = mDir / "own.dat";
  ASSERT_TRUE(Halvorn::WriteOwnFileAtomically(own.string(), "old", 3));
  // With mode 0 on the old file, a save that kept permissions would leave the new one unreadable.
  ASSERT_EQ(::chmod(own.c_str(), 0), 0);
  ASSERT_TRUE(Halvorn::WriteOwnFileAtomically(own.string(), "new", 3));
  // With a umask of 022 this is 0644. The mask was found by setting one and putting it back, since
  // umask cannot be read without setting it.
  EXPECT_EQ(fs::status(own).permissions(), fs::perms(0666 & ~aMask));
}

TEST_F(AtomicWriteTest, AFolderSweepRemovesOnlyOldTemporariesNobodyHolds) {
  // A temporary's ending has exactly six characters after ".tmp"; among the kept names, "x" is too
  // short and "AbC1234" too long.
  const char* const stale[] = {"users.dat.tmpAbC123", "user2.dat.tmp000000"};
  const char* const kept[] = {"users.dat", "users.dat.tmpx", "users.dat.tmpAbC1234", "fresh.dat.tmpAbC123",
                              "held.dat.tmpLiVe12"};
  for (const char* name : stale) TestSupport::WriteFile(mDir / name, "stale");
  for (const char* name : kept) TestSupport::WriteFile(mDir / name, "kept");
  fs::create_directory(mDir / "folder.tmpAbC123");
  // The sweep's moment lies after every file but the fresh one, which a save of this run could be making.
  const auto aPast = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name : stale) fs::last_write_time(mDir / name, aPast);
  // These are aged like the stale ones, so their names or the lock must save them, not their date.
  for (const char* name : {"users.dat", "users.dat.tmpx", "users.dat.tmpAbC1234", "held.dat.tmpLiVe12"})
    fs::last_write_time(mDir / name, aPast);
  // The limit lies a minute back: files dated an hour ago are older than it, and fresh.dat, just
  // written, is newer.
  const int64_t aSweepTime = int64_t(::time(nullptr)) - 60;
  const int live = ::open((mDir / "held.dat.tmpLiVe12").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(live, 0);
  // A flock lock belongs to the open file, not to the process, so another open of the same file
  // conflicts with it even within this process.
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  EXPECT_EQ(Halvorn::RemoveStaleTemporariesIn(mDir.string(), aSweepTime), 2);
  ::close(live);
  for (const char* name : stale) EXPECT_FALSE(fs::exists(mDir / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(mDir / name)) << name;
  EXPECT_TRUE(fs::is_directory(mDir / "folder.tmpAbC123"));
  // A folder that does not exist counts as nothing removed.
  EXPECT_EQ(Halvorn::RemoveStaleTemporariesIn((mDir / "missing").string(), aSweepTime), 0);
}

TEST_F(AtomicWriteTest, SaveRemovesTemporariesThatAKilledSaveLeftButNotLiveOnes) {
  const fs::path target = mDir / "prefs.dat";
  const char* const stale[] = {"prefs.dat.tmpAbC123", "prefs.dat.tmp000000"};
  // other.dat's temporary has a valid ending but belongs to another target, so saving prefs.dat
  // must leave it.
  const char* const kept[] = {"prefs.dat.tmpx", "prefs.dat.tmpAbC1234", "other.dat.tmpAbC123",
                              "prefs.dat.tmpLiVe12"};
  for (const char* name : stale) TestSupport::WriteFile(mDir / name, "stale");
  for (const char* name : kept) TestSupport::WriteFile(mDir / name, "kept");
  // A save still running holds a lock on its temporary.
  const int live = ::open((mDir / "prefs.dat.tmpLiVe12").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);

  // The stale files were written a moment ago and must still go: unlike the folder sweep, a save
  // decides by name and lock, not by age.
  ASSERT_TRUE(Halvorn::WriteFileAtomically(target.string(), "new", 3));
  ::close(live);
  for (const char* name : stale) EXPECT_FALSE(fs::exists(mDir / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(mDir / name)) << name;
}

TEST_F(AtomicWriteTest, SaveKilledMidWriteLeavesOnlyAWholeFile) {
  const fs::path target = mDir / "prefs.dat";
  // 4 MiB makes each save long enough for the kill to land inside one.
  const size_t size = 4u << 20;
  const std::string last(size, 'z');
  // This first save ensures that a whole file exists even if the child dies before finishing one
  // of its own.
  ASSERT_TRUE(Halvorn::WriteFileAtomically(target.string(), last.data(), size));
  // The delay grows from 2 ms to 20.7 ms over the twelve trials, so the kill falls at different
  // points of the child's work.
  for (int trial = 0; trial < 12; ++trial) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves whole files of one letter each, until killed.
      std::string contents(size, 'a');
      // The loop has no end, so the child never returns into the test and cannot run the cleanup
      // of the shared temporary folder.
      for (int i = 0;; ++i) {
        std::fill(contents.begin(), contents.end(), static_cast<char>('a' + i % 26));
        Halvorn::WriteFileAtomically(target.string(), contents.data(), contents.size());
      }
    }
    ::usleep(static_cast<useconds_t>(2000 + 1700 * trial));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting makes sure that the child is gone and its file locks are released before the next
    // save looks for stale temporaries.
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    // The file is one of the saves, whole; after the next save nothing else is in the folder.
    const std::string contents = TestSupport::ReadFile(target);
    ASSERT_EQ(contents.size(), size) << trial;
    // Each save is made of one letter, so any byte that differs from the first would mean a mix of
    // two saves.
    EXPECT_EQ(contents.find_first_not_of(contents[0]), std::string::npos) << trial;
    ASSERT_TRUE(Halvorn::WriteFileAtomically(target.string(), last.data(), size));
    // A temporary left by the killed child must have been removed by the save just made.
    EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator()), 1) << trial;
  }
}

}  // namespace

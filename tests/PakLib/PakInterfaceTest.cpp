#include "Module/HostGlue.h"
#include "PakLib/PakInterface.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <tremor/ivorbisfile.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A resource folder and a per-user folder of its own for each test, through the environment the host
// glue reads; both variables are restored afterwards.
class PakInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(mRoot / "data");
    fs::create_directories(mRoot / "user");
    mEnv.Set("PELLACORD_DATA", (mRoot / "data").string());
    mEnv.Set("XDG_DATA_HOME", (mRoot / "user").string());
    Halvorn::ResetResourceFolderCache();
  }
  void TearDown() override {
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }
  std::string ReadAll(PFILE* inFile) {
    std::string out;
    int c;
    while ((c = p_fgetc(inFile)) != EOF) out += static_cast<char>(c);
    return out;
  }

  TestSupport::ScopedTempFolder mTemp{"pak"};
  const fs::path& mRoot = mTemp.Path();
  TestSupport::ScopedEnv mEnv;
};

TEST_F(PakInterfaceTest, ResourceAndUserRoots) {
  TestSupport::WriteFile(mRoot / "data/images/ball.png", "resource");
  TestSupport::WriteFile(mRoot / "data" / mRoot.relative_path() / "abs.txt", "below data");
  TestSupport::WriteFile(mRoot / "user/Tavrin/Pellacord/user.dat", "user");

  PFILE* f = p_fopen("images\\ball.png", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->mRecord, nullptr);
  EXPECT_EQ(f->mPos, 0);
  EXPECT_EQ(ReadAll(f), "resource");
  EXPECT_EQ(p_fclose(f), 0);

  // An absolute name outside the per-user folder still lies below the resource folder.
  f = p_fopen((mRoot / "abs.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(ReadAll(f), "below data");
  p_fclose(f);

  std::string user = (mRoot / "user/Tavrin/Pellacord/user.dat").string();
  EXPECT_TRUE(p_IsUserFile(user.c_str()));
  EXPECT_TRUE(p_IsUserFile((mRoot / "user").c_str()));
  EXPECT_FALSE(p_IsUserFile((mRoot / "user-other/x").c_str()));
  EXPECT_FALSE(p_IsUserFile("Application Support/x"));
  f = p_fopen(user.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(ReadAll(f), "user");
  p_fclose(f);

  EXPECT_EQ(p_fopen("images/missing.png", "rb"), nullptr);
}

TEST_F(PakInterfaceTest, ResourceNamesIgnoreCase) {
  TestSupport::WriteFile(mRoot / "data/images/1200/Particles/Name/name.ppf", "effect");
  TestSupport::WriteFile(mRoot / "data/Exact.txt", "exact");
  TestSupport::WriteFile(mRoot / "data/exact.TXT", "other");
  PFILE* f = p_fopen("IMAGES/1200/PARTICLES/NAME/NAME.PPF", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(ReadAll(f), "effect");
  p_fclose(f);
  // The exact case wins over other spellings.
  f = p_fopen("Exact.txt", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(ReadAll(f), "exact");
  p_fclose(f);
  // A file that appears after its folder was listed is still found.
  EXPECT_EQ(p_fopen("images/LATE.TXT", "rb"), nullptr);
  TestSupport::WriteFile(mRoot / "data/images/late.txt", "late");
  f = p_fopen("images/LATE.TXT", "rb");
  ASSERT_NE(f, nullptr);
  p_fclose(f);
  // A new file keeps its own name in the matched folder.
  f = p_fopen("IMAGES/New.bin", "wb");
  ASSERT_NE(f, nullptr);
  p_fclose(f);
  EXPECT_TRUE(fs::exists(mRoot / "data/images/New.bin"));
}

// A folder whose listing is kept answers every later lookup in it, a hit in another case or a miss, without
// being read again; a change to the folder brings one new read.
TEST_F(PakInterfaceTest, FoldersAreListedOnce) {
  TestSupport::WriteFile(mRoot / "data/images/Ball.PNG", "ball");
  TestSupport::WriteFile(mRoot / "data/images/frog.png", "frog");
  TestSupport::WriteFile(mRoot / "data/images/Twin.txt", "upper");
  TestSupport::WriteFile(mRoot / "data/images/twin.txt", "lower");
  // Folders changed just before they were listed might change again unseen in the same time stamp: these
  // are old.
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(mRoot / "data/images", anHourAgo);
  fs::last_write_time(mRoot / "data", anHourAgo);

  auto Opens = [&](const char* theName) {
    PFILE* f = p_fopen(theName, "rb");
    if (f != nullptr) p_fclose(f);
    return f != nullptr;
  };
  const uint64_t aBefore = p_FolderListingCount();
  EXPECT_TRUE(Opens("IMAGES/ball.png"));
  const uint64_t aFirst = p_FolderListingCount() - aBefore;
  EXPECT_GE(aFirst, 1u);
  struct Case {
    const char* mName;
    bool mFound;
  } const kCases[] = {
      {"images/BALL.png", true},  {"Images/FROG.PNG", true},       {"images/ball.jpg", false},
      {"images/ball.gif", false}, {"IMAGES/none/ball.png", false}, {"images/frog.png", true},
  };
  for (const Case& c : kCases) EXPECT_EQ(Opens(c.mName), c.mFound) << c.mName;
  // The listing keeps one spelling of a name: a name spelled exactly still opens its own file.
  for (const auto& [aName, aText] : {std::pair{"images/Twin.txt", "upper"}, {"images/twin.txt", "lower"}}) {
    PFILE* f = p_fopen(aName, "rb");
    ASSERT_NE(f, nullptr) << aName;
    EXPECT_EQ(ReadAll(f), aText) << aName;
    p_fclose(f);
  }
  EXPECT_EQ(p_FolderListingCount() - aBefore, aFirst);
  EXPECT_EQ(p_ResolveExistingPath("images/ball.jpg"), "");

  // A file added since is found, at the cost of one more read of its folder.
  TestSupport::WriteFile(mRoot / "data/images/LATE.png", "late");
  EXPECT_TRUE(Opens("images/late.PNG"));
  EXPECT_EQ(p_FolderListingCount() - aBefore, aFirst + 1);
}

// Names in a folder spelled in another case than its own (as game code spells the particle folders) are
// answered from that folder once it was found, and every answer stays what a fresh walk would give: a hit, a
// miss, and, once a folder is made in the spelling given, that folder's answer.
TEST_F(PakInterfaceTest, AFolderFoundInAnotherSpellingAnswersLaterNamesAsAWalkWould) {
  TestSupport::WriteFile(mRoot / "data/images/parts/fire/fire.ppf", "fire");
  // Folders changed just before they were listed might change again unseen: these are old.
  for (const char* aFolder : {"data", "data/images", "data/images/parts", "data/images/parts/fire"})
    fs::last_write_time(mRoot / aFolder, fs::file_time_type::clock::now() - std::chrono::hours(1));
  auto Read = [&](const char* theName) {
    PFILE* f = p_fopen(theName, "rb");
    if (f == nullptr) return std::string("(none)");
    std::string aText = ReadAll(f);
    p_fclose(f);
    return aText;
  };
  struct Step {
    const char* mWhy;
    std::function<void()> mChange;
    const char* mName;
    const char* mExpected;
  } const kSteps[] = {
      {"the first name walks the folders", [] {}, "IMAGES/PARTS/FIRE/FIRE.PPF", "fire"},
      {"a later one in the same folder", [] {}, "IMAGES/PARTS/FIRE/fire.ppf", "fire"},
      {"a miss there", [] {}, "IMAGES/PARTS/FIRE/FIRE.JPG", "(none)"},
      {"a folder made in the spelling given is where the name is looked for",
       [&] { TestSupport::WriteFile(mRoot / "data/IMAGES/PARTS/FIRE/other.txt", "other"); },
       "IMAGES/PARTS/FIRE/FIRE.PPF", "(none)"},
  };
  for (const Step& theStep : kSteps) {
    theStep.mChange();
    EXPECT_EQ(Read(theStep.mName), theStep.mExpected) << theStep.mWhy;
  }
}

// Within a lookup batch what was found out about a folder holds until the outermost batch ends: a file
// made meanwhile by other means is seen only after it, and names are answered as without a batch. The
// batch is the thread's own: another thread sees the file at once, and so does this one after writing a
// file through the file layer.
TEST_F(PakInterfaceTest, ALookupBatchTakesWhatItFoundForTheRestOfTheBatch) {
  TestSupport::WriteFile(mRoot / "data/images/ball.png", "ball");
  fs::last_write_time(mRoot / "data/images", fs::file_time_type::clock::now() - std::chrono::hours(1));
  const std::string aBall = (mRoot / "data/images/ball.png").string();
  const std::string aJpeg = (mRoot / "data/images/ball.jpg").string();
  {
    const PakLookupBatch anOuter;
    EXPECT_EQ(p_ResolveExistingPath("images/ball.jpg"), "");
    EXPECT_EQ(p_ResolveExistingPath("images/ball.png"), aBall);
    EXPECT_EQ(p_ResolveExistingPath("IMAGES/BALL.PNG"), aBall) << "another spelling, as without a batch";
    EXPECT_EQ(p_ResolveExistingPath("images/ball.gif"), "");
    TestSupport::WriteFile(mRoot / "data/images/ball.jpg", "new");
    {
      const PakLookupBatch anInner;
      EXPECT_EQ(p_ResolveExistingPath("images/ball.jpg"), "") << "the folder is taken as it was found";
    }
    EXPECT_EQ(p_ResolveExistingPath("images/ball.jpg"), "") << "an inner batch's end forgets nothing";
    std::string anOtherThreadSaw;
    std::thread([&] { anOtherThreadSaw = p_ResolveExistingPath("images/ball.jpg"); }).join();
    EXPECT_EQ(anOtherThreadSaw, aJpeg);

    PFILE* aWritten = p_fopen("images/ball.gif", "wb");
    ASSERT_NE(aWritten, nullptr);
    p_fclose(aWritten);
    EXPECT_EQ(p_ResolveExistingPath("images/ball.gif"), (mRoot / "data/images/ball.gif").string());
    EXPECT_EQ(p_ResolveExistingPath("images/ball.jpg"), aJpeg) << "a write forgets the whole batch";
  }
  fs::remove(mRoot / "data/images/ball.jpg");
  EXPECT_EQ(p_ResolveExistingPath("images/ball.jpg"), "")
      << "the outermost batch's end forgets what it found";
}

// A folder listed and then replaced by one spelled in another case: its kept listing answers nothing
// more, and the name is found in the new folder.
TEST_F(PakInterfaceTest, AFolderGoneSinceItWasListedIsLookedUpAfresh) {
  TestSupport::WriteFile(mRoot / "data/images/ball.png", "old");
  fs::last_write_time(mRoot / "data/images", fs::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_EQ(p_ResolveExistingPath("images/ball.jpg"), "");  // a miss: the folder is listed
  fs::remove_all(mRoot / "data/images");
  TestSupport::WriteFile(mRoot / "data/Images/ball.png", "new");
  PFILE* f = p_fopen("images/ball.png", "rb");
  ASSERT_NE(f, nullptr);
  char aText[4] = {};
  EXPECT_EQ(p_fread(aText, 1, 3, f), 3);
  EXPECT_STREQ(aText, "new");
  p_fclose(f);
}

TEST_F(PakInterfaceTest, StreamOperations) {
  TestSupport::WriteFile(mRoot / "data/s.bin", "abcdef");
  PFILE* f = p_fopen("s.bin", "rb");
  ASSERT_NE(f, nullptr);
  char buf[4] = {};
  EXPECT_EQ(p_fread(buf, 1, 3, f), 3);
  EXPECT_EQ(p_ftell(f), 3);
  EXPECT_EQ(p_fseek(f, -1, SEEK_END), 0);
  EXPECT_EQ(p_fgetc(f), 'f');
  EXPECT_EQ(p_fgetc(f), EOF);
  EXPECT_NE(p_feof(f), 0);
  EXPECT_EQ(p_ungetc('z', f), 'z');
  EXPECT_EQ(p_fgetc(f), 'z');
  // The 64-bit seek keeps only the low 32 bits.
  EXPECT_EQ(p_fseek64_wrap(f, (int64_t(1) << 32) + 2, SEEK_SET), 0);
  EXPECT_EQ(p_ftell(f), 2);
  EXPECT_EQ(p_fseek64_wrap(nullptr, 0, SEEK_SET), -1);
  p_fclose(f);

  PFILE empty{nullptr, 0, nullptr};
  EXPECT_EQ(p_fwrite("x", 1, 1, &empty), 0);
  EXPECT_EQ(p_SetFileSearchOrder(7), 3);
  EXPECT_EQ(GetPakPtr(), nullptr);

  WIN32_FIND_DATAA data;
  HANDLE h = p_FindFirstFile((mRoot / "data/*").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, "s.bin");
  EXPECT_FALSE(p_FindNextFile(h, &data));
  EXPECT_TRUE(p_FindClose(h));
}

TEST_F(PakInterfaceTest, OggDecoderOwnsTheFile) {
  fs::path ogg = mRoot / "data/sounds/tone.ogg";
  fs::create_directories(ogg.parent_path());
  ASSERT_EQ(std::system((std::string(PELLACORD_OGGTONE) + " " + ogg.string() + " 440 200").c_str()), 0);

  PFILE* f = p_fopen("sounds/tone.ogg", "rb");
  ASSERT_NE(f, nullptr);
  OggVorbis_File vf;
  ASSERT_EQ(ov_pak_open(f, &vf, nullptr, 0), 0);
  vorbis_info* info = ov_info(&vf, -1);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->channels, 1);
  EXPECT_EQ(info->rate, 44100);
  EXPECT_EQ(ov_pcm_total(&vf, -1), 8820);
  char pcm[4096];
  int section = 0;
  long total = 0;
  long n;
  while ((n = ov_read(&vf, pcm, sizeof pcm, &section)) > 0) total += n;
  EXPECT_EQ(total, 8820 * 2);
  ov_clear(&vf);  // closes the file; the leak checker catches a record left behind

  // Not an Ogg file: the open fails and the file is closed here.
  TestSupport::WriteFile(mRoot / "data/bad.ogg", std::string(200, 'x'));
  f = p_fopen("bad.ogg", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_NE(ov_pak_open(f, &vf, nullptr, 0), 0);
}

TEST_F(PakInterfaceTest, NamesStayInsideTheirFolder) {
  TestSupport::WriteFile(mRoot / "data/images/ball.png", "ball");
  TestSupport::WriteFile(mRoot / "data/Sounds/tone.ogg", "tone");
  TestSupport::WriteFile(mRoot / "secret.txt", "secret");
  TestSupport::WriteFile(mRoot / "user/Tavrin/Pellacord/user.dat", "user");
  const std::string user = (mRoot / "user").string();
  struct Case {
    std::string name;
    const char* contents;  // null: not found
  } cases[] = {
      {"../secret.txt", nullptr},
      {"..\\secret.txt", nullptr},
      {"images/../../secret.txt", nullptr},
      {"IMAGES\\..\\..\\SECRET.TXT", nullptr},
      {"..\\..\\..\\..\\..\\..\\..\\.." + mRoot.string() + "/secret.txt", nullptr},
      {"../data/images/ball.png", nullptr},  // climbing out is refused even when the path comes back
      {"images/../images/ball.png", "ball"},
      {"./images/./ball.png", "ball"},
      {"images/none/../ball.png", "ball"},
      {"IMAGES\\..\\sounds\\TONE.OGG", "tone"},
      {user + "/Tavrin/../../secret.txt", nullptr},
      {user + "/Tavrin\\..\\..\\secret.txt", nullptr},
      {user + "/Tavrin/Other/../Pellacord/user.dat", "user"},
      {user + "/Tavrin\\Pellacord\\user.dat", "user"},
  };
  for (const Case& c : cases) {
    PFILE* f = p_fopen(c.name.c_str(), "rb");
    if (c.contents == nullptr) {
      EXPECT_EQ(f, nullptr) << c.name;
    } else if (f == nullptr) {
      ADD_FAILURE() << c.name << " not found";
    } else {
      EXPECT_EQ(ReadAll(f), c.contents) << c.name;
    }
    if (f != nullptr) p_fclose(f);
  }
  EXPECT_FALSE(p_IsUserFile((user + "/Tavrin/../../secret.txt").c_str()));
  EXPECT_TRUE(p_IsUserFile((user + "/Tavrin/../Tavrin").c_str()));
}

}  // namespace

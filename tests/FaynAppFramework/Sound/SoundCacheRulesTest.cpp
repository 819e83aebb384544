// What the sound loader will hold and keep: at most 32 MB of samples per sound, decoded copies only up to
// 4 MB, and a copy in the cache folder only when it says it was decoded from this sound's source; a link
// planted at a copy's name is replaced, never written through.
#include "SoundTestFixture.h"
#include "Support/SoundFileBytes.h"

namespace {

using TestSupport::AppendLE;
using TestSupport::AuFile;
using TestSupport::PcmWav;
using TestSupport::WavChunk;
using TestSupport::WavFile;
using TestSupport::WavFmt;

// A decoded copy as the loader writes one, naming theSource with its current time (zero when missing) or,
// with an empty name, no source at all.
std::string CachedCopy(const std::string& theSource, const std::string& theData) {
  std::vector<std::string> aChunks = {WavFmt(1, 8000, 8)};
  if (!theSource.empty()) {
    FILETIME aTime{};
    Fayn::DSoundManager::GetTheFileTime(theSource, &aTime);
    std::string aDep;
    AppendLE(aDep, static_cast<uint32_t>(theSource.size()), 2);
    aDep += theSource;
    AppendLE(aDep, aTime.dwLowDateTime, 4);
    AppendLE(aDep, aTime.dwHighDateTime, 4);
    aChunks.push_back(WavChunk("dep ", aDep));
  }
  aChunks.push_back(WavChunk("data", theData));
  return WavFile(aChunks);
}

TEST_F(SoundTest, CachedCopiesCountOnlyForTheirOwnSource) {
  const std::string kPcm = "ABCDEFGH";
  const std::string kSource = AuFile(2, 8000, 1, "abcd", 4);
  const std::string kDecoded = "\xE1\xE2\xE3\xE4";  // the file's signed bytes made unsigned
  WriteData("snd/a.au", kSource);
  struct Case {
    const char* mName;
    std::string mCopy;
    bool mUsed;
  };
  const Case kCases[] = {
      {"names this source", CachedCopy("snd/a.au", kPcm), true},
      {"names no source", CachedCopy("", kPcm), false},
      {"names another source", CachedCopy("snd/other.au", kPcm), false},
      {"names a source of another kind", CachedCopy("snd/a.wav", kPcm), false},
      {"above the cache's size", CachedCopy("snd/a.au", std::string(Fayn::kMaxCachedSoundBytes + 2, 'x')),
       false},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    mManager.reset();
    std::filesystem::create_directories(CacheFile("snd/a").parent_path());
    TestSupport::WriteFile(CacheFile("snd/a").string(), aCase.mCopy);
    const int anId = Manager().LoadSound("snd/a");
    ASSERT_GE(anId, 0);
    EXPECT_EQ(SoundBytes(anId), aCase.mUsed ? kPcm : kDecoded);
    // A copy that does not count is rebuilt from the source.
    const std::string aCopy = TestSupport::ReadFile(CacheFile("snd/a").string());
    EXPECT_NE(aCopy.find("dep "), std::string::npos);
    EXPECT_NE(aCopy.find("snd/a.au"), std::string::npos);
  }
}

TEST_F(SoundTest, SoundsPastTheCapsAreRefusedOrNotCached) {
  // Just above 4 MB of samples: loaded, but no copy is kept.
  WriteData("big.au", AuFile(2, 8000, 1, std::string(Fayn::kMaxCachedSoundBytes + 1, 'a'), 0xFFFFFFFFu));
  const int aBig = Manager().LoadSound("big");
  ASSERT_GE(aBig, 0);
  EXPECT_EQ(Manager().GetSourceDataSize(aBig), Fayn::kMaxCachedSoundBytes + 1);
  EXPECT_FALSE(std::filesystem::exists(CacheFile("big")));

  // Mu-law samples double in size: half the cap and one byte decodes past it.
  WriteData("huge.au", AuFile(1, 8000, 1, std::string(Fayn::kMaxSoundBytes / 2 + 1, 'a'), 0xFFFFFFFFu));
  EXPECT_LT(Manager().LoadSound("huge"), 0);
  EXPECT_NE(Manager().GetLoadError().find("huge.au: the sound is too long (33554434 bytes of samples"),
            std::string::npos)
      << Manager().GetLoadError();
  EXPECT_FALSE(std::filesystem::exists(CacheFile("huge")));
  // The next load starts with no error.
  WriteData("small.wav", PcmWav(1, 8000, 8, "ab"));
  EXPECT_GE(Manager().LoadSound("small"), 0);
  EXPECT_EQ(Manager().GetLoadError(), "");
}

TEST_F(SoundTest, ALinkPlantedAtACachedCopysNameIsReplacedNotFollowed) {
  WriteData("snd/b.au", AuFile(2, 8000, 1, "abcd", 4));
  const std::filesystem::path aVictim = mTemp.Path() / "victim.txt";
  TestSupport::WriteFile(aVictim.string(), "keep me");
  std::filesystem::create_directories(CacheFile("snd/b").parent_path());
  std::filesystem::create_symlink(aVictim, CacheFile("snd/b"));
  ASSERT_GE(Manager().LoadSound("snd/b"), 0);
  EXPECT_EQ(TestSupport::ReadFile(aVictim.string()), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(CacheFile("snd/b")));
  EXPECT_NE(TestSupport::ReadFile(CacheFile("snd/b").string()).find("snd/b.au"), std::string::npos);
}

}  // namespace

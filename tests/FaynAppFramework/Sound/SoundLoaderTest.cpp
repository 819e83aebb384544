/*
 * Checks how the sound manager turns WAV, AU and Ogg files into sample buffers, and when it keeps
 * a decoded copy on disk. The tests write a source file into the data folder, load it through
 * Manager(), and compare the buffer's format and bytes with what they expect. The first tests
 * cover the single formats and failing buffer calls; the later ones follow LoadSound through its
 * per-user cache, where a copy carries its source's name and time and scrambled samples. Resetting
 * mManager between loads makes the next Manager() call start without the sounds already loaded, so
 * it has to go back to the files.
 */
#include "FaynAppFramework/Sound/SoundDecode.h"
#include "SoundTestFixture.h"
#include "Support/SoundFileBytes.h"

#include <chrono>

namespace {

using TestSupport::AuFile;
using TestSupport::PcmWav;
using TestSupport::WavChunk;
using TestSupport::WavFile;
using TestSupport::WavFmt;

// Rows that load list the expected format and samples; the zeros in the refused rows are never
// compared.
TEST_F(SoundTest, WavFilesOfEveryShape) {
  struct Case {
    const char* mName;
    std::string mFile;
    bool mLoads;
    WORD mChannels;
    DWORD mRate;
    WORD mBits;
    std::string mData;
  };
  // Eight bytes make whole frames in each accepted format, from eight frames of 8-bit mono to two
  // of 16-bit stereo.
  const std::string kData = "\x01\x02\x03\x04\x05\x06\x07\x08";
  // In the scrambled row each byte is xored with 0x0F, so 0x01 comes out as 0x0E. With the usual
  // 44-byte header, the cut at 50 leaves six of the eight data bytes, and the cut at 42 falls
  // inside the data chunk's size field.
  const Case kCases[] = {
      {"8-bit mono", PcmWav(1, 8000, 8, kData), true, 1, 8000, 8, kData},
      {"8-bit stereo", PcmWav(2, 11025, 8, kData), true, 2, 11025, 8, kData},
      {"16-bit mono", PcmWav(1, 22050, 16, kData), true, 1, 22050, 16, kData},
      {"16-bit stereo", PcmWav(2, 44100, 16, kData), true, 2, 44100, 16, kData},
      {"unknown chunks skipped",
       WavFile({WavChunk("LIST", "abcd"), WavFmt(1, 8000, 8), WavChunk("data", kData)}), true, 1, 8000, 8,
       kData},
      {"data before fmt takes 16-bit mono at 22050", WavFile({WavChunk("data", kData), WavFmt(2, 8000, 8)}),
       true, 1, 22050, 16, kData},
      {"scrambled with its xor key",
       WavFile({WavFmt(1, 8000, 8), WavChunk("xor ", "\x0F"), WavChunk("data", kData)}), true, 1, 8000, 8,
       "\x0E\x0D\x0C\x0B\x0A\x09\x08\x07"},
      // Odd chunks come with a pad byte from most writers and without one in the cache files: both read.
      {"odd chunk with a pad byte",
       WavFile({WavChunk("LIST", "abc") + std::string(1, '\0'), WavFmt(1, 8000, 8), WavChunk("data", kData)}),
       true, 1, 8000, 8, kData},
      {"odd chunk without a pad byte",
       WavFile({WavChunk("LIST", "abc"), WavFmt(1, 8000, 8), WavChunk("data", kData)}), true, 1, 8000, 8,
       kData},
      {"format tag other than PCM", WavFile({WavFmt(1, 8000, 8, 3), WavChunk("data", kData)}), false, 0, 0, 0,
       ""},
      {"no data chunk", WavFile({WavFmt(1, 8000, 8)}), false, 0, 0, 0, ""},
      {"not RIFF", "RIFX" + PcmWav(1, 8000, 8, kData).substr(4), false, 0, 0, 0, ""},
      {"not WAVE", PcmWav(1, 8000, 8, kData).replace(8, 4, "AVI "), false, 0, 0, 0, ""},
      {"data chunk larger than the file", PcmWav(1, 8000, 8, kData).substr(0, 50), false, 0, 0, 0, ""},
      {"size cut short", PcmWav(1, 8000, 8, kData).substr(0, 42), false, 0, 0, 0, ""},
      {"fmt cut short", WavFile({std::string("fmt \x10\0\0\0\x01\0", 10)}), false, 0, 0, 0, ""},
      {"three channels", PcmWav(3, 8000, 8, "abcdef"), false, 0, 0, 0, ""},
      {"24 bits", PcmWav(1, 8000, 24, "abcdef"), false, 0, 0, 0, ""},
      {"zero rate", PcmWav(1, 0, 8, "ab"), false, 0, 0, 0, ""},
      {"empty data", PcmWav(1, 8000, 8, ""), false, 0, 0, 0, ""},
      {"empty file", "", false, 0, 0, 0, ""},
  };
  // Each row loads into a slot of its own, so a sound left by an earlier row cannot pass for the
  // result of this one.
  unsigned int aId = 0;
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    WriteData("case.wav", aCase.mFile);
    EXPECT_EQ(Manager().LoadWAVSound(aId, "case.wav"), aCase.mLoads);
    // A refused file must leave its slot empty as well as return false.
    EXPECT_EQ(Manager().mSourceSounds[aId] != nullptr, aCase.mLoads);
    if (aCase.mLoads) {
      const WAVEFORMATEX aFormat = SoundFormat(aId);
      EXPECT_EQ(aFormat.nChannels, aCase.mChannels);
      EXPECT_EQ(aFormat.nSamplesPerSec, aCase.mRate);
      EXPECT_EQ(aFormat.wBitsPerSample, aCase.mBits);
      EXPECT_EQ(SoundBytes(aId), aCase.mData);
      EXPECT_EQ(Manager().mSourceDataSizes[aId], aCase.mData.size());
    }
    ++aId;
  }
}

// Fails one step of filling the buffer at a time. A failing Unlock comes after the samples were
// written, yet the slot must still end up empty.
TEST_F(SoundTest, WavBufferFailuresFailTheLoad) {
  WriteData("ok.wav", PcmWav(1, 8000, 8, "abcd"));
  Manager();  // its primary buffer made before any failure is set up
  for (const char* aOperation : {"CreateSoundBuffer", "Lock", "Unlock"}) {
    SCOPED_TRACE(aOperation);
    Veltrix::FailNextDSoundCall(aOperation, DSERR_OUTOFMEMORY);
    EXPECT_FALSE(Manager().LoadWAVSound(1, "ok.wav"));
    EXPECT_EQ(Manager().mSourceSounds[1], nullptr);
  }
  // The set failures are used up by now, so the same slot loads normally and nothing from the
  // failed attempts is in the way.
  EXPECT_TRUE(Manager().LoadWAVSound(1, "ok.wav"));
}

// The top bit carries the sign: 0x80 and 0x00 differ only there and give 31616 and -31616. Both
// 0xFF and 0x7F give zero, and the step from 0xF0 to 0xEF takes the sample from 120 to 128.
TEST(MuLaw, DecodesByTheTable) {
  struct Case {
    uint8_t mByte;
    int mSample;
  };
  for (const Case& aCase : {Case{0xFF, 0}, Case{0x7F, 0}, Case{0x80, 31616}, Case{0x00, -31616},
                            Case{0xF0, 120}, Case{0x70, -120}, Case{0xEF, 128}, Case{0xC0, 1856}}) {
    EXPECT_EQ(Fayn::MuLawToLinear(aCase.mByte), aCase.mSample) << int(aCase.mByte);
  }
}

// Lays samples out as the host stores them in memory. The length of 2 is given because a sample
// may contain zero bytes.
std::string Words(std::initializer_list<int16_t> theSamples) {
  std::string aBytes;
  for (int16_t aSample : theSamples) aBytes.append(reinterpret_cast<const char*>(&aSample), 2);
  return aBytes;
}

// Format code 1 is mu-law, where each byte becomes a 16-bit sample and the data doubles in size;
// code 2 is signed 8-bit, which keeps its size.
TEST_F(SoundTest, AuFiles) {
  struct Case {
    const char* mName;
    std::string mFile;
    bool mLoads;
    WORD mChannels;
    WORD mBits;
    std::string mData;
  };
  // WAV-style 8-bit samples are unsigned, so the linear rows flip the top bit: 'a' is 0x61 and
  // becomes 0xE1. The size 0x80000001 is cut to the two bytes present, which decode to two zero
  // samples. The last row stops at 20 bytes, short of the format's 24-byte header.
  const Case kCases[] = {
      {"mu-law to 16 bits", AuFile(1, 8000, 1, std::string("\xFF\x80\x00\x7F", 4), 4), true, 1, 16,
       Words({0, 31616, -31616, 0})},
      {"8-bit linear is signed: the top bit flips", AuFile(2, 8000, 2, std::string("\x00\x7F\x80\xFF", 4), 4),
       true, 2, 8, std::string("\x80\xFF\x00\x7F", 4)},
      {"unknown size reads to the end of the file", AuFile(2, 8000, 1, "abcdef", 0xFFFFFFFF), true, 1, 8,
       "\xE1\xE2\xE3\xE4\xE5\xE6"},
      {"a size beyond the file is cut to what remains", AuFile(1, 8000, 1, "\xFF\xFF", 0x80000001), true, 1,
       16, Words({0, 0})},
      {"a smaller size leaves the rest", AuFile(2, 8000, 1, "abcdef", 2), true, 1, 8, "\xE1\xE2"},
      {"no channels", AuFile(2, 8000, 0, "abcd", 4), false, 0, 0, ""},
      {"three channels", AuFile(2, 8000, 3, "abcdef", 6), false, 0, 0, ""},
      {"16-bit linear is not read", AuFile(3, 8000, 1, "abcd", 4), false, 0, 0, ""},
      {"no data", AuFile(2, 8000, 1, "", 0xFFFFFFFF), false, 0, 0, ""},
      {"rate zero", AuFile(2, 0, 1, "abcd", 4), false, 0, 0, ""},
      {"bad magic", "snd." + AuFile(2, 8000, 1, "abcd", 4).substr(4), false, 0, 0, ""},
      {"header cut short", AuFile(2, 8000, 1, "", 0).substr(0, 20), false, 0, 0, ""},
  };
  unsigned int aId = 0;
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    WriteData("case.au", aCase.mFile);
    EXPECT_EQ(Manager().LoadAUSound(aId, "case.au"), aCase.mLoads);
    if (aCase.mLoads) {
      EXPECT_EQ(SoundFormat(aId).nChannels, aCase.mChannels);
      EXPECT_EQ(SoundFormat(aId).wBitsPerSample, aCase.mBits);
      EXPECT_EQ(SoundBytes(aId), aCase.mData);
    }
    ++aId;
  }
}

TEST_F(SoundTest, OggFilesDecodeWholeOrNotAtAll) {
  const std::string aPath = WriteTone("tone.ogg", 100);
  ASSERT_TRUE(Manager().LoadOGGSound(1, "tone.ogg"));
  EXPECT_EQ(SoundFormat(1).nChannels, 1);
  EXPECT_EQ(SoundFormat(1).nSamplesPerSec, 44100u);
  EXPECT_EQ(SoundFormat(1).wBitsPerSample, 16);
  // 100 ms at 44100 Hz is 4410 mono frames of two bytes each.
  EXPECT_EQ(Manager().mSourceDataSizes[1], 4410u * 2);

  // A stream that ends early fails instead of playing a partly filled buffer.
  const std::string aWhole = TestSupport::ReadFile(aPath);
  WriteData("short.ogg", aWhole.substr(0, aWhole.size() * 2 / 3));
  EXPECT_FALSE(Manager().LoadOGGSound(2, "short.ogg"));
  WriteData("junk.ogg", "OggS but not really");
  EXPECT_FALSE(Manager().LoadOGGSound(3, "junk.ogg"));
  // A file that does not exist fails the same way as a damaged one.
  EXPECT_FALSE(Manager().LoadOGGSound(4, "none.ogg"));
  EXPECT_EQ(Manager().mSourceSounds[2], nullptr);
}

TEST_F(SoundTest, DecodedSoundsAreCachedInThePerUserFolder) {
  const std::string aSource = WriteTone("sounds/boom.ogg", 50);
  const int aFirst = Manager().LoadSound("sounds/boom");
  ASSERT_GE(aFirst, 0);
  // Kept as the reference for the rest of the test: the cached samples are compared with it, and
  // so is each later decode.
  const std::string aDecoded = SoundBytes(aFirst);
  ASSERT_TRUE(std::filesystem::exists(CacheFile("sounds/boom")));
  std::string aCached = TestSupport::ReadFile(CacheFile("sounds/boom").string());
  EXPECT_EQ(aCached.substr(0, 4), "RIFF");
  EXPECT_NE(aCached.find("sounds/boom.ogg"), std::string::npos);
  // The file holds a scrambled copy; the sound itself stays as decoded.
  EXPECT_EQ(aCached.substr(aCached.size() - aDecoded.size()).find(aDecoded.substr(0, 64)), std::string::npos);
  EXPECT_EQ(SoundBytes(aFirst), aDecoded);

  // The next manager reads the cached copy: mark its samples to tell it from a fresh decode.
  const size_t aDataAt = aCached.size() - aDecoded.size();
  // The samples are the last thing in the file, so the first one sits at the file's size less the
  // decoded size. Storing 0x11 xored with the key makes it read back as 0x11 once the loader
  // undoes the scrambling.
  aCached[aDataAt] = static_cast<char>(0x11 ^ Fayn::DSoundManager::kCacheKey);
  TestSupport::WriteFile(CacheFile("sounds/boom").string(), aCached);
  // The old manager still holds the sound in memory; only a new one has to read the marked copy.
  mManager.reset();
  const int aSecond = Manager().LoadSound("sounds/boom");
  ASSERT_GE(aSecond, 0);
  EXPECT_EQ(SoundBytes(aSecond)[0], '\x11');

  // A newer source makes the copy stale: decoded again and the copy rewritten.
  std::filesystem::last_write_time(aSource,
                                   std::filesystem::last_write_time(aSource) + std::chrono::hours(1));
  // The source's time no longer equals the one stored in the copy, so the 0x11 mark must be gone
  // after this load.
  mManager.reset();
  const int aThird = Manager().LoadSound("sounds/boom");
  ASSERT_GE(aThird, 0);
  EXPECT_EQ(SoundBytes(aThird), aDecoded);
  // One more manager loads the sound after the rewrite and must still get the original samples,
  // this time without the mark.
  mManager.reset();
  EXPECT_EQ(SoundBytes(Manager().LoadSound("sounds/boom")), aDecoded);
}

TEST_F(SoundTest, OnlyRelativeNamesUseTheCache) {
  WriteTone("ab.ogg", 20);
  // An absolute name, inside the per-user folder where the file layer opens names as given.
  const std::filesystem::path aUserFolder = mTemp.Path() / "home" / "Tavrin" / "Pellacord";
  // copy_file does not create folders, so the target folder has to exist first.
  std::filesystem::create_directories(aUserFolder);
  std::filesystem::copy_file(WriteTone("abs.ogg", 20), aUserFolder / "abs.ogg");
  WriteData("sounds/plain.wav", PcmWav(1, 8000, 8, "abcd"));
  WriteData("sounds/old.au", AuFile(2, 8000, 1, "abcd", 4));
  // All four loads must succeed; otherwise a missing copy below could just mean that the sound was
  // never decoded.
  EXPECT_GE(Manager().LoadSound("ab"), 0);
  EXPECT_GE(Manager().LoadSound((aUserFolder / "abs").string()), 0);
  EXPECT_GE(Manager().LoadSound("sounds/plain"), 0);
  EXPECT_GE(Manager().LoadSound("sounds/old"), 0);
  EXPECT_FALSE(std::filesystem::exists(CacheFile("ab")));
  EXPECT_FALSE(std::filesystem::exists(CacheFile("sounds/plain")));  // WAV sources are never cached
  EXPECT_TRUE(std::filesystem::exists(CacheFile("sounds/old")));
  const std::filesystem::path aCacheFolder = aUserFolder / "cached";
  // Counts the files in the whole cache folder, which also catches a copy stored under an
  // unexpected name, as an absolute path might produce. Only the one for sounds/old may be there.
  int aFiles = 0;
  for (auto& aEntry : std::filesystem::recursive_directory_iterator(aCacheFolder))
    aFiles += aEntry.is_regular_file();
  EXPECT_EQ(aFiles, 1);
}

// Loads handmade copies directly with LoadWAVSound, which shows that the WAV loader itself
// compares the recorded time. The dep chunk holds a two-byte name length, the name, and the low
// and high halves of the source's file time.
TEST_F(SoundTest, CachedCopyWithAMissingSourceOrALongNameChecksItsTime) {
  const std::string aData = "abcdefgh";
  auto aCopy = [&](const std::string& theSourceName, uint32_t theLow) {
    std::string aDep;
    TestSupport::AppendLE(aDep, static_cast<uint32_t>(theSourceName.size()), 2);
    aDep += theSourceName;
    TestSupport::AppendLE(aDep, theLow, 4);
    TestSupport::AppendLE(aDep, 0, 4);
    return WavFile({WavFmt(1, 8000, 8), WavChunk("dep ", aDep), WavChunk("data", aData)});
  };
  // A source that cannot be found has time zero, so a copy recorded with zero is accepted.
  WriteData("zero.wav", aCopy("sounds/gone.ogg", 0));
  EXPECT_TRUE(Manager().LoadWAVSound(1, "zero.wav"));
  WriteData("stale.wav", aCopy("sounds/gone.ogg", 5));
  // The source is just as absent here, but the recorded 5 differs from its time of zero, so the
  // copy is refused.
  EXPECT_FALSE(Manager().LoadWAVSound(2, "stale.wav"));
  // A name longer than 255 bytes is cut, and the time is read from inside the name: never a match.
  std::string aLong = "sounds/";
  // Five folders of 51 bytes, with 7 bytes before and 8 after, make 270. The name is split because
  // file systems commonly limit a single component to 255 bytes.
  for (int i = 0; i < 5; ++i) aLong += std::string(50, 'x') + "/";
  aLong += "long.ogg";
  WriteData(aLong, "source");
  WriteData("long.wav", aCopy(aLong, 0));
  EXPECT_FALSE(Manager().LoadWAVSound(3, "long.wav"));
}

}  // namespace

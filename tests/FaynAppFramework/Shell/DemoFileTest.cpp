// The demo file: header versions with and without markers, the reader's three errors, hostile headers
// (every truncation and every changed byte), and the atomic write.
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Foundation/MTRand.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Appends the lowest theBytes bytes of the value, low byte first, and drops the rest. LE(aFile,
// 0x42BEEF78, 4) appends 78 EF BE 42.
void LE(std::string& theOut, uint32_t theValue, int theBytes) {
  for (int i = 0; i < theBytes; ++i) theOut.push_back(static_cast<char>((theValue >> (8 * i)) & 0xFF));
}

// A demo file written field by field, independently of the writer.
struct DemoFile {
  uint32_t mVersion = 2;
  uint32_t mSeed = 1234;
  std::string mProduct;
  std::vector<std::pair<std::string, int>> mMarkers;
  int mDemoLength = 77;
  std::string mStream = std::string("\x2A\x05", 2);

  // The count comes first, then for each marker a 2-byte name length, the name without a
  // terminator, and a 4-byte update number. {"a", 1} takes 2 + 1 + 4 = 7 bytes.
  std::string MarkerBlock() const {
    std::string aBlock;
    LE(aBlock, static_cast<uint32_t>(mMarkers.size()), 4);
    for (const auto& aMarker : mMarkers) {
      LE(aBlock, static_cast<uint32_t>(aMarker.first.size()), 2);
      aBlock += aMarker.first;
      LE(aBlock, static_cast<uint32_t>(aMarker.second), 4);
    }
    return aBlock;
  }
  // With an empty product the offsets are: magic 0, version 4, seed 8, product length 12, block
  // size 14, marker count 18, demo length 22, stream 26. The tests below patch bytes at these
  // offsets, so a change to the layout must be carried over to them.
  std::string Bytes() const {
    std::string aFile;
    LE(aFile, 0x42BEEF78, 4);
    LE(aFile, mVersion, 4);
    LE(aFile, mSeed, 4);
    LE(aFile, static_cast<uint32_t>(mProduct.size()), 2);
    aFile += mProduct;
    // Versions 0 and 1 have neither the block nor its size: the demo length follows the product
    // directly.
    if (mVersion >= 2) {
      const std::string aBlock = MarkerBlock();
      LE(aFile, static_cast<uint32_t>(aBlock.size()), 4);
      aFile += aBlock;
    }
    LE(aFile, static_cast<uint32_t>(mDemoLength), 4);
    return aFile + mStream;
  }
};

class DemoFileTest : public ShellTest {
 protected:
  ShellTestApp& Reader() {
    ShellTestApp& anApp = MakeApp();
    anApp.mDemoFileName = mFolder.Join("run.dmo");
    return anApp;
  }
  // Overwrites run.dmo before reading, so one test can try many files in turn. The app that did
  // the reading stays reachable through mApp.
  bool Read(const std::string& theBytes, std::string* theError) {
    TestSupport::WriteFile(mFolder.Join("run.dmo"), theBytes);
    return Reader().ReadDemoBuffer(*theError);
  }

  TestSupport::ScopedTempFolder mFolder{"demofile"};
};

TEST_F(DemoFileTest, VersionsWithAndWithoutMarkers) {
  struct Case {
    uint32_t mVersion;
    std::vector<std::pair<std::string, int>> mMarkers;
  };
  const Case kCases[] = {{0, {}}, {1, {}}, {2, {}}, {2, {{"start", 3}, {"", 0}, {"boss", 4000}}}};
  for (const Case& aCase : kCases) {
    DemoFile aFile;
    aFile.mVersion = aCase.mVersion;
    aFile.mMarkers = aCase.mMarkers;
    aFile.mSeed = 900 + aCase.mVersion;
    TestSupport::WriteFile(mFolder.Join("run.dmo"), aFile.Bytes());
    ShellTestApp& anApp = Reader();
    std::string anError = "stale";
    ASSERT_TRUE(anApp.ReadDemoBuffer(anError)) << aCase.mVersion << ": " << anError;
    // The global generator is reseeded from the file.
    EXPECT_EQ(Fayn::Rand(), static_cast<int>(Fayn::MTRand(aFile.mSeed).Next()));
    EXPECT_EQ(anApp.mRandSeed, aFile.mSeed);
    EXPECT_EQ(anApp.mDemoLength, 77);
    const std::list<std::pair<std::string, int>> aMarkers(aCase.mMarkers.begin(), aCase.mMarkers.end());
    EXPECT_EQ(anApp.mDemoMarkerList, aMarkers);
    ASSERT_EQ(anApp.mDemoBuffer.GetDataLen(), 2);
    EXPECT_EQ(anApp.mDemoBuffer.mReadBitPos, 0);
    // The stream's bytes are 2A 05 and the first byte supplies the low bits, hence 0x052A.
    EXPECT_EQ(anApp.mDemoBuffer.ReadNumBits(16, false), 0x052A);
  }
}

TEST_F(DemoFileTest, WrittenFilesReadBackWhateverTheVersionStringsLength) {
  // 255 is the largest length that fits one byte; 300 is 0x012C and needs both bytes of the length
  // field.
  for (size_t aLength : {size_t(0), size_t(255), size_t(300)}) {
    const std::string aProduct(aLength, 'v');
    ShellTestApp& aRecorder = Reader();
    aRecorder.mProductVersion = aProduct;
    aRecorder.mRecordingDemoBuffer = true;
    aRecorder.mRandSeed = 55;
    aRecorder.mUpdateCount = 10;
    aRecorder.DemoAddMarker("middle");
    int aValue = 9;
    aRecorder.DemoSyncInt(&aValue);
    // The update count at the moment the recorder is destroyed becomes the demo length, 40 here.
    aRecorder.mUpdateCount = 40;
    // Destroying the recorder is what writes the file, so this must come before the player reads
    // it.
    mApp.reset();

    ShellTestApp& aPlayer = Reader();
    // The player needs the recorder's version string, since a file made for another one is
    // refused.
    aPlayer.mProductVersion = aProduct;
    std::string anError;
    ASSERT_TRUE(aPlayer.ReadDemoBuffer(anError)) << aLength << ": " << anError;
    EXPECT_EQ(aPlayer.mRandSeed, 55u);
    EXPECT_EQ(aPlayer.mDemoLength, 40);
    EXPECT_EQ(aPlayer.mDemoMarkerList, (std::list<std::pair<std::string, int>>{{"middle", 10}}));
    aPlayer.mPlayingDemoBuffer = true;
    // The value was recorded at update 10, so the player must stand at the same update to fetch
    // it.
    aPlayer.mUpdateCount = 10;
    int aPlayed = 0;
    aPlayer.DemoSyncInt(&aPlayed);
    EXPECT_EQ(aPlayed, 9);
    // The recording's end is marked, so the replay holds at the demo length.
    do aPlayer.ProcessDemo();
    while (aPlayer.DoUpdateFrames());
    EXPECT_EQ(aPlayer.mUpdateCount, 40);
    EXPECT_TRUE(aPlayer.IsDemoStreamUsedUp());
    aPlayer.mPlayingDemoBuffer = false;
    mApp.reset();
  }
}

TEST_F(DemoFileTest, TheReadersErrors) {
  std::string anError;
  ShellTestApp& anApp = Reader();
  // Nothing has been written to the new folder yet, so this check has to precede the first Read.
  EXPECT_FALSE(anApp.ReadDemoBuffer(anError));
  EXPECT_EQ(anError, "Demo file not found: " + mFolder.Join("run.dmo"));

  DemoFile aFile;
  aFile.mProduct = "1.0";
  EXPECT_FALSE(Read(aFile.Bytes(), &anError));
  EXPECT_EQ(anError, "This demo file appears to be for '1.0'");

  DemoFile aNoStream;
  // A complete header followed by no stream bytes is invalid too.
  aNoStream.mStream.clear();
  std::string aNegativeMarkers = DemoFile().Bytes();
  // Offset 14 holds the block size, which becomes -1 when taken as signed.
  aNegativeMarkers.replace(14, 4, "\xFF\xFF\xFF\xFF");
  std::string aTooManyMarkers = DemoFile().Bytes();
  aTooManyMarkers[18] = 1;  // the count claims a marker the block does not hold
  std::string aWrongMagic = DemoFile().Bytes();
  aWrongMagic[0] = 0x79;
  // The last entry, 13 bytes long, ends in the middle of the 2-byte product length.
  const std::string kInvalid[] = {aWrongMagic, aNoStream.Bytes(), aNegativeMarkers, aTooManyMarkers,
                                  DemoFile().Bytes().substr(0, 13)};
  for (const std::string& aBytes : kInvalid) {
    // Cleared so that the message of the previous case cannot satisfy the check.
    anError.clear();
    EXPECT_FALSE(Read(aBytes, &anError));
    EXPECT_EQ(anError, "Invalid demo file.");
  }
}

TEST_F(DemoFileTest, EveryTruncationAndEveryChangedHeaderByteIsReadSafely) {
  DemoFile aFile;
  aFile.mMarkers = {{"a", 1}, {"bc", 2}};
  const std::string aValid = aFile.Bytes();
  // The two markers add 7 and 8 bytes to the 26 of a header without any, so this is 41 and the
  // whole file 43.
  const size_t aHeaderSize = aValid.size() - aFile.mStream.size();
  std::vector<std::string> aCases;
  for (size_t aLength = 0; aLength < aValid.size(); ++aLength) aCases.push_back(aValid.substr(0, aLength));
  for (size_t aByte = 0; aByte < aHeaderSize; ++aByte) {
    // Zero, one, and the values around and at the end of the sign bit's range. A value may equal
    // the byte already there, which leaves the file valid.
    for (int aValue : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      std::string aChanged = aValid;
      aChanged[aByte] = static_cast<char>(aValue);
      aCases.push_back(aChanged);
    }
  }
  for (const std::string& aBytes : aCases) {
    std::string anError;
    // Either outcome is allowed, as a changed seed byte, for example, still gives a readable file.
    // What must hold is that success comes with a stream and no message, and failure with a known
    // message.
    if (Read(aBytes, &anError)) {
      EXPECT_TRUE(anError.empty());
      EXPECT_GT(mApp->mDemoBuffer.GetDataLen(), 0);
    } else {
      EXPECT_TRUE(anError == "Invalid demo file." ||
                  anError.rfind("This demo file appears to be for '", 0) == 0)
          << anError;
    }
    // Checked after failures as well: a damaged count must not yield more markers than the file
    // held.
    EXPECT_LE(mApp->mDemoMarkerList.size(), 2u);
  }
}

TEST_F(DemoFileTest, TheWriteReplacesTheFileWholeOrSaysItFailed) {
  // The old file is far longer than the new one, so leftover bytes would show in the size check.
  TestSupport::WriteFile(mFolder.Join("run.dmo"), std::string(5000, 'x'));
  {
    // The block ends the reference's life together with the app that reset destroys.
    ShellTestApp& aRecorder = Reader();
    aRecorder.mRecordingDemoBuffer = true;
    aRecorder.mUpdateCount = 3;
    mApp.reset();
  }
  const std::string aWritten = TestSupport::ReadFile(mFolder.Join("run.dmo"));
  // Header of 26 bytes with the empty marker block, then the filler at the last update.
  ASSERT_EQ(aWritten.size(), 28u);
  EXPECT_EQ(aWritten.substr(0, 4), "\x78\xEF\xBE\x42");

  ShellTestApp& aLost = Reader();
  // The folder "missing" is not created, so the write cannot succeed.
  aLost.mDemoFileName = mFolder.Join("missing/run.dmo");
  aLost.mRecordingDemoBuffer = true;
  ::testing::internal::CaptureStderr();
  // The write happens during destruction, which returns nothing to the caller, so the failure is
  // looked for on stderr, captured just around this line.
  mApp.reset();
  const std::string aReport = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(aReport.find("Could not write the demo file " + mFolder.Join("missing/run.dmo")),
            std::string::npos)
      << aReport;
}

}  // namespace

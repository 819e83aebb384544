// The demo file: a little-endian header (magic, version, seed, product version, markers, demo length)
// followed by the bit-packed command stream. Files are read as hostile input: every read is checked and
// bounded by what the file holds.
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Shell/DemoCommands.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Files/AtomicWrite.h"
#include "System/PathSeparators.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace Fayn {

namespace {

const uint32_t kDemoMagic = 0x42BEEF78;
const uint32_t kDemoVersion = 2;
// A marker is at least its name's 16-bit length and its 32-bit update count.
const int kMinMarkerBytes = 6;
const char* const kInvalidDemoFile = "Invalid demo file.";

// Closes the demo file however the read ends.
class AutoFile {
 public:
  explicit AutoFile(FILE* theFile) : mFile(theFile) {}
  ~AutoFile() {
    if (mFile != nullptr) fclose(mFile);
  }
  AutoFile(const AutoFile&) = delete;
  AutoFile& operator=(const AutoFile&) = delete;
  FILE* mFile;
};

void PutLE(ByteVector& theOut, uint32_t theValue, int theBytes) {
  for (int i = 0; i < theBytes; ++i) theOut.push_back(static_cast<uint8_t>(theValue >> (8 * i)));
}

// Reads exactly theCount bytes; a short read is a broken file.
bool ReadExactly(FILE* theFile, void* theData, size_t theCount) {
  return theCount == 0 || fread(theData, 1, theCount, theFile) == theCount;
}

bool ReadLE(FILE* theFile, uint32_t* theValue, int theBytes) {
  uint8_t aBytes[4] = {};
  if (!ReadExactly(theFile, aBytes, static_cast<size_t>(theBytes))) return false;
  *theValue = 0;
  for (int i = 0; i < theBytes; ++i) *theValue |= static_cast<uint32_t>(aBytes[i]) << (8 * i);
  return true;
}

}  // namespace

bool FaynAppBase::ReadDemoBuffer(std::string& theError) {
  const std::string aPath = Halvorn::WithSlashes(mDemoFileName);
  AutoFile aFile(fopen(aPath.c_str(), "rb"));
  if (aFile.mFile == nullptr) {
    theError = "Demo file not found: " + mDemoFileName;
    return false;
  }
  theError = kInvalidDemoFile;

  // Every length in the header is checked against what the file still holds before anything is read.
  if (fseek(aFile.mFile, 0, SEEK_END) != 0) return false;
  const long aFileSize = ftell(aFile.mFile);
  if (aFileSize < 0 || fseek(aFile.mFile, 0, SEEK_SET) != 0) return false;
  int64_t aLeft = aFileSize;

  uint32_t aMagic = 0;
  uint32_t aVersion = 0;
  uint32_t aSeed = 0;
  if (!ReadLE(aFile.mFile, &aMagic, 4) || aMagic != kDemoMagic) return false;
  if (!ReadLE(aFile.mFile, &aVersion, 4) || !ReadLE(aFile.mFile, &aSeed, 4)) return false;
  // The run's random numbers start from the recorded seed before anything else can draw.
  mRandSeed = aSeed;
  SRand(mRandSeed);
  aLeft -= 12;

  uint32_t aVersionLength = 0;
  if (!ReadLE(aFile.mFile, &aVersionLength, 2)) return false;
  aLeft -= 2;
  if (aVersionLength > aLeft) return false;
  std::string aRecordedVersion(aVersionLength, '\0');
  if (!ReadExactly(aFile.mFile, aRecordedVersion.data(), aVersionLength)) return false;
  aLeft -= aVersionLength;
  if (aRecordedVersion != mProductVersion) {
    theError = "This demo file appears to be for '" + aRecordedVersion + "'";
    return false;
  }

  if (aVersion >= 2) {
    uint32_t aRawLength = 0;
    if (!ReadLE(aFile.mFile, &aRawLength, 4)) return false;
    aLeft -= 4;
    const int32_t aMarkerLength = static_cast<int32_t>(aRawLength);
    if (aMarkerLength < 0 || aMarkerLength >= aLeft) return false;
    ByteVector aBytes(static_cast<size_t>(aMarkerLength));
    if (!ReadExactly(aFile.mFile, aBytes.data(), aBytes.size())) return false;
    aLeft -= aMarkerLength;

    Buffer aMarkers;
    aMarkers.SetData(aBytes);
    const uint32_t aCount = static_cast<uint32_t>(aMarkers.ReadLong());
    uint32_t aRead = 0;
    while (aRead < aCount && aMarkerLength * 8 - aMarkers.mReadBitPos >= kMinMarkerBytes * 8) {
      const int aNameLength = aMarkers.ReadShort();
      const int aBytesLeft = (aMarkerLength * 8 - aMarkers.mReadBitPos) / 8;
      if (aNameLength < 0 || aNameLength + 4 > aBytesLeft) break;
      std::string aName(static_cast<size_t>(aNameLength), '\0');
      aMarkers.ReadBytes(reinterpret_cast<uint8_t*>(aName.data()), aNameLength);
      const int anUpdate = aMarkers.ReadLong();
      mDemoMarkerList.emplace_back(std::move(aName), anUpdate);
      ++aRead;
    }
    if (aRead < aCount) return false;
  }

  uint32_t aDemoLength = 0;
  if (!ReadLE(aFile.mFile, &aDemoLength, 4)) return false;
  aLeft -= 4;
  if (aLeft <= 0) return false;
  mDemoLength = static_cast<int32_t>(aDemoLength);

  ByteVector aStream(static_cast<size_t>(aLeft));
  if (!ReadExactly(aFile.mFile, aStream.data(), aStream.size())) return false;
  mDemoBuffer.Clear();
  mDemoBuffer.SetData(aStream);
  mDemoBuffer.SeekFront();
  theError.clear();
  return true;
}

void FaynAppBase::WriteDemoBuffer() {
  if (!mRecordingDemoBuffer) return;

  // The stream ends with a filler at the last update, so a replay holds exactly at the demo length.
  if (mUpdateCount > mLastDemoUpdateCnt) WriteDemoCommand(DEMO_FILLER);

  ByteVector aFile;
  PutLE(aFile, kDemoMagic, 4);
  PutLE(aFile, kDemoVersion, 4);
  PutLE(aFile, mRandSeed, 4);
  const size_t aVersionLength = std::min<size_t>(mProductVersion.size(), 0xFFFF);
  PutLE(aFile, static_cast<uint32_t>(aVersionLength), 2);
  aFile.insert(aFile.end(), mProductVersion.begin(), mProductVersion.begin() + aVersionLength);

  Buffer aMarkers;
  aMarkers.WriteLong(static_cast<int32_t>(mDemoMarkerList.size()));
  for (const auto& aMarker : mDemoMarkerList) {
    aMarkers.WriteString(aMarker.first);
    aMarkers.WriteLong(aMarker.second);
  }
  PutLE(aFile, static_cast<uint32_t>(aMarkers.GetDataLen()), 4);
  aFile.insert(aFile.end(), aMarkers.GetDataPtr(), aMarkers.GetDataPtr() + aMarkers.GetDataLen());

  PutLE(aFile, static_cast<uint32_t>(mUpdateCount), 4);
  aFile.insert(aFile.end(), mDemoBuffer.GetDataPtr(), mDemoBuffer.GetDataPtr() + mDemoBuffer.GetDataLen());

  // Called from the destructor, which has no other way to tell anyone the recording is lost.
  if (!Halvorn::WriteFileAtomically(Halvorn::WithSlashes(mDemoFileName), aFile.data(), aFile.size()))
    std::cerr << "Could not write the demo file " << mDemoFileName << ": " << std::strerror(errno) << "\n";
}

}  // namespace Fayn

/*
 * Writes ZIP archives to a named file, a caller's handle or a memory block, behind an opaque
 * tagged handle. The public functions check the tag, hand the work to one TZip and keep the result
 * per thread, so that its text can be asked for later. An addition opens its input, writes a local
 * header, sends the data through the compressor or straight to the output, and then corrects the
 * header or appends a descriptor. Finished entries wait in a list until closing, or a request for
 * the memory, writes the central directory; after that nothing can be added. A failed addition is
 * rolled back and gets no directory record.
 */
#include "BorlLib/Zip.h"

#include "BorlLib/ZipDeflate.h"
#include "Files/FileIO.h"
#include "Files/FileMapping.h"
#include "Files/FileSystem.h"
#include "Handle/KernelObject.h"
#include "System/CrtShims.h"
#include "System/TimeFunctions.h"
#include "Window/WindowFunctions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace BorlLib {

namespace {

constexpr uint32_t kZipTag = 2;
constexpr unsigned kTransferSize = 16384;
constexpr int kCompressionLevel = 8;
constexpr uint16_t kVersionMadeBy = 0x0B17;
constexpr uint16_t kVersionNeeded = 20;
// Bits of the entry's flag word. The descriptor bit tells a reader that CRC and sizes follow the
// data instead of standing in the local header.
constexpr uint16_t kFlagEncrypted = 1;
constexpr uint16_t kFlagDescriptor = 8;
constexpr uint32_t kFolderAttributes = 0x41C00010;
constexpr uint32_t kStreamAttributes = 0x80000000;
// 4 bytes of id and length, then 13 of data: a flag byte and three 4-byte times.
constexpr unsigned kLocalExtraSize = 17;
// 4 bytes of id and length, then 5 of data: a flag byte and the write time alone.
constexpr unsigned kCentralExtraSize = 9;
// These bytes stand before the data of an encrypted entry and count towards its compressed size.
constexpr unsigned kEncryptionHeader = 12;

// Kept per thread, so a caller that asks for ZR_RECENT does not get the result of another thread's
// call.
thread_local ZRESULT tLastResult = ZR_OK;

std::once_flag gSeedOnce;
// std::rand shares hidden state across the process, so writers on different threads take turns.
std::mutex gRandomLock;

// The reflected CRC-32 of the ZIP format.
struct CrcTable {
  // Entry n is the CRC remainder of the single byte n. For n = 128 seven shifts bring the set bit
  // down to 1, and the eighth step gives 0xEDB88320.
  uint32_t mEntries[256];
  CrcTable() {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      mEntries[n] = c;
    }
  }
};

// Filled during static initialization and only read afterwards, so threads share it without a
// lock.
const CrcTable gCrcTable;

// The bare table step, without the inversion before and after that ZipCrc32 adds. The key schedule
// needs this bare form.
uint32_t CrcStep(uint32_t theCrc, uint8_t theByte) {
  return gCrcTable.mEntries[(theCrc ^ theByte) & 0xFF] ^ (theCrc >> 8);
}

// The traditional encryption's key schedule.
struct Keys {
  // Add sets these to fixed start values and runs the password through Update before any byte is
  // encoded.
  uint32_t mKey[3];

  // The order matters: the second key takes in the new first key, and the third takes the top byte
  // of the new second key.
  void Update(uint8_t theByte) {
    mKey[0] = CrcStep(mKey[0], theByte);
    mKey[1] += mKey[0] & 0xFF;
    mKey[1] = mKey[1] * 134775813u + 1;
    mKey[2] = CrcStep(mKey[2], static_cast<uint8_t>(mKey[1] >> 24));
  }
  // Derives the next mask byte without changing the keys. t is at most 0xFFFF, so the product fits
  // in 32 bits. A third key of 0x34567890 gives t = 0x7892 and the mask 0xAB.
  uint8_t Stream() const {
    uint32_t t = (mKey[2] & 0xFFFF) | 2;
    return static_cast<uint8_t>((t * (t ^ 1)) >> 8);
  }
  // The mask is taken before the keys move on, and they move on by the plain byte. A reader has
  // that byte only after unmasking, so any other order could not be undone.
  uint8_t Encode(uint8_t thePlain) {
    uint8_t result = static_cast<uint8_t>(thePlain ^ Stream());
    Update(thePlain);
    return result;
  }
};

// One finished entry, kept for the central directory.
struct ZipEntry {
  uint16_t mFlags = 0;
  uint16_t mMethod = 0;
  uint32_t mDosTime = 0;
  uint32_t mCrc = 0;
  // Includes the 12 bytes of the encryption header when the entry is encrypted.
  uint32_t mCompressedSize = 0;
  uint32_t mSize = 0;
  uint32_t mAttributes = 0;
  // Counted from the start of the output file, not of the archive, so it includes
  // mInitialPosition.
  uint32_t mOffset = 0;
  uint8_t mCentralExtra[kCentralExtraSize] = {};
  std::string mName;
};

// Low byte first, as ZIP requires; bits above the lowest 16 are dropped.
void Put16(std::vector<uint8_t>& theOut, uint32_t theValue) {
  theOut.push_back(static_cast<uint8_t>(theValue));
  theOut.push_back(static_cast<uint8_t>(theValue >> 8));
}

// Low half first: 0x04034B50 comes out as the bytes 50 4B 03 04.
void Put32(std::vector<uint8_t>& theOut, uint32_t theValue) {
  Put16(theOut, theValue & 0xFFFF);
  Put16(theOut, theValue >> 16);
}

// What a local header and a central directory record both hold, from the version needed to the length of
// the extra field.
void PutEntryFields(std::vector<uint8_t>& theOut, const ZipEntry& theEntry, unsigned theExtraSize) {
  Put16(theOut, kVersionNeeded);
  Put16(theOut, theEntry.mFlags);
  Put16(theOut, theEntry.mMethod);
  Put32(theOut, theEntry.mDosTime);
  Put32(theOut, theEntry.mCrc);
  Put32(theOut, theEntry.mCompressedSize);
  Put32(theOut, theEntry.mSize);
  Put16(theOut, static_cast<uint32_t>(theEntry.mName.size()));
  Put16(theOut, theExtraSize);
}

// Packs the date into the high 16 bits and the time into the low 16. 2024-03-15 10:30:44 gives
// 0x586F for the date and 0x53D6 for the time, together 0x586F53D6. A time that can't be converted
// gives 0.
uint32_t DosTimestamp(const FILETIME& theTime) {
  SYSTEMTIME st{};
  if (!FileTimeToSystemTime(&theTime, &st)) return 0;
  uint32_t date =
      ((static_cast<uint32_t>(st.wYear) - 1980) & 0x7F) << 9 | (st.wMonth & 0x0Fu) << 5 | (st.wDay & 0x1Fu);
  // Seconds are kept in steps of two, so 45 is stored as 22 and reads back as 44.
  uint32_t time = (st.wHour & 0x1Fu) << 11 | (st.wMinute & 0x3Fu) << 5 | ((st.wSecond / 2u) & 0x1Fu);
  return date << 16 | time;
}

// Through the layer's own epoch, so the seconds agree with the host's file times.
int64_t SecondsSince1970(const FILETIME& theTime) {
  int64_t seconds = 0;
  Halvorn::ConvertFileTimeToSeconds(&theTime, &seconds);
  return seconds - Halvorn::kLayerToUnixSeconds;
}

// Picks out names whose contents are usually compressed already, so that Add stores them as they
// are. Only the text from the last dot counts, in any letter case: "a.tar.GZ" matches, "a.zip.txt"
// does not.
bool HasZipSuffix(const std::string& theName) {
  std::string::size_type dot = theName.rfind('.');
  if (dot == std::string::npos) return false;
  const char* suffix = theName.c_str() + dot;
  for (const char* stored : {".Z", ".zip", ".zoo", ".arc", ".lzh", ".arj", ".gz", ".tgz"})
    if (_stricmp(suffix, stored) == 0) return true;
  return false;
}

// The number tells where the writer failed: 1 local header, 2 data, 3 rewritten header, 4
// descriptor, 5 central directory. The caller still gets a result code.
void PrintError(int theStep) { std::fprintf(stderr, "Error(%d)\n", theStep); }

// One archive being written. Create comes first and succeeds once, Add may follow many times, and
// Close ends it. It is also the compressor's input and output, so deflated data passes through the
// same counting, CRC and encryption as stored data. Its state has no lock, so calls on one writer
// must not overlap.
class TZip : public ZipDeflateIO {
 public:
  // Null and an empty password both mean no encryption.
  explicit TZip(const char* thePassword) {
    if (thePassword != nullptr && thePassword[0] != '\0') mPassword = thePassword;
  }
  ~TZip() override;

  ZRESULT Create(void* theTarget, unsigned theLength, uint32_t theKind);
  ZRESULT Add(const char* theName, void* theSource, unsigned theLength, uint32_t theKind);
  ZRESULT GetMemory(void** outBuffer, unsigned* outLength);
  ZRESULT Close();

  unsigned ReadInput(uint8_t* theBuffer, unsigned theSize) override;
  bool FlushOutput(const uint8_t* theBuffer, unsigned theSize) override;

 private:
  bool Write(const void* theBuffer, unsigned theCount);
  bool Seek(uint32_t thePosition);
  ZRESULT OpenInputFile(const char* theFileName);
  ZRESULT OpenInputHandle(HANDLE theHandle, unsigned theLength);
  ZRESULT OpenInputMemory(void* theBuffer, unsigned theLength);
  ZRESULT OpenInputFolder();
  ZRESULT ReadFileInfo(HANDLE theHandle);
  void SetTimesToNow();
  void CloseInput();
  bool WriteLocal(const ZipEntry& theEntry);
  bool WriteDescriptor(const ZipEntry& theEntry);
  bool WriteCentral(const ZipEntry& theEntry);
  ZRESULT Store();
  ZRESULT Deflate();
  ZRESULT AddCentral();
  // Undoes a failed addition from theStart on; returns theResult.
  ZRESULT TakeBack(uint32_t theStart, ZRESULT theResult);

  std::string mPassword;  // empty: no encryption

  // Output.
  HANDLE mOutput = nullptr;
  // Set only for a file that Create opened; a handle passed in by the caller stays open.
  bool mMustCloseOutput = false;
  // Not null only when Create allocated the memory block itself; mMemory is then its view and must
  // be unmapped.
  HANDLE mMapping = nullptr;
  // Where the archive begins in the caller's file. Seek and the stored offsets add it to archive
  // positions.
  uint32_t mInitialPosition = 0;
  // Stays set once an output operation has failed, and every later Add is then refused with
  // ZR_FAILED.
  ZRESULT mOutputError = ZR_OK;
  // Length of the archive so far, from its own start. Write does not advance it: the callers do,
  // once a part is complete.
  uint32_t mWritten = 0;
  bool mCanSeek = false;
  uint8_t* mMemory = nullptr;
  // Where the next byte goes. It differs from mWritten while a local header is being rewritten.
  uint32_t mMemoryPosition = 0;
  uint32_t mMemorySize = 0;
  bool mCentralWritten = false;
  // A failed addition was taken back: bytes past the archive's end may remain in a file until closing.
  bool mTookBack = false;

  // Encryption of what is written.
  bool mEncrypting = false;
  // Restarted from the password for each encrypted entry, so a reader can decrypt one entry
  // without those before it.
  Keys mKeys{};
  std::vector<uint8_t> mEncryptBuffer;

  // Entries that were added completely, in the order of their directory records.
  std::vector<ZipEntry> mEntries;

  // The current input.
  uint32_t mAttributes = 0;
  // The three times are seconds since 1970, for the extra fields.
  int64_t mAccessTime = 0;
  int64_t mWriteTime = 0;
  int64_t mCreationTime = 0;
  uint32_t mDosTime = 0;
  bool mInputCanSeek = false;
  // The size expected before reading, or -1 when unknown. It feeds the first local header; the
  // final sizes come from mBytesRead.
  int32_t mDeclaredSize = 0;
  uint32_t mBytesRead = 0;
  // Running CRC of the plain input, before compression and encryption.
  uint32_t mCrc = 0;
  HANDLE mInput = nullptr;
  bool mMustCloseInput = false;
  // Tells a failed read from the end of the input, since ReadInput returns 0 for both.
  bool mInputFailed = false;
  const uint8_t* mInputMemory = nullptr;
  uint32_t mInputLength = 0;
  uint32_t mInputPosition = 0;
  // Bytes of entry data after compression, without the encryption header.
  uint32_t mCompressedSize = 0;

  // Read buffer for Store and work buffer for the compressor; an entry uses one or the other.
  uint8_t mTransfer[kTransferSize] = {};
};

TZip::~TZip() {
  // A writer dropped without closing still lets go of what it opened.
  if (mMapping != nullptr) {
    UnmapViewOfFile(mMemory);
    CloseHandle(mMapping);
  }
  // Close clears the flag and the mapping, so after it nothing is released a second time here.
  if (mMustCloseOutput) CloseHandle(mOutput);
  CloseInput();
}

// Attaches the output. On failure no file or mapping is left held.
ZRESULT TZip::Create(void* theTarget, unsigned theLength, uint32_t theKind) {
  // A writer keeps the output it got first; a second call must not replace it.
  if (mOutput != nullptr || mMemory != nullptr || mWritten != 0 || mOutputError != ZR_OK || mCentralWritten)
    return ZR_NOTINITED;
  if (theKind == ZIP_HANDLE) {
    mOutput = theTarget;
    // Moving by 0 only asks for the position, and failure marks an output that can't seek, such as
    // a pipe. The archive starts at the current position, so whatever the file holds before it is
    // kept.
    DWORD position = SetFilePointer(mOutput, 0, nullptr, FILE_CURRENT);
    mCanSeek = position != INVALID_SET_FILE_POINTER;
    mInitialPosition = mCanSeek ? position : 0;
    return ZR_OK;
  }
  if (theKind == ZIP_FILENAME) {
    const char* name = static_cast<const char*>(theTarget);
    if (name == nullptr || name[0] == '\0') return ZR_ARGS;
    // An existing file is emptied, and nobody else can open it while the archive is being written.
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return ZR_NOFILE;
    mOutput = file;
    mMustCloseOutput = true;
    mCanSeek = true;
    return ZR_OK;
  }
  if (theKind == ZIP_MEMORY) {
    if (theLength == 0) return ZR_MEMSIZE;
    if (theTarget != nullptr) {
      mMemory = static_cast<uint8_t*>(theTarget);
    } else {
      // A null target asks for a block of this writer's own, backed by the paging file. It has a
      // fixed size and does not grow.
      mMapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, theLength, nullptr);
      if (mMapping == nullptr) return ZR_NOALLOC;
      mMemory = static_cast<uint8_t*>(MapViewOfFile(mMapping, FILE_MAP_ALL_ACCESS, 0, 0, theLength));
      if (mMemory == nullptr) {
        // Both members must be null again, or the destructor would try to unmap a view that was
        // never made.
        CloseHandle(mMapping);
        mMapping = nullptr;
        return ZR_NOALLOC;
      }
    }
    mMemorySize = theLength;
    mCanSeek = true;
    return ZR_OK;
  }
  return ZR_ARGS;
}

// Every byte of the archive goes through here, so a failed write is always recorded: a short file write
// (a full disk) as ZR_WRITE, a full memory block as ZR_MEMSIZE.
bool TZip::Write(const void* theBuffer, unsigned theCount) {
  if (theCount == 0) return true;
  const uint8_t* bytes = static_cast<const uint8_t*>(theBuffer);
  // The input is const and may still be in use by the compressor, so the masked bytes go to a
  // separate buffer. Encoding advances the keys, so each byte must pass here once and in archive
  // order.
  if (mEncrypting) {
    // Growing to twice the need spares repeated allocation as the blocks get larger.
    if (mEncryptBuffer.size() < theCount) mEncryptBuffer.resize(2 * static_cast<size_t>(theCount));
    for (unsigned i = 0; i < theCount; ++i) mEncryptBuffer[i] = mKeys.Encode(bytes[i]);
    bytes = mEncryptBuffer.data();
  }
  if (mMemory != nullptr) {
    // The last byte of the memory always stays free.
    if (static_cast<uint64_t>(mMemoryPosition) + theCount >= mMemorySize) {
      mOutputError = ZR_MEMSIZE;
      return false;
    }
    std::memcpy(mMemory + mMemoryPosition, bytes, theCount);
    mMemoryPosition += theCount;
    return true;
  }
  if (mOutput != nullptr) {
    DWORD done = 0;
    if (!WriteFile(mOutput, bytes, theCount, &done, nullptr) || done != theCount) {
      if (mOutputError == ZR_OK) mOutputError = ZR_WRITE;
      return false;
    }
    return true;
  }
  mOutputError = ZR_NOTINITED;
  return false;
}

// Takes a position counted from the start of the archive. A failure is recorded as an output
// error, which ends further additions.
bool TZip::Seek(uint32_t thePosition) {
  if (!mCanSeek) {
    mOutputError = ZR_SEEK;
    return false;
  }
  if (mMemory != nullptr) {
    if (thePosition >= mMemorySize) {
      mOutputError = ZR_MEMSIZE;
      return false;
    }
    mMemoryPosition = thePosition;
    return true;
  }
  if (mOutput != nullptr) {
    // An archive begun at 1000 in the file has its position 50 at 1050. Any other answer from the
    // call means the move failed.
    DWORD target = thePosition + mInitialPosition;
    if (SetFilePointer(mOutput, static_cast<LONG>(target), nullptr, FILE_BEGIN) != target) {
      mOutputError = ZR_SEEK;
      return false;
    }
    return true;
  }
  mOutputError = ZR_NOTINITED;
  return false;
}

// Hands out the next block of the current input and returns 0 at its end or on failure. Count and
// CRC are updated here, so Store and Deflate both get them from the same plain bytes.
unsigned TZip::ReadInput(uint8_t* theBuffer, unsigned theSize) {
  unsigned got = 0;
  if (mInput != nullptr) {
    DWORD done = 0;
    if (!ReadFile(mInput, theBuffer, theSize, &done, nullptr)) {
      // The input ends here; the addition is then refused and taken back.
      mInputFailed = true;
      return 0;
    }
    got = done;
  } else if (mInputMemory != nullptr) {
    // At the end of the memory this is 0, which stops the caller's loop.
    got = std::min(theSize, mInputLength - mInputPosition);
    std::memcpy(theBuffer, mInputMemory + mInputPosition, got);
    mInputPosition += got;
  } else {
    mOutputError = ZR_NOTINITED;
    return 0;
  }
  mBytesRead += got;
  mCrc = ZipCrc32(mCrc, theBuffer, got);
  return got;
}

// Compressed bytes take the same way out as stored ones, so they are encrypted when encryption is
// on.
bool TZip::FlushOutput(const uint8_t* theBuffer, unsigned theSize) { return Write(theBuffer, theSize); }

// For inputs without file times: memory, folders and streams. The conversion makes no time zone
// shift, so the DOS stamp shows the local clock.
void TZip::SetTimesToNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  FILETIME ft{};
  SystemTimeToFileTime(&now, &ft);
  mAccessTime = mWriteTime = mCreationTime = SecondsSince1970(ft);
  mDosTime = DosTimestamp(ft);
}

// Also probes the contents and so moves the file pointer; OpenInputHandle rewinds it afterwards.
ZRESULT TZip::ReadFileInfo(HANDLE theHandle) {
  // The attributes and times come from the host's status of the open file.
  DWORD attributes = GetFileAttributesByHandle(theHandle);
  FILETIME creation{};
  FILETIME access{};
  FILETIME write{};
  if (attributes == INVALID_FILE_ATTRIBUTES || !GetFileTime(theHandle, &creation, &access, &write))
    return ZR_NOFILE;
  // The low bits keep the host's own flags; the high bits added below say file or folder,
  // readable, writable and executable. An ordinary file with just the archive flag becomes
  // 0x81800020.
  uint32_t result = attributes & 0x37u;  // read-only, hidden, system, folder, archive
  result |= (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0x40000000u : 0x80000000u;
  result |= 0x01000000u;
  if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) result |= 0x00800000u;

  DWORD size = __GetFileSize(theHandle);
  // -1 marks a size that could not be read, so that Add does not take it for a length.
  mDeclaredSize = size == INVALID_FILE_SIZE ? -1 : static_cast<int32_t>(size);
  if (size != INVALID_FILE_SIZE && size > 40) {
    // A program file with a new-style header counts as executable.
    uint8_t head[40];
    DWORD got = 0;
    SetFilePointer(theHandle, 0, nullptr, FILE_BEGIN);
    if (ReadFile(theHandle, head, sizeof head, &got, nullptr) && got == sizeof head) {
      uint16_t magic = static_cast<uint16_t>(head[0] | head[1] << 8);
      uint32_t offset = static_cast<uint32_t>(head[36] | head[37] << 8 | head[38] << 16) |
                        static_cast<uint32_t>(head[39]) << 24;
      if (magic == 0x54AD && static_cast<uint64_t>(offset) + 52 < size) {
        uint8_t word[4];
        SetFilePointer(theHandle, static_cast<LONG>(offset), nullptr, FILE_BEGIN);
        if (ReadFile(theHandle, word, 4, &got, nullptr) && got == 4) {
          uint32_t value = static_cast<uint32_t>(word[0] | word[1] << 8 | word[2] << 16) |
                           static_cast<uint32_t>(word[3]) << 24;
          if (value == 0x4D5A || value == 0x4E45 || value == 0x4C45 || value == 0x50450000)
            result |= 0x00400000u;
        }
      }
    }
  }
  mAttributes = result;
  mAccessTime = SecondsSince1970(access);
  mWriteTime = SecondsSince1970(write);
  mCreationTime = SecondsSince1970(creation);
  mDosTime = DosTimestamp(write);
  return ZR_OK;
}

// Takes an open handle, which remains the caller's to close. theLength is used only when the input
// can't seek, because otherwise the size comes from the file.
ZRESULT TZip::OpenInputHandle(HANDLE theHandle, unsigned theLength) {
  if (theHandle == nullptr || theHandle == INVALID_HANDLE_VALUE) return ZR_ARGS;
  // A folder opens like a file but has no data to read: it is not an input.
  const DWORD attributes = GetFileAttributesByHandle(theHandle);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return ZR_NOFILE;
  mInput = theHandle;
  if (SetFilePointer(theHandle, 0, nullptr, FILE_CURRENT) != INVALID_SET_FILE_POINTER) {
    ZRESULT result = ReadFileInfo(theHandle);
    if (result != ZR_OK) {
      // The handle was refused, so no later step may read from it.
      mInput = nullptr;
      return result;
    }
    // The whole file is added, wherever the caller's pointer stood and wherever the probing left
    // it.
    SetFilePointer(theHandle, 0, nullptr, FILE_BEGIN);
    mInputCanSeek = true;
  } else {
    mAttributes = kStreamAttributes;
    // A length of 0 means the caller doesn't know the size. A stated length goes into the first
    // header, and a stored entry must match it if that header can't be rewritten.
    mDeclaredSize = theLength == 0 ? -1 : static_cast<int32_t>(theLength);
    mInputCanSeek = false;
    SetTimesToNow();
  }
  return ZR_OK;
}

ZRESULT TZip::OpenInputFile(const char* theFileName) {
  if (theFileName == nullptr || theFileName[0] == '\0') return ZR_ARGS;
  // A name with a drive or a root stands as it is; others are under the current folder.
  std::string path = theFileName;
  // "C:\a.txt" is used unchanged, while "data/a.txt" under C:\work becomes "C:\work\data/a.txt".
  if (std::strstr(theFileName, ":\\") == nullptr && std::strstr(theFileName, ":/") == nullptr &&
      theFileName[0] != '/' && theFileName[0] != '\\') {
    char folder[kZipMaxName] = {};
    DWORD length = GetCurrentDirectoryA(kZipMaxName, folder);
    // When the buffer is too small the call returns the size it needs, so a large value is a
    // failure too.
    if (length == 0 || length >= kZipMaxName) return ZR_NOFILE;
    path = std::string(folder) + "\\" + theFileName;
  }
  if (path.size() >= kZipMaxName) return ZR_ARGS;
  // Others may read the file during the addition but not open it for writing.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE || file == nullptr) return ZR_NOFILE;
  ZRESULT result = OpenInputHandle(file, 0);
  if (result != ZR_OK) {
    // mMustCloseInput is not set yet, so CloseInput would leave this handle open.
    CloseHandle(file);
    return result;
  }
  mMustCloseInput = true;
  return ZR_OK;
}

// The buffer is not copied. It is read during the same Add, so the caller need not keep it
// afterwards. An empty buffer is refused.
ZRESULT TZip::OpenInputMemory(void* theBuffer, unsigned theLength) {
  if (theBuffer == nullptr || theLength == 0) return ZR_ARGS;
  mInputMemory = static_cast<const uint8_t*>(theBuffer);
  mInputLength = theLength;
  mInputPosition = 0;
  mAttributes = kStreamAttributes;
  mDeclaredSize = static_cast<int32_t>(theLength);
  mInputCanSeek = true;
  SetTimesToNow();
  return ZR_OK;
}

ZRESULT TZip::OpenInputFolder() {
  mAttributes = kFolderAttributes;
  mDeclaredSize = 0;
  mInputCanSeek = false;
  SetTimesToNow();
  return ZR_OK;
}

// Closes only what OpenInputFile opened. A second call finds nothing left to close, so TakeBack
// may call it after Add already has.
void TZip::CloseInput() {
  if (mMustCloseInput && mInput != nullptr) CloseHandle(mInput);
  mMustCloseInput = false;
  mInput = nullptr;
  mInputMemory = nullptr;
  mDeclaredSize = static_cast<int32_t>(mBytesRead);
}

// Add may write this header twice, first with expected and then with final values. The name and
// the extra size stay the same between the two, so the second exactly covers the first. The times
// come from the current input, not from the entry.
bool TZip::WriteLocal(const ZipEntry& theEntry) {
  std::vector<uint8_t> header;
  header.reserve(30 + theEntry.mName.size() + kLocalExtraSize);
  Put32(header, 0x04034B50);
  PutEntryFields(header, theEntry, kLocalExtraSize);
  header.insert(header.end(), theEntry.mName.begin(), theEntry.mName.end());
  header.push_back(0x55);
  header.push_back(0x54);
  // One flag byte and three times of 4 bytes make the 13 bytes that follow.
  Put16(header, 13);
  header.push_back(0x07);
  Put32(header, static_cast<uint32_t>(mWriteTime));
  Put32(header, static_cast<uint32_t>(mAccessTime));
  Put32(header, static_cast<uint32_t>(mCreationTime));
  return Write(header.data(), static_cast<unsigned>(header.size()));
}

// 16 bytes, the amount Add puts on mWritten after it.
bool TZip::WriteDescriptor(const ZipEntry& theEntry) {
  std::vector<uint8_t> record;
  Put32(record, 0x08074B50);
  Put32(record, theEntry.mCrc);
  Put32(record, theEntry.mCompressedSize);
  Put32(record, theEntry.mSize);
  return Write(record.data(), static_cast<unsigned>(record.size()));
}

// 46 fixed bytes, then the name and the short extra field; AddCentral counts the same sum.
bool TZip::WriteCentral(const ZipEntry& theEntry) {
  std::vector<uint8_t> header;
  header.reserve(46 + theEntry.mName.size() + kCentralExtraSize);
  Put32(header, 0x02014B50);
  Put16(header, kVersionMadeBy);
  PutEntryFields(header, theEntry, kCentralExtraSize);
  Put16(header, 0);  // comment
  Put16(header, 0);  // disk
  Put16(header, 0);  // internal attributes
  Put32(header, theEntry.mAttributes);
  Put32(header, theEntry.mOffset);
  header.insert(header.end(), theEntry.mName.begin(), theEntry.mName.end());
  header.insert(header.end(), theEntry.mCentralExtra, theEntry.mCentralExtra + kCentralExtraSize);
  return Write(header.data(), static_cast<unsigned>(header.size()));
}

// Copies the input unchanged, so the bytes read are also the compressed size. After a failed Write
// the caller gets the recorded output error, because Add looks at that before this result.
ZRESULT TZip::Store() {
  uint32_t total = 0;
  for (;;) {
    unsigned got = ReadInput(mTransfer, kTransferSize);
    if (got == 0) break;
    if (!Write(mTransfer, got)) return ZR_MISSIZE;
    total += got;
  }
  mCompressedSize = total;
  return ZR_OK;
}

ZRESULT TZip::Deflate() {
  // The compressor's state is a few hundred kilobytes: on the heap, so small thread stacks can add too.
  std::unique_ptr<ZipDeflater> deflater(new (std::nothrow) ZipDeflater(kCompressionLevel));
  if (!deflater) return ZR_NOALLOC;
  uint32_t compressed = 0;
  bool ok = deflater->Compress(*this, mTransfer, kTransferSize, compressed);
  mCompressedSize = compressed;
  // The compressor's own error comes before a plain failure. Add reports either as ZR_WRITE when
  // no output error was recorded.
  if (deflater->GetError() != nullptr) return ZR_FLATE;
  return ok ? ZR_OK : ZR_WRITE;
}

// Writes one entry: header, data, then corrected header or descriptor. Nothing goes out until the
// name is accepted and the input is open; every failure after that goes through TakeBack.
ZRESULT TZip::Add(const char* theName, void* theSource, unsigned theLength, uint32_t theKind) {
  if (mOutputError != ZR_OK) return ZR_FAILED;
  if (mCentralWritten) return ZR_ENDED;
  // The end record counts entries in 16 bits.
  if (mEntries.size() >= kZipMaxEntries) return ZR_FULL;
  const bool folder = theKind == ZIP_FOLDER;
  // A folder has no data to protect, so it gets no encryption header.
  const bool encrypt = !mPassword.empty() && !folder;
  const uint32_t overhead = encrypt ? kEncryptionHeader : 0;

  if (theName == nullptr || theName[0] == '\0') return ZR_ARGS;
  ZipEntry entry;
  entry.mName = theName;
  // ZIP names use forward slashes, and a final slash marks a folder: "docs\old" added as a folder
  // becomes "docs/old/".
  for (char& c : entry.mName)
    if (c == '\\') c = '/';
  if (folder && entry.mName.back() != '/') entry.mName += '/';
  if (entry.mName.size() >= kZipMaxName) return ZR_ARGS;  // never cut: a shortened name is another file
  // 0 stores and 8 deflates. The name in the archive decides, not the name of the source file.
  entry.mMethod = folder || HasZipSuffix(entry.mName) ? 0 : 8;

  // A fresh input.
  mInput = nullptr;
  mInputMemory = nullptr;
  mMustCloseInput = false;
  mInputFailed = false;
  mCrc = 0;
  mDeclaredSize = 0;
  mCompressedSize = 0;
  mBytesRead = 0;
  mInputLength = 0;
  ZRESULT opened;
  switch (theKind) {
    case ZIP_HANDLE:
      opened = OpenInputHandle(static_cast<HANDLE>(theSource), theLength);
      break;
    case ZIP_FILENAME:
      opened = OpenInputFile(static_cast<const char*>(theSource));
      break;
    case ZIP_MEMORY:
      opened = OpenInputMemory(theSource, theLength);
      break;
    case ZIP_FOLDER:
      opened = OpenInputFolder();
      break;
    default:
      opened = ZR_ARGS;
      break;
  }
  // Nothing has been written yet, so there is nothing to take back.
  if (opened != ZR_OK) return opened;

  // The CRC is known only after the data has been read, so the header first promises a descriptor.
  // The bit is removed later if the header can be rewritten.
  entry.mFlags = static_cast<uint16_t>(kFlagDescriptor | (encrypt ? kFlagEncrypted : 0));
  const uint16_t localFlags = entry.mFlags;
  entry.mDosTime = mDosTime;
  // A stored entry's size is known ahead when the input's is: 100 bytes give 100, or 112 with
  // encryption. A deflated size can't be foretold and starts as 0.
  entry.mCompressedSize =
      entry.mMethod == 0 && mDeclaredSize >= 0 ? static_cast<uint32_t>(mDeclaredSize) + overhead : 0;
  entry.mSize = mDeclaredSize >= 0 ? static_cast<uint32_t>(mDeclaredSize) : 0xFFFFFFFFu;
  entry.mAttributes = mAttributes;
  entry.mOffset = mWritten + mInitialPosition;
  const uint16_t firstMethod = entry.mMethod;
  const uint32_t firstCompressedSize = entry.mCompressedSize;

  // The same kind of field as in the local header, but with 5 data bytes: the flags and the write
  // time, low byte first.
  const uint8_t centralExtra[kCentralExtraSize] = {0x55,
                                                   0x54,
                                                   5,
                                                   0,
                                                   0x07,
                                                   static_cast<uint8_t>(mWriteTime),
                                                   static_cast<uint8_t>(mWriteTime >> 8),
                                                   static_cast<uint8_t>(mWriteTime >> 16),
                                                   static_cast<uint8_t>(mWriteTime >> 24)};
  std::memcpy(entry.mCentralExtra, centralExtra, kCentralExtraSize);

  const uint32_t start = mWritten;
  if (!WriteLocal(entry)) {
    PrintError(1);
    return TakeBack(start, mOutputError == ZR_MEMSIZE ? ZR_MEMSIZE : ZR_WRITE);
  }
  // Counted only once the header is out in full. For the name "a.txt" that is 30 + 5 + 17 = 52
  // bytes.
  mWritten += 30 + static_cast<uint32_t>(entry.mName.size()) + kLocalExtraSize;

  if (encrypt) {
    mKeys = Keys{{0x12345678u, 0x23456789u, 0x34567890u}};
    for (char c : mPassword) mKeys.Update(static_cast<uint8_t>(c));
    uint8_t header[kEncryptionHeader];
    {
      std::call_once(gSeedOnce, [] {
        std::srand(GetTickCount() ^ static_cast<unsigned>(reinterpret_cast<uintptr_t>(GetDesktopWindow())));
      });
      std::lock_guard<std::mutex> lock(gRandomLock);
      for (uint8_t& b : header) b = static_cast<uint8_t>((std::rand() & 0xFF) >> 7);
    }
    // The last byte lets a reader check the password against the entry's time.
    header[kEncryptionHeader - 1] = static_cast<uint8_t>(mDosTime >> 8);
    // Encoded here because mEncrypting is still off; if it were on, Write would encode these bytes
    // a second time.
    for (uint8_t& b : header) b = mKeys.Encode(b);
    if (!Write(header, kEncryptionHeader)) return TakeBack(start, mOutputError);
    mWritten += kEncryptionHeader;
  }

  // On for the data alone. Headers and descriptors must stay readable without the password.
  mEncrypting = encrypt;
  ZRESULT step = ZR_OK;
  if (folder) {
    mCompressedSize = 0;
  } else if (entry.mMethod == 8) {
    step = Deflate();
    // The local header is already out without this bit, which is why localFlags was kept.
    entry.mFlags |= 2;  // maximum compression
  } else {
    step = Store();
  }
  mEncrypting = false;
  CloseInput();
  // The encryption header was counted when it was written, so only the data is added here.
  mWritten += mCompressedSize;

  // Tested before step because it is more exact: a full memory block shows as ZR_MEMSIZE here but
  // as a general failure there.
  if (mOutputError != ZR_OK) return TakeBack(start, mOutputError);
  if (step != ZR_OK) {
    PrintError(2);
    return TakeBack(start, ZR_WRITE);
  }
  // An input that failed part way would make an entry of what was read: the caller hears of it instead.
  if (mInputFailed) return TakeBack(start, ZR_READ);

  entry.mCrc = mCrc;
  entry.mCompressedSize = mCompressedSize + overhead;
  entry.mSize = mBytesRead;
  const bool sizeWasRight = firstCompressedSize == entry.mCompressedSize;

  // An encrypted entry keeps its descriptor even on an output that can seek. Its check byte comes
  // from the time, which readers expect only while the descriptor bit is set; without the bit they
  // compare with the CRC.
  if (mCanSeek && !encrypt) {
    entry.mFlags = static_cast<uint16_t>(entry.mFlags & ~kFlagDescriptor);
    if (!Seek(entry.mOffset - mInitialPosition)) return TakeBack(start, ZR_SEEK);
    if (!WriteLocal(entry)) {
      PrintError(3);
      return TakeBack(start, mOutputError == ZR_MEMSIZE ? ZR_MEMSIZE : ZR_WRITE);
    }
    // Back to the end of the data, or the next entry would overwrite this one.
    if (!Seek(mWritten)) return TakeBack(start, ZR_SEEK);
  } else {
    // The header out there can't be changed any more. Deflated data marks its own end, but a
    // reader finds the end of stored data by the size: 100 bytes announced and 120 read is
    // refused.
    if (entry.mMethod != firstMethod || (entry.mMethod == 0 && !sizeWasRight))
      return TakeBack(start, ZR_NOCHANGE);
    entry.mFlags = localFlags;  // the local header stays as written, and the two must agree
    if (!WriteDescriptor(entry)) {
      PrintError(4);
      return TakeBack(start, mOutputError == ZR_MEMSIZE ? ZR_MEMSIZE : ZR_WRITE);
    }
    mWritten += 16;
  }
  if (mOutputError != ZR_OK) return TakeBack(start, mOutputError);
  // From here on the entry belongs to the archive; earlier returns left it out of the directory.
  mEntries.push_back(std::move(entry));
  return ZR_OK;
}

// The failed entry never reaches the central directory. On an output that can seek the writer also
// goes back to where the entry began, so the next entry (or the directory) writes over it; a stream
// keeps the bytes, which nothing points at. An output error stays recorded either way.
ZRESULT TZip::TakeBack(uint32_t theStart, ZRESULT theResult) {
  mEncrypting = false;
  CloseInput();
  // Even a header written in part has moved the output on: the seek is made whatever mWritten says.
  if (mCanSeek) {
    // Seek may record an error of its own, and the first one, which explains the failure, must not
    // be lost.
    const ZRESULT anError = mOutputError;
    if (Seek(theStart)) {
      mWritten = theStart;
      mTookBack = true;
    }
    if (anError != ZR_OK) mOutputError = anError;
  }
  return theResult;
}

// Writes a record for each finished entry and then the end record. Close and GetMemory both call
// it, but only while mCentralWritten is false.
ZRESULT TZip::AddCentral() {
  // Set before writing, so that a failure part way is not followed by a second directory.
  mCentralWritten = true;
  const uint32_t start = mWritten;
  bool ok = true;
  for (const ZipEntry& entry : mEntries) {
    if (ok) ok = WriteCentral(entry);
    mWritten += 46 + static_cast<uint32_t>(entry.mName.size()) + kCentralExtraSize;
  }
  // Taken before the list is emptied, because the end record needs it.
  const size_t count = mEntries.size();
  mEntries.clear();
  if (ok) {
    std::vector<uint8_t> end;
    Put32(end, 0x06054B50);
    Put16(end, 0);
    Put16(end, 0);
    // The count stands twice: entries on this disk and entries in all, which are equal in a
    // single-part archive.
    Put16(end, static_cast<uint32_t>(count));
    Put16(end, static_cast<uint32_t>(count));
    // The size of the directory, then its position in the file.
    Put32(end, mWritten - start);
    Put32(end, start + mInitialPosition);
    Put16(end, 0);
    ok = Write(end.data(), static_cast<unsigned>(end.size()));
    // The end record without a comment is 22 bytes long.
    mWritten += 22;
  }
  if (ok) return ZR_OK;
  PrintError(5);
  return mOutputError == ZR_MEMSIZE ? ZR_MEMSIZE : ZR_WRITE;
}

// Finishes the archive first, so no entry can be added afterwards, even when the answer is
// ZR_NOTMMAP. The pointer stays the writer's: a block it allocated itself is gone after Close.
ZRESULT TZip::GetMemory(void** outBuffer, unsigned* outLength) {
  ZRESULT result = ZR_OK;
  if (!mCentralWritten) result = AddCentral();
  if (mMemory == nullptr) {
    *outBuffer = nullptr;
    *outLength = 0;
    return ZR_NOTMMAP;
  }
  *outBuffer = mMemory;
  *outLength = mWritten;
  return result;
}

// Releases everything even when the directory could not be written, and returns the first error
// met.
ZRESULT TZip::Close() {
  ZRESULT result = ZR_OK;
  if (!mCentralWritten) result = AddCentral();
  // What a taken-back entry wrote past the end record is cut off, so the file ends with the archive.
  if (mTookBack && mMemory == nullptr && mOutput != nullptr && !SetEndOfFile(mOutput) && result == ZR_OK)
    result = ZR_WRITE;
  if (mMapping != nullptr) {
    UnmapViewOfFile(mMemory);
    CloseHandle(mMapping);
    mMapping = nullptr;
  }
  mMemory = nullptr;
  // Closing can fail too, and that is reported only when nothing failed before. A caller's own
  // handle is left open.
  if (mMustCloseOutput && mOutput != nullptr && !CloseHandle(mOutput) && result == ZR_OK) result = ZR_WRITE;
  mMustCloseOutput = false;
  mOutput = nullptr;
  return result;
}

}  // namespace

// What a handle points at: a tag that tells a writer from other kinds of handle, and the writer.
struct HZIP__ {
  uint32_t mTag;
  void* mWriter;
};

namespace {

// To be called only after Check has accepted the handle.
TZip* WriterOf(HZIP theZip) { return static_cast<TZip*>(theZip->mWriter); }

ZRESULT Remember(ZRESULT theResult) {
  tLastResult = theResult;
  return theResult;
}

// Reads the tag through the pointer, so a handle that was already closed must not be passed.
ZRESULT Check(HZIP theZip) {
  if (theZip == nullptr) return ZR_ARGS;
  if (theZip->mTag != kZipTag) return ZR_ZMODE;
  return ZR_OK;
}

struct ResultText {
  ZRESULT mCode;
  const char* mText;
};

// Searched by code, so the order of the rows does not matter.
constexpr ResultText kResultTexts[] = {
    {ZR_OK, "Success"},
    {ZR_NODUPH, "Couldn't duplicate handle"},
    {ZR_NOFILE, "Couldn't create/open file"},
    {ZR_NOALLOC, "Failed to allocate memory"},
    {ZR_WRITE, "Error writing to file"},
    {ZR_NOTFOUND, "File not found in the zipfile"},
    {ZR_MORE, "Still more data to unzip"},
    {ZR_CORRUPT, "Zipfile is corrupt or not a zipfile"},
    {ZR_READ, "Error reading file"},
    {ZR_ARGS, "Caller: faulty arguments"},
    {ZR_NOTMMAP, "Caller: can only get memory of a memory zipfile"},
    {ZR_MEMSIZE, "Caller: not enough space allocated for memory zipfile"},
    {ZR_FAILED, "Caller: there was a previous error"},
    {ZR_ENDED, "Caller: additions to the zip have already been ended"},
    {ZR_MISSIZE, "Zip-bug: the anticipated size turned out wrong"},
    {ZR_PARTIALUNZ, "Caller: the file had already been partially unzipped"},
    {ZR_ZMODE, "Caller: mixing creation and opening of zip"},
    {ZR_FULL, "Caller: the zipfile already holds 65535 entries, as many as it can count"},
    {ZR_NOTINITED, "Zip-bug: internal initialisation not completed"},
    {ZR_SEEK, "Zip-bug: trying to seek the unseekable"},
    {ZR_NOCHANGE, "Zip-bug: tried to change mind, but not allowed"},
    {ZR_FLATE, "Zip-bug: an internal error during flation"},
};

}  // namespace

// Start with 0 and pass each result on to the next call: "ab" and then "cd" gives the same value
// as "abcd" at once. This works because the final inversion is undone on entry. A null buffer
// gives 0, the starting value.
uint32_t ZipCrc32(uint32_t theCrc, const uint8_t* theBuffer, size_t theLength) {
  if (theBuffer == nullptr) return 0;
  uint32_t crc = theCrc ^ 0xFFFFFFFFu;
  for (size_t i = 0; i < theLength; ++i) crc = CrcStep(crc, theBuffer[i]);
  return crc ^ 0xFFFFFFFFu;
}

// Returns null on failure; the reason is then kept for ZR_RECENT. ZIP_FOLDER is a kind for
// additions only and is refused here.
HZIP CreateZipZ(void* theTarget, unsigned theLength, uint32_t theKind, const char* thePassword) {
  if (theKind != ZIP_HANDLE && theKind != ZIP_FILENAME && theKind != ZIP_MEMORY) {
    Remember(ZR_ARGS);
    return nullptr;
  }
  // Until the release below, each early return destroys the writer and with it closes a file that
  // Create opened.
  std::unique_ptr<TZip> zip(new (std::nothrow) TZip(thePassword));
  if (!zip) {
    Remember(ZR_NOALLOC);
    return nullptr;
  }
  ZRESULT result = zip->Create(theTarget, theLength, theKind);
  if (result != ZR_OK) {
    Remember(result);
    return nullptr;
  }
  HZIP handle = new (std::nothrow) HZIP__{kZipTag, zip.get()};
  if (handle == nullptr) {
    Remember(ZR_NOALLOC);
    return nullptr;
  }
  // The handle exists now and owns the writer; CloseZipZ deletes both.
  zip.release();
  Remember(ZR_OK);
  return handle;
}

HZIP CreateZipZ(HANDLE theHandle, const char* thePassword) {
  return CreateZipZ(theHandle, 0, ZIP_HANDLE, thePassword);
}

HZIP CreateZipZ(const char* theFileName, const char* thePassword) {
  return CreateZipZ(const_cast<char*>(theFileName), 0, ZIP_FILENAME, thePassword);
}

// With a null buffer the writer allocates theLength bytes itself, and ZipGetMemory returns them.
HZIP CreateZipZ(void* theBuffer, unsigned theLength, const char* thePassword) {
  return CreateZipZ(theBuffer, theLength, ZIP_MEMORY, thePassword);
}

// The other additions all end here, with the kind that tells Add how to take theSource.
ZRESULT ZipAdd(HZIP theZip, const char* theName, void* theSource, unsigned theLength, uint32_t theKind) {
  if (ZRESULT check = Check(theZip); check != ZR_OK) return Remember(check);
  return Remember(WriterOf(theZip)->Add(theName, theSource, theLength, theKind));
}

ZRESULT ZipAdd(HZIP theZip, const char* theFolderName) {
  return ZipAdd(theZip, theFolderName, nullptr, 0, ZIP_FOLDER);
}

ZRESULT ZipAdd(HZIP theZip, const char* theName, const char* theSourceFile) {
  return ZipAdd(theZip, theName, const_cast<char*>(theSourceFile), 0, ZIP_FILENAME);
}

ZRESULT ZipAdd(HZIP theZip, const char* theName, void* theBuffer, unsigned theLength) {
  return ZipAdd(theZip, theName, theBuffer, theLength, ZIP_MEMORY);
}

// Gives no length, so the size of an input that can't seek counts as unknown; ZipAddSized states
// it.
ZRESULT ZipAdd(HZIP theZip, const char* theName, HANDLE theSource) {
  return ZipAdd(theZip, theName, theSource, 0, ZIP_HANDLE);
}

ZRESULT ZipAddSized(HZIP theZip, const char* theName, HANDLE theSource, unsigned theLength) {
  return ZipAdd(theZip, theName, theSource, theLength, ZIP_HANDLE);
}

// A null handle also clears both outputs, so the caller does not go on with old values.
ZRESULT ZipGetMemory(HZIP theZip, void** outBuffer, unsigned* outLength) {
  if (outBuffer == nullptr || outLength == nullptr) return Remember(ZR_ARGS);
  if (theZip == nullptr) {
    *outBuffer = nullptr;
    *outLength = 0;
    return Remember(ZR_ARGS);
  }
  if (ZRESULT check = Check(theZip); check != ZR_OK) return Remember(check);
  return Remember(WriterOf(theZip)->GetMemory(outBuffer, outLength));
}

// Once the handle passes the check it is gone, even when the result is an error; a refused handle
// is left as it was.
ZRESULT CloseZipZ(HZIP theZip) {
  if (ZRESULT check = Check(theZip); check != ZR_OK) return Remember(check);
  TZip* zip = WriterOf(theZip);
  ZRESULT result = zip->Close();
  delete zip;
  delete theZip;
  return Remember(result);
}

// Null counts as a handle of this kind.
bool IsZipHandleZ(HZIP theZip) { return theZip == nullptr || theZip->mTag == kZipTag; }

// Returns the full length of the text without its end mark, even when the copy is cut, so a call
// with a null buffer measures it. "Success" in a buffer of 5 is written as "Succ" and still
// returns 7.
unsigned FormatZipMessageZ(ZRESULT theCode, char* theBuffer, unsigned theSize) {
  if (theCode == ZR_RECENT) theCode = tLastResult;
  const char* text = "unknown zip result code";
  for (const ResultText& entry : kResultTexts)
    if (entry.mCode == theCode) text = entry.mText;
  const unsigned length = static_cast<unsigned>(std::strlen(text));
  if (theBuffer == nullptr || theSize == 0) return length;
  const unsigned copied = std::min(length, theSize - 1);
  std::memcpy(theBuffer, text, copied);
  theBuffer[copied] = '\0';
  return length;
}

}  // namespace BorlLib

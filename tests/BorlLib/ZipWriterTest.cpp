// The ZIP writer checked from outside: every archive is read back by the small reader below (headers,
// descriptors, sizes and CRCs cross-checked, data inflated by zlib and decrypted), and by the archive
// tool when one is installed.
#include "BorlLib/Zip.h"
#include "Files/FileIO.h"
#include "Handle/KernelObject.h"
#include "Support/TempFolderTest.h"
#include "Support/ZipReader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
namespace ZipWriterTests {

using namespace BorlLib;
using namespace Support;

// Looks for an executable at this fixed path. Without it the outside check is skipped, not failed.
bool ZipToolInstalled() { return ::access("/usr/bin/unzip", X_OK) == 0; }

// The archive tool's own test of every entry.
void ExpectZipToolAccepts(const std::string& thePath, const char* thePassword = nullptr) {
  if (!ZipToolInstalled()) return;
  std::string command = "/usr/bin/unzip -tqq ";
  // Password and path stand in single quotes, so "frog secret" reaches the tool as one argument.
  // Neither may contain a single quote itself.
  if (thePassword != nullptr) command += std::string("-P '") + thePassword + "' ";
  command += "'" + thePath + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << thePath;
}

std::string ZipFileBytes(const std::string& thePath) { return TestSupport::ReadFile(thePath); }

// Inputs like the game's own files.
std::string ZipLevelText(size_t theSize) {
  // Whole lines are added until the size is reached, then resize cuts to the exact length, even in
  // the middle of a tag. The fixed seed repeats the same bytes on each call, so tests can generate
  // the text again instead of keeping it.
  std::string out = "<?xml version=\"1.0\"?>\n<Level name=\"Stand-in\">\n";
  std::mt19937 rng(7);
  for (int i = 0; out.size() < theSize; ++i)
    out += "  <Point x=\"" + std::to_string(rng() % 800) + "\" y=\"" + std::to_string(rng() % 600) +
           "\" hole=\"" + std::to_string(i % 3) + "\"/>\n";
  out.resize(theSize);
  return out;
}

// Keeps the low byte of each random number, which gives data that deflate can't shrink. The seed
// makes it repeatable.
std::string ZipRandomBytes(size_t theSize, uint32_t theSeed) {
  std::mt19937 rng(theSeed);
  std::string out(theSize, '\0');
  for (char& c : out) c = static_cast<char>(rng());
  return out;
}

// A picture file: a signature, then a zlib stream of a gradient with a little noise.
std::string ZipPictureBytes(size_t theSize) {
  // Three times the wanted size is generated, because the noisy gradient shrinks when packed.
  std::string pixels;
  std::mt19937 rng(3);
  for (size_t i = 0; pixels.size() < theSize * 3; ++i)
    pixels.push_back(static_cast<char>((i % 256) + (rng() % 8)));
  // compress2 needs room for the worst case and reports the bytes really used through the same
  // variable, so the string is cut to that length afterwards.
  uLongf length = compressBound(static_cast<uLong>(pixels.size()));
  std::string packed(length, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(pixels.data()),
            static_cast<uLong>(pixels.size()), 6);
  packed.resize(length);
  std::string out = std::string("\x89PNG\r\n\x1a\n", 8) + packed;
  // The smaller size is taken so that a short stream is never padded with zeros.
  out.resize(std::min(out.size(), theSize));
  return out;
}

std::string ZipProfileBytes(size_t theSize) {
  std::string out;
  for (uint32_t i = 0; out.size() < theSize; ++i) {
    // Each record is 16 bytes of binary numbers followed by a short name, much alike from one to
    // the next. The third number repeats over a range of 300: for i = 50, 350 % 300 = 50 gives
    // 1050.
    uint32_t values[4] = {i, i % 21, 1000 + i * 7 % 300, 0};
    out.append(reinterpret_cast<const char*>(values), sizeof values);
    out += "Player" + std::to_string(i % 5);
  }
  out.resize(theSize);
  return out;
}

struct ZipSample {
  const char* mName;
  std::string mData;
};

// The order matters to the round-trip test, which picks the route from the position and takes the
// sample at position 1 as its incompressible one. The empty sample at position 6 goes in through a
// handle. One name uses a backslash, to show that it is stored as a slash.
std::vector<ZipSample> ZipSamples() {
  return {{"readme.txt", ZipLevelText(20000) + "The quick brown frog."},
          {"noise.bin", ZipRandomBytes(150000, 11)},
          {"runs.dat", std::string(300000, 'a') + std::string(70000, '\0') + std::string(5000, 'b')},
          {"levels\\level1.xml", ZipLevelText(600000)},
          {"images/ball.png", ZipPictureBytes(300000)},
          {"users/user1.dat", ZipProfileBytes(150000)},
          {"empty.txt", ""}};
}

class ZipWriterTest : public TempFolderTest {};

TEST_F(ZipWriterTest, EdgeCasesOfNamesMethodsAndResults) {
  Write("empty.txt", "");
  Write("a.txt", "alpha alpha alpha alpha");
  // A modification time of 12:34:56 on 15 June 2020.
  struct timespec times[2] = {{1592224496, 0}, {1592224496, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, Path("a.txt").c_str(), times, 0), 0);

  const std::string archive = Path("edge.zip");
  HZIP zip = CreateZipZ(WinPath("edge.zip").c_str(), "");  // an empty password encrypts nothing
  ASSERT_NE(zip, nullptr);
  EXPECT_TRUE(IsZipHandleZ(zip));
  EXPECT_EQ(ZipAdd(zip, "empty.txt", WinPath("empty.txt").c_str()), ZR_OK);
  EXPECT_EQ(ZipAdd(zip, "logs\\a.txt", WinPath("a.txt").c_str()), ZR_OK);
  // Without a source the call adds a folder, whose name is stored with a slash at the end.
  EXPECT_EQ(ZipAdd(zip, "logs"), ZR_OK);
  char text[] = "stored or not";
  // The extension decides the method, whatever its letter case: x.ZIP, y.tgz and z.Z are stored,
  // while w.zipx and nodot are deflated. It has to match whole, since zipx is not taken for zip.
  for (const char* name : {"x.ZIP", "y.tgz", "z.Z", "w.zipx", "nodot"})
    EXPECT_EQ(ZipAdd(zip, name, text, sizeof text - 1), ZR_OK) << name;
  // The refused additions leave no entry and don't harm the archive, so the count below is 9:
  // three files and folders, the five names above and relative.txt.
  EXPECT_EQ(ZipAdd(zip, "", text, 4), ZR_ARGS);
  EXPECT_EQ(ZipAdd(zip, "gone.txt", WinPath("missing.txt").c_str()), ZR_NOFILE);
  EXPECT_EQ(ZipAdd(zip, "bad", text, 4, 9), ZR_ARGS);
  {
    // A source name without a drive is found under the current folder.
    char previous[4096];
    // The current folder belongs to the whole process, so it is put back for what runs next.
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(Root().c_str()), 0);
    EXPECT_EQ(ZipAdd(zip, "relative.txt", "a.txt"), ZR_OK);
    ASSERT_EQ(::chdir(previous), 0);
  }
  EXPECT_EQ(ZipAdd(zip, "null", nullptr, 4), ZR_ARGS);

  // A file archive has no memory to give, and is ended by asking.
  void* memory = reinterpret_cast<void*>(1);
  unsigned length = 7;
  // The call fails on a file archive but still finishes it, which is why the next addition gets
  // ZR_ENDED and closing still succeeds.
  EXPECT_EQ(ZipGetMemory(zip, &memory, &length), ZR_NOTMMAP);
  EXPECT_EQ(memory, nullptr);
  EXPECT_EQ(ZipAdd(zip, "late.txt", text, 4), ZR_ENDED);
  EXPECT_EQ(CloseZipZ(zip), ZR_OK);

  std::vector<ZipReadEntry> entries = ReadZip(ZipFileBytes(archive));
  ExpectZipIntact(entries);
  ExpectZipToolAccepts(archive);
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries[8].mName, "relative.txt");
  EXPECT_EQ(entries[8].mData, "alpha alpha alpha alpha");
  // With relative.txt gone, the entries match the table below position by position.
  entries.pop_back();
  // Method 8 is deflate and 0 is stored. Flag bit 1, the value 2, goes with the deflated entries
  // as their compression option.
  struct Expected {
    const char* mName;
    uint16_t mMethod;
    uint16_t mFlags;
  } expected[] = {{"empty.txt", 8, 2}, {"logs/a.txt", 8, 2}, {"logs/", 0, 0},  {"x.ZIP", 0, 0},
                  {"y.tgz", 0, 0},     {"z.Z", 0, 0},        {"w.zipx", 8, 2}, {"nodot", 8, 2}};
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].mName, expected[i].mName);
    EXPECT_EQ(entries[i].mMethod, expected[i].mMethod) << expected[i].mName;
    EXPECT_EQ(entries[i].mFlags, expected[i].mFlags) << expected[i].mName;
  }
  EXPECT_EQ(entries[0].mCrc, 0u);
  EXPECT_EQ(entries[0].mSize, 0u);
  // An empty fixed block takes 3 header bits and a 7-bit end code, 10 bits in all, which fill 2
  // bytes.
  EXPECT_EQ(entries[0].mCompressedSize, 2u);  // one final block
  EXPECT_EQ(entries[1].mData, "alpha alpha alpha alpha");
  // DOS time packs hours, minutes and seconds in steps of two, so 56 seconds are stored as 28.
  EXPECT_EQ(entries[1].mDosTime & 0xFFFF, 12u << 11 | 34u << 5 | 28u);
  // The year counts from 1980, so 2020 is 40, followed by month 6 and day 15.
  EXPECT_EQ(entries[1].mDosTime >> 16, 40u << 9 | 6u << 5 | 15u);
  EXPECT_EQ(entries[1].mModified, 1592224496u);
  EXPECT_EQ(entries[1].mAttributes, 0x81800000u);  // a normal file: readable, writable
  // The high half is a Unix mode, 0x41C0 or octal 040700: a folder its owner may read, write and
  // enter. The low 0x10 is the DOS folder bit.
  EXPECT_EQ(entries[2].mAttributes, 0x41C00010u);
  EXPECT_EQ(entries[2].mSize, 0u);
  EXPECT_EQ(entries[2].mCompressedSize, 0u);

  // Null handles, and the texts.
  EXPECT_TRUE(IsZipHandleZ(nullptr));
  // A null handle passes IsZipHandleZ, yet each of these calls refuses it with ZR_ARGS.
  EXPECT_EQ(ZipAdd(nullptr, "a", text, 4), ZR_ARGS);
  EXPECT_EQ(CloseZipZ(nullptr), ZR_ARGS);
  EXPECT_EQ(ZipGetMemory(nullptr, &memory, &length), ZR_ARGS);
  EXPECT_EQ(length, 0u);
  char buffer[64];
  // The full length of 21 is returned although 6 bytes hold only "Error" and its terminator. A
  // caller can see from this that the text was cut.
  EXPECT_EQ(FormatZipMessageZ(ZR_WRITE, buffer, 6), 21u);
  EXPECT_STREQ(buffer, "Error");
  // ZR_RECENT stands for the last result, here ZR_ARGS from the call with a null handle.
  // Formatting a message in between did not change it.
  EXPECT_EQ(FormatZipMessageZ(ZR_RECENT, buffer, sizeof buffer), 24u);
  EXPECT_STREQ(buffer, "Caller: faulty arguments");
  // A null buffer asks for the length alone, and a code that has no text of its own still gets a
  // message.
  EXPECT_EQ(FormatZipMessageZ(0x1234, nullptr, 0), 23u);
  EXPECT_EQ(FormatZipMessageZ(ZR_OK, buffer, sizeof buffer), 7u);
  EXPECT_STREQ(buffer, "Success");
}

TEST_F(ZipWriterTest, MemoryArchiveKeepsItsLastByteFree) {
  char text[] = "some text for the memory archive, some text for the memory archive";
  std::vector<char> big(4096);
  HZIP zip = CreateZipZ(big.data(), static_cast<unsigned>(big.size()), nullptr);
  ASSERT_NE(zip, nullptr);
  ASSERT_EQ(ZipAdd(zip, "a.txt", text, sizeof text - 1), ZR_OK);
  void* memory = nullptr;
  unsigned length = 0;
  // Asking for the memory also finishes the archive, so length covers its directory and end
  // record. The address is the caller's own buffer, not a copy.
  ASSERT_EQ(ZipGetMemory(zip, &memory, &length), ZR_OK);
  EXPECT_EQ(memory, big.data());
  ExpectZipIntact(ReadZip(std::string(big.data(), length)));
  EXPECT_EQ(CloseZipZ(zip), ZR_OK);

  // The same archive into exactly its length fails; one byte more holds it.
  for (unsigned size : {length, length + 1}) {
    std::vector<char> exact(size);
    zip = CreateZipZ(exact.data(), size, nullptr);
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(ZipAdd(zip, "a.txt", text, sizeof text - 1), ZR_OK);
    // The addition succeeds in both sizes, as the entry itself fits. Only the records written at
    // closing run out of room, so the caller must check this result as well.
    EXPECT_EQ(CloseZipZ(zip), size == length ? ZR_MEMSIZE : ZR_OK);
  }
  // Asking for the memory reports the same failure rather than handing out a cut archive.
  std::vector<char> exact(length);
  zip = CreateZipZ(exact.data(), length, nullptr);
  ASSERT_NE(zip, nullptr);
  EXPECT_EQ(ZipAdd(zip, "a.txt", text, sizeof text - 1), ZR_OK);
  EXPECT_EQ(ZipGetMemory(zip, &memory, &length), ZR_MEMSIZE);
  CloseZipZ(zip);
  // A size of zero gives no handle at all. The reason can be read only through ZR_RECENT.
  EXPECT_EQ(CreateZipZ(big.data(), 0, nullptr), nullptr);
  char message[80];
  FormatZipMessageZ(ZR_RECENT, message, sizeof message);
  EXPECT_STREQ(message, "Caller: not enough space allocated for memory zipfile");
}

// Where an archive goes, and how it is read back.
enum class ZipOutput { kFileName, kSeekableHandle, kPipe, kCallerMemory, kMapping };

// The parameters are the kind of output and whether a password is set. The base class supplies the
// temporary folder in which the sources and archives are written.
class ZipRoundTripTest : public TempFolderTest,
                         public ::testing::WithParamInterface<std::tuple<ZipOutput, bool>> {};

// A named pipe, an output that cannot seek: read to its end on a thread of its own while an archive is
// written into it.
class ZipPipeReader {
 public:
  // Removes a pipe left at the same path by an earlier reader, then creates a new one. If that
  // fails no thread starts, and Bytes returns an empty string.
  explicit ZipPipeReader(std::string thePath) : mPath(std::move(thePath)) {
    ::unlink(mPath.c_str());
    if (::mkfifo(mPath.c_str(), 0600) != 0) return;
    // Opening a pipe for reading waits until someone opens it for writing. On the test's own
    // thread this would block before the writer could be opened.
    mThread = std::thread([this] {
      int fd = ::open(mPath.c_str(), O_RDONLY);
      if (fd < 0) return;
      char chunk[65536];
      for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
        mBytes.append(chunk, static_cast<size_t>(n));
      ::close(fd);
    });
  }
  ~ZipPipeReader() {
    // A reader still waiting for a writer (a test that stopped early) is let go by a writer that closes.
    if (!mThread.joinable()) return;
    // With O_NONBLOCK the open fails at once when nobody is reading, instead of hanging. If the
    // reader is waiting, this open and close give it an end of file, so the join below returns.
    int fd = ::open(mPath.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    mThread.join();
  }
  // Everything written, once the writer has closed its end.
  const std::string& Bytes() {
    // The join waits for the end of the data, so the caller must close its own handle to the pipe
    // first or this never returns.
    if (mThread.joinable()) mThread.join();
    return mBytes;
  }

 private:
  std::string mPath;
  // Filled by the thread alone and read only after the join, which is why it needs no lock.
  std::string mBytes;
  std::thread mThread;
};

// Writes the samples to disk, opens an archive on the chosen output, adds every sample, a piped
// stream and a folder, then reads the bytes back and compares them entry by entry.
TEST_P(ZipRoundTripTest, EveryInputKindComesBackByteForByte) {
  const auto [output, encrypted] = GetParam();
  const char* password = encrypted ? "frog secret" : nullptr;
  const std::vector<ZipSample> samples = ZipSamples();
  for (const ZipSample& s : samples) {
    // Separators become underscores, so the source files lie flat in the test folder while the
    // archive keeps the full names.
    std::string name = s.mName;
    for (char& c : name)
      if (c == '\\' || c == '/') c = '_';
    Write(name, s.mData);
  }

  // Stands in the file before the archive begins, to show that the writer starts at the handle's
  // position and leaves earlier bytes alone.
  std::string prefix = "prefix bytes before the archive";
  std::vector<char> memory;
  std::unique_ptr<ZipPipeReader> pipe;
  HANDLE handle = nullptr;
  HZIP zip = nullptr;
  switch (output) {
    case ZipOutput::kFileName:
      zip = CreateZipZ(WinPath("out.zip").c_str(), password);
      break;
    case ZipOutput::kSeekableHandle:
      Write("out.zip", prefix);
      handle = CreateFileA(WinPath("out.zip").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(handle, INVALID_HANDLE_VALUE);
      SetFilePointer(handle, 0, nullptr, FILE_END);
      zip = CreateZipZ(handle, password);
      break;
    case ZipOutput::kPipe: {
      // The reader has to exist before the pipe is opened for writing, since each side waits for
      // the other.
      pipe = std::make_unique<ZipPipeReader>(Path("out.pipe"));
      handle = CreateFileA(WinPath("out.pipe").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(handle, INVALID_HANDLE_VALUE);
      zip = CreateZipZ(handle, password);
      break;
    }
    case ZipOutput::kCallerMemory:
      // 4 MiB holds the samples, about 1.6 million bytes, even if nothing were compressed.
      memory.resize(4 << 20);
      zip = CreateZipZ(memory.data(), static_cast<unsigned>(memory.size()), password);
      break;
    case ZipOutput::kMapping:
      // A null buffer with a size lets the library provide the memory, which is then reached
      // through ZipGetMemory.
      zip = CreateZipZ(nullptr, 4u << 20, password);
      break;
  }
  ASSERT_NE(zip, nullptr);

  // Each sample by a different route: name, handle (sized or not), memory; and a piped stream.
  int kind = 0;
  for (const ZipSample& s : samples) {
    std::string file = s.mName;
    for (char& c : file)
      if (c == '\\' || c == '/') c = '_';
    std::string data = s.mData;
    // Positions 0 and 4 go in by file name, 1, 2, 5 and 6 by handle, and 3 from memory.
    switch (kind++ % 4) {
      case 0:
        EXPECT_EQ(ZipAdd(zip, s.mName, WinPath(file).c_str()), ZR_OK) << s.mName;
        break;
      case 1:
      case 2: {
        HANDLE source = CreateFileA(WinPath(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(source, INVALID_HANDLE_VALUE);
        // kind was already raised in the switch, so it is 2 only for the sample at position 1. The
        // other handle samples go through ZipAddSized with a size of 0.
        EXPECT_EQ(kind == 2 ? ZipAdd(zip, s.mName, source) : ZipAddSized(zip, s.mName, source, 0), ZR_OK)
            << s.mName;
        CloseHandle(source);
        break;
      }
      default:
        // An empty sample on this route would be replaced by one byte. The comparison below makes
        // the same replacement.
        if (data.empty()) data = "x";
        EXPECT_EQ(ZipAdd(zip, s.mName, data.data(), static_cast<unsigned>(data.size())), ZR_OK) << s.mName;
        break;
    }
  }
  // A stream of unknown length through a pipe.
  const std::string streamed = ZipLevelText(70000);
  // Made before the thread starts, so that both sides find the pipe. Each open then waits for the
  // other.
  ASSERT_EQ(::mkfifo(Path("in.pipe").c_str(), 0600), 0);
  std::string inFifo = Path("in.pipe");
  // streamed is captured by reference and must outlive the thread, which is joined within this
  // test.
  std::thread feeder([inFifo, &streamed] {
    int fd = ::open(inFifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    // A write may take fewer bytes than offered, so the loop goes on from what was accepted.
    // Pieces of at most 4000 bytes make the source arrive in parts.
    for (size_t done = 0; done < streamed.size();) {
      ssize_t n = ::write(fd, streamed.data() + done, std::min<size_t>(4000, streamed.size() - done));
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::close(fd);
  });
  HANDLE stream =
      CreateFileA(WinPath("in.pipe").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(stream, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ZipAdd(zip, "stream.xml", stream), ZR_OK);
  CloseHandle(stream);
  feeder.join();
  EXPECT_EQ(ZipAdd(zip, "folder\\sub"), ZR_OK);

  std::string bytes;
  if (output == ZipOutput::kCallerMemory || output == ZipOutput::kMapping) {
    void* buffer = nullptr;
    unsigned length = 0;
    ASSERT_EQ(ZipGetMemory(zip, &buffer, &length), ZR_OK);
    if (output == ZipOutput::kCallerMemory) {
      EXPECT_EQ(buffer, memory.data());
    }
    // The bytes are copied while the archive is still open, because the library's own memory is
    // not to be used after CloseZipZ.
    bytes.assign(static_cast<const char*>(buffer), length);
  }
  EXPECT_EQ(CloseZipZ(zip), ZR_OK);
  // The test opened this handle and closes it itself, after the archive is finished. For the pipe
  // this has to come before Bytes, which waits for the last writer to go.
  if (handle != nullptr) CloseHandle(handle);
  if (output == ZipOutput::kFileName || output == ZipOutput::kSeekableHandle)
    bytes = ZipFileBytes(Path("out.zip"));
  if (output == ZipOutput::kPipe) bytes = pipe->Bytes();
  if (output == ZipOutput::kSeekableHandle) {
    EXPECT_EQ(bytes.substr(0, prefix.size()), prefix);
  }

  std::vector<ZipReadEntry> entries = ReadZip(bytes, password);
  ExpectZipIntact(entries);
  // The two extra entries are the stream and the folder, which follow the samples in that order.
  ASSERT_EQ(entries.size(), samples.size() + 2);
  const bool canSeek = output != ZipOutput::kPipe;
  for (size_t i = 0; i < samples.size(); ++i) {
    std::string name = samples[i].mName;
    for (char& c : name)
      if (c == '\\') c = '/';
    EXPECT_EQ(entries[i].mName, name);
    std::string expected = samples[i].mData;
    if (i % 4 == 3 && expected.empty()) expected = "x";
    EXPECT_TRUE(entries[i].mData == expected) << name;
    // Bit 0 marks encryption and bit 3, the value 8, says that sizes and CRC follow the data. A
    // pipe can't go back to fill in the header, so it needs bit 3. Encrypted entries carry both, 1
    // + 8 = 9, on every output.
    const uint16_t flags = encrypted ? 9 : canSeek ? 2 : 8;
    EXPECT_EQ(entries[i].mFlags, flags) << name;
  }
  EXPECT_EQ(entries[samples.size()].mData, streamed);
  EXPECT_EQ(entries[samples.size() + 1].mName, "folder/sub/");
  EXPECT_EQ(entries[samples.size() + 1].mFlags, canSeek ? 0 : 8);

  // Incompressible data is kept in stored blocks: barely larger than itself.
  EXPECT_LT(entries[1].mCompressedSize, samples[1].mData.size() + samples[1].mData.size() / 100 + 40);

  if (encrypted) {
    // Another password fails the check byte or the data of some entry.
    std::vector<ZipReadEntry> wrong;
    {
      ::testing::ScopedTrace trace(__FILE__, __LINE__, "wrong password");
      wrong = ReadZip(bytes, "not the secret");
    }
    // The check is a single byte, so a wrong password passes it by chance about once in 256
    // entries. One rejected entry, by that byte or by its data, is therefore enough.
    bool anyRejected = false;
    for (const ZipReadEntry& e : wrong)
      if ((e.mFlags & 1) != 0 && (!e.mCheckByteOk || !e.mDataOk)) anyRejected = true;
    EXPECT_TRUE(anyRejected);
  }
  if (output == ZipOutput::kFileName) ExpectZipToolAccepts(Path("out.zip"), password);
  if (output == ZipOutput::kPipe) {
    // The tool needs a file it can seek in, so the bytes read from the pipe are saved first.
    TestSupport::WriteFile(Path("piped.zip"), bytes);
    ExpectZipToolAccepts(Path("piped.zip"), password);
  }
}

// Five outputs, each with and without a password, make ten runs.
INSTANTIATE_TEST_SUITE_P(Outputs, ZipRoundTripTest,
                         ::testing::Combine(::testing::Values(ZipOutput::kFileName,
                                                              ZipOutput::kSeekableHandle, ZipOutput::kPipe,
                                                              ZipOutput::kCallerMemory, ZipOutput::kMapping),
                                            ::testing::Bool()));

// The compressed size through the writer, read back from its archive.
uint32_t ZipWriterDeflatedSize(const std::string& theData) {
  // Leaves room for data that does not shrink, plus the headers: 150000 bytes get 150000 + 18750 +
  // 4096 = 172846.
  std::vector<char> memory(theData.size() + theData.size() / 8 + 4096);
  HZIP zip = CreateZipZ(memory.data(), static_cast<unsigned>(memory.size()), nullptr);
  EXPECT_EQ(ZipAdd(zip, "data", const_cast<char*>(theData.data()), static_cast<unsigned>(theData.size())),
            ZR_OK);
  void* buffer = nullptr;
  unsigned length = 0;
  EXPECT_EQ(ZipGetMemory(zip, &buffer, &length), ZR_OK);
  std::vector<ZipReadEntry> entries = ReadZip(std::string(static_cast<const char*>(buffer), length));
  CloseZipZ(zip);
  ExpectZipIntact(entries);
  // Reading no entry gives 0, so a failed archive ends in a failed comparison instead of an access
  // past the end.
  return entries.empty() ? 0 : entries[0].mCompressedSize;
}

size_t ZipReferenceDeflatedSize(const std::string& theData) {
  z_stream z{};
  // A window of -15 bits asks for raw deflate without the zlib header and checksum, which is the
  // form a ZIP entry holds. With the wrapper the sizes would not be comparable.
  deflateInit2(&z, 8, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound is asked after the settings are made, and a buffer that large lets one call with
  // Z_FINISH complete the stream.
  std::string out(deflateBound(&z, static_cast<uLong>(theData.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(theData.data()));
  z.avail_in = static_cast<uInt>(theData.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  size_t size = z.total_out;
  deflateEnd(&z);
  return size;
}

TEST(ZipDeflateTest, SizesAgreeWithTheReferenceAtTheSameLevel) {
  std::string mixed;
  for (const ZipSample& s : ZipSamples()) mixed += s.mData;
  std::vector<ZipSample> inputs = ZipSamples();
  // All samples in one stream make the compressor adapt when the kind of data changes.
  inputs.push_back({"mixed", mixed});
  inputs.push_back({"tiny", "abcabcabcabc"});
  for (const ZipSample& s : inputs) {
    if (s.mData.empty()) continue;
    const double ours = ZipWriterDeflatedSize(s.mData);
    const double reference = static_cast<double>(ZipReferenceDeflatedSize(s.mData));
    // The sizes may differ by 2 percent and 8 bytes: a reference of 10000 allows 9792 to 10208.
    // The fixed part matters for the tiny input, where 2 percent is less than a byte.
    EXPECT_LE(ours, reference * 1.02 + 8) << s.mName;
    EXPECT_GE(ours, reference * 0.98 - 8) << s.mName;
  }
}

TEST_F(ZipWriterTest, LongNamesAreRefusedNotCut) {
  char text[] = "data";
  HZIP zip = CreateZipZ(nullptr, 1u << 16, nullptr);
  ASSERT_NE(zip, nullptr);
  EXPECT_EQ(ZipAdd(zip, std::string(259, 'n').c_str(), text, 4), ZR_OK);
  // 259 characters is the longest name taken. A longer one is refused outright, as a cut name
  // could collide with another entry.
  EXPECT_EQ(ZipAdd(zip, std::string(260, 'n').c_str(), text, 4), ZR_ARGS);
  EXPECT_EQ(ZipAdd(zip, std::string(5000, 'n').c_str(), text, 4), ZR_ARGS);
  EXPECT_EQ(ZipAdd(zip, std::string(259, 'f').c_str()), ZR_ARGS);  // its slash would make 260
  // The slash is already there and none is added, so the name is 259 long and fits.
  EXPECT_EQ(ZipAdd(zip, (std::string(258, 'f') + "/").c_str()), ZR_OK);
  void* buffer = nullptr;
  unsigned length = 0;
  ASSERT_EQ(ZipGetMemory(zip, &buffer, &length), ZR_OK);
  std::vector<ZipReadEntry> entries = ReadZip(std::string(static_cast<const char*>(buffer), length));
  EXPECT_EQ(entries.size(), 2u);
  CloseZipZ(zip);
}

// Writes beyond theLimit bytes of any file fail, as on a full disk, while the guard lives.
class ZipFileSizeLimit {
 public:
  explicit ZipFileSizeLimit(rlim_t theLimit) {
    ::getrlimit(RLIMIT_FSIZE, &mOld);
    // Going over the limit raises SIGXFSZ, whose default action ends the process. Ignored, the
    // write fails with an error instead, which is what the tests need.
    mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = mOld;
    // Only the soft limit is lowered. An ordinary process could not raise the hard limit again,
    // and the destructor has to restore the old value.
    limit.rlim_cur = theLimit;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ZipFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &mOld);
    std::signal(SIGXFSZ, mOldHandler);
  }

 private:
  struct rlimit mOld {};
  void (*mOldHandler)(int) = nullptr;
};

TEST_F(ZipWriterTest, FailedWritesAreReportedWherever) {
  const std::string compressible = ZipLevelText(120000);
  const std::string noise = ZipRandomBytes(40000, 5);
  // Whole run first, to know the sizes.
  auto run = [&](bool limited, rlim_t limit, std::vector<ZRESULT>& results) {
    results.clear();
    std::string name = WinPath("limited.zip");
    // Lives until the lambda returns, so the limit also covers the writes made by CloseZipZ and is
    // lifted before the results are checked.
    std::unique_ptr<ZipFileSizeLimit> guard;
    if (limited) guard = std::make_unique<ZipFileSizeLimit>(limit);
    HZIP zip = CreateZipZ(name.c_str(), nullptr);
    if (zip == nullptr) {
      // Marks an archive that could not be created. The list then has one result instead of four,
      // which the size check below catches.
      results.push_back(0xFFFFFFFFu);
      return;
    }
    results.push_back(ZipAdd(zip, "level.xml", const_cast<char*>(compressible.data()),
                             static_cast<unsigned>(compressible.size())));
    results.push_back(
        ZipAdd(zip, "noise.zip", const_cast<char*>(noise.data()), static_cast<unsigned>(noise.size())));
    results.push_back(ZipAdd(zip, "folder"));
    results.push_back(CloseZipZ(zip));
  };
  std::vector<ZRESULT> results;
  run(false, 0, results);
  ASSERT_EQ(results, (std::vector<ZRESULT>{ZR_OK, ZR_OK, ZR_OK, ZR_OK}));
  // The size of the complete archive, from which the limits near its end are taken.
  const size_t full = ZipFileBytes(Path("limited.zip")).size();

  // The limits cut the archive at different places, from its first byte to its last. With full -
  // 10 and full - 1 the cut falls in the 22-byte end record, so only closing can report it.
  for (rlim_t limit : {rlim_t{0}, rlim_t{10}, rlim_t{45}, rlim_t{100}, rlim_t{16384}, rlim_t{20000},
                       static_cast<rlim_t>(full / 2), static_cast<rlim_t>(full - 60),
                       static_cast<rlim_t>(full - 10), static_cast<rlim_t>(full - 1)}) {
    run(true, limit, results);
    ASSERT_EQ(results.size(), 4u) << limit;
    // The first failure is a write error, later additions know of it, and nothing claims success after.
    size_t first = 0;
    while (first < results.size() && results[first] == ZR_OK) ++first;
    // If all four results were ZR_OK, first would equal the size, and a cut archive would have
    // been reported as good.
    ASSERT_LT(first, results.size()) << "limit " << limit;
    EXPECT_EQ(results[first], ZR_WRITE) << "limit " << limit;
    // The last result, from CloseZipZ, is left out: when the failure came earlier, its code is not
    // fixed here.
    for (size_t i = first + 1; i + 1 < results.size(); ++i)
      EXPECT_EQ(results[i], ZR_FAILED) << "limit " << limit;
  }
}

TEST_F(ZipWriterTest, FullMemoryOutputStopsTheCompressor) {
  const std::string compressible = ZipLevelText(200000);
  // The last two sizes in the loop leave 50 and 55 bytes beyond the compressed data. The 30-byte
  // local header and the 9-byte name take 39 of them, and the rest is still too little.
  const unsigned full = ZipWriterDeflatedSize(compressible) + 200;
  for (unsigned size : {1u, 30u, 64u, 100u, 5000u, 16384u, 16500u, full - 150, full - 145}) {
    std::vector<char> memory(size);
    HZIP zip = CreateZipZ(memory.data(), size, nullptr);
    ASSERT_NE(zip, nullptr);
    ZRESULT added = ZipAdd(zip, "level.xml", const_cast<char*>(compressible.data()),
                           static_cast<unsigned>(compressible.size()));
    EXPECT_TRUE(added == ZR_MEMSIZE) << size << ": " << std::hex << added;
    // Ten bytes might have fitted, but once the output has failed every later addition is refused.
    EXPECT_EQ(ZipAdd(zip, "more.xml", const_cast<char*>(compressible.data()), 10), ZR_FAILED);
    // The failed entry was taken back: where its end record fits, the archive is the empty one.
    void* buffer = nullptr;
    unsigned length = 0;
    // An empty archive is its 22-byte end record, and one byte of the memory must stay free, so 23
    // bytes are the least. Of the sizes above only 1 falls short.
    if (size > 22) {
      EXPECT_EQ(ZipGetMemory(zip, &buffer, &length), ZR_OK) << size;
      EXPECT_EQ(length, 22u) << size;
      EXPECT_TRUE(ReadZip(std::string(memory.data(), length)).empty());
    }
    CloseZipZ(zip);
  }
}

// A failed addition leaves the archive as it was: no entry for it and, on an output that can seek, none
// of its bytes either, so the file is the archive the other additions alone make. A stream keeps the
// bytes, which no entry points at.
TEST_F(ZipWriterTest, AFailedAdditionLeavesTheArchiveAsItWas) {
  Write("input.txt", ZipLevelText(50000));
  ASSERT_EQ(::mkdir(Path("folder").c_str(), 0700), 0);
  // Opened for writing only, every read of it fails.
  HANDLE writeOnly =
      CreateFileA(WinPath("input.txt").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // One handle serves every failing row and both outputs, so it is closed only after the loops.
  ASSERT_NE(writeOnly, INVALID_HANDLE_VALUE);
  const std::string folder = WinPath("folder");
  struct Failure {
    const char* mWhat;
    std::function<ZRESULT(HZIP)> mAdd;
    ZRESULT mResult;
  };
  // The first row must stay first, as it gives the size the others are compared with. The entry
  // name picks the path: input.txt is deflated and input.zip is stored, so a failing read is met
  // in both.
  const Failure kFailures[] = {
      {"nothing fails", [](HZIP) { return ZR_OK; }, ZR_OK},
      {"a folder as the source file", [&](HZIP z) { return ZipAdd(z, "folder.txt", folder.c_str()); },
       ZR_NOFILE},
      {"a source whose reads fail, deflated", [&](HZIP z) { return ZipAdd(z, "input.txt", writeOnly); },
       ZR_READ},
      {"a source whose reads fail, stored", [&](HZIP z) { return ZipAdd(z, "input.zip", writeOnly); },
       ZR_READ},
  };
  char before[] = "before before before";
  char after[] = "after";
  // Set by the file run in which nothing fails. An equal size later shows that no byte of the
  // failed entry was left in the file.
  size_t goodSize = 0;
  for (bool toPipe : {false, true}) {
    for (const Failure& failure : kFailures) {
      SCOPED_TRACE(std::string(failure.mWhat) + (toPipe ? ", into a pipe" : ", into a file"));
      std::unique_ptr<ZipPipeReader> reader;
      HANDLE pipe = nullptr;
      HZIP zip = nullptr;
      if (toPipe) {
        reader = std::make_unique<ZipPipeReader>(Path("out.pipe"));
        pipe = CreateFileA(WinPath("out.pipe").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
        zip = CreateZipZ(pipe, nullptr);
      } else {
        zip = CreateZipZ(WinPath("out.zip").c_str(), nullptr);
      }
      ASSERT_NE(zip, nullptr);
      EXPECT_EQ(ZipAdd(zip, "before.txt", before, sizeof before - 1), ZR_OK);
      EXPECT_EQ(failure.mAdd(zip), failure.mResult);
      EXPECT_EQ(ZipAdd(zip, "after.txt", after, sizeof after - 1), ZR_OK);
      EXPECT_EQ(CloseZipZ(zip), ZR_OK);
      // Closed before the bytes are asked for, because the reader sees the end of the pipe only
      // when its writer is gone.
      if (toPipe) CloseHandle(pipe);
      const std::string bytes = toPipe ? reader->Bytes() : ZipFileBytes(Path("out.zip"));
      std::vector<ZipReadEntry> entries = ReadZip(bytes);
      ExpectZipIntact(entries);
      // Both outputs list just the two good entries. The size is compared for the file alone,
      // since a pipe can't take bytes back.
      ASSERT_EQ(entries.size(), 2u);
      EXPECT_EQ(entries[0].mData, "before before before");
      EXPECT_EQ(entries[1].mData, "after");
      if (!toPipe) {
        if (failure.mResult == ZR_OK) goodSize = bytes.size();
        EXPECT_EQ(bytes.size(), goodSize) << "the failed entry's bytes were taken back";
        ExpectZipToolAccepts(Path("out.zip"));
      }
    }
  }
  CloseHandle(writeOnly);
}

// The end record counts entries in 16 bits: the entry past that count is refused, not wrapped.
TEST_F(ZipWriterTest, EntriesPastTheEndRecordsCountAreRefused) {
  HZIP zip = CreateZipZ(nullptr, 16u << 20, nullptr);
  ASSERT_NE(zip, nullptr);
  char text[] = "x";
  unsigned added = 0;
  unsigned refused = 0;
  for (unsigned i = 0; i < 70000; ++i) {
    // Folders and one-byte files take turns. The .zip ending stores the byte without running the
    // compressor.
    const ZRESULT result = i % 2 == 0 ? ZipAdd(zip, ("d" + std::to_string(i)).c_str())
                                      : ZipAdd(zip, ("f" + std::to_string(i) + ".zip").c_str(), text, 1);
    if (result == ZR_OK) {
      ++added;
    } else {
      EXPECT_EQ(result, ZR_FULL);
      ++refused;
    }
  }
  // Numbers 0 to 65534 are accepted, 65535 entries in all, and the remaining 4465 are refused. The
  // last accepted number is even, so the last entry is the folder d65534/.
  EXPECT_EQ(added, kZipMaxEntries);
  EXPECT_EQ(refused, 70000 - kZipMaxEntries);
  char message[80];
  FormatZipMessageZ(ZR_RECENT, message, sizeof message);
  EXPECT_STREQ(message, "Caller: the zipfile already holds 65535 entries, as many as it can count");

  void* buffer = nullptr;
  unsigned length = 0;
  // Unlike a failed write, a refusal for lack of room in the count leaves the archive usable, so
  // it can still be finished.
  ASSERT_EQ(ZipGetMemory(zip, &buffer, &length), ZR_OK);
  const std::string bytes(static_cast<const char*>(buffer), length);
  CloseZipZ(zip);
  std::vector<ZipReadEntry> entries = ReadZip(bytes);
  ASSERT_EQ(entries.size(), kZipMaxEntries);
  EXPECT_EQ(entries.back().mName, "d65534/");
  Write("many.zip", bytes);
  ExpectZipToolAccepts(Path("many.zip"));
}

TEST_F(ZipWriterTest, SmallStackThreadsAddAndKeepTheirOwnResults) {
  const std::string data = ZipLevelText(300000);
  std::vector<char> memory(1 << 20);
  // Carries pointers to the test's own data into the thread and its results back, which is sound
  // because the test joins the thread before reading them. The result starts at a value other than
  // ZR_OK, so a thread that did nothing would be noticed.
  struct Job {
    const std::string* mData;
    std::vector<char>* mMemory;
    ZRESULT mResult;
    std::string mMessage;
  } job{&data, &memory, 0xFFFFFFFFu, {}};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // With 256 KiB of stack, large working buffers kept in local variables would overflow it.
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  // Captures nothing, so that it converts to the plain function pointer pthread_create takes.
  // Everything it needs comes through the Job.
  auto body = [](void* theJob) -> void* {
    Job* j = static_cast<Job*>(theJob);
    HZIP zip = CreateZipZ(j->mMemory->data(), static_cast<unsigned>(j->mMemory->size()), nullptr);
    j->mResult = ZipAdd(zip, "level.xml", const_cast<char*>(j->mData->data()),
                        static_cast<unsigned>(j->mData->size()));
    void* buffer = nullptr;
    unsigned length = 0;
    ZipGetMemory(zip, &buffer, &length);
    // Shrinking a vector does not move its storage, so the archive's pointer into it stays valid
    // until CloseZipZ.
    j->mMemory->resize(length);
    CloseZipZ(zip);
    char message[80];
    // Read inside the thread, because the recent result is kept for each thread separately.
    FormatZipMessageZ(ZR_RECENT, message, sizeof message);
    j->mMessage = message;
    return nullptr;
  };
  // This thread's last result is an error; the other thread's is its own.
  EXPECT_EQ(ZipAdd(nullptr, "x", nullptr, 0), ZR_ARGS);
  ASSERT_EQ(pthread_create(&thread, &attributes, body, &job), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  EXPECT_EQ(job.mResult, ZR_OK);
  EXPECT_EQ(job.mMessage, "Success");
  char message[80];
  // The other thread's success in between has not replaced this thread's earlier ZR_ARGS.
  FormatZipMessageZ(ZR_RECENT, message, sizeof message);
  EXPECT_STREQ(message, "Caller: faulty arguments");
  std::vector<ZipReadEntry> entries = ReadZip(std::string(memory.data(), memory.size()));
  ExpectZipIntact(entries);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].mData == data);
}

}  // namespace ZipWriterTests
}  // namespace

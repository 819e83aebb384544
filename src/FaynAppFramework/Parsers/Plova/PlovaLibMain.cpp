/*
 * Routes memory and fatal errors through the current client, and builds the text helpers and the
 * untyped array on top of that. Each block stores its client in a header in front of the address
 * handed out, so LIB_SetClient affects new blocks only. Failures go to LIB_Errorf, which does not
 * return: the client's hook exits or throws, or the program aborts.
 */
#include "FaynAppFramework/Parsers/Plova/PlovaLibMain.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace PLOVA {

void* CLibClient::LibMalloc(size_t size) {
  // malloc(0) may return null, which would be taken for running out of memory, so at least one
  // byte is requested.
  void* block = std::malloc(size ? size : 1);
  if (!block) LibError("Out of memory");
  return block;
}

void* CLibClient::LibRealloc(void* block, size_t size) {
  void* grown = std::realloc(block, size ? size : 1);
  if (!grown) LibError("Out of memory");
  return grown;
}

void CLibClient::LibFree(void* block) {
  if (block) std::free(block);
}

void CLibClient::LibError(const char* text) {
  // Standard output as the library always did, and standard error so a failure is never silent when
  // standard output is discarded.
  std::printf("PLOVA Error: %s\n", text);
  std::fflush(stdout);
  std::fprintf(stderr, "PLOVA Error: %s\n", text);
  std::exit(1);
}

ILibClient* LIB_GetDefaultClient() {
  static CLibClient sDefaultClient;
  return &sDefaultClient;
}

ILibClient*& LIB_GetClientRef() {
  // Initialised on the first call, so allocation and LIB_SetClient also work during static
  // initialisation of other files.
  static ILibClient* sClient = LIB_GetDefaultClient();
  return sClient;
}

ILibClient* LIB_GetClient() { return LIB_GetClientRef(); }

// Null selects the default client. The previous client is returned so that the caller can put it
// back.
ILibClient* LIB_SetClient(ILibClient* client) {
  ILibClient*& current = LIB_GetClientRef();
  ILibClient* previous = current;
  current = client ? client : LIB_GetDefaultClient();
  return previous;
}

static_assert(kLibBlockHeader >= sizeof(ILibClient*), "the block header must hold a client pointer");

static ILibClient*& HeaderOf(void* block) {
  return *reinterpret_cast<ILibClient**>(static_cast<char*>(block) - kLibBlockHeader);
}

static size_t WithHeader(size_t size) {
  // Without this check a huge size would wrap round to a small one once the header is added.
  if (size > SIZE_MAX - kLibBlockHeader) LIB_Errorf("Out of memory");
  return size + kLibBlockHeader;
}

void* LIB_ClientMalloc(size_t size) {
  size_t total = WithHeader(size);
  ILibClient* client = LIB_GetClient();
  char* raw = static_cast<char*>(client->LibMalloc(total));
  if (!raw) LIB_Errorf("Out of memory");
  // The header is as large as the strictest basic alignment, so the address handed out stays as
  // well aligned as the raw one.
  void* block = raw + kLibBlockHeader;
  HeaderOf(block) = client;
  return block;
}

void* LIB_ClientRealloc(void* block, size_t size) {
  if (!block) LIB_Errorf("LIB_ClientRealloc: NULL block");
  size_t total = WithHeader(size);
  // Uses the client that allocated the block, which may no longer be the current one.
  ILibClient* client = HeaderOf(block);
  char* raw = static_cast<char*>(client->LibRealloc(static_cast<char*>(block) - kLibBlockHeader, total));
  if (!raw) LIB_Errorf("Out of memory");
  void* grown = raw + kLibBlockHeader;
  HeaderOf(grown) = client;
  return grown;
}

void LIB_ClientFree(void* block) {
  if (!block) return;
  HeaderOf(block)->LibFree(static_cast<char*>(block) - kLibBlockHeader);
}

// Text formatted here lasts only until the next call that falls back to this buffer, LIB_Errorf
// included.
static char sFormatBuffer[kLibVaBufferSize];

char* LIB_Va(const char* format, char* buffer, size_t size, va_list args) {
  if (!format) return nullptr;
  if (!buffer) {
    buffer = sFormatBuffer;
    size = sizeof(sFormatBuffer);
  }
  if (size == 0) return buffer;
  std::vsnprintf(buffer, size, format, args);
  return buffer;
}

void LIB_Errorf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char* text = LIB_Va(format, nullptr, 0, args);
  va_end(args);
  LIB_GetClient()->LibError(text ? text : "");
  // A client whose error hook returns would let the library run on with broken state.
  std::abort();
}

float LIB_GetVersion() { return 1.04f; }

void LIB_CopyText(char* buffer, size_t size, const char* text) {
  if (!buffer || size == 0) return;
  if (!text) text = "";
  size_t length = std::strlen(text);
  // Leaves room for the terminator: with size 4, abcdef becomes abc.
  if (length >= size) length = size - 1;
  std::memcpy(buffer, text, length);
  buffer[length] = 0;
}

// The source needs no terminator, so a token inside a longer text can be copied directly.
char* LIB_StrNDup(const char* text, size_t length) {
  char* copy = static_cast<char*>(LIB_ClientMalloc(length + 1));
  std::memcpy(copy, text, length);
  copy[length] = 0;
  return copy;
}

char* LIB_StrDup(const char* text) { return text ? LIB_StrNDup(text, std::strlen(text)) : nullptr; }

CDatArray::CDatArray(int32_t count, int32_t elementSize)
    : mCount(count < 0 ? 0 : count), mCapacity(count < 0 ? 0 : count), mElementSize(elementSize) {
  if (mCapacity > 0 && mElementSize > 0) mData = LIB_ClientMalloc(size_t(mCapacity) * size_t(mElementSize));
}

CDatArray::~CDatArray() {
  LIB_ClientFree(mData);
  mData = nullptr;
}

// The caller sets mCapacity first; this only fits the block to it. A capacity of 0 frees the
// block, which is how TDatArray::RemoveAll releases its memory.
void CDatArray::Realloc(int32_t elementSize) {
  mElementSize = elementSize;
  size_t bytes = (mCapacity > 0 && elementSize > 0) ? size_t(mCapacity) * size_t(elementSize) : 0;
  if (bytes == 0) {
    LIB_ClientFree(mData);
    mData = nullptr;
  } else if (!mData)
    mData = LIB_ClientMalloc(bytes);
  else
    mData = LIB_ClientRealloc(mData, bytes);
}

void CDatArray::Remove(int32_t first, int32_t howMany, int32_t elementSize) {
  // Comparing with mCount - first avoids the overflow that first + howMany could cause.
  if (first < 0 || howMany < 0 || first > mCount || howMany > mCount - first)
    LIB_Errorf("CDatArray::Remove: Range %d+%d out of bounds (%d)", first, howMany, mCount);
  if (howMany == 0) return;
  char* data = static_cast<char*>(mData);
  size_t size = size_t(elementSize);
  // With 5 elements, removing 2 from index 1 moves elements 3 and 4 down to 1 and 2 and leaves a
  // count of 3. The capacity stays.
  std::memmove(data + size_t(first) * size, data + size_t(first + howMany) * size,
               size_t(mCount - first - howMany) * size);
  mCount -= howMany;
}

}  // namespace PLOVA

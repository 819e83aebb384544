// The ZIP writer's own deflate compressor (RFC 1951): lazy matching over a 32 KiB window, dynamic,
// static or stored blocks, whichever is smallest. Its state is a few hundred kilobytes, so it lives on
// the heap, one per entry.
#pragma once

#include <cstdint>
#include <memory>

namespace BorlLib {

namespace ZipDeflateDetail {
class ZipDeflateState;
}

// Where the compressor reads its input and hands its output.
class ZipDeflateIO {
 public:
  virtual ~ZipDeflateIO() = default;
  // Up to theSize input bytes into theBuffer; 0 at the end of the input.
  virtual unsigned ReadInput(uint8_t* theBuffer, unsigned theSize) = 0;
  // Takes theSize compressed bytes; false when they could not be written, which stops the compressor.
  virtual bool FlushOutput(const uint8_t* theBuffer, unsigned theSize) = 0;
};

class ZipDeflater {
 public:
  // theLevel 1 to 9 picks the match search effort; levels 1 to 3 match as lazily as 4.
  explicit ZipDeflater(int theLevel);
  ~ZipDeflater();
  ZipDeflater(const ZipDeflater&) = delete;
  ZipDeflater& operator=(const ZipDeflater&) = delete;

  // Compresses the whole input into a final block, collecting output in theBuffer (theSize bytes) and
  // flushing it whenever it is full. True when all of it was flushed; outCompressed counts the bytes
  // flushed. After a failed flush nothing more is produced.
  bool Compress(ZipDeflateIO& theIO, uint8_t* theBuffer, unsigned theSize, uint32_t& outCompressed);

  // The text of a failed consistency check, or null.
  const char* GetError() const;

 private:
  std::unique_ptr<ZipDeflateDetail::ZipDeflateState> mState;
};

}  // namespace BorlLib

// The encodings of the particle library's save form over a byte buffer: L a 4-byte little-endian int, B a
// byte, S a 2-byte length and its bytes, F a float as "%f" text in an S, K a colour packed as an L, I an
// image as the caller's id in an L. Writing appends; reading goes through StreamReader, which treats the
// bytes as hostile.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Fayn {
class Buffer;
class Image;
}  // namespace Fayn

namespace PIL {

using ImageToId = std::function<int(Fayn::Image*)>;
using IdToImage = std::function<Fayn::Image*(int)>;

void WriteLong(Fayn::Buffer& theBuffer, int32_t theValue);
void WriteBool(Fayn::Buffer& theBuffer, bool theValue);
// Longer strings are cut to what the 2-byte length can say.
void WriteString(Fayn::Buffer& theBuffer, const std::string& theValue);
// The reader refuses a number that is not finite: one that has run away is written as 0, so that a saved
// system always loads again.
void WriteFloat(Fayn::Buffer& theBuffer, float theValue);
void WriteColor(Fayn::Buffer& theBuffer, const Fayn::Color& theValue);
void WriteImage(Fayn::Buffer& theBuffer, Fayn::Image* theImage, const ImageToId& theImageToId);

// Reads the save form from the buffer's read position. Every value must lie wholly in the bytes left and
// every float must be finite; a list count is refused when its entries could not fit in the bytes left.
// The first refusal sticks: Ok turns false and every later read gives zero, so a reader can go on to the
// end of a record and only then look.
class StreamReader {
 public:
  // The deepest nesting of emitter records (spawned emitters, free-emitter templates) accepted.
  static constexpr int kMaxDepth = 8;

  explicit StreamReader(const Fayn::Buffer& theBuffer);

  int32_t ReadLong();
  // The next L without taking it; 0 when fewer than 4 bytes are left.
  int32_t PeekLong() const;
  bool ReadBool();
  // A negative length reads as the empty string.
  std::string ReadString();
  float ReadFloat();
  Fayn::Color ReadColor();
  // The caller's image for the id read.
  Fayn::Image* ReadImage(const IdToImage& theIdToImage);
  // A count of entries of at least theLeastBytes each; 0 and refused when negative or too many.
  int32_t ReadCount(int theLeastBytes);
  // A count of updates or particles, a frame number or a life in frames: refused beyond kMaxCounter either
  // way, so that what play adds to it (one an update) stays in the int range far longer than a game lasts.
  static constexpr int32_t kMaxCounter = 1 << 30;
  int32_t ReadCounter();
  // A life or a frame number that play works out (a setting times a scale), held within kMaxCounter either
  // way so that a system saved reads back: a life that long outlasts any game.
  static int32_t ClampCounter(int64_t theValue);

  // Refuses the stream; always false, so `return theReader.Fail();` ends a reader.
  bool Fail();
  bool Ok() const { return !mFailed; }
  int BytesLeft() const;
  const Fayn::Buffer& GetBuffer() const { return mBuffer; }

  // Nesting of emitter records; Enter refuses the stream beyond kMaxDepth.
  bool Enter();
  void Leave() { --mDepth; }

 private:
  bool Has(int theBytes);

  const Fayn::Buffer& mBuffer;
  bool mFailed = false;
  int mDepth = 0;
};

}  // namespace PIL

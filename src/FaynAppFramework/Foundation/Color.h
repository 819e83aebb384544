// The colour value passed around by every tint, fill, text and particle colour, and its packed forms.
#pragma once

#include <cstdint>

namespace Fayn {

// The packed colour word surfaces take: bytes blue, green, red, alpha in memory, so a little-endian read
// gives 0xAARRGGBB.
struct FaynRGBA {
  uint8_t b;
  uint8_t g;
  uint8_t r;
  uint8_t a;
};

class Color {
 public:
  int32_t mRed;
  int32_t mGreen;
  int32_t mBlue;
  int32_t mAlpha;

  static const Color Black;
  static const Color White;

  constexpr Color() : mRed(0), mGreen(0), mBlue(0), mAlpha(255) {}
  constexpr Color(int r, int g, int b) : mRed(r), mGreen(g), mBlue(b), mAlpha(255) {}
  constexpr Color(int r, int g, int b, int a) : mRed(r), mGreen(g), mBlue(b), mAlpha(a) {}
  // Packed 0xAARRGGBB; an alpha byte of 0 is read as opaque so bare 0xRRGGBB constants work.
  constexpr Color(int packed)
      : mRed((packed >> 16) & 0xFF),
        mGreen((packed >> 8) & 0xFF),
        mBlue(packed & 0xFF),
        mAlpha(((packed >> 24) & 0xFF) == 0 ? 255 : ((packed >> 24) & 0xFF)) {}
  // Packed 0xRRGGBB with an explicit alpha; the top byte is ignored.
  constexpr Color(int packedRgb, int a)
      : mRed((packedRgb >> 16) & 0xFF), mGreen((packedRgb >> 8) & 0xFF), mBlue(packedRgb & 0xFF), mAlpha(a) {}
  constexpr Color(const FaynRGBA& rgba) : mRed(rgba.r), mGreen(rgba.g), mBlue(rgba.b), mAlpha(rgba.a) {}
  Color(const unsigned char* rgb);
  Color(const int* rgb);

  int GetRed() const { return mRed; }
  int GetGreen() const { return mGreen; }
  int GetBlue() const { return mBlue; }
  int GetAlpha() const { return mAlpha; }

  int& operator[](int index);
  int operator[](int index) const;

  // Components are or-ed unmasked, so out-of-range values spill into their neighbours.
  int ToInt() const;
  FaynRGBA ToRGBA() const;

  // The exact inverse of ToInt: an alpha byte of 0 stays transparent.
  static Color FromInt(unsigned long packed);
  static Color FAlpha(float f);

 private:
  // What the non-const operator[] hands out for an index outside 0-3.
  static int aJunk;
};

// Constants usable during static initialisation of other units.
inline constexpr Color Color::Black(0, 0, 0, 255);
inline constexpr Color Color::White(255, 255, 255, 255);

bool operator==(const Color& a, const Color& b);
bool operator!=(const Color& a, const Color& b);

}  // namespace Fayn

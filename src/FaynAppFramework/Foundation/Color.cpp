/*
 * Implements the parts of the colour type that are not inline: building from component arrays,
 * access by index and conversion to and from packed words. Components are plain ints that no code
 * here clamps, so each conversion decides for itself what happens to a value outside 0 to 255.
 */
#include "FaynAppFramework/Foundation/Color.h"

namespace Fayn {

int Color::aJunk = 0;

Color::Color(const unsigned char* rgb) : mRed(rgb[0]), mGreen(rgb[1]), mBlue(rgb[2]), mAlpha(255) {}

Color::Color(const int* rgb) : mRed(rgb[0]), mGreen(rgb[1]), mBlue(rgb[2]), mAlpha(255) {}

namespace {

// The components by index.
constexpr int Color::*kComponents[4] = {&Color::mRed, &Color::mGreen, &Color::mBlue, &Color::mAlpha};

}  // namespace

// An index outside 0 to 3 yields the one static int shared by all colours, so a write there
// changes no colour but stays readable through later bad indexes. The const form gives 0 instead.
int& Color::operator[](int index) { return index >= 0 && index < 4 ? this->*kComponents[index] : aJunk; }

int Color::operator[](int index) const { return index >= 0 && index < 4 ? this->*kComponents[index] : 0; }

int Color::ToInt() const {
  // Unsigned shifts: a negative component must spill, not be undefined.
  uint32_t v = (static_cast<uint32_t>(mAlpha) << 24) | (static_cast<uint32_t>(mRed) << 16) |
               (static_cast<uint32_t>(mGreen) << 8) | static_cast<uint32_t>(mBlue);
  return static_cast<int>(v);
}

// Keeps the low 8 bits of each component and does not saturate: 256 becomes 0 and -1 becomes 255.
FaynRGBA Color::ToRGBA() const {
  FaynRGBA rgba;
  rgba.b = static_cast<uint8_t>(mBlue & 0xFF);
  rgba.g = static_cast<uint8_t>(mGreen & 0xFF);
  rgba.r = static_cast<uint8_t>(mRed & 0xFF);
  rgba.a = static_cast<uint8_t>(mAlpha & 0xFF);
  return rgba;
}

Color Color::FromInt(unsigned long packed) {
  return Color(static_cast<int>((packed >> 16) & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
               static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 24) & 0xFF));
}

// The product is truncated, so 0.5 gives alpha 127.
Color Color::FAlpha(float f) { return Color(255, 255, 255, static_cast<int>(255 * f)); }

bool operator==(const Color& a, const Color& b) {
  return a.mRed == b.mRed && a.mGreen == b.mGreen && a.mBlue == b.mBlue && a.mAlpha == b.mAlpha;
}

bool operator!=(const Color& a, const Color& b) { return !(a == b); }

}  // namespace Fayn

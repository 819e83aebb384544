/*
 * Checks how colours move between four int components, packed 0xAARRGGBB words and byte
 * structures. Components are stored unclamped, so the tests pin down where out-of-range values
 * survive, spill or get cut. ExpectColor compares the fields directly, without relying on the
 * equality operator.
 */
#include <gtest/gtest.h>

#include "FaynAppFramework/Foundation/Color.h"

using Fayn::Color;

namespace {

void ExpectColor(const Color& c, int r, int g, int b, int a) {
  EXPECT_EQ(c.mRed, r);
  EXPECT_EQ(c.mGreen, g);
  EXPECT_EQ(c.mBlue, b);
  EXPECT_EQ(c.mAlpha, a);
}

}  // namespace

// The one-argument constructor takes a zero alpha as opaque, while FromInt keeps it. With two
// arguments, the second replaces whatever alpha the word carries.
TEST(ColorTest, PackedReadersDifferOnlyInZeroAlpha) {
  ExpectColor(Color(0x00FF0000), 255, 0, 0, 255);
  ExpectColor(Color::FromInt(0x00FF0000), 255, 0, 0, 0);
  ExpectColor(Color(static_cast<int>(0x80123456)), 0x12, 0x34, 0x56, 128);
  ExpectColor(Color(0x123456, 0), 0x12, 0x34, 0x56, 0);
  ExpectColor(Color(static_cast<int>(0xFF123456), 7), 0x12, 0x34, 0x56, 7);
}

TEST(ColorTest, ToIntRoundTripsInRangeAndSpillsOutOfRange) {
  const Color samples[] = {Color(0, 0, 0, 0), Color(255, 255, 255, 255), Color(1, 2, 3, 4),
                           Color(200, 0, 90, 128)};
  for (const Color& c : samples) EXPECT_EQ(Color::FromInt(static_cast<unsigned int>(c.ToInt())), c);

  // 300 is 0x12C, so its ninth bit lands in the alpha bits: unpacking gives red 44 and alpha 1.
  // ToRGBA cuts components to bytes separately, and alpha stays 0.
  Color wide(300, 0, 0, 0);
  EXPECT_EQ(wide.ToInt(), 0x012C0000);
  ExpectColor(Color::FromInt(static_cast<unsigned int>(wide.ToInt())), 44, 0, 0, 1);
  Fayn::FaynRGBA rgba = wide.ToRGBA();
  EXPECT_EQ(rgba.r, 44);
  EXPECT_EQ(rgba.a, 0);
  EXPECT_EQ(Color(0, -1, 0, 0).ToInt(), static_cast<int>(0xFFFFFF00));

  // The packed word reads as 0xAARRGGBB in little-endian memory order.
  Fayn::FaynRGBA word = Color(0x11, 0x22, 0x33, 0x44).ToRGBA();
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&word);
  EXPECT_EQ(bytes[0], 0x33);
  EXPECT_EQ(bytes[3], 0x44);
  ExpectColor(Color(word), 0x11, 0x22, 0x33, 0x44);
}

TEST(ColorTest, FAlphaTruncatesWithoutClamping) {
  // 0.5 * 255 = 127.5 becomes 127, and -25.5 becomes -25, since conversion drops the fraction
  // towards zero.
  ExpectColor(Color::FAlpha(0.5f), 255, 255, 255, 127);
  EXPECT_EQ(Color::FAlpha(2.0f).mAlpha, 510);
  EXPECT_EQ(Color::FAlpha(-0.1f).mAlpha, -25);
}

TEST(ColorTest, IndexOutsideComponentsTouchesNoColour) {
  Color c(1, 2, 3, 4);
  const Color& cc = c;
  EXPECT_EQ(cc[0], 1);
  EXPECT_EQ(cc[3], 4);
  EXPECT_EQ(cc[7], 0);
  c[2] = 9;
  c[7] = 99;
  EXPECT_EQ(c[7], 99);
  ExpectColor(c, 1, 2, 9, 4);
  EXPECT_TRUE(Color() == Color::Black);
  EXPECT_TRUE(Color(255, 255, 255) == Color::White);
  EXPECT_TRUE(Color(1, 2, 3) != Color(1, 2, 3, 0));

  const unsigned char ub[] = {10, 20, 30};
  const int ib[] = {-1, 300, 5};
  ExpectColor(Color(ub), 10, 20, 30, 255);
  ExpectColor(Color(ib), -1, 300, 5, 255);
}

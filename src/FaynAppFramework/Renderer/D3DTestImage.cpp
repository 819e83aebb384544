/*
 * Holds a block of 32-bit pixels for testing a device: it can be filled with flat colour or
 * one-pixel vertical bands, drawn through a texture, and checked against an expected pattern.
 * Drawing splits the image into pieces no larger than the test texture; each piece is copied in,
 * reduced to 16 bits per texel if need be, and drawn as a quad of two triangles. The texture's
 * size and format come from globals, which must describe the texture passed in. The two counting
 * checks tolerate small colour differences, while CompareEqual is exact.
 */
#include "FaynAppFramework/Renderer/D3DTestImage.h"

#include "FaynAppFramework/Renderer/D3DTester.h"
#include "Veltrix/Direct3D9.h"

#include <algorithm>
#include <cstring>

namespace Fayn {

// The two sizes are the loop steps in DrawToDevice and the divisors for texture coordinates, so
// both must be above zero, and the texture must be at least this large.
int gD3DTestTextureWidth = 64;
int gD3DTestTextureHeight = 64;
// Has to agree with the texture's real format: true writes 4 bytes per texel, false writes 2.
bool gD3DTestHas32BitTexture = true;

namespace {

// A squared distance, tested with "greater than". A difference of 16 in each of red, green and
// blue gives 3 * 256 = 768 and still passes; 17 in each gives 867 and counts as far apart.
constexpr int kFarApart = 768;

int Channel(uint32_t theColor, int theShift) { return int((theColor >> theShift) & 0xFF); }

}  // namespace

D3DTestImage::D3DTestImage(int theWidth, int theHeight) { Create(theWidth, theHeight); }

// Assignment frees the old pixels first, so mBits must already be null when this body runs.
D3DTestImage::D3DTestImage(const D3DTestImage& theOther) { *this = theOther; }

D3DTestImage& D3DTestImage::operator=(const D3DTestImage& theOther) {
  // Create frees this image's pixels before the copy, so without this test a self-assignment would
  // destroy its own source.
  if (this == &theOther) return *this;
  Create(theOther.mWidth, theOther.mHeight);
  if (mBits != nullptr) std::memcpy(mBits, theOther.mBits, size_t(mWidth) * size_t(mHeight) * 4);
  return *this;
}

D3DTestImage::~D3DTestImage() { FreeImage(); }

// A size of zero or less leaves an empty image, with null bits and both dimensions 0, which makes
// the pixel loops do nothing. New pixels are not initialised and must be filled before they are
// read.
void D3DTestImage::Create(int theWidth, int theHeight) {
  FreeImage();
  if (theWidth <= 0 || theHeight <= 0) return;
  mBits = new uint32_t[size_t(theWidth) * size_t(theHeight)];
  mWidth = theWidth;
  mHeight = theHeight;
}

void D3DTestImage::FreeImage() {
  delete[] mBits;
  mBits = nullptr;
  mWidth = 0;
  mHeight = 0;
}

bool D3DTestImage::CompareEqual(const D3DTestImage& theOther) const {
  if (mWidth != theOther.mWidth || mHeight != theOther.mHeight) return false;
  // The sizes match by now, so null bits mean that both images are empty, which counts as equal.
  return mBits == nullptr || std::memcmp(mBits, theOther.mBits, size_t(mWidth) * size_t(mHeight) * 4) == 0;
}

void D3DTestImage::WinFillRect(int theX, int theY, int theWidth, int theHeight, uint32_t theColor) {
  // Clips to the image: theX = -5 with a width of 10 fills columns 0 to 4. A rectangle wholly
  // outside leaves an empty range.
  const int aLeft = std::max(theX, 0), aTop = std::max(theY, 0);
  const int aRight = std::min(theX + theWidth, mWidth), aBottom = std::min(theY + theHeight, mHeight);
  for (int y = aTop; y < aBottom; ++y)
    for (int x = aLeft; x < aRight; ++x) mBits[size_t(y) * mWidth + x] = theColor;
}

void D3DTestImage::MakeVerticalBands() {
  for (int y = 0; y < mHeight; ++y)
    for (int x = 0; x < mWidth; ++x) mBits[size_t(y) * mWidth + x] = (x & 1) ? 0xFFFFFFFF : 0xFF000000;
}

// Alpha is left out, so 0 and 0xFF000000 are at distance 0.
int D3DTestImage::ColorDistance(uint32_t theA, uint32_t theB) {
  int aSum = 0;
  for (int aShift : {16, 8, 0}) {
    const int aDelta = Channel(theA, aShift) - Channel(theB, aShift);
    aSum += aDelta * aDelta;
  }
  return aSum;
}

// Gives two independent answers over the top left area. theCount is the number of pixels far from
// theColor; the return value says whether the pixels all equal the first one exactly, alpha
// included. An all-green image tested against red returns true with every pixel counted. An empty
// area returns true with a count of 0.
bool D3DTestImage::IsUniformColor(uint32_t theColor, int& theCount, int theWidth, int theHeight) const {
  theCount = 0;
  const int aWidth = std::min(theWidth, mWidth), aHeight = std::min(theHeight, mHeight);
  bool isUniform = true;
  for (int y = 0; y < aHeight; ++y) {
    for (int x = 0; x < aWidth; ++x) {
      const uint32_t aPixel = mBits[size_t(y) * mWidth + x];
      if (ColorDistance(aPixel, theColor) > kFarApart) ++theCount;
      if (aPixel != mBits[0]) isUniform = false;
    }
  }
  return isUniform;
}

int D3DTestImage::CheckUniformBands(int theWidth, int theHeight, int theX, int theY) const {
  int aCount = 0;
  for (int y = 0; y < theHeight; ++y) {
    for (int x = 0; x < theWidth; ++x) {
      // The expected band follows x within the area, not the image column, so (theX, theY) must be
      // where a black band starts. Positions outside the image are skipped and not counted.
      const int aX = theX + x, aY = theY + y;
      if (aX < 0 || aY < 0 || aX >= mWidth || aY >= mHeight) continue;
      const uint32_t aExpected = (x & 1) ? 0xFFFFFFFF : 0;
      if (ColorDistance(mBits[size_t(aY) * mWidth + aX], aExpected) > kFarApart) ++aCount;
    }
  }
  return aCount;
}

namespace {

// The piece at (theOffsetX, theOffsetY) of the image's pixels into the top left of the texture, each row
// converted by theConvertRow; the whole texture is zeroed first when the piece does not cover it.
template <class ConvertRow>
void CopyPiece(IDirect3DTexture9* theTexture, const uint32_t* theBits, int theImageWidth, int theOffsetX,
               int theOffsetY, int theWidth, int theHeight, int theTexelBytes, ConvertRow theConvertRow) {
  D3DLOCKED_RECT aLocked{};
  D3DTester::CheckDXError(theTexture->LockRect(0, &aLocked, nullptr, 0), "Lock Texture");
  auto* aRows = static_cast<uint8_t*>(aLocked.pBits);
  // One texture serves piece after piece, so a smaller piece at the right or bottom edge would
  // otherwise leave texels of the previous one around it.
  if (theWidth < gD3DTestTextureWidth || theHeight < gD3DTestTextureHeight) {
    for (int y = 0; y < gD3DTestTextureHeight; ++y)
      std::memset(aRows + size_t(y) * aLocked.Pitch, 0, size_t(gD3DTestTextureWidth) * theTexelBytes);
  }
  // Rows are placed by Pitch, which may exceed the bytes in a row. Nothing is clipped here: the
  // piece must lie inside the image and fit the texture, as DrawToDevice arranges.
  for (int y = 0; y < theHeight; ++y)
    theConvertRow(aRows + size_t(y) * aLocked.Pitch,
                  theBits + size_t(theOffsetY + y) * theImageWidth + theOffsetX, theWidth);
  D3DTester::CheckDXError(theTexture->UnlockRect(0), "Texture Unlock");
}

}  // namespace

void D3DTestImage::CopyToTexture8888(IDirect3DTexture9* theTexture, int theOffsetX, int theOffsetY,
                                     int theWidth, int theHeight) {
  CopyPiece(theTexture, mBits, mWidth, theOffsetX, theOffsetY, theWidth, theHeight, 4,
            [](uint8_t* theRow, const uint32_t* theSource, int theCount) {
              std::memcpy(theRow, theSource, size_t(theCount) * 4);
            });
}

void D3DTestImage::CopyToTexture4444(IDirect3DTexture9* theTexture, int theOffsetX, int theOffsetY,
                                     int theWidth, int theHeight) {
  CopyPiece(theTexture, mBits, mWidth, theOffsetX, theOffsetY, theWidth, theHeight, 2,
            [](uint8_t* theRow, const uint32_t* theSource, int theCount) {
              for (int x = 0; x < theCount; ++x) {
                const uint32_t p = theSource[x];
                // Keeps the top four bits of each channel: 0xFF8040C0 becomes 0xF84C.
                const auto aTexel = uint16_t(((p >> 16) & 0xF000) | ((p >> 12) & 0xF00) | ((p >> 8) & 0xF0) |
                                             ((p >> 4) & 0xF));
                std::memcpy(theRow + size_t(x) * 2, &aTexel, 2);
              }
            });
}

void D3DTestImage::DrawPieceToDevice(IDirect3DDevice9* theDevice, IDirect3DTexture9* theTexture, float theX,
                                     float theY, int theOffsetX, int theOffsetY, int theWidth, int theHeight,
                                     uint32_t theColor) {
  if (gD3DTestHas32BitTexture)
    CopyToTexture8888(theTexture, theOffsetX, theOffsetY, theWidth, theHeight);
  else
    CopyToTexture4444(theTexture, theOffsetX, theOffsetY, theWidth, theHeight);
  // Field order and sizes must match the vertex format code given to SetFVF below; change them
  // together.
  struct Vertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
  };
  // Direct3D 9 puts pixel centres at whole coordinates, so the half-pixel shift lines texels up
  // with pixels. At theX = 10 and width 64 the quad runs from 9.5 to 73.5 and covers pixels 10 to
  // 73.
  const float aLeft = theX - 0.5f, aTop = theY - 0.5f;
  const float aRight = aLeft + float(theWidth), aBottom = aTop + float(theHeight);
  // Only the filled part of the texture is shown: a piece 16 wide in a 64-wide texture ends at u =
  // 0.25.
  const float aMaxU = float(theWidth) / float(gD3DTestTextureWidth);
  const float aMaxV = float(theHeight) / float(gD3DTestTextureHeight);
  const Vertex aVertices[4] = {{aLeft, aTop, 0.0f, 1.0f, theColor, 0, 0.0f, 0.0f},
                               {aRight, aTop, 0.0f, 1.0f, theColor, 0, aMaxU, 0.0f},
                               {aLeft, aBottom, 0.0f, 1.0f, theColor, 0, 0.0f, aMaxV},
                               {aRight, aBottom, 0.0f, 1.0f, theColor, 0, aMaxU, aMaxV}};
  D3DTester::CheckDXError(theDevice->SetTexture(0, theTexture), "SetTexture theTexture");
  D3DTester::CheckDXError(theDevice->SetFVF(0x1C4), "SetFVF");
  D3DTester::CheckDXError(theDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aVertices, sizeof(Vertex)),
                          "DrawPrimitive");
  // Unbinds the texture so that the device does not keep a reference to it after the draw.
  D3DTester::CheckDXError(theDevice->SetTexture(0, nullptr), "SetTexture NULL");
}

void D3DTestImage::DrawToDevice(IDirect3DDevice9* theDevice, IDirect3DTexture9* theTexture, int theX,
                                int theY, uint32_t theColor) {
  // The last row and column of pieces may be smaller: an image 100 wide with a 64-wide texture is
  // drawn as pieces of 64 and 36.
  for (int aRow = 0; aRow < mHeight; aRow += gD3DTestTextureHeight) {
    const int aPieceHeight = std::min(gD3DTestTextureHeight, mHeight - aRow);
    for (int aColumn = 0; aColumn < mWidth; aColumn += gD3DTestTextureWidth) {
      const int aPieceWidth = std::min(gD3DTestTextureWidth, mWidth - aColumn);
      DrawPieceToDevice(theDevice, theTexture, float(theX + aColumn), float(theY + aRow), aColumn, aRow,
                        aPieceWidth, aPieceHeight, theColor);
    }
  }
}

}  // namespace Fayn

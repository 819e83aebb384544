// A small 32-bit picture for the 3D capability tester: drawn onto the device piece by piece through a test
// texture, and read back from the device's target to judge what the device did.
#pragma once

#include <cstdint>

struct IDirect3DDevice9;
struct IDirect3DTexture9;

namespace Fayn {

// The size of the test textures, and of the pieces a test image is cut into.
extern int gD3DTestTextureWidth;
extern int gD3DTestTextureHeight;
// The test textures are A8R8G8B8; else A4R4G4B4.
extern bool gD3DTestHas32BitTexture;

class D3DTestImage {
 public:
  D3DTestImage() = default;
  D3DTestImage(int theWidth, int theHeight);
  D3DTestImage(const D3DTestImage& theOther);
  D3DTestImage& operator=(const D3DTestImage& theOther);
  virtual ~D3DTestImage();

  // Frees the pixels; allocates width x height words (contents undefined) when both are positive.
  void Create(int theWidth, int theHeight);
  void FreeImage();
  bool CompareEqual(const D3DTestImage& theOther) const;
  // Fills the part of the rectangle inside the image.
  void WinFillRect(int theX, int theY, int theWidth, int theHeight, uint32_t theColor);
  // Odd columns white, even columns black, all opaque.
  void MakeVerticalBands();
  uint32_t* GetBits() { return mBits; }
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }

  // Sum of the squared differences of red, green and blue; alpha is ignored.
  static int ColorDistance(uint32_t theA, uint32_t theB);
  // Over the top-left width x height pixels: theCount := how many lie farther than 768 from theColor; true
  // when all of them equal the first exactly.
  bool IsUniformColor(uint32_t theColor, int& theCount, int theWidth, int theHeight) const;
  // Over the region: how many pixels lie farther than 768 from white (odd columns of the region) or black.
  int CheckUniformBands(int theWidth, int theHeight, int theX, int theY) const;

  // Piece copies into a test texture; a failure throws the tester's exception.
  void CopyToTexture8888(IDirect3DTexture9* theTexture, int theOffsetX, int theOffsetY, int theWidth,
                         int theHeight);
  void CopyToTexture4444(IDirect3DTexture9* theTexture, int theOffsetX, int theOffsetY, int theWidth,
                         int theHeight);
  void DrawPieceToDevice(IDirect3DDevice9* theDevice, IDirect3DTexture9* theTexture, float theX, float theY,
                         int theOffsetX, int theOffsetY, int theWidth, int theHeight, uint32_t theColor);
  void DrawToDevice(IDirect3DDevice9* theDevice, IDirect3DTexture9* theTexture, int theX, int theY,
                    uint32_t theColor);

 private:
  uint32_t* mBits = nullptr;
  int mWidth = 0;
  int mHeight = 0;
};

}  // namespace Fayn

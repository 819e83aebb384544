// The texture record an image carries as its render data on the 3D device: the image cut into texture
// pieces of sizes the device accepts, the pixel format chosen for it, the pixels copied into each piece,
// and the drawing routines that turn an image rectangle into textured quads or triangles. Records are
// made, filled, drawn and released on the main thread.
#pragma once

#include "FaynAppFramework/Drawing/FaynVertex.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Renderer/PixelFormat.h"

#include <cstdint>
#include <vector>

struct IUnknown;

namespace Fayn {

class D3DInterface;
class MemoryImage;

// One rectangle of the image and its device textures (released by the record, not here).
struct D3DTextureDataPiece {
  IUnknown* mTexture = nullptr;
  IUnknown* mCubeTexture = nullptr;
  IUnknown* mVolumeTexture = nullptr;
  int mWidth = 0;
  int mHeight = 0;
};

class D3DTextureData {
 public:
  D3DInterface* mInterface;
  // Row-major: index = row x columns + column.
  std::vector<D3DTextureDataPiece> mPieces;
  int mPaletteIndex = -1;
  // The image size (the cel size for cube and volume maps) the record was built for.
  int mWidth = 0;
  int mHeight = 0;
  int mColumns = 0;
  int mRows = 0;
  // The regular piece size; pieces of the last column and row may differ.
  int mPieceWidth = 64;
  int mPieceHeight = 64;
  // The image's bits-changed count when the textures were last filled.
  int mBitsChangedCount = 0;
  int mTexMemSize = 0;
  int mImageMemSize = 0;
  unsigned mLastFrameUsed = 0;
  // Image width / piece width and image height / piece height.
  float mMaxTotalU = 1.0f;
  float mMaxTotalV = 1.0f;
  PixelFormat mPixelFormat = PixelFormat_Unknown;
  uint32_t mImageFlags = 0;

  explicit D3DTextureData(D3DInterface* theInterface);
  D3DTextureData(const D3DTextureData&) = delete;
  D3DTextureData& operator=(const D3DTextureData&) = delete;
  ~D3DTextureData();

  // Rebuilds or refills when the image's size, flags or pixels moved on since the last fill.
  void CheckCreateTextures(MemoryImage* theImage, D3DInterface* theInterface);
  PixelFormat CreateTextures(MemoryImage* theImage, D3DInterface* theInterface);
  void CreateTextureDimensions(MemoryImage* theImage);
  void ReleaseTextures();

  // The texture of the piece holding the image point, with the width and height cut to end at that
  // piece's edge and the texture coordinates of the cut rectangle. Null for cube and volume maps and for a
  // point outside the pieces.
  IUnknown* GetTexture(int theX, int theY, int& theWidth, int& theHeight, float& u1, float& v1, float& u2,
                       float& v2);
  IUnknown* GetTextureF(float theX, float theY, float& theWidth, float& theHeight, float& u1, float& v1,
                        float& u2, float& v2);
  IUnknown* GetCubeTexture();
  IUnknown* GetVolumeTexture();

  // Drawing (the image blits). The rectangle is already cut to the image.
  void Blt(D3DInterface* theInterface, MemoryImage* theImage, int theDrawMode, float theX, float theY,
           const TRect<int>& theSrcRect, const Color& theColor);
  void BltTransformed(D3DInterface* theInterface, MemoryImage* theImage, int theDrawMode,
                      const FaynMatrix3& theTrans, const TRect<int>& theSrcRect, const Color& theColor,
                      const TRect<int>* theClipRect, float theX, float theY, bool center);
  void BltTriangles(D3DInterface* theInterface, const FaynVertex2D (*theVertices)[3], int theNumTriangles,
                    uint32_t theColor, float theTx, float theTy, const TRect<int>* theClipRect);

 private:
  // Counts this record's texture bytes once per frame.
  void CountTextureBytes(D3DInterface* theInterface);
  // Binds the piece's texture to stage 0, selecting the record's palette first when it has one.
  void SelectTexture(D3DInterface* theInterface, IUnknown* theTexture);
  bool IsCubeOrVolume() const { return (mImageFlags & 0x60) != 0; }

  // One step of a walk over the pieces: where the piece's part of the rectangle goes (measured from the
  // walk's start), its size and its texture coordinates.
  struct Piece {
    float mX = 0, mY = 0;
    int mWidth = 0, mHeight = 0;
    float mU1 = 0, mV1 = 0, mU2 = 0, mV2 = 0;
  };
  // Walks the rectangle in pieces, rows top to bottom and left to right, binding each piece's texture
  // before theDraw(piece); false from theDraw ends the walk.
  template <class Draw>
  void WalkPieces(D3DInterface* theInterface, const TRect<int>& theSrcRect, float theX, float theY,
                  Draw theDraw);
};

// The smallest power of two at least theNumber, counting from 1.
int GetClosestPowerOf2Above(int theNumber);
bool IsPowerOf2(int theNumber);
// A texture size the device accepts for a piece of theWidth x theHeight.
void GetBestTextureDimensions(int& theWidth, int& theHeight, bool isEdge, bool usePow2,
                              uint32_t theImageFlags);
// Bytes each texel of the format takes in the memory totals.
int GetBytesPerPixel(PixelFormat theFormat);

IUnknown* CreateTextureSurface(D3DInterface* theInterface, int theWidth, int theHeight, PixelFormat theFormat,
                               bool renderTarget);
IUnknown* CreateCubeTextureSurface(D3DInterface* theInterface, int theEdge, PixelFormat theFormat);
IUnknown* CreateVolumeTextureSurface(D3DInterface* theInterface, int theEdge, PixelFormat theFormat);

}  // namespace Fayn

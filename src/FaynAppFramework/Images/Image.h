// The base of every picture: size, the grid of cels, cel animation, renderer hints and the renderer's
// per-image record. It holds no pixels.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Images/AnimInfo.h"
#include "FaynAppFramework/Images/ImageFlags.h"

#include <cstdint>
#include <string>

namespace Fayn {

class MemoryImage;

class Image {
 public:
  uint32_t mFlags = 0;
  // Belongs to the renderer: the image never reads or frees it.
  void* mRenderData = nullptr;
  bool mDrawn = false;
  // Whether the test-only drawn-image log has seen this picture drawn (Renderer/DrawnImageLog.h).
  bool mDrawNoted = false;
  std::string mPath;
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  int32_t mRows = 1;
  int32_t mColumns = 1;
  AnimInfo* mAnimInfo = nullptr;

  Image() = default;
  Image(const Image& theImage);
  Image& operator=(const Image&) = delete;
  virtual ~Image();
  virtual MemoryImage* AsMemoryImage() { return nullptr; }

  uint32_t GetImageFlags() const { return mFlags; }
  void AddImageFlags(uint32_t theFlags) { mFlags |= theFlags; }
  void RemoveImageFlags(uint32_t theFlags) { mFlags &= ~theFlags; }
  void ReplaceImageFlags(uint32_t theFlags) { mFlags = theFlags; }
  bool HasImageFlag(uint32_t theFlags) const { return (mFlags & theFlags) != 0; }

  void* GetRenderData() const { return mRenderData; }
  void SetRenderData(void* theData) { mRenderData = theData; }
  bool CreateRenderData();

  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  // A manifest may set rows or columns to 0 or below: such values count as 1.
  int GetCelWidth() const { return mWidth / Columns(); }
  int GetCelHeight() const { return mHeight / Rows(); }
  int GetCelCount() const { return Rows() * Columns(); }
  TRect<int> GetCelRect(int theCel) const;
  TRect<int> GetCelRect(int theColumn, int theRow) const;
  int GetAnimCel(int theTime) const;
  TRect<int> GetAnimCelRect(int theTime) const;

  void CopyAttributes(const Image* theFrom);

 private:
  int Columns() const { return mColumns < 1 ? 1 : mColumns; }
  int Rows() const { return mRows < 1 ? 1 : mRows; }
};

}  // namespace Fayn

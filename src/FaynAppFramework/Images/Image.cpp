/*
 * Works out where an image's cels lie, by number, by column and row or by animation time, and
 * manages the AnimInfo that drives the last of these. Each image owns its AnimInfo: copies are
 * deep and the destructor deletes it. Creating render data is passed to the display's 3D
 * interface.
 */
#include "FaynAppFramework/Images/Image.h"

#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>
#include <cstdint>

namespace Fayn {

namespace {

// Cel numbers come from manifests: a product past the int range saturates instead of wrapping.
int Scaled(int theCel, int theSize) {
  return int(std::clamp<int64_t>(int64_t(theCel) * theSize, INT32_MIN, INT32_MAX));
}

}  // namespace

// Copies the AnimInfo itself, not the pointer; two images sharing one would both delete it.
Image::Image(const Image& theImage)
    : mFlags(theImage.mFlags),
      mWidth(theImage.mWidth),
      mHeight(theImage.mHeight),
      mRows(theImage.mRows),
      mColumns(theImage.mColumns),
      mAnimInfo(theImage.mAnimInfo != nullptr ? new AnimInfo(*theImage.mAnimInfo) : nullptr) {}

Image::~Image() { delete mAnimInfo; }

// False when the image is not a memory image or when the application, its display or the 3D
// interface does not exist.
bool Image::CreateRenderData() {
  MemoryImage* aMemoryImage = AsMemoryImage();
  if (aMemoryImage == nullptr || gFaynAppBase == nullptr) return false;
  DDInterface* aDisplay = gFaynAppBase->mDDInterface;
  if (aDisplay == nullptr || aDisplay->mD3DInterface == nullptr) return false;
  return aDisplay->mD3DInterface->CreateImageRenderData(aMemoryImage);
}

// Cels are numbered along each row: with 3 columns, cel 7 is in column 7 % 3 = 1 and row 7 / 3 =
// 2.
TRect<int> Image::GetCelRect(int theCel) const {
  const int aWidth = GetCelWidth(), aHeight = GetCelHeight();
  return TRect<int>(aWidth * (theCel % Columns()), Scaled(theCel / Columns(), aHeight), aWidth, aHeight);
}

TRect<int> Image::GetCelRect(int theColumn, int theRow) const {
  const int aWidth = GetCelWidth(), aHeight = GetCelHeight();
  return TRect<int>(Scaled(theColumn, aWidth), Scaled(theRow, aHeight), aWidth, aHeight);
}

int Image::GetAnimCel(int theTime) const { return mAnimInfo != nullptr ? mAnimInfo->GetCel(theTime) : 0; }

// Treats the image as a single strip. With one column the cels run downwards at full width; with
// more they run across at full height, so cel 2 of width 100 starts at x = 200.
TRect<int> Image::GetAnimCelRect(int theTime) const {
  const int aCel = GetAnimCel(theTime);
  if (mColumns <= 1) return TRect<int>(0, Scaled(aCel, GetCelHeight()), mWidth, GetCelHeight());
  return TRect<int>(Scaled(aCel, GetCelWidth()), 0, GetCelWidth(), mHeight);
}

// Takes over the cel layout and animation but not size or flags. Without the self check, the
// delete would free the very AnimInfo that is copied next.
void Image::CopyAttributes(const Image* theFrom) {
  if (theFrom == this) return;
  mColumns = theFrom->mColumns;
  mRows = theFrom->mRows;
  delete mAnimInfo;
  mAnimInfo = theFrom->mAnimInfo != nullptr ? new AnimInfo(*theFrom->mAnimInfo) : nullptr;
}

}  // namespace Fayn

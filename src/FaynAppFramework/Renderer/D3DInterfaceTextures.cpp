// The 3D interface's side of the texture records: making, refreshing and removing an image's record,
// binding an image as a texture, reading purged pixels back from the textures, and the memory queries.
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Renderer/D3DTextureData.h"
#include "FaynAppFramework/Renderer/DrawnImageLog.h"
#include "FaynAppFramework/Renderer/TextureCopy.h"
#include "FaynAppFramework/Renderer/D3DHelpers.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Veltrix/Direct3D9.h"

#include <algorithm>

namespace Fayn {

namespace {

// An image keeps its record as an untyped pointer, so this cast holds only while what is stored
// there is a D3DTextureData. An image without a record gives null.
D3DTextureData* RecordOf(MemoryImage* theImage) {
  return static_cast<D3DTextureData*>(theImage->GetRenderData());
}

// Runs theChange under the display's lock when there is a display.
template <class Change>
void UnderDisplayLock(Change theChange) {
  DDInterface* aDisplay = D3DDisplay();
  if (aDisplay == nullptr) {
    theChange();
    return;
  }
  AutoCrit aLock(aDisplay->mCritSect);
  theChange();
}

}  // namespace

// Makes the record on first use and runs CheckCreateTextures on every call, so SetTexture can go
// through here for each bind. False means a null image or a pixel format that is still unknown; in
// the second case the record stays attached to the image.
bool D3DInterface::CreateImageRenderData(MemoryImage* theImage) {
  if (theImage == nullptr) return false;
  D3DTextureData* aData = RecordOf(theImage);
  bool aPurge = false;
  if (aData == nullptr) {
    aData = new D3DTextureData(this);
    theImage->SetRenderData(aData);
    UnderDisplayLock([&] { mImageSet.insert(theImage); });
    aPurge = theImage->mPurgeBits;
  }
  aData->CheckCreateTextures(theImage, this);
  // The purge comes last because CheckCreateTextures is handed the image and may need its pixels.
  // mPurgeBits counts only in the call that made the record, while a render target is purged on
  // every call.
  if (aPurge || theImage->HasImageFlag(IMAGE_FLAG_RENDER_TARGET)) theImage->PurgeBits();
  return aData->mPixelFormat != PixelFormat_Unknown;
}

// The image loses its record at once on either path; only the deletion may wait. The queue holds
// the record and not the image, so the image may be gone by the time DeleteQueuedRenderData runs.
void D3DInterface::RemoveImageRenderData(MemoryImage* theImage) {
  if (theImage == nullptr || theImage->GetRenderData() == nullptr) return;
  if (!IsMainThread()) {
    // Another thread must not flush the batch the main thread is drawing, nor release device objects: the
    // record waits for the main thread's next scene start or flush.
    std::lock_guard<std::mutex> aLock(mQueuedRenderDataLock);
    mQueuedRenderData.push_back(theImage->GetRenderData());
  } else {
    // Buffered triangles may still draw with this record's textures, so they go out before the
    // delete.
    FlushBufferedTriangles();
    delete RecordOf(theImage);
  }
  theImage->SetRenderData(nullptr);
  UnderDisplayLock([&] { mImageSet.erase(theImage); });
}

// Swaps the queue into a local list under the lock and deletes after letting go of it, so a thread
// queueing another record does not wait for the flush and the deletions. Main thread only, as it
// flushes and deletes directly.
void D3DInterface::DeleteQueuedRenderData() {
  std::vector<void*> aRecords;
  {
    std::lock_guard<std::mutex> aLock(mQueuedRenderDataLock);
    aRecords.swap(mQueuedRenderData);
  }
  if (!aRecords.empty()) FlushBufferedTriangles();
  for (void* aRecord : aRecords) delete static_cast<D3DTextureData*>(aRecord);
}

// Exchanges the two record pointers without touching pixels or textures. Both images must be
// non-null; either may lack a record.
void D3DInterface::SwapRenderData(MemoryImage* theFirst, MemoryImage* theSecond) {
  void* aFirst = theFirst->GetRenderData();
  theFirst->SetRenderData(theSecond->GetRenderData());
  theSecond->SetRenderData(aFirst);
  // A record now belongs to an image whose pixels it was not filled from: it keeps its textures.
  for (MemoryImage* aImage : {theFirst, theSecond}) {
    D3DTextureData* aData = RecordOf(aImage);
    if (aData != nullptr && aData->mWidth == aImage->GetWidth() && aData->mHeight == aImage->GetHeight()) {
      // Taking over the image's count makes the record pass as current. With counts 5 and 9 the
      // swapped records arrive carrying 9 and 5, and RecoverImageBitsFromRenderData would refuse
      // both. A record of another size keeps its old count.
      aData->mBitsChangedCount = aImage->mBitsChangedCount;
      aData->mImageFlags = aImage->GetImageFlags();
    }
  }
  // When only one image had a record, the swap moved it to the other, so membership in the set is
  // settled again for both.
  UnderDisplayLock([&] {
    for (MemoryImage* aImage : {theFirst, theSecond}) {
      if (aImage->GetRenderData() != nullptr)
        mImageSet.insert(aImage);
      else
        mImageSet.erase(aImage);
    }
  });
}

// Copies the textures piece by piece into mBits, which the caller must have allocated beforehand.
// Differing change counts mean the textures do not hold the image's current pixels, so nothing is
// read. A failure midway returns false but leaves the pieces already copied in mBits.
bool D3DInterface::RecoverImageBitsFromRenderData(MemoryImage* theImage) {
  if (theImage == nullptr || !IsMainThread()) return false;
  D3DTextureData* aData = RecordOf(theImage);
  if (aData == nullptr || theImage->HasImageFlag(IMAGE_FLAG_CUBE_MAP | IMAGE_FLAG_VOLUME_MAP) ||
      aData->mBitsChangedCount != theImage->mBitsChangedCount || theImage->mBits == nullptr)
    return false;
  // Pending triangles may draw into the target being read.
  FlushBufferedTriangles();
  const PixelFormat aFormat = aData->mPixelFormat;
  for (int aRow = 0; aRow < aData->mRows; ++aRow) {
    for (int aColumn = 0; aColumn < aData->mColumns; ++aColumn) {
      // Pieces lie row by row: with 3 columns, row 1 and column 2 give index 5.
      const D3DTextureDataPiece& aPiece =
          aData->mPieces[size_t(aRow) * size_t(aData->mColumns) + size_t(aColumn)];
      const int x = aData->mPieceWidth * aColumn;
      const int y = aData->mPieceHeight * aRow;
      // Pieces on the right and bottom edges may reach past the image. For an image 300 wide with
      // pieces of 256, the second piece starts at 256 and only 44 columns are copied.
      const int w = std::min(theImage->GetWidth() - x, aData->mPieceWidth);
      const int h = std::min(theImage->GetHeight() - y, aData->mPieceHeight);
      if (w <= 0 || h <= 0 || aPiece.mTexture == nullptr) return false;
      // The copy is as large as the piece's texture (a device copies between equal sizes only); the part
      // that holds image pixels is read from it.
      IUnknown* aSurface = nullptr;
      if (FAILED(InternalCreateImageSurface(unsigned(aPiece.mWidth), unsigned(aPiece.mHeight), aFormat,
                                            &aSurface)))
        return false;
      IUnknown* aLevel = nullptr;
      if (FAILED(InternalTextureGetSurfaceLevel(aPiece.mTexture, 0, &aLevel))) {
        aSurface->Release();
        return false;
      }
      // Both surfaces are held from here on, so each way out of this piece has to call this once.
      auto aRelease = [&] {
        aLevel->Release();
        aSurface->Release();
      };
      const HRESULT aResult = InternalGetRenderTargetData(aLevel, aSurface);
      // A lost device counts as success: the whole image, including pieces already copied, becomes
      // opaque green, so the caller still gets defined pixels.
      if (aResult == D3DERR_DEVICELOST) {
        std::fill_n(theImage->mBits, theImage->PixelCount(), 0xFF00FF00u);
        aRelease();
        return true;
      }
      // An unfilled surface must not pass for the image's pixels.
      if (CheckDXError(aResult, "")) {
        aRelease();
        return false;
      }
      int aPitch = 0;
      void* aBits = nullptr;
      if (CheckDXError(InternalSurfaceLockRect(aSurface, aPitch, aBits), "Lock Surface")) {
        aRelease();
        return false;
      }
      switch (aFormat) {
        case PixelFormat_A8R8G8B8:
          CopyTexture8888ToImage(aBits, aPitch, theImage, x, y, w, h);
          break;
        case PixelFormat_X8R8G8B8:
          CopyTexture8888ToImage(aBits, aPitch, theImage, x, y, w, h);
          // The top byte of this format carries no alpha, so it is forced to opaque: 0x00336699
          // becomes 0xFF336699.
          for (int j = 0; j < h; ++j) {
            uint32_t* aPixels = theImage->mBits + size_t(y + j) * size_t(theImage->GetWidth()) + size_t(x);
            for (int i = 0; i < w; ++i) aPixels[i] |= 0xFF000000u;
          }
          break;
        case PixelFormat_A4R4G4B4:
          CopyTexture4444ToImage(aBits, aPitch, theImage, x, y, w, h);
          break;
        case PixelFormat_R5G6B5:
          CopyTexture565ToImage(aBits, aPitch, theImage, x, y, w, h);
          break;
        case PixelFormat_Palette8:
          CopyTexturePalette8ToImage(aBits, aPitch, theImage, x, y, w, h, aData->mPaletteIndex, this);
          break;
        default:
          break;
      }
      InternalSurfaceUnlockRect(aSurface);
      aRelease();
    }
  }
  return true;
}

// Only looks the size up: an image without a record gives 0 and does not get one made.
int D3DInterface::GetTextureMemorySize(MemoryImage* theImage) {
  D3DTextureData* aData = theImage != nullptr ? RecordOf(theImage) : nullptr;
  return aData != nullptr ? aData->mTexMemSize : 0;
}

PixelFormat D3DInterface::GetTextureFormat(MemoryImage* theImage) {
  D3DTextureData* aData = theImage != nullptr ? RecordOf(theImage) : nullptr;
  return aData != nullptr ? aData->mPixelFormat : PixelFormat_Unknown;
}

bool D3DInterface::SetTexture(int theStage, Image* theImage) {
  // Going through 32 bits first keeps a negative stage from being sign-extended where unsigned
  // long is wider.
  const auto aStage = static_cast<unsigned long>(static_cast<uint32_t>(theStage));
  if (theImage == nullptr) {
    SetTextureDirect(aStage, nullptr);
    return true;
  }
  // Noted before the record is made, so an image whose textures fail is noted too.
  NoteImageDrawn(theImage);
  MemoryImage* aImage = theImage->AsMemoryImage();
  if (aImage == nullptr || !CreateImageRenderData(aImage)) return false;
  D3DTextureData* aData = RecordOf(aImage);
  if (aData->mPaletteIndex != -1 && mStateManager != nullptr)
    mStateManager->SetCurrentTexturePalette(static_cast<unsigned long>(aData->mPaletteIndex));
  // For an ordinary image only the first piece is bound, so one that was divided into several is
  // not covered whole by this call.
  IUnknown* aTexture = nullptr;
  if (aImage->HasImageFlag(IMAGE_FLAG_CUBE_MAP))
    aTexture = aData->GetCubeTexture();
  else if (aImage->HasImageFlag(IMAGE_FLAG_VOLUME_MAP))
    aTexture = aData->GetVolumeTexture();
  else if (!aData->mPieces.empty())
    aTexture = aData->mPieces[0].mTexture;
  SetTextureDirect(aStage, aTexture);
  return true;
}

}  // namespace Fayn

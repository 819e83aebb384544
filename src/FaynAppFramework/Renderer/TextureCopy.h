// Copies of an image's pixels into locked texture memory in each texture pixel format, with the optional
// error-diffusion dither towards 16-bit colour, and the read-backs from texture memory into the image.
// The per-format copies and read-backs work on plain buffers; the rest lock the device's textures.
#pragma once

#include "FaynAppFramework/Renderer/PixelFormat.h"

#include <cstdint>

struct IUnknown;

namespace Fayn {

class D3DInterface;
class MemoryImage;

// Each copy writes theWidth x theHeight texels from image point (x, y), one texture row per pitch bytes,
// and with padRight one more texel per row repeating the last: the texture is wider than the region.
void CopyImageToTexture8888(D3DInterface* theInterface, void* theDest, int thePitch, MemoryImage* theImage,
                            int theX, int theY, int theWidth, int theHeight, bool padRight);
void CopyImageToTexture4444(void* theDest, int thePitch, MemoryImage* theImage, int theX, int theY,
                            int theWidth, int theHeight, bool padRight);
void CopyImageToTexture565(void* theDest, int thePitch, MemoryImage* theImage, int theX, int theY,
                           int theWidth, int theHeight, bool padRight);
void CopyImageToTexturePalette8(void* theDest, int thePitch, MemoryImage* theImage, int theX, int theY,
                                int theWidth, int theHeight, bool padRight);

// Read-backs into the image's pixel array at (x, y).
void CopyTexture8888ToImage(const void* theSrc, int thePitch, MemoryImage* theImage, int theX, int theY,
                            int theWidth, int theHeight);
void CopyTexture4444ToImage(const void* theSrc, int thePitch, MemoryImage* theImage, int theX, int theY,
                            int theWidth, int theHeight);
void CopyTexture565ToImage(const void* theSrc, int thePitch, MemoryImage* theImage, int theX, int theY,
                           int theWidth, int theHeight);
void CopyTexturePalette8ToImage(const void* theSrc, int thePitch, MemoryImage* theImage, int theX, int theY,
                                int theWidth, int theHeight, int thePaletteIndex, D3DInterface* theInterface);

// The region of theWidth x theHeight from (x, y), cut to the image, copied in the given format, with one
// duplicated column and row where the texture is larger than what was copied. Formats without a copy
// (X8R8G8B8 among them) copy nothing.
void CopyImageToLockedRect(D3DInterface* theInterface, void* theBits, int thePitch, MemoryImage* theImage,
                           int theX, int theY, int theWidth, int theHeight, PixelFormat theFormat);
void CopyImageToTexture(D3DInterface* theInterface, IUnknown* theTexture, MemoryImage* theImage, int theX,
                        int theY, int theWidth, int theHeight, PixelFormat theFormat);
// The six cels go to the faces -z, -x, +z, +x, -y, +y in reading order.
void CopyImageToCubeMap(D3DInterface* theInterface, IUnknown* theCube, MemoryImage* theImage,
                        PixelFormat theFormat);
// The cels in reading order are the slices.
void CopyImageToVolumeMap(D3DInterface* theInterface, IUnknown* theVolume, MemoryImage* theImage,
                          PixelFormat theFormat);

}  // namespace Fayn

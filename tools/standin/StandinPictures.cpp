/*
 * Paints test images pixel by pixel: a sheet of coloured discs, one to a cel, and a two-way colour
 * gradient. Both painters get a sized image from a shared helper, write 32-bit pixels with alpha
 * in the top byte, then call BitsChanged before handing ownership to the caller.
 */
#include "StandinPictures.h"

#include <algorithm>

namespace Standin {

namespace {

std::unique_ptr<Fayn::MemoryImage> Blank(int theWidth, int theHeight) {
  std::unique_ptr<Fayn::MemoryImage> anImage(new Fayn::MemoryImage(nullptr));
  anImage->Create(theWidth, theHeight);
  return anImage;
}

// Colours without alpha; the painter ORs the alpha in above them.
constexpr uint32_t kCelColors[] = {0xE03030, 0x30C040, 0x3050E0, 0xE0D030, 0xC040C0, 0x40C0C0};

}  // namespace

std::unique_ptr<Fayn::MemoryImage> DrawCelSheet(int theCelWidth, int theCelHeight, int theRows,
                                                int theColumns) {
  std::unique_ptr<Fayn::MemoryImage> anImage = Blank(theCelWidth * theColumns, theCelHeight * theRows);
  anImage->mRows = theRows;
  anImage->mColumns = theColumns;
  uint32_t* aBits = anImage->GetBits();
  // Three eighths of the shorter side: a 32 by 48 cel gets radius 12, leaving a clear margin
  // around the disc.
  const int aRadius = std::min(theCelWidth, theCelHeight) * 3 / 8;
  // Distances in sixteenths of a pixel: a one-pixel soft edge.
  const int anInner = aRadius * 16 - 8;
  const int anOuter = aRadius * 16 + 8;
  for (int aRow = 0; aRow < theRows; ++aRow)
    for (int aColumn = 0; aColumn < theColumns; ++aColumn) {
      // Cels count along each row, and the seventh takes the first colour again.
      const uint32_t aColor = kCelColors[(aRow * theColumns + aColumn) % std::size(kCelColors)];
      for (int y = 0; y < theCelHeight; ++y)
        for (int x = 0; x < theCelWidth; ++x) {
          // Offset of the pixel's centre from the cel's centre, kept whole by the scale: x = 0 in
          // a 32-wide cel gives -248, or 15.5 pixels left.
          const int dx = (2 * x + 1 - theCelWidth) * 8;
          const int dy = (2 * y + 1 - theCelHeight) * 8;
          const int aDistanceSq = dx * dx + dy * dy;
          uint32_t anAlpha = 0;
          // At radius 12 the band spans 184 to 200, so distance 192 gives alpha 130.
          if (aDistanceSq <= anInner * anInner) {
            anAlpha = 255;
          } else if (aDistanceSq < anOuter * anOuter) {
            // Linear across the edge band, by squared distance: close enough for a stand-in.
            anAlpha =
                uint32_t(255 * (anOuter * anOuter - aDistanceSq) / (anOuter * anOuter - anInner * anInner));
          }
          const size_t anIndex =
              size_t(aRow * theCelHeight + y) * size_t(anImage->mWidth) + size_t(aColumn * theCelWidth + x);
          aBits[anIndex] = anAlpha == 0 ? 0 : anAlpha << 24 | aColor;
        }
    }
  anImage->BitsChanged();
  return anImage;
}

std::unique_ptr<Fayn::MemoryImage> DrawGradient(int theWidth, int theHeight, bool translucent) {
  std::unique_ptr<Fayn::MemoryImage> anImage = Blank(theWidth, theHeight);
  uint32_t* aBits = anImage->GetBits();
  for (int y = 0; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x) {
      // The floor of 1 avoids dividing by zero when the image is one pixel wide.
      const uint32_t r = uint32_t(x * 255 / std::max(1, theWidth - 1));
      const uint32_t g = uint32_t(y * 255 / std::max(1, theHeight - 1));
      const uint32_t b = 255 - (r + g) / 2;
      // Translucent images fade from opaque at the top row to clear at the bottom.
      const uint32_t a = translucent ? 255 - g : 255;
      aBits[size_t(y) * size_t(theWidth) + size_t(x)] = a << 24 | r << 16 | g << 8 | b;
    }
  anImage->BitsChanged();
  return anImage;
}

}  // namespace Standin

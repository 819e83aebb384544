/*
 * Paints a small card for one level and writes it at two sizes. WriteLevelThumbnails makes a fresh
 * image for each size and hands it to DrawLevelThumbnail, which fills the ground, stamps the curve
 * points, lays the name strip and finally cuts the corners. Each step paints over the one before,
 * so their order decides what stays visible. Nothing is kept between calls.
 */
#include "StandinThumbnails.h"

#include "StandinImages.h"
#include "StandinMenuArt.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace Standin {

namespace {

std::string Upper(std::string theText) {
  // The unsigned char parameter matters: std::toupper is undefined for the negative values a plain
  // char may hold.
  std::transform(theText.begin(), theText.end(), theText.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return theText;
}

// Drops pixels outside the image, so pen squares at the border and curve points beyond the field
// need no clipping by the caller.
void Put(Fayn::MemoryImage& theImage, int x, int y, uint32_t theColour) {
  if (x < 0 || y < 0 || x >= theImage.GetWidth() || y >= theImage.GetHeight()) return;
  theImage.GetBits()[y * theImage.GetWidth() + x] = theColour;
}

}  // namespace

uint32_t ThumbnailGround(const std::string& theLevelId) {
  static const std::pair<const char*, uint32_t> kZones[] = {
      {"jungle", 0xFF2E6B2Eu}, {"village", 0xFF8A6A3Au}, {"city", 0xFF6E6A60u},
      {"coast", 0xFF2F7F9Au},  {"grotto", 0xFF1E3C78u},  {"volcano", 0xFF8A2A14u}};
  // rfind from position 0 matches only at the start of the id, so a zone's name further in does
  // not count.
  for (const auto& [aPrefix, aColour] : kZones)
    if (theLevelId.rfind(aPrefix, 0) == 0) return aColour;
  return 0xFF2A2A38u;
}

void DrawLevelThumbnail(Fayn::MemoryImage& theImage, int theWidth, int theHeight,
                        const std::string& theLevelId, const std::string& theName,
                        const std::vector<std::vector<Fayn::PathPoint>>& theCurves) {
  theImage.Create(theWidth, theHeight);
  std::fill_n(theImage.GetBits(), size_t(theWidth) * size_t(theHeight), ThumbnailGround(theLevelId));
  // The path two pixels wide (one on the small set), points scaled from the 800 x 600 field.
  const int aPen = std::max(1, theWidth / 80);
  for (const std::vector<Fayn::PathPoint>& aCurve : theCurves)
    for (const Fayn::PathPoint& p : aCurve) {
      // At 160 x 120, the field point (400, 300) lands on pixel (80, 60).
      const int x = int(p.mX) * theWidth / 800;
      const int y = int(p.mY) * theHeight / 600;
      for (int dy = 0; dy < aPen; ++dy)
        for (int dx = 0; dx < aPen; ++dx)
          Put(theImage, x + dx, y + dy, p.mInTunnel ? 0xFF101010u : kThumbnailPath);
    }
  // The name on a dark strip along the bottom quarter; a space is written as the labels' underscore.
  std::string aLabel = Upper(theName.empty() ? theLevelId : theName);
  std::replace(aLabel.begin(), aLabel.end(), ' ', '_');
  const int aTop = theHeight * 3 / 4;
  const int aStripHeight = theHeight - aTop;
  for (int y = aTop; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x)
      Put(theImage, x, y, OnLabel(aLabel, x, y - aTop, theWidth, aStripHeight) ? 0xFFFFFFFFu : 0xFF101010u);
  // Rounded corners, clear outside a quarter disc: a small card (and kept as PNG, like every thumbnail).
  const int r = std::max(2, theWidth / 40);
  for (int y = 0; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x) {
      // dx and dy are zero except within r of a side, so only corner pixels can fail the test.
      // With r = 4, pixel (0, 0) gives 16 + 16 > 16 and is cleared, while (0, 4) gives 16 and
      // stays.
      const int dx = std::max({0, r - x, x - (theWidth - 1 - r)});
      const int dy = std::max({0, r - y, y - (theHeight - 1 - r)});
      if (dx * dx + dy * dy > r * r) Put(theImage, x, y, 0);
    }
  theImage.BitsChanged();
}

bool WriteLevelThumbnails(const std::string& theLevelId, const std::string& theName,
                          const std::vector<std::vector<Fayn::PathPoint>>& theCurves,
                          const std::string& theFolder) {
  for (const auto& [aSubfolder, aWidth, aHeight] :
       {std::tuple{"levelthumbs", 160, 120}, std::tuple{"levelthumbs_lowres", 80, 60}}) {
    Fayn::MemoryImage aPicture;
    DrawLevelThumbnail(aPicture, aWidth, aHeight, theLevelId, theName, theCurves);
    // Stops at the first failure; a large thumbnail already written stays when the small one
    // fails.
    if (!WriteImage(theFolder + "/" + aSubfolder, theLevelId + "_thumb", aPicture)) return false;
  }
  return true;
}

}  // namespace Standin

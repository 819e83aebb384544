// Writes seeds for the serialised-font reader into the folder given as the only argument: a one-layer font
// with glyphs, kerning, tags and a character map, and the same record cut short.
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FuzzFiles.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool Write(const std::string& thePath, const std::vector<uint8_t>& theBytes, size_t theCount) {
  return FuzzSaveFile(thePath, theBytes.data(), theCount);
}

}  // namespace

// Writes the seeds into theFolder ("FOLDER/"); false when one was not written.
static bool WriteSeeds(const std::string& theFolder) {
  Fayn::ImageFont aFont(static_cast<Fayn::Image*>(nullptr));
  Fayn::FontLayer& aLayer = aFont.mFontData->mLayers.back();
  aLayer.mName = "MAIN";
  aLayer.mRequiredTags = {"BIG"};
  for (wchar_t c = L'A'; c <= L'Z'; ++c) {
    Fayn::CharData* aGlyph = aLayer.GetCharData(c);
    aGlyph->mImageRect = Fayn::TRect<int>(int(c - L'A') * 8, 0, 7, 12);
    aGlyph->mWidth = 8;
  }
  aLayer.mKerning = {(uint32_t(uint16_t(-2)) << 16) | L'V', (uint32_t(uint16_t(-1)) << 16) | L'W'};
  aLayer.GetCharData(L'A')->mKerningCount = 2;
  aFont.mFontData->mCharMap[L'a'] = L'A';
  aFont.AddTag("big");
  std::vector<uint8_t> aRecord(size_t(aFont.SerializeWrite(nullptr, 0)));
  aFont.SerializeWrite(aRecord.data(), int(aRecord.size()));
  bool ok = Write(theFolder + "font-record", aRecord, aRecord.size());
  ok &= Write(theFolder + "font-record-cut", aRecord, aRecord.size() / 2);
  return ok;
}

int main(int argc, char** argv) { return FuzzSeedMain(argc, argv, WriteSeeds); }

// Feeds arbitrary files to the font descriptor language, then measures, draws and round-trips the font
// through its serialised form. There is no application, so layer images never load and nothing pops up.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FuzzFiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string gFileName;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFileName = FuzzMakeUserFolder("fontfuzz") + "/font.txt";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  FuzzWriteFile(gFileName, theData, theSize);
  Fayn::ImageFont aFont(static_cast<Fayn::FaynAppBase*>(nullptr), gFileName);
  // Whatever the commands built before one failed is measured and drawn too, at a scale.
  aFont.mFontData->mDataLoaded = true;
  aFont.SetScale(1.5);
  const Fayn::FaynString aText = L"AVa^^b\xE9\x10041";
  (void)aFont.StringWidth(aText);
  Fayn::Graphics g;
  int aWidth = 0;
  aFont.DrawStringEx(&g, 0, 0, aText, Fayn::Color::White, nullptr, nullptr, &aWidth);

  std::vector<uint8_t> aRecord(size_t(aFont.SerializeWrite(nullptr, 0)));
  aFont.SerializeWrite(aRecord.data(), int(aRecord.size()));
  Fayn::ImageFont aRead;
  aRead.SerializeRead(aRecord.data(), int(aRecord.size()));
  return 0;
}

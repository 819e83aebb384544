// Feeds arbitrary bytes to the reader of serialised image fonts (the body of a font cache file), then
// measures whatever it accepted.
#include "FaynAppFramework/Fonts/ImageFont.h"

#include <climits>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize > size_t(INT_MAX)) return 0;
  Fayn::ImageFont aFont;
  if (aFont.SerializeRead(theData, int(theSize))) (void)aFont.StringWidth(L"AVa\x10041");
  return 0;
}

// A font drawn by the platform's own text rendering: made from a face name, a point size and style
// switches, measured and drawn through the GDI-style text calls of the platform layer. Text is rendered
// twice, on white and on black, and colour and coverage are recovered from the difference. This host's
// platform layer renders no text, so system fonts measure 0 and draw nothing here.
#pragma once

#include "FaynAppFramework/Drawing/Font.h"
#include "Module/HostRecords.h"
#include "System/Win32Types.h"

#include <string>

namespace Fayn {

class FaynAppBase;
class ImageFont;

class SysFont : public Font {
 public:
  HFONT mFontHandle;
  FaynAppBase* mApp;
  // A black copy one pixel right and down, under the text.
  bool mShadow;
  // The text (and its shadow) drawn again one pixel to the right.
  bool mOverdrawBold;

  SysFont(FaynAppBase* theApp, const std::string& theFace, int thePointSize, int theScript, bool bold = false,
          bool italics = false, bool underline = false);
  SysFont(const std::string& theFace, int thePointSize, bool bold = false, bool italics = false,
          bool underline = false);
  SysFont(const SysFont& theSysFont);
  ~SysFont() override;

  int StringWidth(const FaynString& theString) override;
  void DrawString(Graphics* g, int theX, int theY, const FaynString& theString, const Color& theColor,
                  const TRect<int>& theClipRect) override;
  Font* Duplicate() override;
  // A new font owned by the caller; it owns its glyph image.
  ImageFont* CreateImageFont();

  // The platform font request for a size and style: the point size scaled to a negative cell height at
  // thePixelsPerInch, weight 700 or 400, outline precision and anti-aliased quality.
  static LOGFONTA MakeFontRequest(const std::string& theFace, int thePointSize, int thePixelsPerInch,
                                  int theScript, bool bold, bool italics, bool underline);
  // One result pixel from the same pixel rendered on white and on black.
  static uint32_t MattePixel(uint32_t theOnWhite, uint32_t theOnBlack);

 protected:
  void Init(FaynAppBase* theApp, const std::string& theFace, int thePointSize, int theScript, bool bold,
            bool italics, bool underline, bool useDevicePpi);
};

}  // namespace Fayn

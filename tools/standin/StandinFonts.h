// Image fonts of the stand-in data set: a DejaVu face found through fontconfig is rendered with FreeType
// at a pixel size into one white-on-transparent glyph strip, and described in the font descriptor
// language (or, in the legacy form, by a width file beside the strip). The output depends only on the
// options and the installed face, so repeated runs write the same bytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Standin {

struct FontOptions {
  // A fontconfig pattern: family, optionally ":style=Bold".
  std::string mFamily = "DejaVu Sans";
  int mPixelSize = 16;
  // The descriptor's default point size; 0 takes the pixel size.
  int mPointSize = 0;
  // A black shadow layer one pixel right and down, drawn under the face.
  bool mShadow = false;
  // A black outline layer from a second strip of the glyphs grown by one pixel, drawn under the face.
  bool mOutline = false;
  // The face's colour (0xRRGGBB): white faces take the drawing colour, coloured ones keep their own.
  uint32_t mColour = 0xFFFFFF;
};

// What the descriptor says, for checking what a loaded font measures.
struct FontMetrics {
  int mAscent = 0;
  int mHeight = 0;
  int mLineSpacingOffset = 0;
  std::map<wchar_t, int> mAdvances;
  // Non-zero kerning by (first, second).
  std::map<std::pair<wchar_t, wchar_t>, int> mKerning;
};

// Writes theFolder/theName.txt (the descriptor) and theName.png (the strip), plus theName_outline.png with
// an outline; printable ASCII and Latin-1 160-255. False when the face is missing or a file cannot be
// written (the reason goes to stderr).
bool WriteImageFont(const std::string& theFolder, const std::string& theName, const FontOptions& theOptions,
                    FontMetrics* theMetrics = nullptr);
// The legacy form: theName.png, one strip whose glyphs sit side by side at their advance widths, and
// theName_widths.txt with the space's width and the ascent, then one character and width a line (printable
// ASCII).
bool WriteLegacyFont(const std::string& theFolder, const std::string& theName, const FontOptions& theOptions,
                     FontMetrics* theMetrics = nullptr);

// Words drawn into pictures (the placeholders' names) through the same faces as the image fonts: the face
// is rendered once per family and size for the whole run, printable ASCII only (anything else shows as
// "?"), so labelling many pictures costs no repeated font look-up.
inline const char* const kLabelFamily = "DejaVu Sans:style=Bold";

// Coverage (0 clear, 255 solid) of rendered text, mWidth x mHeight, row after row.
struct TextPixels {
  int mWidth = 0;
  int mHeight = 0;
  std::vector<uint8_t> mCoverage;
};

// The width theText takes at thePixelSize (advances, kerning and overhangs), and the height of one of its
// lines: the height its glyphs ink (capitals pack closer than lower case) and a small gap; false when no
// DejaVu face matches.
bool MeasureText(const std::string& theText, int thePixelSize, int* theWidth, int* theLineHeight,
                 const std::string& theFamily = kLabelFamily);
// The lines one under the other, each centred, spaced as MeasureText says of all of them together; false
// when no DejaVu face matches.
bool RenderText(const std::vector<std::string>& theLines, int thePixelSize, TextPixels* theText,
                const std::string& theFamily = kLabelFamily);

// The developer screens' small monospaced fonts, loaded by path rather than through the manifest:
// fonts/dev/devmono10 and fonts/dev/devmono12 (DejaVu Sans Mono at 10 and 12 pixels).
bool WriteDevFonts(const std::string& theFolder);

// The sample fonts: fonts/sample (12 px, shadow), fonts/sample_outline (20 px bold, outline) and the legacy
// fonts/sample_legacy.
bool WriteSampleFonts(const std::string& theFolder);

}  // namespace Standin

/*
 * Renders DejaVu faces into bitmap fonts on disk and into coverage masks for labels. A fontconfig
 * pattern is resolved to a face file, FreeType renders the wanted characters into a list of glyphs
 * with shared line metrics, and the results take one of two ways. The font writers render afresh
 * on each call, pack the glyphs into a one-row strip and write it as a PNG with a text file beside
 * it. Measuring and drawing labels instead share faces cached for the run and one layout routine,
 * so both agree on sizes. Glyph order is a contract throughout: lists start at the space and ASCII
 * has no gaps.
 */
#include "StandinFonts.h"

#include "Files/AtomicWrite.h"
#include "ImageLib/Image.h"
#include "ImageLib/ImageWriters.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace Standin {

namespace {

// One rendered glyph: its coverage, where it sits against the pen and the baseline, and its advance.
struct Glyph {
  wchar_t mChar = 0;
  int mWidth = 0;
  int mRows = 0;
  int mLeft = 0;
  // Rows from the baseline up to the top of the bitmap, positive upwards, so mRows - mTop is how
  // far the ink hangs below the baseline.
  int mTop = 0;
  int mAdvance = 0;
  // One byte a pixel, row after row with no padding; empty for a glyph without ink, such as the
  // space.
  std::vector<uint8_t> mCoverage;
};

// A face at one size, its glyphs in the order the characters were asked for. mDescent is positive
// downwards. The ascent and descent are raised to fit the glyphs while mLineHeight stays the
// face's own, so their sum may exceed it.
struct RenderedFace {
  std::vector<Glyph> mGlyphs;
  int mAscent = 0;
  int mDescent = 0;
  int mLineHeight = 0;
  // Pixels to add to the pen between a left and a right character; a pair that rounds to nothing
  // is absent.
  std::map<std::pair<wchar_t, wchar_t>, int> mKerning;
};

// Printable ASCII and then the upper half of Latin-1, 95 + 96 = 191 characters, skipping the
// control codes from 127 to 159. All lie below 256, which keeps Quoted's encoding to two bytes at
// most.
std::vector<wchar_t> FontCharacters() {
  std::vector<wchar_t> aChars;
  for (wchar_t c = 32; c < 127; ++c) aChars.push_back(c);
  for (wchar_t c = 160; c < 256; ++c) aChars.push_back(c);
  return aChars;
}

// Returns an empty path when nothing suitable is found, and then leaves theIndex untouched.
std::string LookUpFace(const std::string& thePattern, int* theIndex) {
  std::string aFile;
  // A configuration of our own, released afterwards, rather than the library's lasting default.
  FcConfig* aConfig = FcInitLoadConfigAndFonts();
  FcPattern* aPattern = FcNameParse(reinterpret_cast<const FcChar8*>(thePattern.c_str()));
  // Either call can fail alone, so whichever object does exist is released here.
  if (aConfig == nullptr || aPattern == nullptr) {
    if (aPattern != nullptr) FcPatternDestroy(aPattern);
    if (aConfig != nullptr) FcConfigDestroy(aConfig);
    return aFile;
  }
  // Fontconfig expects both substitutions before a match; without them the pattern lacks the
  // configured aliases and defaults that the matching relies on.
  FcConfigSubstitute(aConfig, aPattern, FcMatchPattern);
  FcDefaultSubstitute(aPattern);
  FcResult aResult = FcResultNoMatch;
  // This gives the nearest installed font rather than an exact one, which is why the family is
  // checked before the result is accepted.
  FcPattern* aMatch = FcFontMatch(aConfig, aPattern, &aResult);
  FcChar8* aPath = nullptr;
  FcChar8* aFamily = nullptr;
  // Only a DejaVu face: another family would change every metric the tests and the manifest rely on.
  if (aMatch != nullptr && FcPatternGetString(aMatch, FC_FILE, 0, &aPath) == FcResultMatch &&
      FcPatternGetString(aMatch, FC_FAMILY, 0, &aFamily) == FcResultMatch &&
      std::string(reinterpret_cast<char*>(aFamily)).rfind("DejaVu", 0) == 0) {
    // The path belongs to aMatch, so it is copied before the pattern is destroyed below.
    aFile = reinterpret_cast<char*>(aPath);
    // The index picks a face inside a collection file; a match that names none means the first.
    if (FcPatternGetInteger(aMatch, FC_INDEX, 0, theIndex) != FcResultMatch) *theIndex = 0;
  }
  if (aMatch != nullptr) FcPatternDestroy(aMatch);
  FcPatternDestroy(aPattern);
  FcConfigDestroy(aConfig);
  return aFile;
}

// The face file and index for a pattern, looked up once per pattern for the run: loading fontconfig's
// configuration costs far more than rendering a font.
std::string FindFace(const std::string& thePattern, int* theIndex) {
  static std::mutex sLock;
  static std::map<std::string, std::pair<std::string, int>> sFaces;
  // Held through the lookup too, so two threads asking at once do not both load the configuration.
  const std::lock_guard<std::mutex> aGuard(sLock);
  auto anItr = sFaces.find(thePattern);
  if (anItr == sFaces.end()) {
    int anIndex = 0;
    std::string aFile = LookUpFace(thePattern, &anIndex);
    // A failed lookup is stored as well, as an empty path, and is not tried again.
    anItr = sFaces.emplace(thePattern, std::make_pair(std::move(aFile), anIndex)).first;
  }
  *theIndex = anItr->second.second;
  return anItr->second.first;
}

// Fills theFace with one glyph for each of theChars, in that order. After a failure theFace may be
// partly filled, so callers must discard it.
bool RenderFace(const FontOptions& theOptions, const std::vector<wchar_t>& theChars, RenderedFace* theFace) {
  int anIndex = 0;
  const std::string aFile = FindFace(theOptions.mFamily, &anIndex);
  if (aFile.empty()) {
    std::fprintf(stderr, "no DejaVu face matches \"%s\" (is fonts-dejavu-core installed?)\n",
                 theOptions.mFamily.c_str());
    return false;
  }
  FT_Library aLibrary = nullptr;
  if (FT_Init_FreeType(&aLibrary) != 0) return false;
  FT_Face aFace = nullptr;
  // A width of 0 tells FreeType to use the same size as the height.
  bool isOk = FT_New_Face(aLibrary, aFile.c_str(), anIndex, &aFace) == 0 &&
              FT_Set_Pixel_Sizes(aFace, 0, FT_UInt(theOptions.mPixelSize)) == 0;
  if (isOk) {
    // FreeType gives these in 64ths of a pixel, hence the shift by 6. Its descender is negative
    // below the baseline and is negated first: -192 becomes 192 >> 6 = 3 rows.
    theFace->mAscent = int(aFace->size->metrics.ascender >> 6);
    theFace->mDescent = int(-aFace->size->metrics.descender >> 6);
    theFace->mLineHeight = int(aFace->size->metrics.height >> 6);
    for (wchar_t c : theChars) {
      if (FT_Load_Char(aFace, FT_ULong(c), FT_LOAD_RENDER) != 0) {
        std::fprintf(stderr, "the face has no glyph for %d\n", int(c));
        isOk = false;
        break;
      }
      // The slot belongs to the face and the next FT_Load_Char overwrites it, so all that is
      // needed is copied out within this pass.
      const FT_GlyphSlot aSlot = aFace->glyph;
      Glyph aGlyph;
      aGlyph.mChar = c;
      aGlyph.mWidth = int(aSlot->bitmap.width);
      aGlyph.mRows = int(aSlot->bitmap.rows);
      aGlyph.mLeft = aSlot->bitmap_left;
      aGlyph.mTop = aSlot->bitmap_top;
      // Adding 32, half a pixel, rounds to the nearest: 600 gives 632 >> 6 = 9 and 608 gives 640
      // >> 6 = 10.
      aGlyph.mAdvance = int((aSlot->advance.x + 32) >> 6);
      aGlyph.mCoverage.resize(size_t(aGlyph.mWidth) * size_t(aGlyph.mRows));
      // Copied by rows because the bitmap's pitch may be larger than its width.
      for (int y = 0; y < aGlyph.mRows; ++y)
        for (int x = 0; x < aGlyph.mWidth; ++x)
          aGlyph.mCoverage[size_t(y) * size_t(aGlyph.mWidth) + size_t(x)] =
              aSlot->bitmap.buffer[y * aSlot->bitmap.pitch + x];
      // The cells must hold every glyph whole, accents and descenders included.
      theFace->mAscent = std::max(theFace->mAscent, aGlyph.mTop);
      // With an ascent of 11, a glyph of 12 rows and mTop 9 starts at row 2 and needs a descent of
      // 3 to end at row 14. The writers rely on this: their row arithmetic has no bounds check of
      // its own.
      theFace->mDescent = std::max(theFace->mDescent, aGlyph.mRows - aGlyph.mTop);
      theFace->mGlyphs.push_back(std::move(aGlyph));
    }
    if (isOk && FT_HAS_KERNING(aFace)) {
      // Tries each ordered pair, since the kerning of "AV" says nothing about "VA". For the full
      // character set that is 191 * 191 = 36481 lookups.
      for (wchar_t a : theChars)
        for (wchar_t b : theChars) {
          FT_Vector aKern{0, 0};
          if (FT_Get_Kerning(aFace, FT_Get_Char_Index(aFace, FT_ULong(a)),
                             FT_Get_Char_Index(aFace, FT_ULong(b)), FT_KERNING_DEFAULT, &aKern) == 0 &&
              ((aKern.x + 32) >> 6) != 0)
            theFace->mKerning[{a, b}] = int((aKern.x + 32) >> 6);
        }
    }
  }
  // The face goes before the library that owns it; the other way round it would already be gone.
  if (aFace != nullptr) FT_Done_Face(aFace);
  FT_Done_FreeType(aLibrary);
  return isOk;
}

// Printable ASCII of a face at a size, rendered on first use and kept for the run; null when no face
// matches (remembered too, so a missing face is reported once).
const RenderedFace* LabelFace(const std::string& theFamily, int thePixelSize) {
  static std::mutex sLock;
  static std::map<std::pair<std::string, int>, std::unique_ptr<RenderedFace>> sFaces;
  const std::lock_guard<std::mutex> aGuard(sLock);
  // The entry is made before rendering and starts out null, so a failure simply leaves the null in
  // place for later calls.
  const auto [anItr, isNew] = sFaces.try_emplace({theFamily, thePixelSize});
  if (isNew) {
    std::vector<wchar_t> aChars;
    // LayOut indexes glyphs by character code less 32, so this range must start at the space and
    // have no gaps.
    for (wchar_t c = 32; c < 127; ++c) aChars.push_back(c);
    FontOptions anOptions;
    anOptions.mFamily = theFamily;
    anOptions.mPixelSize = thePixelSize;
    auto aFace = std::make_unique<RenderedFace>();
    if (RenderFace(anOptions, aChars, aFace.get())) anItr->second = std::move(aFace);
  }
  // The pointer stays good after the lock is released: entries are never erased, and each face is
  // held by its own allocation.
  return anItr->second.get();
}

// Where a line's glyphs go: the pen position of each, the box their ink and advances span, and how far
// their ink reaches above and below the baseline.
struct LineLayout {
  // These point into the face's glyph list, so the layout must not outlive the face.
  std::vector<const Glyph*> mGlyphs;
  std::vector<int> mPens;
  // Never above 0: it drops below only when ink reaches left of the line's start.
  int mLeft = 0;
  int mRight = 0;
  int mAbove = 0;
  int mBelow = 0;
};

// Sets one line from a pen at 0. Advances of 7 and 8 with a kerning of -1 between them give pens
// at 0 and 6 and a final pen of 14.
LineLayout LayOut(const RenderedFace& theFace, const std::string& theText) {
  LineLayout aLine;
  int aPen = 0;
  wchar_t aPrevious = 0;
  for (const char aChar : theText) {
    // Works byte by byte, so a two-byte UTF-8 character shows as two question marks, and a line
    // break as one. This also keeps the glyph index within the 95 rendered.
    const wchar_t c = aChar >= 32 && aChar < 127 ? wchar_t(aChar) : L'?';
    const Glyph& g = theFace.mGlyphs[size_t(c - 32)];
    if (aPrevious != 0) {
      const auto aKern = theFace.mKerning.find({aPrevious, c});
      if (aKern != theFace.mKerning.end()) aPen += aKern->second;
    }
    aLine.mGlyphs.push_back(&g);
    aLine.mPens.push_back(aPen);
    // A blank glyph moves the pen but must not stretch the ink box.
    if (g.mWidth > 0 && g.mRows > 0) {
      aLine.mLeft = std::min(aLine.mLeft, aPen + g.mLeft);
      aLine.mRight = std::max(aLine.mRight, aPen + g.mLeft + g.mWidth);
      aLine.mAbove = std::max(aLine.mAbove, g.mTop);
      aLine.mBelow = std::max(aLine.mBelow, g.mRows - g.mTop);
    }
    aPen += g.mAdvance;
    aPrevious = c;
  }
  // The last advance counts as well, so trailing spaces widen the line.
  aLine.mRight = std::max(aLine.mRight, aPen);
  return aLine;
}

// Checked before the cache is consulted, so a size out of range neither renders nor leaves an
// entry.
bool IsLabelSize(int thePixelSize) { return thePixelSize >= 4 && thePixelSize <= 256; }

// The space between two lines' ink.
int LineGap(int thePixelSize) { return std::max(1, thePixelSize / 8); }

// Makes the folders named inside theName too. A failure here is ignored, as the write that follows
// then fails and reports it.
std::string Prepare(const std::string& theFolder, const std::string& theName) {
  const std::filesystem::path aPath = std::filesystem::path(theFolder) / theName;
  std::error_code anError;
  std::filesystem::create_directories(aPath.parent_path(), anError);
  return aPath.string();
}

// In theColour (white unless given), with the coverage as alpha.
bool WriteStrip(const std::string& thePath, int theWidth, int theHeight, const std::vector<uint8_t>& theAlpha,
                uint32_t theColour = 0xFFFFFF) {
  ImageLib::Image anImage;
  // An empty strip still becomes a one-pixel image; the zero-filled buffer leaves it transparent.
  anImage.mWidth = std::max(theWidth, 1);
  anImage.mHeight = std::max(theHeight, 1);
  anImage.mBits = new uint32_t[size_t(anImage.mWidth) * size_t(anImage.mHeight)]();
  // theAlpha must not be longer than the image has pixels. Coverage 0x80 in white gives
  // 0x80FFFFFF.
  for (size_t i = 0; i < theAlpha.size(); ++i)
    anImage.mBits[i] = (uint32_t(theAlpha[i]) << 24) | (theColour & 0xFFFFFFu);
  const bool isWritten = ImageLib::WritePNGImage(thePath, &anImage, 0, ImageLib::PNGPacking::kQuickToRead);
  if (!isWritten) std::fprintf(stderr, "could not write %s\n", thePath.c_str());
  return isWritten;
}

bool WriteText(const std::string& thePath, const std::string& theText) {
  const bool isWritten = Halvorn::WriteFileAtomically(thePath, theText.data(), theText.size());
  if (!isWritten) std::fprintf(stderr, "could not write %s\n", thePath.c_str());
  return isWritten;
}

// A character as a quoted string of the descriptor language, in UTF-8.
std::string Quoted(wchar_t theChar) {
  std::string aText = "\"";
  // A quote or backslash would otherwise end or alter the quoted string.
  if (theChar == L'"' || theChar == L'\\') aText += '\\';
  if (theChar < 0x80) {
    aText += char(theChar);
  } else {
    // The two-byte form, good up to 0x7FF: 0xE9 becomes 0xC3 0xA9.
    aText += char(0xC0 | (theChar >> 6));
    aText += char(0x80 | (theChar & 0x3F));
  }
  return aText + "\"";
}

std::string List(const std::vector<std::string>& theItems) {
  std::string aText = "(";
  for (size_t i = 0; i < theItems.size(); ++i) aText += (i == 0 ? "" : ", ") + theItems[i];
  return aText + ")";
}

// The descriptor names its images without a folder, as they are written into the same one.
std::string BaseName(const std::string& theName) {
  const size_t aSlash = theName.find_last_of('/');
  return aSlash == std::string::npos ? theName : theName.substr(aSlash + 1);
}

}  // namespace

// theName carries no extension and may contain folders. The images are written before the
// descriptor, so a failed image leaves no new descriptor pointing at it.
bool WriteImageFont(const std::string& theFolder, const std::string& theName, const FontOptions& theOptions,
                    FontMetrics* theMetrics) {
  RenderedFace aFace;
  if (!RenderFace(theOptions, FontCharacters(), &aFace)) return false;

  // Cells one pixel wider on each side than the glyph (room for the outline and for scaling); every
  // cell spans the whole line, so no glyph needs repacking.
  const int aHeight = aFace.mAscent + aFace.mDescent;
  std::vector<int> aCellWidths;
  int aStripWidth = 0;
  for (const Glyph& g : aFace.mGlyphs) {
    // The space has no ink yet still gets a blank cell two pixels wide, which keeps cells and
    // characters in step.
    aCellWidths.push_back(g.mWidth + 2);
    aStripWidth += g.mWidth + 2;
  }
  std::vector<uint8_t> aFaceAlpha(size_t(aStripWidth) * size_t(aHeight));
  int aCellX = 0;
  for (const Glyph& g : aFace.mGlyphs) {
    const int aTop = aFace.mAscent - g.mTop;
    for (int y = 0; y < g.mRows; ++y)
      for (int x = 0; x < g.mWidth; ++x)
        aFaceAlpha[size_t(aTop + y) * size_t(aStripWidth) + size_t(aCellX + 1 + x)] =
            g.mCoverage[size_t(y) * size_t(g.mWidth) + size_t(x)];
    aCellX += g.mWidth + 2;
  }
  const std::string aStripName = BaseName(theName) + ".png";
  if (!WriteStrip(Prepare(theFolder, theName + ".png"), aStripWidth, aHeight, aFaceAlpha, theOptions.mColour))
    return false;

  // Four parallel lists: the descriptor pairs them by position, so each glyph must add one item to
  // each of them.
  std::vector<std::string> aChars;
  std::vector<std::string> aWidths;
  std::vector<std::string> aCells;
  std::vector<std::string> anOffsets;
  for (size_t i = 0; i < aFace.mGlyphs.size(); ++i) {
    const Glyph& g = aFace.mGlyphs[i];
    aChars.push_back(Quoted(g.mChar));
    aWidths.push_back(std::to_string(g.mAdvance));
    aCells.push_back(std::to_string(aCellWidths[i]));
    // Takes back the cell's blank left column: ink that starts 1 pixel from the pen gets offset 0.
    // No vertical offset is needed, as all cells share one baseline.
    anOffsets.push_back("(" + std::to_string(g.mLeft - 1) + ", 0)");
  }
  std::vector<std::string> aPairs;
  std::vector<std::string> aKerns;
  for (const auto& [aPair, anOffset] : aFace.mKerning) {
    std::string aText = Quoted(aPair.first);
    // Joins two quoted characters into one string by dropping the inner quotes: "A" and "V" become
    // "AV". Escapes survive, since just the outer quotes are cut.
    aPairs.push_back(aText.substr(0, aText.size() - 1) + Quoted(aPair.second).substr(1));
    aKerns.push_back(std::to_string(anOffset));
  }
  // Brings the cell height back to the face's own spacing: a line height of 14 with cells 15 high
  // gives -1.
  const int aLineSpacingOffset = aFace.mLineHeight - aHeight;
  const int aPointSize = theOptions.mPointSize > 0 ? theOptions.mPointSize : theOptions.mPixelSize;

  // A UTF-8 byte order mark, as the lists below hold characters beyond ASCII.
  std::string aText = "\xEF\xBB\xBF";
  aText += "# " + theOptions.mFamily + " at " + std::to_string(theOptions.mPixelSize) +
           " pixels, made by pellacord-standin.\n";
  aText += "Define Chars " + List(aChars) + ";\n";
  aText += "Define Widths " + List(aWidths) + ";\n";
  aText += "Define Offsets " + List(anOffsets) + ";\n";
  aText += "CreateHorzSpanRectList Cells (0, 0, 0, " + std::to_string(aHeight) + ") " + List(aCells) + ";\n";
  aText += "SetDefaultPointSize " + std::to_string(aPointSize) + ";\n";
  aText += "CreateLayer Main;\n";
  aText += "LayerSetImage Main '" + aStripName + "';\n";
  aText += "LayerSetImageMap Main Chars Cells;\n";
  aText += "LayerSetCharWidths Main Chars Widths;\n";
  aText += "LayerSetCharOffsets Main Chars Offsets;\n";
  aText += "LayerSetAscent Main " + std::to_string(aFace.mAscent) + ";\n";
  aText += "LayerSetLineSpacingOffset Main " + std::to_string(aLineSpacingOffset) + ";\n";
  if (!aPairs.empty()) aText += "LayerSetKerningPairs Main " + List(aPairs) + " " + List(aKerns) + ";\n";
  if (theOptions.mShadow) {
    aText += "CreateLayerFrom Shadow Main;\n";
    aText += "LayerSetOffset Shadow (1, 1);\n";
    aText += "LayerSetColorMult Shadow (0, 0, 0, 0.75);\n";
    aText += "LayerSetBaseOrder Shadow -1;\n";
  }
  if (theOptions.mOutline) {
    // The glyphs grown by one pixel in every direction.
    std::vector<uint8_t> anOutline(aFaceAlpha.size());
    // Each pixel takes the strongest of its 3 x 3 neighbourhood. The spare column on either side
    // of a cell takes up the growth, so an outline does not run into the next glyph's cell.
    for (int y = 0; y < aHeight; ++y)
      for (int x = 0; x < aStripWidth; ++x) {
        uint8_t aMax = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int sx = x + dx;
            const int sy = y + dy;
            if (sx >= 0 && sy >= 0 && sx < aStripWidth && sy < aHeight)
              aMax = std::max(aMax, aFaceAlpha[size_t(sy) * size_t(aStripWidth) + size_t(sx)]);
          }
        anOutline[size_t(y) * size_t(aStripWidth) + size_t(x)] = aMax;
      }
    // Written white at the strip's exact size, so the same cell rectangles fit it; the
    // descriptor's colour multiplier makes it black.
    if (!WriteStrip(Prepare(theFolder, theName + "_outline.png"), aStripWidth, aHeight, anOutline))
      return false;
    aText += "CreateLayerFrom Outline Main;\n";
    aText += "LayerSetImage Outline '" + BaseName(theName) + "_outline.png';\n";
    aText += "LayerSetColorMult Outline (0, 0, 0, 1);\n";
    aText += "LayerSetBaseOrder Outline -2;\n";
  }
  if (!WriteText(Prepare(theFolder, theName + ".txt"), aText)) return false;

  // Filled once all files are written; a caller that needs no metrics passes null.
  if (theMetrics != nullptr) {
    theMetrics->mAscent = aFace.mAscent;
    theMetrics->mHeight = aHeight;
    theMetrics->mLineSpacingOffset = aLineSpacingOffset;
    theMetrics->mAdvances.clear();
    for (const Glyph& g : aFace.mGlyphs) theMetrics->mAdvances[g.mChar] = g.mAdvance;
    theMetrics->mKerning = aFace.mKerning;
  }
  return true;
}

// Writes a strip and a widths file, for printable ASCII alone. The file's first line holds the
// space's advance and the ascent; each further line is a character followed directly by its
// advance, so '1' with advance 9 reads "19".
bool WriteLegacyFont(const std::string& theFolder, const std::string& theName, const FontOptions& theOptions,
                     FontMetrics* theMetrics) {
  std::vector<wchar_t> aChars;
  for (wchar_t c = 32; c < 127; ++c) aChars.push_back(c);
  RenderedFace aFace;
  if (!RenderFace(theOptions, aChars, &aFace)) return false;
  const int aHeight = aFace.mAscent + aFace.mDescent;
  int aStripWidth = 0;
  // Starts at 1 because glyph 0 is the space, which has a width in the text file but no cell in
  // the strip.
  for (size_t i = 1; i < aFace.mGlyphs.size(); ++i) aStripWidth += aFace.mGlyphs[i].mAdvance;
  // Each glyph is drawn into a cell as wide as its advance; what reaches past the cell is cut.
  std::vector<uint8_t> anAlpha(size_t(aStripWidth) * size_t(aHeight));
  std::string aWidths =
      std::to_string(aFace.mGlyphs[0].mAdvance) + " " + std::to_string(aFace.mAscent) + "\n";
  int aCellX = 0;
  for (size_t i = 1; i < aFace.mGlyphs.size(); ++i) {
    const Glyph& g = aFace.mGlyphs[i];
    const int aTop = aFace.mAscent - g.mTop;
    for (int y = 0; y < g.mRows; ++y)
      for (int x = 0; x < g.mWidth; ++x) {
        const int aColumn = g.mLeft + x;
        // With mLeft -1, width 9 and advance 8 the columns run from -1 to 7, and the first is
        // dropped.
        if (aColumn < 0 || aColumn >= g.mAdvance) continue;
        uint8_t& aPixel = anAlpha[size_t(aTop + y) * size_t(aStripWidth) + size_t(aCellX + aColumn)];
        aPixel = std::max(aPixel, g.mCoverage[size_t(y) * size_t(g.mWidth) + size_t(x)]);
      }
    aCellX += g.mAdvance;
    aWidths += std::string(1, char(g.mChar)) + std::to_string(g.mAdvance) + "\n";
  }
  if (!WriteStrip(Prepare(theFolder, theName + ".png"), aStripWidth, aHeight, anAlpha)) return false;
  if (!WriteText(Prepare(theFolder, theName + "_widths.txt"), aWidths)) return false;
  if (theMetrics != nullptr) {
    theMetrics->mAscent = aFace.mAscent;
    theMetrics->mHeight = aHeight;
    // The files carry neither a spacing offset nor kerning, so the metrics report none, whatever
    // the face has.
    theMetrics->mLineSpacingOffset = 0;
    theMetrics->mAdvances.clear();
    for (const Glyph& g : aFace.mGlyphs) theMetrics->mAdvances[g.mChar] = g.mAdvance;
    theMetrics->mKerning.clear();
  }
  return true;
}

// The height follows the ink of this very text, not the face: ink 9 above and 3 below at size 12
// gives 9 + 3 + 1 = 13. On failure the outputs are left as they were.
bool MeasureText(const std::string& theText, int thePixelSize, int* theWidth, int* theLineHeight,
                 const std::string& theFamily) {
  const RenderedFace* aFace = IsLabelSize(thePixelSize) ? LabelFace(theFamily, thePixelSize) : nullptr;
  if (aFace == nullptr) return false;
  const LineLayout aLine = LayOut(*aFace, theText);
  *theWidth = aLine.mRight - aLine.mLeft;
  *theLineHeight = aLine.mAbove + aLine.mBelow + LineGap(thePixelSize);
  return true;
}

// Draws the lines centred in one mask. They share the largest reach above and below the baseline,
// so the spacing is even even when one line has no descenders.
bool RenderText(const std::vector<std::string>& theLines, int thePixelSize, TextPixels* theText,
                const std::string& theFamily) {
  const RenderedFace* aFace = IsLabelSize(thePixelSize) ? LabelFace(theFamily, thePixelSize) : nullptr;
  if (aFace == nullptr) return false;
  std::vector<LineLayout> aLines;
  int aWidth = 0;
  int anAbove = 0;
  int aBelow = 0;
  for (const std::string& aText : theLines) {
    aLines.push_back(LayOut(*aFace, aText));
    aWidth = std::max(aWidth, aLines.back().mRight - aLines.back().mLeft);
    anAbove = std::max(anAbove, aLines.back().mAbove);
    aBelow = std::max(aBelow, aLines.back().mBelow);
  }
  const int aLineHeight = anAbove + aBelow + LineGap(thePixelSize);
  theText->mWidth = aWidth;
  // There is no gap after the last line: three lines of 13 with a gap of 1 make 38. The clamp
  // covers an empty list, which would come out negative.
  theText->mHeight = std::max(0, aLineHeight * int(aLines.size()) - LineGap(thePixelSize));
  theText->mCoverage.assign(size_t(theText->mWidth) * size_t(theText->mHeight), 0);
  for (size_t aRow = 0; aRow < aLines.size(); ++aRow) {
    const LineLayout& aLine = aLines[aRow];
    const int anOrigin = (aWidth - (aLine.mRight - aLine.mLeft)) / 2 - aLine.mLeft;
    const int aBaseline = int(aRow) * aLineHeight + anAbove;
    for (size_t i = 0; i < aLine.mGlyphs.size(); ++i) {
      const Glyph& g = *aLine.mGlyphs[i];
      for (int y = 0; y < g.mRows; ++y)
        for (int x = 0; x < g.mWidth; ++x) {
          const int tx = anOrigin + aLine.mPens[i] + g.mLeft + x;
          const int ty = aBaseline - g.mTop + y;
          if (tx < 0 || ty < 0 || tx >= theText->mWidth || ty >= theText->mHeight) continue;
          uint8_t& aPixel = theText->mCoverage[size_t(ty) * size_t(theText->mWidth) + size_t(tx)];
          // Neighbouring glyphs may overlap, and the stronger coverage wins rather than the later
          // one.
          aPixel = std::max(aPixel, g.mCoverage[size_t(y) * size_t(g.mWidth) + size_t(x)]);
        }
    }
  }
  return true;
}

bool WriteDevFonts(const std::string& theFolder) {
  FontOptions aMono;
  aMono.mFamily = "DejaVu Sans Mono";
  bool isWritten = true;
  for (const int aSize : {10, 12}) {
    aMono.mPixelSize = aSize;
    // After one failure the remaining sizes are skipped.
    isWritten = isWritten && WriteImageFont(theFolder, "fonts/dev/devmono" + std::to_string(aSize), aMono);
  }
  return isWritten;
}

// One sample for each kind of output: a shadow layer, an outline image and the legacy pair of
// files. The first failure stops the rest.
bool WriteSampleFonts(const std::string& theFolder) {
  FontOptions aSample;
  aSample.mPixelSize = 12;
  aSample.mShadow = true;
  FontOptions anOutlined;
  anOutlined.mFamily = "DejaVu Sans:style=Bold";
  anOutlined.mPixelSize = 20;
  anOutlined.mOutline = true;
  FontOptions aLegacy;
  aLegacy.mPixelSize = 14;
  return WriteImageFont(theFolder, "fonts/sample", aSample) &&
         WriteImageFont(theFolder, "fonts/sample_outline", anOutlined) &&
         WriteLegacyFont(theFolder, "fonts/sample_legacy", aLegacy);
}

}  // namespace Standin

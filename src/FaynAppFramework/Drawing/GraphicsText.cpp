// Text with colour escapes, justification and word wrap, measured and drawn through the current font.
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"

#include <algorithm>

namespace Fayn {

namespace {

// An escape is a caret and seven more characters: six hexadecimal digits (others count as 0) and one
// that is skipped.
constexpr size_t kEscapeLength = 8;

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return 0;
}

// The red, green and blue an escape at theCaret switches to, packed 0xRRGGBB.
int EscapeColor(const FaynString& theString, size_t theCaret, int theOldColor) {
  // Reads up to six characters past the caret, so the caller must first make sure a whole escape
  // is left.
  if (theString.compare(theCaret + 1, 6, L"oldclr") == 0) return theOldColor & 0xFFFFFF;
  // Needed as an early exit: as digits, "o000FF" would give 255, but a leading o means black.
  if (theString[theCaret + 1] == L'o') return 0;
  int aColor = 0;
  for (size_t i = 1; i <= 6; ++i) aColor = aColor * 16 + HexDigit(theString[theCaret + i]);
  return aColor;
}

}  // namespace

// Writes theLength characters from theOffset, or up to the end if theLength is negative, and
// returns their width without the escapes. Justification 0 centres in theWidth, 1 aligns right,
// and other values start at theX. When drawing, escapes leave mColor changed on return, which lets
// wrapped text carry a colour into its next line.
int Graphics::WriteString(const FaynString& theString, int theX, int theY, int theWidth, int theJustification,
                          bool drawString, int theOffset, int theLength, int theOldColor) {
  if (theOldColor == -1) theOldColor = mColor.ToInt();
  if (drawString && (theJustification == 0 || theJustification == 1)) {
    // A measuring pass with justification -1 finds the width and cannot recurse further. For text
    // 40 wide in 100, centring adds 30 and right alignment 60.
    const int aWidth =
        WriteString(theString, theX, theY, theWidth, -1, false, theOffset, theLength, theOldColor);
    theX += theJustification == 0 ? (theWidth - aWidth) / 2 : theWidth - aWidth;
  }
  const size_t aLength = theString.size();
  // Clamping the start first keeps aLength - aStart from wrapping below zero, and comparing
  // theLength with that remainder avoids an overflowing sum.
  const size_t aStart = std::min(size_t(std::max(theOffset, 0)), aLength);
  const size_t anEnd =
      theLength < 0 || size_t(theLength) > aLength - aStart ? aLength : aStart + size_t(theLength);

  // Characters gather here until an escape or the end, so each stretch of one colour is drawn with
  // a single call.
  FaynString aRun;
  int anAdvance = 0;
  for (size_t i = aStart; i < anEnd;) {
    const wchar_t c = theString[i];
    if (c != L'^' || !mColorEscapes) {
      aRun += c;
      ++i;
      continue;
    }
    if (i + 1 < anEnd && theString[i + 1] == L'^') {
      aRun += L'^';
      i += 2;
      continue;
    }
    // An escape cut short ends the text.
    if (anEnd - i < kEscapeLength) break;
    // The pending run must go out before mColor changes, because DrawString uses the current
    // colour. The alpha is kept, as an escape holds only red, green and blue.
    if (drawString) {
      DrawString(aRun, theX + anAdvance, theY);
      mColor = Color(EscapeColor(theString, i, theOldColor), mColor.mAlpha);
    }
    anAdvance += StringWidth(aRun);
    aRun.clear();
    i += kEscapeLength;
  }
  if (drawString) DrawString(aRun, theX + anAdvance, theY);
  return anAdvance + StringWidth(aRun);
}

void Graphics::DrawStringColor(const FaynString& theString, int theX, int theY, int theOldColor) {
  WriteString(theString, theX, theY, -1, -1, true, 0, -1, theOldColor);
}

// Limits a line to the first theMaxChars characters of the whole text. With a limit of 10, offset
// 8 and length 5 become length 2, while offset 10 leaves nothing and returns -1, which tells the
// caller to stop.
int WriteWordWrappedHelper(Graphics* g, const FaynString& theString, int theX, int theY, int theWidth,
                           int theJustification, bool drawString, int theOffset, int theLength,
                           int theOldColor, int theMaxChars) {
  if (int64_t(theOffset) + theLength > theMaxChars) {
    theLength = theMaxChars - theOffset;
    if (theLength <= 0) return -1;
  }
  return g->WriteString(theString, theX, theY, theWidth, theJustification, drawString, theOffset, theLength,
                        theOldColor);
}

int Graphics::WriteWordWrapped(const TRect<int>& theRect, const FaynString& theLine, int theLineSpacing,
                               int theJustification, int* theMaxWidth, int theMaxChars, int* theLastWidth,
                               int* theLineCount) {
  // Text needs a font; without one nothing is written and nothing takes room.
  if (mFont == nullptr) return 0;
  // Escapes change mColor from line to line, so the entry colour is kept for restoring at the end,
  // and anOldColor gives "oldclr" the same meaning on every line.
  const Color anOrigColor = mColor;
  // Opaque white packs to -1, which would read as "the current colour": its alpha byte is cleared.
  int anOldColor = mColor.ToInt();
  if (mColor.mAlpha == 255) anOldColor &= 0x00FFFFFF;
  const int aLength = int(theLine.size());
  if (theMaxChars < 0) theMaxChars = aLength;
  if (theLineSpacing == -1) theLineSpacing = mFont->GetLineSpacing();
  int aYOffset = mFont->GetAscent() - mFont->GetAscentPadding();

  int aPos = 0;
  int aLineStart = 0;
  // On entry *theLastWidth is the indent of the first line, so text can continue where an earlier
  // call stopped.
  int anIndent = theLastWidth != nullptr ? *theLastWidth : 0;
  int aCurWidth = anIndent;
  wchar_t aPrevChar = 0;
  wchar_t aLastChar = 0;
  int aBreakPos = -1;
  int aWidest = 0;
  int aBreaks = 0;
  while (aPos < aLength) {
    wchar_t c = theLine[size_t(aPos)];
    aLastChar = c;
    if (c == L'^' && mColorEscapes) {
      if (aPos + 1 < aLength) {
        if (theLine[size_t(aPos) + 1] != L'^') {
          // Escapes are skipped whole and add no width. This may step past aLength, which just
          // ends the loop.
          aPos += int(kEscapeLength);
          continue;
        }
        ++aPos;
      }
    } else if (c == L' ') {
      // Noted before the width test, so a space that itself overflows can serve as the break.
      aBreakPos = aPos;
    } else if (c == L'\n') {
      // Going one past the rectangle's width sends a newline down the same path as an overflowing
      // word, with the newline as the break.
      aCurWidth = theRect.mWidth + 1;
      aBreakPos = aPos;
      ++aPos;
    }
    aCurWidth += mFont->CharWidthKern(c, aPrevChar);
    aPrevChar = c;
    if (aCurWidth <= theRect.mWidth) {
      ++aPos;
      continue;
    }

    ++aBreaks;
    int aLineWidth = 0;
    // No space has been seen on this line, so it is cut before the character that overflowed.
    if (aBreakPos == -1) {
      // One long word: every line holds at least one character.
      if (aPos == aLineStart) ++aPos;
      const int aWritten = WriteWordWrappedHelper(this, theLine, theRect.mX + anIndent, theRect.mY + aYOffset,
                                                  theRect.mWidth, theJustification, true, aLineStart,
                                                  aPos - aLineStart, anOldColor, theMaxChars);
      if (aWritten == -1) break;
      if (theMaxWidth != nullptr && aWritten > *theMaxWidth) *theMaxWidth = aWritten;
      if (theLastWidth != nullptr) *theLastWidth = aWritten;
      aLineWidth = aWritten;
      aLineStart = aPos;
    } else {
      // Lines outside the clip are not drawn, but layout goes on so the height still counts them.
      // With a clip from 0 to 100 and spacing 20, a baseline at 110 is drawn and one at 130 is
      // not.
      const int aBaseline = int(mTranslateY + float(theRect.mY + aYOffset));
      if (aBaseline >= mClipRect.mY && aBaseline < mClipRect.mY + mClipRect.mHeight + theLineSpacing)
        WriteWordWrappedHelper(this, theLine, theRect.mX + anIndent, theRect.mY + aYOffset, theRect.mWidth,
                               theJustification, true, aLineStart, aBreakPos - aLineStart, anOldColor,
                               theMaxChars);
      aLineWidth = anIndent + aCurWidth;
      const bool wasSpace = theLine[size_t(aBreakPos)] == L' ';
      // Scanning goes back to just after the break, so the start of the overflowing word is
      // measured again on the new line. Spaces after a space break are swallowed; those after a
      // newline stay as indentation.
      aPos = aBreakPos + 1;
      if (wasSpace)
        while (aPos < aLength && theLine[size_t(aPos)] == L' ') ++aPos;
      aLineStart = aPos;
    }
    aWidest = std::max(aWidest, aLineWidth);
    // The indent belongs to the first line only, and clearing aPrevChar stops kerning across the
    // break.
    anIndent = 0;
    aCurWidth = 0;
    aPrevChar = 0;
    aBreakPos = -1;
    aYOffset += theLineSpacing;
  }

  // Whatever follows the last break already fits and is written here. If the character limit was
  // reached, the helper returns -1 and no height is added.
  if (aLineStart < aLength) {
    const int aWritten = WriteWordWrappedHelper(this, theLine, theRect.mX + anIndent, theRect.mY + aYOffset,
                                                theRect.mWidth, theJustification, true, aLineStart,
                                                aLength - aLineStart, anOldColor, theMaxChars);
    if (aWritten != -1) {
      aWidest = std::max(aWidest, aWritten);
      if (theMaxWidth != nullptr && aWritten > *theMaxWidth) *theMaxWidth = aWritten;
      if (theLastWidth != nullptr) *theLastWidth = aWritten;
      aYOffset += theLineSpacing;
    }
  } else if (aLastChar == L'\n') {
    // A trailing newline opens an empty last line, which takes height and has width 0.
    aYOffset += theLineSpacing;
    if (theLastWidth != nullptr) *theLastWidth = 0;
  }

  mColor = anOrigColor;
  if (theMaxWidth != nullptr) *theMaxWidth = aWidest;
  // This counts breaks, so text that fits on one line without a newline reports 0.
  if (theLineCount != nullptr) *theLineCount = aBreaks;
  // The offset stands one spacing beyond the last line. With a first baseline at 18, spacing 25
  // and descent 5, two lines give 5 + 68 - 25 = 48.
  return mFont->GetDescent() + aYOffset - theLineSpacing;
}

int Graphics::DrawStringWordWrapped(const FaynString& theLine, int theX, int theY, int theWrapWidth,
                                    int theLineSpacing, int theJustification, int* theMaxWidth) {
  if (mFont == nullptr) return 0;
  // theY is the first baseline. WriteWordWrapped adds this offset to the rectangle's top, so it is
  // taken off beforehand. The rectangle's height is not read, hence 0.
  const int aYOffset = mFont->GetAscent() - mFont->GetAscentPadding();
  return WriteWordWrapped(TRect<int>(theX, theY - aYOffset, theWrapWidth, 0), theLine, theLineSpacing,
                          theJustification, theMaxWidth);
}

int Graphics::GetWordWrappedHeight(int theWidth, const FaynString& theLine, int theLineSpacing,
                                   int* theMaxWidth, int* theLineCount) {
  // Runs the real layout on a temporary context, so measuring and drawing share the same line
  // breaking and this context's colour is left alone. Only the font is handed over; the other
  // state, including the escape switch, is the temporary's own.
  Graphics aTestGraphics;
  aTestGraphics.SetFont(mFont);
  return aTestGraphics.WriteWordWrapped(TRect<int>(0, 0, theWidth, 0), theLine, theLineSpacing, -1,
                                        theMaxWidth, -1, nullptr, theLineCount);
}

}  // namespace Fayn

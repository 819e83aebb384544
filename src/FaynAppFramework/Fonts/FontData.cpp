/*
 * Builds a font's layers either from a descriptor script or from an image with a text file of
 * character widths. Load sets up the error prefix and base path and runs the script; HandleCommand
 * carries out one parsed command, writing its checked parameters into a layer found by name or
 * into the font's own settings. Commands build on what earlier ones left, so a layer must be
 * created before it is named and given an image before its glyph rectangles. Once mDataLoaded is
 * set, both loaders refuse to run again.
 */
#include "FaynAppFramework/Fonts/FontData.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Fonts/FontMath.h"
#include "FaynAppFramework/Fonts/FontPalettes.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "PakLib/PakInterface.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace Fayn {

namespace {

// An element with an attached mValue is refused just as a list is, so the literal readers below
// see plain text only.
bool IsSingle(const DataElement* theElement) {
  return !theElement->mIsList && static_cast<const SingleDataElement*>(theElement)->mValue == nullptr;
}

// A single element whose own text is an integer; defines and quoted text are not resolved.
bool LiteralInt(const DataElement* theElement, int* theValue) {
  if (!IsSingle(theElement)) return false;
  return StringToInt(static_cast<const SingleDataElement*>(theElement)->mString, theValue);
}

// Upper-casing here makes the names of layers and definitions independent of case.
bool NameOf(const DataElement* theElement, FaynString* theName) {
  if (!IsSingle(theElement)) return false;
  *theName = Upper(static_cast<const SingleDataElement*>(theElement)->mString);
  return true;
}

// A resolved item that is a list of exactly theCount integers.
bool IntItems(const DataElement* theElement, size_t theCount, int* theValues) {
  if (!theElement->mIsList) return false;
  const ElementVector& anItems = static_cast<const ListDataElement*>(theElement)->mElementVector;
  if (anItems.size() != theCount) return false;
  // A failure part way leaves the earlier slots written, so theValues may be used only when the
  // answer is true.
  for (size_t i = 0; i < theCount; ++i)
    if (!LiteralInt(anItems[i], &theValues[i])) return false;
  return true;
}

std::string NarrowUpper(const FaynString& theString) { return WStringToString(Upper(theString)); }

}  // namespace

// The count starts at zero, so a new object belongs to nobody until its first Ref. The DeRef that
// brings the count back to zero deletes it.
FontData::FontData() : mDataLoaded(false), mRefCount(0), mApp(nullptr), mDefaultPointSize(0) {}

FontData::~FontData() {
  // The definitions are heap elements owned by the map, and clearing it alone would drop only the
  // pointers.
  for (auto& anEntry : mDefineMap) delete anEntry.second;
  mDefineMap.clear();
}

FontData* FontData::Ref() {
  ++mRefCount;
  return this;
}

void FontData::DeRef() {
  if (--mRefCount <= 0) delete this;
}

// The returned address is also what mLayerByName stores, so mLayers has to be a container that
// keeps its elements in place as it grows. The default base order is the layer's position: 0 for
// the first, 1 for the second.
FontLayer* FontData::AddLayer() {
  mLayers.emplace_back(this);
  mLayers.back().mBaseOrder = int32_t(mLayers.size() - 1);
  return &mLayers.back();
}

// The answer is false in every case, so a failing handler can report and leave in one statement.
// The popup needs an app, and the line number and text are added only when a current line is held.
bool FontData::Error(const FaynString& theError) {
  DescParser::Error(theError);
  FaynString aMessage = mErrorPrefix + theError;
  if (!mCurrentLine.empty())
    aMessage += L" on Line " + StrFormat(L"%d:\r\n\r\n", int(mCurrentLineNum)) + mCurrentLine;
  if (mApp != nullptr) mApp->Popup(aMessage);
  return false;
}

bool FontData::Load(FaynAppBase* theApp, const std::string& thePath) {
  if (mDataLoaded) return false;
  mApp = theApp;
  // A line left from earlier parsing would otherwise be quoted in an error raised before the first
  // line is read.
  mCurrentLine.clear();
  mErrorPrefix = L"Font Descriptor Error in " + StringToWString(thePath) + L"\r\n";
  // Set before the descriptor runs, because SetImage resolves image names against this path's
  // directory.
  mDescriptorPath = thePath;
  mDataLoaded = LoadDescriptor(thePath);
  // True says that the descriptor was attempted; whether it loaded is held in mDataLoaded.
  return true;
}

bool FontData::LoadLegacy(Image* theImage, const std::string& thePath) {
  if (mDataLoaded) return false;
  FontLayer* aLayer = AddLayer();
  aLayer->mName = "MAIN";
  mLayerByName.emplace(aLayer->mName, aLayer);
  aLayer->mImage = theImage != nullptr ? theImage->AsMemoryImage() : nullptr;
  // The legacy format has no rectangles of its own: each glyph is as tall as the whole image, and
  // this height also serves as the ascent until the file gives one.
  const int anImageHeight = theImage != nullptr ? theImage->mHeight : 0;
  aLayer->mDefaultHeight = anImageHeight;
  aLayer->mAscent = anImageHeight;

  // Through the file layer, like every other data file.
  FILE* aFile = p_OpenForReading(thePath.c_str());
  if (aFile == nullptr) return false;
  mDescriptorPath = thePath;
  int aSpaceWidth = 0;
  int anAscent = 0;
  // The space gets its width here because the %1s below skips white space and so can never read a
  // space as a character.
  if (fscanf(aFile, "%d%d", &aSpaceWidth, &anAscent) == 2) {
    aLayer->GetCharData(L' ')->mWidth = aSpaceWidth;
    aLayer->mAscent = anAscent;
    int anX = 0;
    char aChar[2] = {};
    int aWidth = 0;
    // Stops at the first line that does not hold a character and a width.
    while (fscanf(aFile, "%1s%d", aChar, &aWidth) == 2) {
      // Going through uint8_t keeps bytes above 127 as codes 128 to 255. A signed char would be
      // sign-extended into a different character.
      CharData* aGlyph = aLayer->GetCharData(wchar_t(uint8_t(aChar[0])));
      // Glyphs lie side by side from the left edge, so each starts where the widths before it end:
      // widths 5 and 7 give x 0 and 5, and the next glyph starts at 12.
      aGlyph->mImageRect = TRect<int>(anX, 0, aWidth, anImageHeight);
      aGlyph->mWidth = aWidth;
      anX = ClampToInt(int64_t(anX) + aWidth);
    }
  }
  // A letter without a width borrows the other case. If 'A' has width 0 and 'a' has 6, 'A' maps to
  // 'a'; the second loop does the reverse. The two conditions exclude each other, so no pair maps
  // both ways, and a letter missing in both cases stays unmapped.
  for (wchar_t c = L'A'; c <= L'Z'; ++c) {
    const wchar_t aLower = c - L'A' + L'a';
    if (aLayer->GetCharData(c)->mWidth == 0 && aLayer->GetCharData(aLower)->mWidth != 0)
      mCharMap.emplace(c, aLower);
  }
  for (wchar_t c = L'a'; c <= L'z'; ++c) {
    const wchar_t anUpper = c - L'a' + L'A';
    if (aLayer->GetCharData(c)->mWidth == 0 && aLayer->GetCharData(anUpper)->mWidth != 0)
      mCharMap.emplace(c, anUpper);
  }
  mDataLoaded = true;
  fclose(aFile);
  return true;
}

bool FontData::DataToLayer(DataElement* theSource, FontLayer** theFontLayer) {
  *theFontLayer = nullptr;
  // A list fails quietly and leaves the message to the caller, while an unknown name is reported
  // here.
  if (theSource->mIsList) return false;
  auto anItr = mLayerByName.find(NarrowUpper(static_cast<SingleDataElement*>(theSource)->mString));
  if (anItr == mLayerByName.end()) return Error(L"Undefined Layer");
  *theFontLayer = anItr->second;
  return true;
}

bool FontData::GetColorFromDataElement(DataElement* theElement, Color& theColor) {
  // A colour is either a list of four fractions or one packed integer. Fractions are scaled by 255
  // and truncated, so (1, 0.5, 0, 1) becomes 255, 127, 0, 255. They are not clamped here.
  if (theElement->mIsList) {
    std::vector<double> aFactors;
    if (!DataToDoubleVector(theElement, &aFactors) || aFactors.size() != 4) return false;
    theColor =
        Color(int(aFactors[0] * 255), int(aFactors[1] * 255), int(aFactors[2] * 255), int(aFactors[3] * 255));
    return true;
  }
  int aPacked = 0;
  if (!LiteralInt(theElement, &aPacked)) return false;
  theColor = Color(aPacked);
  return true;
}

bool FontData::SetImage(FontLayer* theLayer, const FaynString& theFile) {
  const std::string aPath = GetPathFrom(WStringToString(theFile), GetFileDir(mDescriptorPath));
  theLayer->mImagePath = aPath;
  if (mApp == nullptr) return Error(L"Failed to Load Image");
  // Cache writing is off only during the load and is then put back to the app's own setting. The
  // image is written explicitly further down, after its pixels have been turned into palette form.
  const bool aWriteToCache = mApp->mWriteToFaynCache;
  mApp->mWriteToFaynCache = false;
  bool isNew = false;
  SharedImageRef anImage = mApp->GetSharedImage(aPath, "", &isNew, false);
  mApp->mWriteToFaynCache = aWriteToCache;
  DDImage* aDDImage = anImage.GetDDImage();
  if (aDDImage == nullptr) return Error(L"Failed to Load Image");

  // Only a newly loaded image is converted. A shared one has been through this before and may have
  // lost its pixels, so it is judged by its colour table instead.
  if (isNew) {
    theLayer->mImageIsWhite = true;
    const uint32_t* aBits = aDDImage->GetBits();
    const size_t aCount = aDDImage->PixelCount();
    for (size_t i = 0; aBits != nullptr && i < aCount; ++i) {
      // White at any alpha counts as white, and so does a pixel that is zero throughout:
      // 0x80FFFFFF passes, while 0xFF808080 ends the scan.
      if ((aBits[i] & 0xFFFFFF) != 0xFFFFFF && aBits[i] != 0) {
        theLayer->mImageIsWhite = false;
        break;
      }
    }
    if (theLayer->mImageIsWhite && aBits != nullptr) {
      // The alpha is the whole glyph: each pixel's alpha indexes the identity palette.
      aDDImage->CommitBits();
      // Any earlier index and colour arrays are freed first, since the pointers are about to be
      // overwritten.
      delete[] aDDImage->mColorIndices;
      delete[] aDDImage->mColorTable;
      aDDImage->mColorIndices = new uint8_t[aCount];
      aDDImage->mColorTable = new uint32_t[256];
      const uint32_t* aWhiteBits = aDDImage->GetBits();
      // The top byte is the alpha, so 0x80FFFFFF gets index 128. This has to happen before the
      // pixels are freed below.
      for (size_t i = 0; i < aCount; ++i) aDDImage->mColorIndices[i] = uint8_t(aWhiteBits[i] >> 24);
      std::copy(FONT_PALETTES[7], FONT_PALETTES[7] + 256, aDDImage->mColorTable);
      delete[] aDDImage->mBits;
      aDDImage->mBits = nullptr;
      aDDImage->mWantPalette = true;
    } else {
      aDDImage->Palletize();
    }
    aDDImage->WriteToCache(GetFullPath(aPath), "GetImage");
  } else if (aDDImage->mColorTable != nullptr) {
    theLayer->mImageIsWhite = true;
    for (int i = 0; i < 256; ++i) {
      const uint32_t anEntry = aDDImage->mColorTable[i];
      // The same white test as for pixels, applied to palette entries. An opaque black entry,
      // 0xFF000000, is enough to make the image not white, even if no pixel uses it.
      if ((anEntry & 0xFFFFFF) != 0xFFFFFF && anEntry != 0) {
        theLayer->mImageIsWhite = false;
        break;
      }
    }
  }
  // The image is assigned only after loading has succeeded, so a failed load leaves the layer's
  // former image in place.
  theLayer->mImage = anImage;
  return true;
}

// Runs one command and answers whether it succeeded. The parameter list must not be empty and its
// first element must be a single one, since it is cast without a check. Parameter faults are
// gathered in three flags and reported once at the end; a bad item in a list does not undo the
// good items already applied.
bool FontData::HandleCommand(const ListDataElement& theParams) {
  const ElementVector& p = theParams.mElementVector;
  const FaynString aCmd = Upper(static_cast<SingleDataElement*>(p[0])->mString);
  const size_t aCount = p.size();
  bool badCount = false;
  bool badType = false;
  bool badSize = false;

  // Runs theBody when the command has theParams parameters; otherwise notes the wrong count.
  auto withCount = [&](size_t theParamCount, const std::function<bool()>& theBody) -> bool {
    // The list includes the command name, so a command with two parameters has three elements.
    if (aCount != theParamCount + 1) {
      badCount = true;
      // True lets control reach the checks at the end, which turn the flag into a message. False
      // ends the command at once with no further message from here.
      return true;
    }
    return theBody();
  };
  // Commands of the form (layer, literal integer).
  auto layerInt = [&](int32_t FontLayer::*theField) {
    // The body runs before withCount returns, so the locals it captures by reference are still
    // alive.
    return withCount(2, [&] {
      FontLayer* aLayer = nullptr;
      int aValue = 0;
      if (!DataToLayer(p[1], &aLayer) || !LiteralInt(p[2], &aValue))
        badType = true;
      else
        aLayer->*theField = aValue;
      return true;
    });
  };
  // Commands of the form (layer, characters, values): theApply gets each one-character item and its
  // value index, and answers false for a value of the wrong shape.
  auto perChar = [&](auto theValues, auto theApply) {
    return withCount(3, [&] {
      FontLayer* aLayer = nullptr;
      std::vector<FaynString> aChars;
      const bool aLayerOk = DataToLayer(p[1], &aLayer);
      if (!aLayerOk || !DataToStringVector(p[2], &aChars) || !theValues(p[3])) {
        badType = true;
        return true;
      }
      // theValues is called in two ways: with an element it reads the values into the caller's
      // store, and with null it reports how many were read.
      size_t aValueCount = 0;
      if (!theValues(nullptr, &aValueCount)) return true;
      // Equal sizes are what keep the index given to theApply within the stored values.
      if (aValueCount != aChars.size()) {
        badSize = true;
        return true;
      }
      for (size_t i = 0; i < aChars.size(); ++i) {
        // The length test comes first, so theApply never sees an empty or longer item. Such an
        // item sets badType and the rest are still applied.
        if (aChars[i].size() != 1 || !theApply(aLayer, aChars[i][0], i)) badType = true;
      }
      return true;
    });
  };

  bool aResult = true;
  if (aCmd == L"DEFINE") {
    aResult = withCount(2, [&] {
      FaynString aName;
      if (!NameOf(p[1], &aName) || IsImmediate(aName)) {
        badType = true;
        return true;
      }
      // The old definition goes first: a new one cannot refer to it.
      Undefine(aName);
      if (p[2]->mIsList) {
        // The new list belongs to this body until Define takes it, so it must be deleted when a
        // value cannot be resolved.
        ListDataElement* aList = new ListDataElement();
        if (!GetValues(static_cast<ListDataElement*>(p[2]), aList)) {
          delete aList;
          return false;
        }
        return Define(aName, aList);
      }
      // A name that is already defined stands for its value. The value is duplicated because the
      // map deletes each element it holds, and two names sharing one element would free it twice.
      // Text that names no definition is copied as it stands.
      DataElement* aDefined = Dereference(static_cast<SingleDataElement*>(p[2])->mString);
      return Define(aName, aDefined != nullptr ? aDefined->Duplicate() : p[2]->Duplicate());
    });
  } else if (aCmd == L"CREATEHORZSPANRECTLIST") {
    aResult = withCount(3, [&] {
      FaynString aName;
      std::vector<int> aRect;
      std::vector<int> aWidths;
      if (!NameOf(p[1], &aName) || !DataToIntVector(p[2], &aRect) || aRect.size() != 4 ||
          !DataToIntVector(p[3], &aWidths)) {
        badType = true;
        return true;
      }
      // Each width becomes a list of four numbers: refused before they are made when too many.
      if (aWidths.size() >= kMaxElements / 5) return Error(L"Too Many Elements");
      ListDataElement* aList = new ListDataElement();
      // Rectangles run left to right with shared y and height; the third number of the given
      // rectangle is required but not used. (10, 2, 0, 16) with widths 5 and 7 gives (10, 2, 5,
      // 16) and (15, 2, 7, 16). The position is summed in 64 bits and clamped when written, so
      // large widths cannot overflow it.
      int64_t anX = aRect[0];
      for (int aWidth : aWidths) {
        ListDataElement* anItem = new ListDataElement();
        for (int aValue : {ClampToInt(anX), aRect[1], aWidth, aRect[3]})
          anItem->mElementVector.push_back(new SingleDataElement(StrFormat(L"%d", aValue)));
        aList->mElementVector.push_back(anItem);
        anX += aWidth;
      }
      return Define(aName, aList);
    });
  } else if (aCmd == L"SETDEFAULTPOINTSIZE") {
    aResult = withCount(1, [&] {
      int aSize = 0;
      if (!LiteralInt(p[1], &aSize))
        badType = true;
      else
        mDefaultPointSize = aSize;
      return true;
    });
  } else if (aCmd == L"SETCHARMAP") {
    aResult = withCount(2, [&] {
      std::vector<FaynString> aFrom;
      std::vector<FaynString> aTo;
      if (!DataToStringVector(p[1], &aFrom) || !DataToStringVector(p[2], &aTo)) {
        badType = true;
      } else if (aFrom.size() != aTo.size()) {
        badSize = true;
      } else {
        for (size_t i = 0; i < aFrom.size(); ++i) {
          // Both sides must be exactly one character. A bad pair is flagged and skipped, and the
          // other pairs still enter the map.
          if (aFrom[i].size() == 1 && aTo[i].size() == 1)
            mCharMap.emplace(aFrom[i][0], aTo[i][0]);
          else
            badType = true;
        }
      }
      return true;
    });
  } else if (aCmd == L"CREATELAYER" || aCmd == L"CREATELAYERFROM") {
    const bool isCopy = aCmd == L"CREATELAYERFROM";
    aResult = withCount(isCopy ? 2 : 1, [&] {
      FontLayer* aSource = nullptr;
      // The source is resolved before a layer is added, so a bad source name leaves mLayers
      // unchanged.
      if (isCopy && !DataToLayer(p[2], &aSource)) {
        badType = true;
        return true;
      }
      FaynString aName;
      if (!NameOf(p[1], &aName)) {
        badType = true;
        return true;
      }
      if (isCopy)
        mLayers.push_back(*aSource);
      else
        mLayers.emplace_back(this);
      FontLayer* aLayer = &mLayers.back();
      // A copied layer arrives with its source's name and base order, so both are set again for
      // either kind of layer.
      aLayer->mName = WStringToString(aName);
      aLayer->mBaseOrder = int32_t(mLayers.size() - 1);
      // A name already taken is reported, and lookups go on finding the earlier layer.
      if (!mLayerByName.emplace(aLayer->mName, aLayer).second) Error(L"Layer Already Exists");
      return true;
    });
  } else if (aCmd == L"LAYERREQUIRETAGS" || aCmd == L"LAYEREXCLUDETAGS") {
    const bool isRequire = aCmd == L"LAYERREQUIRETAGS";
    aResult = withCount(2, [&] {
      FontLayer* aLayer = nullptr;
      std::vector<FaynString> aTags;
      if (!DataToLayer(p[1], &aLayer) || !DataToStringVector(p[2], &aTags)) {
        badType = true;
        return true;
      }
      std::vector<std::string>& aList = isRequire ? aLayer->mRequiredTags : aLayer->mExcludedTags;
      // Tags are appended, so repeating the command adds to the list rather than replacing it.
      for (const FaynString& aTag : aTags) aList.push_back(NarrowUpper(aTag));
      return true;
    });
  } else if (aCmd == L"LAYERPOINTRANGE") {
    aResult = withCount(3, [&] {
      FontLayer* aLayer = nullptr;
      int aMin = 0;
      int aMax = 0;
      // Both limits are read before either is stored, so a bad one cannot leave half a range
      // behind.
      if (!DataToLayer(p[1], &aLayer) || !LiteralInt(p[2], &aMin) || !LiteralInt(p[3], &aMax)) {
        badType = true;
      } else {
        aLayer->mMinPointSize = aMin;
        aLayer->mMaxPointSize = aMax;
      }
      return true;
    });
  } else if (aCmd == L"LAYERSETPOINTSIZE") {
    aResult = layerInt(&FontLayer::mPointSize);
  } else if (aCmd == L"LAYERSETHEIGHT") {
    aResult = layerInt(&FontLayer::mHeight);
  } else if (aCmd == L"LAYERSETIMAGE") {
    aResult = withCount(2, [&] {
      FontLayer* aLayer = nullptr;
      FaynString aFile;
      if (!DataToLayer(p[1], &aLayer) || !DataToString(p[2], &aFile)) {
        badType = true;
        return true;
      }
      return SetImage(aLayer, aFile);
    });
  } else if (aCmd == L"LAYERSETDRAWMODE") {
    aResult = withCount(2, [&] {
      FontLayer* aLayer = nullptr;
      int aMode = 0;
      if (!DataToLayer(p[1], &aLayer) || !LiteralInt(p[2], &aMode) || (aMode != 0 && aMode != 1))
        badType = true;
      else
        aLayer->mDrawMode = aMode;
      return true;
    });
  } else if (aCmd == L"LAYERSETCOLORMULT" || aCmd == L"LAYERSETCOLORADD") {
    const bool isMult = aCmd == L"LAYERSETCOLORMULT";
    aResult = withCount(2, [&] {
      FontLayer* aLayer = nullptr;
      Color aColor;
      if (!DataToLayer(p[1], &aLayer) || !GetColorFromDataElement(p[2], aColor))
        badType = true;
      else
        (isMult ? aLayer->mColorMult : aLayer->mColorAdd) = aColor;
      return true;
    });
  } else if (aCmd == L"LAYERSETASCENT") {
    aResult = layerInt(&FontLayer::mAscent);
  } else if (aCmd == L"LAYERSETASCENTPADDING") {
    aResult = layerInt(&FontLayer::mAscentPadding);
  } else if (aCmd == L"LAYERSETLINESPACINGOFFSET") {
    aResult = layerInt(&FontLayer::mLineSpacingOffset);
  } else if (aCmd == L"LAYERSETOFFSET") {
    aResult = withCount(2, [&] {
      FontLayer* aLayer = nullptr;
      std::vector<int> anOffset;
      if (!DataToLayer(p[1], &aLayer) || !DataToIntVector(p[2], &anOffset) || anOffset.size() != 2)
        badType = true;
      else
        aLayer->mOffset = TPoint<int>(anOffset[0], anOffset[1]);
      return true;
    });
  } else if (aCmd == L"LAYERSETCHARWIDTHS" || aCmd == L"LAYERSETCHARORDERS") {
    const bool isWidths = aCmd == L"LAYERSETCHARWIDTHS";
    // The values live outside perChar because one lambda fills them and the other reads them by
    // index.
    std::vector<int> aValues;
    aResult = perChar(
        [&](DataElement* theSource, size_t* theCount = nullptr) {
          if (theSource != nullptr) return DataToIntVector(theSource, &aValues);
          *theCount = aValues.size();
          return true;
        },
        [&](FontLayer* theLayer, wchar_t theChar, size_t i) {
          CharData* aGlyph = theLayer->GetCharData(theChar);
          (isWidths ? aGlyph->mWidth : aGlyph->mOrder) = aValues[i];
          return true;
        });
  } else if (aCmd == L"LAYERSETSPACING") {
    aResult = layerInt(&FontLayer::mSpacing);
  } else if (aCmd == L"LAYERSETIMAGEMAP") {
    aResult = withCount(3, [&] {
      FontLayer* aLayer = nullptr;
      std::vector<FaynString> aChars;
      ListDataElement aRects;
      if (!DataToLayer(p[1], &aLayer) || !DataToStringVector(p[2], &aChars) || !DataToList(p[3], &aRects)) {
        badType = true;
        return true;
      }
      // The rectangles are checked against the image's size, so LAYERSETIMAGE has to come before
      // this command for the layer.
      MemoryImage* anImage = aLayer->mImage.GetMemoryImage();
      if (anImage == nullptr) return Error(L"Layer image not set");
      if (aRects.mElementVector.size() != aChars.size()) {
        badSize = true;
        return true;
      }
      for (size_t i = 0; i < aChars.size(); ++i) {
        int r[4];
        if (aChars[i].size() != 1 || !IntItems(aRects.mElementVector[i], 4, r)) {
          badType = true;
          continue;
        }
        // Only rectangles with a positive width are checked. In an image 100 wide, x 96 with width
        // 4 fits, while width 5 reaches 101 and is refused. The sums are made in 64 bits so that
        // huge values cannot wrap round and pass. Glyphs set before the failing one keep their new
        // rectangles.
        if (r[2] > 0 && (r[0] < 0 || r[1] < 0 || int64_t(r[0]) + r[2] > anImage->mWidth ||
                         int64_t(r[1]) + r[3] > anImage->mHeight))
          return Error(L"Image rectangle out of bounds");
        aLayer->GetCharData(aChars[i][0])->mImageRect = TRect<int>(r[0], r[1], r[2], r[3]);
      }
      // The default height is the lowest point any glyph of the layer reaches, and at least 0: a
      // glyph 12 high with a y offset of 3 gives 15. Offsets count only if they were set before
      // this command.
      int64_t aHeight = 0;
      for (const CharData& aGlyph : aLayer->mGlyphs.mCharData)
        aHeight = std::max(aHeight, int64_t(aGlyph.mImageRect.mHeight) + aGlyph.mOffset.mY);
      aLayer->mDefaultHeight = ClampToInt(aHeight);
      return true;
    });
  } else if (aCmd == L"LAYERSETCHAROFFSETS") {
    ListDataElement anOffsets;
    aResult = perChar(
        [&](DataElement* theSource, size_t* theCount = nullptr) {
          if (theSource != nullptr) return DataToList(theSource, &anOffsets);
          *theCount = anOffsets.mElementVector.size();
          return true;
        },
        [&](FontLayer* theLayer, wchar_t theChar, size_t i) {
          int anXY[2];
          if (!IntItems(anOffsets.mElementVector[i], 2, anXY)) return false;
          theLayer->GetCharData(theChar)->mOffset = TPoint<int>(anXY[0], anXY[1]);
          return true;
        });
  } else if (aCmd == L"LAYERSETKERNINGPAIRS") {
    aResult = withCount(3, [&] {
      FontLayer* aLayer = nullptr;
      std::vector<FaynString> aPairs;
      std::vector<int> anOffsets;
      if (!DataToLayer(p[1], &aLayer) || !DataToStringVector(p[2], &aPairs) ||
          !DataToIntVector(p[3], &anOffsets)) {
        badType = true;
        return true;
      }
      if (aPairs.size() != anOffsets.size()) {
        badSize = true;
        return true;
      }
      // Sorting brings the pairs of one first character together, so a glyph needs only a start
      // and a count to find them. SortedKern must stay trivially copyable, since qsort moves it as
      // raw bytes.
      std::vector<SortedKern> aKerns;
      for (size_t i = 0; i < aPairs.size(); ++i) {
        // Only pairs a glyph record can hold; the list's indices must fit the glyphs' 16-bit fields.
        if (aPairs[i].size() != 2 || uint32_t(aPairs[i][1]) > 0xFFFF ||
            aLayer->mGlyphs.GetCharData(aPairs[i][0], true) == nullptr) {
          badType = true;
          continue;
        }
        aKerns.emplace_back(aPairs[i][0], aPairs[i][1], anOffsets[i]);
      }
      // The cut comes before the sort, so the pairs listed last are the ones dropped. At most
      // 65535 remain, which keeps each start and count within 16 bits.
      if (aKerns.size() > 0xFFFF) aKerns.erase(aKerns.begin() + 0xFFFF, aKerns.end());
      // An empty list has no array to hand to the sort.
      if (!aKerns.empty()) qsort(aKerns.data(), aKerns.size(), sizeof(SortedKern), SortedKern::Compare);
      // A second list replaces the first rather than adding to counts that point into it.
      for (CharData& aGlyph : aLayer->mGlyphs.mCharData) aGlyph.mKerningFirst = aGlyph.mKerningCount = 0;
      aLayer->mKerning.resize(aKerns.size());
      for (size_t i = 0; i < aKerns.size(); ++i) {
        // The second character fills the low 16 bits and the offset the high 16: 'V' (0x56) with
        // -2 becomes 0xFFFE0056. Bits of the offset beyond 16 are lost.
        aLayer->mKerning[i] =
            (uint32_t(aKerns[i].mSecond) & 0xFFFF) | (uint32_t(aKerns[i].mKernOffset) << 16);
        CharData* aGlyph = aLayer->GetCharData(aKerns[i].mFirst);
        // A zero count marks the first pair of a group, which works only because the counts were
        // cleared above. Sorted pairs AV, AW, TA give 'A' start 0 and count 2, and 'T' start 2 and
        // count 1.
        if (aGlyph->mKerningCount == 0) aGlyph->mKerningFirst = uint16_t(i);
        ++aGlyph->mKerningCount;
      }
      return true;
    });
  } else if (aCmd == L"LAYERSETBASEORDER") {
    // Replaces the order the layer received from its position when it was created.
    aResult = layerInt(&FontLayer::mBaseOrder);
  } else if (aCmd == L"LAYERSETEXINFO") {
    aResult = withCount(3, [&] {
      FontLayer* aLayer = nullptr;
      std::vector<FaynString> aKeys;
      std::vector<FaynString> aValues;
      if (!DataToLayer(p[1], &aLayer) || !DataToStringVector(p[2], &aKeys) ||
          !DataToStringVector(p[3], &aValues)) {
        badType = true;
      } else if (aKeys.size() != aValues.size()) {
        badSize = true;
      } else {
        // Keys and values are matched by position, which the size check above keeps in range.
        for (size_t i = 0; i < aKeys.size(); ++i) aLayer->mExtraInfo.emplace(aKeys[i], aValues[i]);
      }
      return true;
    });
  } else if (aCmd == L"LAYERSETALPHACORRECTION") {
    aResult = withCount(2, [&] {
      FontLayer* aLayer = nullptr;
      int aFlag = 0;
      if (!DataToLayer(p[1], &aLayer) || !DataToInt(p[2], &aFlag))
        badType = true;
      else
        aLayer->mUseAlphaCorrection = aFlag != 0;
      return true;
    });
  } else {
    return Error(L"Unknown Command");
  }

  // At most one of the gathered faults is reported, the count first, then the type, then the size.
  // A wrong count means the body never ran, so the other two flags are then still clear.
  if (!aResult) return false;
  if (badCount) return Error(L"Invalid Number of Parameters");
  if (badType) return Error(L"Invalid Paramater Type");
  if (badSize) return Error(L"List Size Mismatch");
  return true;
}

}  // namespace Fayn

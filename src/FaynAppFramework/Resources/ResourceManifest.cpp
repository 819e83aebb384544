// Reading the resource manifest into records. Nothing is loaded from disk here. The manifest is hostile
// input: numbers go through bounded readers (a value out of range saturates, never overflows), and a value
// that is not a finite number does not count as given.
#include "FaynAppFramework/Resources/ManifestCompiler.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "System/WideString.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// A cel grid larger than this cannot belong to an image within the size limit, and its cel arithmetic
// would divide by zero or size the animation tables without bound.
constexpr int32_t kMaxGridCells = 4096;

// Tests presence alone, whatever the value: nopal="false" counts the same as nopal="".
bool Has(const XMLElement& theElement, const wchar_t* theName) {
  return theElement.mAttributes.find(theName) != theElement.mAttributes.end();
}

std::string ManifestNarrow(const FaynString& theText) { return WStringToString(theText); }

// Decimal, white space first, an optional sign; no digits gives 0.
int ReadInt(const FaynString& theText) { return static_cast<int>(_wcstol(theText.c_str(), nullptr, 10)); }

// Leaves theValue alone and returns false when no hex digits can be read, so the caller's default
// survives. "ff8000" gives 0xFF8000.
bool ReadHex(const FaynString& theText, uint32_t* theValue) {
  wchar_t* anEnd = nullptr;
  const ULONG aValue = _wcstoul(theText.c_str(), &anEnd, 16);
  if (anEnd == theText.c_str()) return false;
  *theValue = static_cast<uint32_t>(aValue);
  return true;
}

// The parse can succeed on "inf" or "nan", which is why the result is also tested for being
// finite. On failure theValue keeps what it held. Text after the number is not checked, so "0.5x"
// reads as 0.5.
bool ReadFiniteDouble(const FaynString& theText, double* theValue) {
  wchar_t* anEnd = nullptr;
  const double aValue = _wcstod(theText.c_str(), &anEnd);
  if (anEnd == theText.c_str() || !std::isfinite(aValue)) return false;
  *theValue = aValue;
  return true;
}

// Unlike ReadInt, this tells "no digits" from a real 0: it returns false and leaves theValue as it
// was.
bool ReadSignedInt(const FaynString& theText, int32_t* theValue) {
  wchar_t* anEnd = nullptr;
  const LONG aValue = _wcstol(theText.c_str(), &anEnd, 10);
  if (anEnd == theText.c_str()) return false;
  *theValue = aValue;
  return true;
}

// The file name of a path without its folder and extension.
std::string BareFileName(const std::string& thePath) {
  const size_t aSlash = thePath.find_last_of("/\\");
  const size_t aStart = aSlash == std::string::npos ? 0 : aSlash + 1;
  const size_t aDot = thePath.rfind('.');
  // A dot counts as the start of an extension only when it lies after the last separator. In
  // "images/v1.2/logo" the dot is at 9 and the name starts at 12, so the result is "logo" and not
  // an empty or reversed range.
  const size_t anEnd = aDot != std::string::npos && aDot >= aStart ? aDot : thePath.size();
  return thePath.substr(aStart, anEnd - aStart);
}

// Takes off one separator at most: "a/" becomes "a", "a//" becomes "a/".
std::string WithoutTrailingSeparator(std::string theText) {
  if (!theText.empty() && (theText.back() == '/' || theText.back() == '\\')) theText.pop_back();
  return theText;
}

// A power of two has a single bit set, so clearing its lowest bit leaves nothing: 8 & 7 is 0,
// while 6 & 5 is 4. The test for a positive value keeps 0 out, which would otherwise pass. 1
// counts as a power of two.
bool IsPowerOfTwo(int64_t theValue) { return theValue > 0 && (theValue & (theValue - 1)) == 0; }

}  // namespace

void ReadIntVector(const FaynString& theText, std::vector<int>& theVector) {
  theVector.clear();
  size_t aPos = 0;
  for (;;) {
    // Each pass reads one number and then jumps behind the next comma, so the vector gets one
    // entry more than there are commas. Empty text gives a single 0, and "5," gives 5 and 0: aPos
    // is then the text's length, where c_str() still has its terminator to stop the read.
    theVector.push_back(static_cast<int>(_wcstol(theText.c_str() + aPos, nullptr, 10)));
    const size_t aComma = theText.find(L',', aPos);
    if (aComma == FaynString::npos) break;
    aPos = aComma + 1;
  }
}

bool ResourceManager::ParseResourcesFile(const std::string& theFilename) {
  std::lock_guard aLock(mLock);
  // The compiler settings are looked up by the exact manifest name. A manifest without an entry
  // leaves the present settings as they are.
  if (gResourceManagerInfo != nullptr) {
    auto anInfo = gResourceManagerInfo->mManifestMap.find(theFilename);
    if (anInfo != gResourceManagerInfo->mManifestMap.end())
      InitManifestCompiler(anInfo->second.mCompilerPath, anInfo->second.mPropsPath, anInfo->second.mVersion);
  }
  mResourceManifestPath = theFilename;

  mXMLParser = std::make_unique<XMLParser>();
  // There is no return here. Fail sets mHasFailed, which makes DoParseResources return false at
  // the end, and since Fail keeps only the first error, the later calls cannot replace this text.
  if (!mXMLParser->OpenFile(theFilename)) Fail("Resource file not found: " + theFilename);

  XMLElement anElement;
  while (!mXMLParser->HasFailed()) {
    if (!mXMLParser->NextElement(&anElement)) {
      // A file without any tag ends without a reader error: say what is missing instead of nothing.
      const std::string aReaderError = ManifestNarrow(mXMLParser->GetErrorText());
      if (!aReaderError.empty()) Fail(aReaderError);
      break;
    }
    // Whatever comes before the first start tag is skipped. That first tag has to be the root, and
    // DoParseResources continues from there with the same parser.
    if (anElement.mType == XMLElement::TypeStart) {
      if (anElement.mValue == L"ResourceManifest") return DoParseResources();
      break;
    }
  }
  // The groups after a wrong root are still read and filed; the result stays false.
  Fail("Expecting ResourceManifest tag");
  return DoParseResources();
}

// A group may be loading one resource per call meanwhile: its position is kept, and the records the
// re-parse appends to that group are still reached.
bool ResourceManager::ReparseResourcesFile(const std::string& theFilename) {
  // The lock is recursive, so the calls below may take it again. It is held across the whole
  // re-parse, so no other thread that takes it sees the current group while the parse moves it
  // about.
  std::lock_guard aLock(mLock);
  const std::string aLoadingGroup = mCurResGroup;
  ResList* const aLoadingList = mCurResGroupList;
  const ResList::iterator aLoadingItr = mCurResGroupItr;
  const bool wasAllowed = mAllowAlreadyDefinedResources;
  mAllowAlreadyDefinedResources = true;
  // Has to be raised before the parse, because FinishRecord stamps this number on each record it
  // completes. The sweep below then unloads the records that still carry an older number.
  ++mParseGeneration;
  const bool aResult = ParseResourcesFile(theFilename);
  for (int aType = 0; aType < ResType_Count; ++aType)
    for (auto& anEntry : *GetMap(aType))
      if (anEntry.second->mParseGeneration != mParseGeneration) anEntry.second->DeleteResource();
  mAllowAlreadyDefinedResources = wasAllowed;
  // The parse pointed these three at each group it read. The saved pointer and position are still
  // good because map and list nodes do not move when others are added. With no group current
  // before, there is nothing to put back.
  if (aLoadingList != nullptr) {
    mCurResGroup = aLoadingGroup;
    mCurResGroupList = aLoadingList;
    mCurResGroupItr = aLoadingItr;
  }
  return aResult;
}

bool ResourceManager::DoParseResources() {
  std::lock_guard aLock(mLock);
  // The parser exists only during a parse, so a call without one just reports whether an error has
  // been recorded.
  if (mXMLParser == nullptr) return !mHasFailed;  // no manifest open
  if (!mXMLParser->HasFailed()) {
    XMLElement anElement;
    while (mXMLParser->NextElement(&anElement)) {
      if (anElement.mType == XMLElement::TypeStart) {
        if (anElement.mValue != L"Resources") {
          Fail("Invalid Section '" + ManifestNarrow(anElement.mValue) + "'");
          break;
        }
        mCurResGroup = ManifestNarrow(anElement.GetAttribute(L"id"));
        if (mCurResGroup.empty()) {
          Fail("No id specified.");
          break;
        }
        // Finds the group or creates it. Names compare without case, so a second section whose id
        // differs only in case adds to the same list.
        mCurResGroupList = &mResGroupMap[mCurResGroup];
        // Parsing loads nothing, so the position stands at the end of the list. List insertion
        // leaves it there while records are appended.
        mCurResGroupItr = mCurResGroupList->end();
        if (!ParseResources()) break;
      } else if (anElement.mType == XMLElement::TypeText) {
        Fail("Element Not Expected '" + ManifestNarrow(anElement.mValue) + "'");
        break;
      }
    }
  }
  // ParseResources returns false without an error text when the reader stops, so the reader's own
  // error is picked up here. If an error was recorded earlier, Fail keeps that one.
  if (mXMLParser->HasFailed()) Fail(ManifestNarrow(mXMLParser->GetErrorText()));
  // A file cut off inside a group or the root is not a whole manifest.
  const FaynString& anOpen = mXMLParser->GetOpenElements();
  // The open elements come as one text separated by "/", and the part behind the last one is the
  // innermost. Without a "/", rfind gives npos, and npos + 1 wraps to 0, which takes the whole
  // text.
  if (!anOpen.empty())
    Fail("Unexpected End of File inside '" + ManifestNarrow(anOpen.substr(anOpen.rfind(L'/') + 1)) + "'");
  // Comes last: anOpen refers into the parser, and Fail asks the parser for the line and file name
  // to add to the error.
  mXMLParser.reset();
  return !mHasFailed;
}

bool ResourceManager::ParseResources() {
  XMLElement anElement;
  for (;;) {
    if (!mXMLParser->NextElement(&anElement)) return false;
    if (anElement.mType == XMLElement::TypeStart) {
      // A reference into anElement: the NextElement call further down overwrites it, so the name
      // must not be used after that.
      const FaynString& aName = anElement.mValue;
      bool aResult;
      if (aName == L"Image")
        aResult = ParseImageResource(anElement);
      else if (aName == L"Sound")
        aResult = ParseSoundResource(anElement);
      else if (aName == L"Font")
        aResult = ParseFontResource(anElement);
      else if (aName == L"TavrinAnim")
        aResult = ParseTavrinAnimResource(anElement);
      else if (aName == L"PIEffect")
        aResult = ParsePIEffectResource(anElement);
      else if (aName == L"SetDefaults")
        aResult = ParseSetDefaults(anElement);
      else
        return Fail("Invalid Section '" + ManifestNarrow(aName) + "'");
      if (!aResult) return false;
      // Resource elements are empty: their end tag comes next.
      if (!mXMLParser->NextElement(&anElement)) return false;
      if (anElement.mType != XMLElement::TypeEnd) return Fail("Unexpected element found.");
    } else if (anElement.mType == XMLElement::TypeText) {
      return Fail("Element Not Expected '" + ManifestNarrow(anElement.mValue) + "'");
    } else if (anElement.mType == XMLElement::TypeEnd) {
      // Each resource's own end tag is consumed above, so an end tag seen here closes the section.
      return true;
    }
  }
}

bool ResourceManager::ParseCommonResource(XMLElement& theElement, BaseRes* theRes, ResMap& theMap) {
  // Cleared first so that ParseRecord can tell a known id, which a re-parse accepts, from the
  // other failures, which it does not.
  mHadAlreadyDefinedError = false;
  theRes->mParent = this;
  theRes->mGlobalPtr = nullptr;

  const FaynString aPath = theElement.GetAttribute(L"path");
  if (aPath.empty()) return Fail("No path specified.");

  theRes->mXMLAttributes = theElement.mAttributes;
  theRes->mFromProgram = false;
  // Paths starting with "!" are not files under the default folder, so they are kept as written.
  // The first character exists because an empty path has already been turned away.
  if (aPath[0] == L'!') {
    theRes->mPath = ManifestNarrow(aPath);
    theRes->mFromProgram = aPath == L"!program";
  } else {
    theRes->mPath = mDefaultPath + ManifestNarrow(aPath);
  }

  auto anIdAttribute = theElement.mAttributes.find(L"id");
  // The prefix goes before a given id and a derived one alike. With prefix "IMG_" and path
  // "ui/button.png", a missing id gives "IMG_button". An id that is present but empty gives the
  // prefix alone, which is why the attribute is searched for and not just read.
  const std::string anId = mDefaultIdPrefix + (anIdAttribute != theElement.mAttributes.end()
                                                   ? ManifestNarrow(anIdAttribute->second)
                                                   : BareFileName(theRes->mPath));
  theRes->mResGroup = mCurResGroup;
  // Set before the insertion, since ParseRecord uses the id of the rejected record to find the
  // known one.
  theRes->mId = anId;

  // emplace never replaces an entry. On a duplicate the known record and the group list stay
  // untouched, and theRes still belongs to the caller.
  if (theMap.emplace(anId, theRes).second) {
    if (mCurResGroupList == nullptr) {
      mCurResGroupList = &mResGroupMap[mCurResGroup];
      mCurResGroupItr = mCurResGroupList->end();
    }
    mCurResGroupList->push_back(theRes);
    return true;
  }
  mHadAlreadyDefinedError = true;
  return Fail("Resource already defined.");
}

// The new record is held by a unique_ptr until ParseCommonResource has filed it; from then on the
// map owns it, hence the release. On every other path it is freed here.
template <class T>
T* ResourceManager::ParseRecord(XMLElement& theElement, ResMap& theMap) {
  auto aNew = std::make_unique<T>();
  if (ParseCommonResource(theElement, aNew.get(), theMap)) return aNew.release();
  if (!mHadAlreadyDefinedError || !mAllowAlreadyDefinedResources) return nullptr;

  // A re-parse meets an id it knows: the known record takes the new path and attributes.
  mError.clear();
  mHasFailed = false;
  // The entry exists, because the insertion has just failed on this id, and the cast holds because
  // each map takes records of one type only. Path, attributes and the program flag are copied
  // over; the known record keeps its loaded object, its references and its place in its group.
  T* aKnown = static_cast<T*>(theMap[aNew->mId]);
  aKnown->mPath = aNew->mPath;
  aKnown->mXMLAttributes = std::move(aNew->mXMLAttributes);
  // Follows the path, or a resource that stopped being a program one would never load.
  aKnown->mFromProgram = aNew->mFromProgram;
  return aKnown;
}

// The last step of each type's parse, after the attributes have been read into the record. A parse
// that fails earlier does not get here, so its record, though already filed, receives neither
// ApplyConfig nor the current generation number.
bool ResourceManager::FinishRecord(BaseRes* theRes, bool theResult) {
  if (!theResult) return false;
  theRes->ApplyConfig();
  theRes->mParseGeneration = mParseGeneration;
  return true;
}

bool ResourceManager::ParseImageResource(XMLElement& theElement) {
  ImageRes* aRes = ParseRecord<ImageRes>(theElement, mImageMap);
  if (aRes == nullptr) return false;

  // Without an application the 3D choice is taken. It decides below whether nobits3d or nobits2d
  // counts; plain nobits applies in both cases.
  const bool is3D = mApp == nullptr || mApp->Is3DAccelerated();
  aRes->mPalletize = !Has(theElement, L"nopal");
  aRes->mA4R4G4B4 = Has(theElement, L"a4r4g4b4");
  aRes->mDDSurface = Has(theElement, L"ddsurface");
  aRes->mPurgeBits =
      Has(theElement, L"nobits") || (is3D ? Has(theElement, L"nobits3d") : Has(theElement, L"nobits2d"));
  aRes->mA8R8G8B8 = Has(theElement, L"a8r8g8b8");
  aRes->mDither16 = Has(theElement, L"dither16");
  aRes->mMinimizeSubdivisions = Has(theElement, L"minsubdivide");
  aRes->mAutoFindAlpha = !Has(theElement, L"noalpha");
  aRes->mCubeMap = Has(theElement, L"cubemap");
  aRes->mVolumeMap = Has(theElement, L"volumemap");
  aRes->mNoTriRep = Has(theElement, L"notrirep") || Has(theElement, L"noquadrep");

  if (Has(theElement, L"alphaimage"))
    aRes->mAlphaImage = mDefaultPath + ManifestNarrow(theElement.GetAttribute(L"alphaimage"));
  // The default is assigned first because ReadHex leaves it alone when the attribute holds no hex
  // digits.
  aRes->mAlphaColor = 0xFFFFFF;
  if (Has(theElement, L"alphacolor")) ReadHex(theElement.GetAttribute(L"alphacolor"), &aRes->mAlphaColor);
  aRes->mOffset = Point(0, 0);
  if (Has(theElement, L"x")) aRes->mOffset.mX = ReadInt(theElement.GetAttribute(L"x"));
  if (Has(theElement, L"y")) aRes->mOffset.mY = ReadInt(theElement.GetAttribute(L"y"));
  if (Has(theElement, L"variant")) aRes->mVariant = ManifestNarrow(theElement.GetAttribute(L"variant"));
  if (Has(theElement, L"alphagrid"))
    aRes->mAlphaGridImage = mDefaultPath + ManifestNarrow(theElement.GetAttribute(L"alphagrid"));
  aRes->mRows = Has(theElement, L"rows") ? ReadInt(theElement.GetAttribute(L"rows")) : 1;
  aRes->mCols = Has(theElement, L"cols") ? ReadInt(theElement.GetAttribute(L"cols")) : 1;

  // ReadInt gives 0 for text without digits, so rows="abc" is refused here too. A missing
  // attribute means 1 and passes.
  if (aRes->mRows < 1 || aRes->mRows > kMaxGridCells || aRes->mCols < 1 || aRes->mCols > kMaxGridCells)
    return Fail("Invalid rows/cols value; must be 1 to 4096.");
  const int64_t aCells = static_cast<int64_t>(aRes->mRows) * aRes->mCols;
  // A cube map needs one cell for each face: 2 rows by 3 columns pass, 2 by 2 do not. With both
  // flags set only this check runs. For a volume map 2 by 4 gives 8 and passes, while 3 by 4 gives
  // 12 and fails.
  if (aRes->mCubeMap) {
    if (aCells != 6) return Fail("Invalid CubeMap definition; must have 6 cells (check rows & cols values).");
  } else if (aRes->mVolumeMap && !IsPowerOfTwo(aCells)) {
    return Fail("Invalid VolumeMap definition; must have a pow2 cell count (check rows & cols values).");
  }

  const std::string anAnim = Lower(ManifestNarrow(theElement.GetAttribute(L"anim")));
  if (anAnim.empty() || anAnim == "none")
    aRes->mAnimInfo.mType = AnimType_None;
  else if (anAnim == "once")
    aRes->mAnimInfo.mType = AnimType_Once;
  else if (anAnim == "pingpong")
    aRes->mAnimInfo.mType = AnimType_PingPong;
  else if (anAnim == "loop")
    aRes->mAnimInfo.mType = AnimType_Loop;
  else
    return Fail("Invalid animation type.");

  if (aRes->mAnimInfo.mType != AnimType_None) {
    // The larger of the two counts and not their product: a strip of 1 row by 8 columns has 8
    // cels, and so has one of 8 rows by 1 column.
    const int aCelCount = std::max(aRes->mRows, aRes->mCols);
    int aBeginDelay = 0;
    int anEndDelay = 0;
    if (Has(theElement, L"framedelay"))
      aRes->mAnimInfo.mFrameDelay = ReadInt(theElement.GetAttribute(L"framedelay"));
    if (Has(theElement, L"begindelay")) aBeginDelay = ReadInt(theElement.GetAttribute(L"begindelay"));
    if (Has(theElement, L"enddelay")) anEndDelay = ReadInt(theElement.GetAttribute(L"enddelay"));
    if (Has(theElement, L"perframedelay"))
      ReadIntVector(theElement.GetAttribute(L"perframedelay"), aRes->mAnimInfo.mPerFrameDelays);
    if (Has(theElement, L"framemap"))
      ReadIntVector(theElement.GetAttribute(L"framemap"), aRes->mAnimInfo.mFrameMap);
    // Called after the frame delay, the per-frame delays and the frame map have been stored, since
    // it works on the filled-in mAnimInfo. The begin and end delays are passed along and not
    // stored here.
    aRes->mAnimInfo.Compute(aCelCount, aBeginDelay, anEndDelay);
  }
  return FinishRecord(aRes, true);
}

bool ResourceManager::ParseSoundResource(XMLElement& theElement) {
  SoundRes* aRes = ParseRecord<SoundRes>(theElement, mSoundMap);
  if (aRes == nullptr) return false;
  // A volume that is not a finite number, or a pan without digits, leaves the record's value as it
  // was; neither fails the parse.
  if (Has(theElement, L"volume")) ReadFiniteDouble(theElement.GetAttribute(L"volume"), &aRes->mVolume);
  if (Has(theElement, L"pan")) ReadSignedInt(theElement.GetAttribute(L"pan"), &aRes->mPanning);
  return FinishRecord(aRes, true);
}

bool ResourceManager::ParseFontResource(XMLElement& theElement) {
  FontRes* aRes = ParseRecord<FontRes>(theElement, mFontMap);
  if (aRes == nullptr) return false;
  if (Has(theElement, L"image")) aRes->mImagePath = ManifestNarrow(theElement.GetAttribute(L"image"));
  if (Has(theElement, L"tags")) aRes->mTags = ManifestNarrow(theElement.GetAttribute(L"tags"));

  static const std::string kSysPrefix = "!sys:";
  // ParseCommonResource puts no default folder before a "!" path, so the prefix is still at the
  // very start. "!sys:Arial" becomes the font name "Arial". A path shorter than the prefix simply
  // does not match.
  if (aRes->mPath.compare(0, kSysPrefix.size(), kSysPrefix) == 0) {
    aRes->mSysFont = true;
    aRes->mPath.erase(0, kSysPrefix.size());
    // A missing size becomes 0 and so fails the same check as a size of 0 or below.
    aRes->mSize = Has(theElement, L"size") ? ReadInt(theElement.GetAttribute(L"size")) : 0;
    if (aRes->mSize < 1) return Fail("SysFont needs point size");
    aRes->mBold = Has(theElement, L"bold");
    aRes->mItalic = Has(theElement, L"italic");
    aRes->mShadow = Has(theElement, L"shadow");
    aRes->mUnderline = Has(theElement, L"underline");
  } else {
    // Set explicitly because a re-parse may turn a known system font into one read from a file.
    aRes->mSysFont = false;
  }
  return FinishRecord(aRes, true);
}

bool ResourceManager::ParseTavrinAnimResource(XMLElement& theElement) {
  TavrinAnimRes* aRes = ParseRecord<TavrinAnimRes>(theElement, mTavrinAnimMap);
  return aRes != nullptr && FinishRecord(aRes, true);
}

bool ResourceManager::ParsePIEffectResource(XMLElement& theElement) {
  PIEffectRes* aRes = ParseRecord<PIEffectRes>(theElement, mPIEffectMap);
  return aRes != nullptr && FinishRecord(aRes, true);
}

// An empty path resets the default path; "/" alone would name the root of the file system.
bool ResourceManager::ParseSetDefaults(XMLElement& theElement) {
  // The defaults hold for the elements that follow, in later groups too, until another SetDefaults
  // changes them. An attribute that is absent leaves its default alone. "images\" and "images"
  // both become "images/", so paths can be appended directly.
  if (Has(theElement, L"path")) {
    const std::string aPath = WithoutTrailingSeparator(ManifestNarrow(theElement.GetAttribute(L"path")));
    mDefaultPath = aPath.empty() ? std::string() : aPath + "/";
  }
  // No separator is put back here, unlike for the path: "ui/" is stored as "ui", and the id "logo"
  // becomes "uilogo".
  if (Has(theElement, L"idprefix"))
    mDefaultIdPrefix = WithoutTrailingSeparator(ManifestNarrow(theElement.GetAttribute(L"idprefix")));
  return true;
}

}  // namespace Fayn

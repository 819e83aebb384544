#include "FaynAppFramework/Parsers/XMLParser.h"

#include "FaynAppFramework/Foundation/XMLDecode.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace Fayn {

namespace {

// A fixed set, independent of the process locale.
bool IsXMLSpace(wchar_t theChar) { return (theChar >= 0x09 && theChar <= 0x0D) || theChar == 0x20; }

// Characters that end no run: in text, anything but a quote, a bracket, whitespace and control characters;
// in a tag, also none of the characters that decide something there ('[' opens a CDATA section or a
// DOCTYPE's internal subset).
inline bool IsTextPlain(wchar_t c) { return c > L' ' && c != L'"' && c != L'<' && c != L'>'; }
inline bool IsTagPlain(wchar_t c) {
  return IsTextPlain(c) && c != L'\'' && c != L'/' && c != L'?' && c != L'=' && c != L'[';
}

// Names, values and words of a document are short: for them a loop the compiler can see (and widen) costs
// less than a call into the C library's wide-character search and compare.
inline bool HasAmpersand(const FaynString& theText) {
  bool aFound = false;
  for (const wchar_t c : theText) aFound |= c == L'&';
  return aFound;
}

inline bool SameText(const wchar_t* theOne, const wchar_t* theOther, size_t theLength) {
  for (size_t i = 0; i < theLength; i++)
    if (theOne[i] != theOther[i]) return false;
  return true;
}

inline bool SameText(const FaynString& theOne, const FaynString& theOther) {
  return theOne.size() == theOther.size() && SameText(theOne.data(), theOther.data(), theOne.size());
}

// The decoded form of a value; only a value with an ampersand needs the work.
const FaynString& Decoded(const FaynString& theValue, FaynString& theScratch) {
  if (!HasAmpersand(theValue)) return theValue;
  XMLDecodeStringInto(theValue, &theScratch);
  return theScratch;
}

// Whether the further characters of a tag name need no decision: a name becomes a comment ("!--") or a
// CDATA section ("![CDATA[") only when it starts with '!', and is past that once it has three characters.
inline bool IsNameSettled(const FaynString& theName) {
  return theName.size() >= 3 || (!theName.empty() && theName[0] != L'!');
}

// Nodes kept for reuse beyond this are freed: an element with many attributes is rare.
const size_t kMaxSpareNodes = 256;

bool EndsWith(const FaynString& theString, const wchar_t* theTail, size_t theTailLen) {
  return theString.size() >= theTailLen &&
         theString.compare(theString.size() - theTailLen, theTailLen, theTail) == 0;
}

// Appends c to the text; true when the text then ends in the closing mark (which ends in '>'), cut off.
bool AppendUpToEnd(FaynString& theText, wchar_t c, const wchar_t* theMark, size_t theMarkLen) {
  theText += c;
  if (c != L'>' || !EndsWith(theText, theMark, theMarkLen)) return false;
  theText.resize(theText.size() - theMarkLen);
  return true;
}

void RebuildOrder(const XMLParamMapIteratorList& theSourceOrder, XMLParamMap& theMap,
                  XMLParamMapIteratorList& theOrder) {
  theOrder.clear();
  for (const XMLParamMap::iterator& anItr : theSourceOrder) {
    XMLParamMap::iterator aMine = theMap.find(anItr->first);
    if (aMine != theMap.end()) theOrder.push_back(aMine);
  }
}

}  // namespace

XMLElement::XMLElement() : mType(TypeNone) {}

XMLElement::XMLElement(const XMLElement& theElement)
    : mType(theElement.mType),
      mSection(theElement.mSection),
      mValue(theElement.mValue),
      mValueEncoded(theElement.mValueEncoded),
      mInstruction(theElement.mInstruction),
      mAttributes(theElement.mAttributes),
      mAttributesEncoded(theElement.mAttributesEncoded) {
  RebuildOrder(theElement.mAttributeIteratorList, mAttributes, mAttributeIteratorList);
  RebuildOrder(theElement.mAttributeEncodedIteratorList, mAttributesEncoded, mAttributeEncodedIteratorList);
}

XMLElement& XMLElement::operator=(const XMLElement& theElement) {
  if (this != &theElement) {
    mType = theElement.mType;
    mSection = theElement.mSection;
    mValue = theElement.mValue;
    mValueEncoded = theElement.mValueEncoded;
    mInstruction = theElement.mInstruction;
    mAttributes = theElement.mAttributes;
    mAttributesEncoded = theElement.mAttributesEncoded;
    RebuildOrder(theElement.mAttributeIteratorList, mAttributes, mAttributeIteratorList);
    RebuildOrder(theElement.mAttributeEncodedIteratorList, mAttributesEncoded, mAttributeEncodedIteratorList);
  }
  return *this;
}

void XMLElement::Reset() {
  mType = TypeNone;
  mSection.clear();
  mValue.clear();
  mValueEncoded.clear();
  mInstruction.clear();
  mAttributeIteratorList.clear();
  mAttributeEncodedIteratorList.clear();
  mAttributes.clear();
  mAttributesEncoded.clear();
}

FaynString XMLElement::GetAttribute(const FaynString& theName) const {
  XMLParamMap::const_iterator anItr = mAttributes.find(theName);
  return anItr != mAttributes.end() ? anItr->second : FaynString();
}

XMLParser::XMLParser() : mLineNum(0), mHasFailed(false), mAllowComments(false) {}

XMLParser::~XMLParser() {}

void XMLParser::Fail(const FaynString& theErrorText) {
  mHasFailed = true;
  mErrorText = theErrorText;
}

void XMLParser::Init() {
  mSection.clear();
  mLineNum = 1;
  mHasFailed = false;
  mErrorText.clear();
}

bool XMLParser::OpenFile(const std::string& theFilename) {
  if (!EncodingParser::OpenFile(theFilename)) {
    // Nothing of an earlier input may show in the messages about this one.
    Init();
    mLineNum = 0;
    mFileName.clear();
    Fail(L"Unable to open file " + StringToWString(theFilename));
    return false;
  }
  mFileName = theFilename;
  Init();
  return true;
}

void XMLParser::SetStringSource(const std::wstring& theString) {
  Init();
  EncodingParser::SetStringSource(theString);
}

void XMLParser::RecycleElement(XMLElement* theElement) {
  theElement->mType = XMLElement::TypeNone;
  theElement->mValue.clear();
  theElement->mInstruction.clear();
  XMLParamMapIteratorList* const anOrders[2] = {&theElement->mAttributeIteratorList,
                                                &theElement->mAttributeEncodedIteratorList};
  // The maps go aside whole, under the name of their element: the next element of that name most
  // likely has the same attribute names, and finds their nodes (and their strings' storage) in place.
  if (!theElement->mAttributes.empty() || !theElement->mAttributesEncoded.empty()) {
    // A free slot, or else the slots in turn.
    size_t aSlot = 0;
    while (aSlot < kMaxSpareMaps && mSpareMaps[aSlot].mInUse) aSlot++;
    if (aSlot == kMaxSpareMaps) {
      aSlot = mNextSpareSlot;
      mNextSpareSlot = (mNextSpareSlot + 1) % kMaxSpareMaps;
    }
    SpareMaps& aSpare = mSpareMaps[aSlot];
    aSpare.mInUse = true;
    aSpare.mAttributes.clear();
    aSpare.mAttributesEncoded.clear();
    aSpare.mName.swap(theElement->mValueEncoded);  // emptied below all the same
    // With the maps goes the order their names came in, unless the maps no longer match it.
    const size_t aSizes[2] = {theElement->mAttributes.size(), theElement->mAttributesEncoded.size()};
    for (int i = 0; i < 2; i++) {
      aSpare.mOrder[i].clear();
      if (anOrders[i]->size() + (mSlashIsLive[i] ? 1 : 0) == aSizes[i]) aSpare.mOrder[i].swap(*anOrders[i]);
    }
    aSpare.mAttributes.swap(theElement->mAttributes);
    aSpare.mAttributesEncoded.swap(theElement->mAttributesEncoded);
  }
  anOrders[0]->clear();
  anOrders[1]->clear();
  theElement->mValueEncoded.clear();
  mSlashIsLive[0] = mSlashIsLive[1] = false;
  mHasStaleNodes = false;
}

void XMLParser::TakeSpareMaps(XMLElement* theElement) {
  const FaynString& aName = theElement->mValue;
  for (SpareMaps& aSpare : mSpareMaps) {
    if (!aSpare.mInUse || !SameText(aSpare.mName, aName)) continue;
    theElement->mAttributes.swap(aSpare.mAttributes);
    theElement->mAttributesEncoded.swap(aSpare.mAttributesEncoded);
    for (int i = 0; i < 2; i++) {
      mExpectedOrder[i].swap(aSpare.mOrder[i]);
      mFollowsExpected[i] = true;
    }
    aSpare.mInUse = false;
    mHasStaleNodes = true;
    return;
  }
}

bool XMLParser::IsLive(const XMLParamMap::iterator& theNode, const XMLParamMapIteratorList& theOrder,
                       int theMapIndex) const {
  if (theNode->first.size() == 1 && theNode->first[0] == L'/') return mSlashIsLive[theMapIndex];
  for (const XMLParamMap::iterator& anItr : theOrder)
    if (anItr == theNode) return true;
  return false;
}

void XMLParser::DropStaleNodes(XMLElement* theElement) {
  if (!mHasStaleNodes) return;
  mHasStaleNodes = false;
  XMLParamMap* const aMaps[2] = {&theElement->mAttributes, &theElement->mAttributesEncoded};
  const XMLParamMapIteratorList* const anOrders[2] = {&theElement->mAttributeIteratorList,
                                                      &theElement->mAttributeEncodedIteratorList};
  for (int i = 0; i < 2; i++) {
    // The same names in the same order as last time: every node is this element's own.
    if (mFollowsExpected[i] && anOrders[i]->size() == aMaps[i]->size()) continue;
    for (XMLParamMap::iterator anItr = aMaps[i]->begin(); anItr != aMaps[i]->end();) {
      if (IsLive(anItr, *anOrders[i], i)) {
        ++anItr;
        continue;
      }
      XMLParamMap::iterator aNext = std::next(anItr);
      if (mSpareNodes.size() < kMaxSpareNodes)
        mSpareNodes.push_back(aMaps[i]->extract(anItr));
      else
        aMaps[i]->erase(anItr);
      anItr = aNext;
    }
  }
}

bool XMLParser::InsertAttribute(XMLParamMap& theMap, XMLParamMapIteratorList& theOrder, int theMapIndex,
                                const FaynString& theKey, const FaynString& theValue,
                                FaynString* theValueToTake) {
  // The node's value takes the text over, leaving its old storage to the caller, or copies it.
  auto Store = [&](FaynString& theTarget) {
    if (theValueToTake != nullptr)
      theTarget.swap(*theValueToTake);
    else
      theTarget = theValue;
  };
  const bool isSlash = theKey.size() == 1 && theKey[0] == L'/';
  if (mHasStaleNodes && mFollowsExpected[theMapIndex]) {
    // While the names come as they came for the last element of this name, the node of each is the
    // next one in that element's order, not yet this element's own.
    const XMLParamMapIteratorList& anExpected = mExpectedOrder[theMapIndex];
    const size_t aNext = theOrder.size();
    if (!isSlash && aNext < anExpected.size() && SameText(anExpected[aNext]->first, theKey)) {
      Store(anExpected[aNext]->second);
      theOrder.push_back(anExpected[aNext]);
      mStoredNode[theMapIndex] = anExpected[aNext];
      return true;
    }
    mFollowsExpected[theMapIndex] = false;
  }
  XMLParamMap::iterator anItr = theMap.lower_bound(theKey);
  if (anItr != theMap.end() && SameText(anItr->first, theKey)) {
    Store(anItr->second);
    mStoredNode[theMapIndex] = anItr;
    // A node left from an earlier element of the same name is new to this one.
    if (!mHasStaleNodes || IsLive(anItr, theOrder, theMapIndex)) return false;
  } else if (mSpareNodes.empty()) {
    anItr = theMap.emplace_hint(anItr, theKey, FaynString());
    Store(anItr->second);
  } else {
    XMLParamMap::node_type aNode = std::move(mSpareNodes.back());
    mSpareNodes.pop_back();
    aNode.key() = theKey;
    Store(aNode.mapped());
    anItr = theMap.insert(anItr, std::move(aNode));
  }
  mStoredNode[theMapIndex] = anItr;
  if (isSlash)
    mSlashIsLive[theMapIndex] = true;
  else
    theOrder.push_back(anItr);
  return true;
}

bool XMLParser::AddAttribute(XMLElement* theElement, const FaynString& theAttributeKey,
                             const FaynString& theAttributeValue) {
  return InsertAttribute(theElement->mAttributes, theElement->mAttributeIteratorList, 0, theAttributeKey,
                         theAttributeValue);
}

bool XMLParser::AddAttributeEncoded(XMLElement* theElement, const FaynString& theAttributeKey,
                                    const FaynString& theAttributeValue) {
  return InsertAttribute(theElement->mAttributesEncoded, theElement->mAttributeEncodedIteratorList, 1,
                         theAttributeKey, theAttributeValue);
}

void XMLParser::FinishItem(XMLElement& theElement) {
  // Entities are rare: without an ampersand the decoded text is the text as written.
  theElement.mValueEncoded = theElement.mValue;
  if (HasAmpersand(theElement.mValue)) XMLDecodeStringInto(theElement.mValueEncoded, &theElement.mValue);
}

bool XMLParser::CloseSection(const FaynString& theName) {
  if (mSection.empty()) {
    Fail(L"Unexpected End");
    return false;
  }
  const size_t aLastSlash = mSection.rfind(L'/');
  const size_t aNameStart = aLastSlash == FaynString::npos ? 0 : aLastSlash + 1;
  if (mSection.size() - aNameStart != theName.size() ||
      !SameText(mSection.data() + aNameStart, theName.data(), theName.size())) {
    Fail(L"End '" + theName + L"' Doesn't Match Start '" + mSection.substr(aNameStart) + L"'");
    return false;
  }
  mSection.resize(aLastSlash == FaynString::npos ? 0 : aLastSlash);
  return true;
}

bool XMLParser::TakePushedBackEnd(XMLElement& theElement) {
  // Read character by character, '<' '/' make an end tag, the quotes keep the name as it is (newlines in
  // it still count) and '>' closes it: the same outcome as below.
  const size_t aSize = mBufferedText.size();
  const wchar_t* const aTop = mBufferedText.data() + aSize;  // aTop[-1] comes back first
  if (aSize < 5 || aTop[-1] != L'<' || aTop[-2] != L'/' || aTop[-3] != L'"') return false;
  size_t aClose = 4;
  while (aClose < aSize && aTop[-(ptrdiff_t)aClose] != L'"') aClose++;
  if (aClose + 1 > aSize || aTop[-(ptrdiff_t)aClose] != L'"' || aTop[-(ptrdiff_t)(aClose + 1)] != L'>')
    return false;
  theElement.mType = XMLElement::TypeEnd;
  // The name lies reversed below the top: aTop[-4] down to aTop[-(aClose - 1)].
  const wchar_t* const aFirst = aTop - (aClose - 1);
  const wchar_t* const anEnd = aTop - 3;
  // Into the storage the element keeps (it was emptied, not freed).
  theElement.mValue.resize(size_t(anEnd - aFirst));
  std::reverse_copy(aFirst, anEnd, theElement.mValue.begin());
  mLineNum += int(std::count(aFirst, anEnd, L'\n'));
  mBufferedText.resize(aSize - (aClose + 1));
  return true;
}

// Reads past the declarations of an internal subset to its closing ']': quoted literals, comments and
// processing instructions may hold a ']' of their own.
bool XMLParser::SkipInternalSubset() {
  wchar_t aQuote = 0;
  enum { Between, InComment, InInstruction } aPlace = Between;
  wchar_t aLast[3] = {0, 0, 0};  // the three characters before this one, the latest first
  for (;;) {
    wchar_t c = 0;
    const GetCharResult aResult = TakeChar(&c);
    if (aResult != CharOk) {
      Fail(aResult == CharInvalid    ? L"Illegal Character"
           : aResult == CharNoTarget ? L"Internal Error"
                                     : L"Unexpected End of File");
      return false;
    }
    if (c == L'\n') mLineNum++;
    if (aPlace == InComment) {
      if (c == L'>' && aLast[0] == L'-' && aLast[1] == L'-') aPlace = Between, c = 0;
    } else if (aPlace == InInstruction) {
      if (c == L'>' && aLast[0] == L'?') aPlace = Between, c = 0;
    } else if (aQuote != 0) {
      if (c == aQuote) aQuote = 0;
    } else if (c == L'"' || c == L'\'') {
      aQuote = c;
    } else if (c == L']') {
      return true;
    } else if (c == L'-' && aLast[0] == L'-' && aLast[1] == L'!' && aLast[2] == L'<') {
      aPlace = InComment, c = 0;
    } else if (c == L'?' && aLast[0] == L'<') {
      aPlace = InInstruction, c = 0;
    }
    aLast[2] = aLast[1];
    aLast[1] = aLast[0];
    aLast[0] = c;
  }
}

bool XMLParser::NextElement(XMLElement* theElement) {
  XMLElement& anElement = *theElement;
  FaynString& aAttributeKey = mAttributeKey;
  FaynString& aAttributeValue = mAttributeValue;

  bool aTookSpareMaps = false;
  // The pending name and value are known to hold no ampersand: they were read whole, and looked at as
  // they were read.
  bool aPendingIsPlain = false;
  // Stores the pending attribute; its value is taken over by the written map, so the caller empties it.
  auto StoreAttribute = [&]() {
    if (!aTookSpareMaps) {
      aTookSpareMaps = true;
      TakeSpareMaps(theElement);
    }
    if (aPendingIsPlain)
      AddAttribute(theElement, aAttributeKey, aAttributeValue);
    else
      AddAttribute(theElement, Decoded(aAttributeKey, mDecodedKey), Decoded(aAttributeValue, mDecodedValue));
    InsertAttribute(theElement->mAttributesEncoded, theElement->mAttributeEncodedIteratorList, 1,
                    aAttributeKey, aAttributeValue, &aAttributeValue);
    aPendingIsPlain = false;
  };
  // However the call ends, the element shows only its own attributes.
  struct StaleNodeDropper {
    XMLParser* mParser;
    XMLElement* mElement;
    ~StaleNodeDropper() { mParser->DropStaleNodes(mElement); }
  } aDropper{this, theElement};

  // A comment that is not wanted is dropped and reading goes on with a fresh element.
  for (;;) {
    RecycleElement(theElement);
    aTookSpareMaps = false;
    aPendingIsPlain = false;
    anElement.mSection = mSection;

    // The end item of a self-closing tag, pushed back as </"name">, is taken in one step.
    if (!mBufferedText.empty() && TakePushedBackEnd(anElement)) {
      if (!CloseSection(anElement.mValue)) return false;
      FinishItem(anElement);
      return true;
    }

    bool hasSpace = false;
    wchar_t aQuote = 0;  // the quote character of the open quote, or 0
    bool inCommentStart = false;
    bool inCData = false;  // the item is the text of a CDATA section, taken as written up to "]]>"
    bool aValueEndsInOpenSlash = false;  // the pending value ends in a '/' written outside quotes
    bool aLastEndsInOpenSlash = false;
    bool gotEndQuote = false;
    bool doingAttributes = false;
    bool attributeVal = false;
    aAttributeKey.clear();
    aAttributeValue.clear();

    // Where an ordinary character of a tag goes.
    auto TagTarget = [&]() -> FaynString& {
      if (!doingAttributes) return anElement.mValue;
      return attributeVal ? aAttributeValue : aAttributeKey;
    };

    bool aFinished = false;
    while (!aFinished) {
      // Runs of characters that need no decision are taken in one step; the first character after
      // any decision (a space, a quote, a tag's first characters) goes through the loop below.
      if (mReadPos != mReadEnd && mBufferedText.empty()) {
        const wchar_t* aRun = mReadPos;
        const wchar_t* const anEnd = mReadEnd;
        FaynString* aTarget = nullptr;
        const int aType = anElement.mType;
        if (inCData) {
          for (; aRun != anEnd && *aRun != L'>'; ++aRun)
            if (*aRun == L'\n') mLineNum++;
          aTarget = &anElement.mValue;
        } else if (aType == XMLElement::TypeComment || aType == XMLElement::TypeInstruction) {
          if (aType == XMLElement::TypeInstruction && anElement.mInstruction.empty()) {
            while (aRun != anEnd && !IsXMLSpace(*aRun) && *aRun != L'>') ++aRun;
            aTarget = &anElement.mValue;
          } else if (!inCommentStart) {
            for (; aRun != anEnd && *aRun != L'>'; ++aRun)
              if (*aRun == L'\n') mLineNum++;
            aTarget = &anElement.mInstruction;
          }
        } else if (aQuote != 0) {
          if (!hasSpace && aType != XMLElement::TypeNone &&
              (aType != XMLElement::TypeStart || doingAttributes || IsNameSettled(anElement.mValue))) {
            for (; aRun != anEnd && *aRun != aQuote; ++aRun)
              if (*aRun == L'\n') mLineNum++;
            aTarget = aType == XMLElement::TypeStart ? &TagTarget() : &anElement.mValue;
            if (aTarget == &aAttributeValue && aRun != mReadPos) aValueEndsInOpenSlash = false;
          }
        } else if (IsXMLSpace(*aRun)) {
          for (; aRun != anEnd && IsXMLSpace(*aRun); ++aRun)
            if (*aRun == L'\n') mLineNum++;
          if (!anElement.mValue.empty()) hasSpace = true;
          mReadPos = aRun;
          continue;
        } else if (aType == XMLElement::TypeText) {
          // Words and the whitespace between them, which becomes one space before the next word.
          FaynString& aText = anElement.mValue;
          for (;;) {
            const wchar_t* aWord = aRun;
            while (aRun != anEnd && IsTextPlain(*aRun)) ++aRun;
            if (aRun != aWord) {
              if (hasSpace) aText += L' ';
              hasSpace = false;
              aText.append(aWord, size_t(aRun - aWord));
            }
            const wchar_t* aSpace = aRun;
            for (; aRun != anEnd && IsXMLSpace(*aRun); ++aRun)
              if (*aRun == L'\n') mLineNum++;
            if (aRun == aSpace) break;
            hasSpace = true;  // the text is not empty here: a text item starts with a character
          }
          mReadPos = aRun;
          if (mReadPos == mReadEnd) continue;
        } else if (aType == XMLElement::TypeStart && hasSpace && IsTagPlain(*aRun) &&
                   !(doingAttributes && attributeVal && aAttributeValue.empty() && !gotEndQuote)) {
          // A whole name="value" (or 'value') after a space, read as the loop below would read it: the
          // pending attribute is stored, the name and the quoted value become the new pending one.
          // Anything else (or the window ending first) goes through the loop below.
          const wchar_t* aName = aRun;
          bool hasAmpersand = false;
          for (; aRun != anEnd && IsTagPlain(*aRun); ++aRun) hasAmpersand |= *aRun == L'&';
          const wchar_t* const aNameEnd = aRun;
          const wchar_t aQuoteChar = anEnd - aRun >= 3 && aRun[0] == L'=' ? aRun[1] : 0;
          const wchar_t* const aValue = aRun + 2;
          const wchar_t* aValueEnd = aValue;
          int aNewLines = 0;
          if (aQuoteChar == L'"' || aQuoteChar == L'\'') {
            for (; aValueEnd != anEnd && *aValueEnd != aQuoteChar; ++aValueEnd) {
              aNewLines += *aValueEnd == L'\n';
              hasAmpersand |= *aValueEnd == L'&';
            }
          }
          if ((aQuoteChar == L'"' || aQuoteChar == L'\'') && aValueEnd != anEnd) {
            if (doingAttributes) {
              StoreAttribute();
            }
            doingAttributes = true;
            // Emptied and refilled by length: the plain append, where an assign (or an append of two
            // pointers) takes the general replace.
            aAttributeKey.clear();
            aAttributeKey.append(aName, size_t(aNameEnd - aName));
            aAttributeValue.clear();
            aAttributeValue.append(aValue, size_t(aValueEnd - aValue));
            aPendingIsPlain = !hasAmpersand;
            attributeVal = true;
            gotEndQuote = true;
            aValueEndsInOpenSlash = false;
            hasSpace = false;
            mLineNum += aNewLines;
            mReadPos = aValueEnd + 1;
            continue;
          }
        } else if (!hasSpace) {
          if (aType == XMLElement::TypeEnd ||
              (aType == XMLElement::TypeStart && (doingAttributes || IsNameSettled(anElement.mValue)))) {
            while (aRun != anEnd && IsTagPlain(*aRun)) ++aRun;
            aTarget = aType == XMLElement::TypeStart ? &TagTarget() : &anElement.mValue;
            if (aTarget == &aAttributeValue && aRun != mReadPos) aValueEndsInOpenSlash = false;
          }
        }
        if (aTarget != nullptr && aRun != mReadPos) {
          if (aTarget == &aAttributeKey || aTarget == &aAttributeValue) aPendingIsPlain = false;
          aTarget->append(mReadPos, size_t(aRun - mReadPos));
          mReadPos = aRun;
          if (mReadPos == mReadEnd) continue;
        }
      }

      wchar_t c = 0;
      bool aFromReady = false;
      GetCharResult aResult;
      if (mReadPos != mReadEnd && mBufferedText.empty()) {
        c = *mReadPos++;
        aFromReady = true;
        aResult = CharOk;
      } else {
        aResult = GetChar(&c);
      }
      if (aResult == CharInvalid) {
        Fail(L"Illegal Character");
        return false;
      }
      if (aResult == CharNoTarget) {
        Fail(L"Internal Error");
        return false;
      }
      if (aResult == CharEndOfInput) {
        // Start tags still open at the end are not reported.
        if (anElement.mType != XMLElement::TypeNone) Fail(L"Unexpected End of File");
        return false;
      }

      if (c == L'\n') mLineNum++;

      if (inCData) {
        aFinished = AppendUpToEnd(anElement.mValue, c, L"]]>", 3);
        continue;
      }

      if (anElement.mType == XMLElement::TypeComment) {
        // One whitespace character right after "<!--" only separates; the body starts after it.
        if (inCommentStart) {
          inCommentStart = false;
          if (IsXMLSpace(c)) continue;
        }
        aFinished = AppendUpToEnd(anElement.mInstruction, c, L"-->", 3);
        continue;
      }

      if (anElement.mType == XMLElement::TypeInstruction) {
        FaynString& aTarget =
            (anElement.mInstruction.empty() && !IsXMLSpace(c)) ? anElement.mValue : anElement.mInstruction;
        aFinished = AppendUpToEnd(aTarget, c, L"?>", 2);
        continue;
      }

      bool doAdd = false;
      const bool aQuoted = aQuote != 0;
      // A single quote opens a quote only where an attribute value starts; elsewhere it is text.
      const bool aOpensSingle = c == L'\'' && aQuote == 0 && anElement.mType == XMLElement::TypeStart &&
                                attributeVal && aAttributeValue.empty() && !gotEndQuote;
      if ((c == L'"' && aQuote != L'\'') || (c == L'\'' && aQuote == L'\'') || aOpensSingle) {
        aQuote = aQuote == 0 ? c : 0;
        if (aQuote == 0) gotEndQuote = true;
        if (anElement.mType == XMLElement::TypeNone || anElement.mType == XMLElement::TypeText) doAdd = true;
      } else if (aQuoted) {
        doAdd = true;
      } else if (c == L'<') {
        if (anElement.mType == XMLElement::TypeText) {
          // The '<' starts the next item.
          if (aFromReady)
            --mReadPos;
          else
            PutChar(c);
          aFinished = true;
        } else if (anElement.mType == XMLElement::TypeNone) {
          anElement.mType = XMLElement::TypeStart;
        } else {
          Fail(L"Unexpected '<'");
          return false;
        }
      } else if (c == L'>') {
        if (anElement.mType == XMLElement::TypeStart) {
          bool insertEnd = false;
          if (aAttributeKey.size() == 1 && aAttributeKey[0] == L'/') {
            insertEnd = true;
          } else {
            // The attribute pending at '>' is the tag's last one.
            bool hasLastAttribute = false;
            if (!aAttributeKey.empty()) {
              hasLastAttribute = aPendingIsPlain || !Decoded(aAttributeKey, mDecodedKey).empty();
              aLastEndsInOpenSlash = aValueEndsInOpenSlash;
              StoreAttribute();
              aAttributeKey.clear();
              aAttributeValue.clear();
            }

            if (hasLastAttribute) {
              if (aLastEndsInOpenSlash) {
                // A value ending in a '/' written outside quotes closes the tag ("x/" keeps it). The
                // value was decoded when it was stored; decoding it again would turn "&amp;lt;" into "<".
                // It was stored just now, so its nodes are the ones stored last.
                FaynString& aVal = mStoredNode[0]->second;
                if (!aVal.empty() && aVal.back() == L'/') {
                  aVal.pop_back();
                  insertEnd = true;
                }
                FaynString& aValEncoded = mStoredNode[1]->second;
                if (!aValEncoded.empty() && aValEncoded.back() == L'/') {
                  aValEncoded.pop_back();
                  insertEnd = true;
                }
              }
            } else if (!anElement.mValue.empty() && anElement.mValue.back() == L'/') {
              anElement.mValue.pop_back();
              insertEnd = true;
            }
          }

          if (insertEnd) {
            // The end tag is read again like any other; in quotes, a name that held quoted
            // text (control characters, spaces) comes back as it is.
            // Written in one piece, last character first (the stack gives back its top first).
            const size_t aBelow = mBufferedText.size();
            mBufferedText.resize(aBelow + anElement.mValue.size() + 5);
            wchar_t* aTo = mBufferedText.data() + aBelow;
            *aTo++ = L'>';
            *aTo++ = L'"';
            aTo = std::reverse_copy(anElement.mValue.begin(), anElement.mValue.end(), aTo);
            *aTo++ = L'"';
            *aTo++ = L'/';
            *aTo = L'<';
            aAttributeKey.clear();
          }

          if (!mSection.empty()) mSection += L'/';
          mSection += anElement.mValue;
          aFinished = true;
        } else if (anElement.mType == XMLElement::TypeEnd) {
          if (!CloseSection(anElement.mValue)) return false;
          aFinished = true;
        } else {
          Fail(L"Unexpected '>'");
          return false;
        }
      } else if (c == L'/' && anElement.mType == XMLElement::TypeStart && anElement.mValue.empty()) {
        anElement.mType = XMLElement::TypeEnd;
      } else if (c == L'?' && anElement.mType == XMLElement::TypeStart && anElement.mValue.empty()) {
        anElement.mType = XMLElement::TypeInstruction;
      } else if (c == L'[' && anElement.mType == XMLElement::TypeStart && (doingAttributes || hasSpace) &&
                 anElement.mValue == L"!DOCTYPE") {
        // The declarations of an internal subset are not read: the DOCTYPE reads as if it had none.
        if (!SkipInternalSubset()) return false;
      } else if (IsXMLSpace(c)) {
        if (!anElement.mValue.empty()) hasSpace = true;
      } else if (c < L'!') {
        Fail(L"Illegal Character");
        return false;
      } else {
        doAdd = true;
      }

      if (!doAdd) continue;

      if (anElement.mType == XMLElement::TypeNone) anElement.mType = XMLElement::TypeText;

      if (anElement.mType == XMLElement::TypeStart) {
        if (hasSpace) {
          bool aNewAttribute = !doingAttributes || (!attributeVal && c != L'=') ||
                               (attributeVal && (!aAttributeValue.empty() || gotEndQuote));
          if (aNewAttribute) {
            if (doingAttributes) {
              StoreAttribute();
              aAttributeKey.clear();
              aAttributeValue.clear();
              aValueEndsInOpenSlash = false;
            } else {
              doingAttributes = true;
            }
            attributeVal = false;
          }
          hasSpace = false;
        }

        if (!doingAttributes) {
          anElement.mValue += c;
          // A comment is "<!--" whatever follows it.
          const FaynString& aName = anElement.mValue;
          if (aName.size() == 3 && aName[0] == L'!' && aName[1] == L'-' && aName[2] == L'-') {
            anElement.mType = XMLElement::TypeComment;
            inCommentStart = true;
          } else if (c == L'[' && aName == L"![CDATA[") {
            anElement.mType = XMLElement::TypeText;
            anElement.mValue.clear();
            inCData = true;
          }
        } else if (c == L'=' && !aQuoted) {
          attributeVal = true;
          gotEndQuote = false;
        } else if (attributeVal) {
          aAttributeValue += c;
          aPendingIsPlain = aPendingIsPlain && c != L'&';
          aValueEndsInOpenSlash = c == L'/' && !aQuoted;
        } else {
          aAttributeKey += c;
          aPendingIsPlain = aPendingIsPlain && c != L'&';
        }
      } else {
        if (hasSpace) {
          anElement.mValue += L' ';
          hasSpace = false;
        }
        anElement.mValue += c;
      }
    }

    if (inCData) {
      // The text of a CDATA section holds no entities; an empty one is no item.
      if (anElement.mValue.empty()) continue;
      anElement.mValueEncoded = anElement.mValue;
      return true;
    }

    FinishItem(anElement);

    if (anElement.mType == XMLElement::TypeComment && !mAllowComments) continue;
    return true;
  }
}

FaynString XMLParser::GetErrorText() { return mErrorText; }

int XMLParser::GetCurrentLineNum() { return mLineNum; }

std::string XMLParser::GetFileName() { return mFileName; }

}  // namespace Fayn

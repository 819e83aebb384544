#include "FaynAppFramework/Parsers/XMLParser.h"

#include <initializer_list>
#include <utility>

namespace Fayn {

namespace {

// A fixed set, independent of the process locale.
bool IsXMLSpace(wchar_t theChar) { return (theChar >= 0x09 && theChar <= 0x0D) || theChar == 0x20; }

// Characters that end no run: in text, anything but a quote, a bracket, whitespace and control characters;
// in a tag, also none of the characters that decide something there.
inline bool IsTextPlain(wchar_t c) { return c > L' ' && c != L'"' && c != L'<' && c != L'>'; }
inline bool IsTagPlain(wchar_t c) {
  return IsTextPlain(c) && c != L'\'' && c != L'/' && c != L'?' && c != L'=';
}

// The decoded form of a value; only a value with an ampersand needs the work.
const FaynString& Decoded(const FaynString& theValue, FaynString& theScratch) {
  if (theValue.find(L'&') == FaynString::npos) return theValue;
  theScratch = XMLDecodeString(theValue);
  return theScratch;
}

// Nodes kept for reuse beyond this are freed: an element with many attributes is rare.
const size_t kMaxSpareNodes = 256;

bool EndsWith(const FaynString& theString, const wchar_t* theTail, size_t theTailLen) {
  return theString.size() >= theTailLen &&
         theString.compare(theString.size() - theTailLen, theTailLen, theTail) == 0;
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
  // The map nodes keep their strings' storage: the next element's attributes reuse them.
  theElement->mType = XMLElement::TypeNone;
  theElement->mValue.clear();
  theElement->mValueEncoded.clear();
  theElement->mInstruction.clear();
  theElement->mAttributeIteratorList.clear();
  theElement->mAttributeEncodedIteratorList.clear();
  for (XMLParamMap* aMap : {&theElement->mAttributes, &theElement->mAttributesEncoded}) {
    while (!aMap->empty()) {
      if (mSpareNodes.size() >= kMaxSpareNodes) {
        aMap->clear();
        break;
      }
      mSpareNodes.push_back(aMap->extract(aMap->begin()));
    }
  }
}

bool XMLParser::InsertAttribute(XMLParamMap& theMap, XMLParamMapIteratorList& theOrder,
                                const FaynString& theKey, const FaynString& theValue) {
  XMLParamMap::iterator anItr = theMap.lower_bound(theKey);
  if (anItr != theMap.end() && anItr->first == theKey) {
    anItr->second = theValue;
    return false;
  }
  if (mSpareNodes.empty()) {
    anItr = theMap.emplace_hint(anItr, theKey, theValue);
  } else {
    XMLParamMap::node_type aNode = std::move(mSpareNodes.back());
    mSpareNodes.pop_back();
    aNode.key() = theKey;
    aNode.mapped() = theValue;
    anItr = theMap.insert(anItr, std::move(aNode));
  }
  if (theKey.size() != 1 || theKey[0] != L'/') theOrder.push_back(anItr);
  return true;
}

bool XMLParser::AddAttribute(XMLElement* theElement, const FaynString& theAttributeKey,
                             const FaynString& theAttributeValue) {
  return InsertAttribute(theElement->mAttributes, theElement->mAttributeIteratorList, theAttributeKey,
                         theAttributeValue);
}

bool XMLParser::AddAttributeEncoded(XMLElement* theElement, const FaynString& theAttributeKey,
                                    const FaynString& theAttributeValue) {
  return InsertAttribute(theElement->mAttributesEncoded, theElement->mAttributeEncodedIteratorList,
                         theAttributeKey, theAttributeValue);
}

bool XMLParser::NextElement(XMLElement* theElement) {
  XMLElement& anElement = *theElement;
  FaynString& aAttributeKey = mAttributeKey;
  FaynString& aAttributeValue = mAttributeValue;
  FaynString& aLastAttributeKey = mLastAttributeKey;
  FaynString& aLastAttributeKeyEncoded = mLastAttributeKeyEncoded;

  auto StoreAttribute = [&]() {
    AddAttribute(theElement, Decoded(aAttributeKey, mDecodedKey), Decoded(aAttributeValue, mDecodedValue));
    AddAttributeEncoded(theElement, aAttributeKey, aAttributeValue);
  };

  // A comment that is not wanted is dropped and reading goes on with a fresh element.
  for (;;) {
    RecycleElement(theElement);
    anElement.mSection = mSection;

    bool hasSpace = false;
    wchar_t aQuote = 0;  // the quote character of the open quote, or 0
    bool inCommentStart = false;
    bool aValueEndsInOpenSlash = false;  // the pending value ends in a '/' written outside quotes
    bool aLastEndsInOpenSlash = false;
    bool gotEndQuote = false;
    bool doingAttributes = false;
    bool attributeVal = false;
    aAttributeKey.clear();
    aAttributeValue.clear();
    aLastAttributeKey.clear();
    aLastAttributeKeyEncoded.clear();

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
        if (aType == XMLElement::TypeComment || aType == XMLElement::TypeInstruction) {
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
              (aType != XMLElement::TypeStart || doingAttributes || anElement.mValue.size() >= 3)) {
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
              aText.append(aWord, aRun);
            }
            const wchar_t* aSpace = aRun;
            for (; aRun != anEnd && IsXMLSpace(*aRun); ++aRun)
              if (*aRun == L'\n') mLineNum++;
            if (aRun == aSpace) break;
            hasSpace = true;  // the text is not empty here: a text item starts with a character
          }
          mReadPos = aRun;
          if (mReadPos == mReadEnd) continue;
        } else if (!hasSpace) {
          if (aType == XMLElement::TypeEnd ||
              (aType == XMLElement::TypeStart && (doingAttributes || anElement.mValue.size() >= 3))) {
            while (aRun != anEnd && IsTagPlain(*aRun)) ++aRun;
            aTarget = aType == XMLElement::TypeStart ? &TagTarget() : &anElement.mValue;
            if (aTarget == &aAttributeValue && aRun != mReadPos) aValueEndsInOpenSlash = false;
          }
        }
        if (aTarget != nullptr && aRun != mReadPos) {
          aTarget->append(mReadPos, aRun);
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

      if (anElement.mType == XMLElement::TypeComment) {
        // One whitespace character right after "<!--" only separates; the body starts after it.
        if (inCommentStart) {
          inCommentStart = false;
          if (IsXMLSpace(c)) continue;
        }
        FaynString& anInstr = anElement.mInstruction;
        anInstr += c;
        if (c == L'>' && EndsWith(anInstr, L"-->", 3)) {
          anInstr.resize(anInstr.size() - 3);
          aFinished = true;
        }
        continue;
      }

      if (anElement.mType == XMLElement::TypeInstruction) {
        FaynString& aTarget =
            (anElement.mInstruction.empty() && !IsXMLSpace(c)) ? anElement.mValue : anElement.mInstruction;
        aTarget += c;
        if (c == L'>' && EndsWith(aTarget, L"?>", 2)) {
          aTarget.resize(aTarget.size() - 2);
          aFinished = true;
        }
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
            if (!aAttributeKey.empty()) {
              aLastAttributeKey = Decoded(aAttributeKey, mDecodedKey);
              aLastAttributeKeyEncoded = aAttributeKey;
              aLastEndsInOpenSlash = aValueEndsInOpenSlash;
              StoreAttribute();
              aAttributeKey.clear();
              aAttributeValue.clear();
            }

            if (!aLastAttributeKey.empty()) {
              if (aLastEndsInOpenSlash) {
                // A value ending in a '/' written outside quotes closes the tag ("x/" keeps it). The
                // value was decoded when it was stored; decoding it again would turn "&amp;lt;" into "<".
                FaynString& aVal = anElement.mAttributes[aLastAttributeKey];
                if (!aVal.empty() && aVal.back() == L'/') {
                  aVal.pop_back();
                  insertEnd = true;
                }
                FaynString& aValEncoded = anElement.mAttributesEncoded[aLastAttributeKeyEncoded];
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
            mBufferedText.push_back(L'>');
            mBufferedText.push_back(L'"');
            mBufferedText.insert(mBufferedText.end(), anElement.mValue.rbegin(), anElement.mValue.rend());
            mBufferedText.push_back(L'"');
            mBufferedText.push_back(L'/');
            mBufferedText.push_back(L'<');
            aAttributeKey.clear();
          }

          if (!mSection.empty()) mSection += L'/';
          mSection += anElement.mValue;
          aFinished = true;
        } else if (anElement.mType == XMLElement::TypeEnd) {
          if (mSection.empty()) {
            Fail(L"Unexpected End");
            return false;
          }
          const size_t aLastSlash = mSection.rfind(L'/');
          const size_t aNameStart = aLastSlash == FaynString::npos ? 0 : aLastSlash + 1;
          if (mSection.compare(aNameStart, FaynString::npos, anElement.mValue) != 0) {
            Fail(L"End '" + anElement.mValue + L"' Doesn't Match Start '" + mSection.substr(aNameStart) +
                 L"'");
            return false;
          }
          mSection.resize(aLastSlash == FaynString::npos ? 0 : aLastSlash);
          aFinished = true;
        } else {
          Fail(L"Unexpected '>'");
          return false;
        }
      } else if (c == L'/' && anElement.mType == XMLElement::TypeStart && anElement.mValue.empty()) {
        anElement.mType = XMLElement::TypeEnd;
      } else if (c == L'?' && anElement.mType == XMLElement::TypeStart && anElement.mValue.empty()) {
        anElement.mType = XMLElement::TypeInstruction;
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
              aLastAttributeKey.clear();
              aLastAttributeKeyEncoded.clear();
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
          if (anElement.mValue.size() == 3 && anElement.mValue == L"!--") {
            anElement.mType = XMLElement::TypeComment;
            inCommentStart = true;
          }
        } else if (c == L'=' && !aQuoted) {
          attributeVal = true;
          gotEndQuote = false;
        } else if (attributeVal) {
          aAttributeValue += c;
          aValueEndsInOpenSlash = c == L'/' && !aQuoted;
        } else {
          aAttributeKey += c;
        }
      } else {
        if (hasSpace) {
          anElement.mValue += L' ';
          hasSpace = false;
        }
        anElement.mValue += c;
      }
    }

    // Entities are rare: without an ampersand the decoded text is the text as written.
    anElement.mValueEncoded = anElement.mValue;
    if (anElement.mValue.find(L'&') != FaynString::npos)
      anElement.mValue = XMLDecodeString(anElement.mValueEncoded);

    if (anElement.mType == XMLElement::TypeComment && !mAllowComments) continue;
    return true;
  }
}

FaynString XMLParser::GetErrorText() { return mErrorText; }

int XMLParser::GetCurrentLineNum() { return mLineNum; }

std::string XMLParser::GetFileName() { return mFileName; }

}  // namespace Fayn

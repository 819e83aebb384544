#include "FaynAppFramework/Parsers/XMLParser.h"

namespace Fayn {

namespace {

// A fixed set, independent of the process locale.
bool IsXMLSpace(wchar_t theChar) { return (theChar >= 0x09 && theChar <= 0x0D) || theChar == 0x20; }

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

bool XMLParser::AddAttribute(XMLElement* theElement, const FaynString& theAttributeKey,
                             const FaynString& theAttributeValue) {
  std::pair<XMLParamMap::iterator, bool> aRet =
      theElement->mAttributes.insert_or_assign(theAttributeKey, theAttributeValue);
  if (aRet.second && theAttributeKey != L"/") theElement->mAttributeIteratorList.push_back(aRet.first);
  return aRet.second;
}

bool XMLParser::AddAttributeEncoded(XMLElement* theElement, const FaynString& theAttributeKey,
                                    const FaynString& theAttributeValue) {
  std::pair<XMLParamMap::iterator, bool> aRet =
      theElement->mAttributesEncoded.insert_or_assign(theAttributeKey, theAttributeValue);
  if (aRet.second && theAttributeKey != L"/") theElement->mAttributeEncodedIteratorList.push_back(aRet.first);
  return aRet.second;
}

bool XMLParser::NextElement(XMLElement* theElement) {
  // A comment that is not wanted is dropped and reading goes on with a fresh element.
  for (;;) {
    theElement->Reset();
    theElement->mSection = mSection;

    bool hasSpace = false;
    wchar_t aQuote = 0;  // the quote character of the open quote, or 0
    bool inCommentStart = false;
    bool aValueEndsInOpenSlash = false;  // the pending value ends in a '/' written outside quotes
    bool aLastEndsInOpenSlash = false;
    bool gotEndQuote = false;
    bool doingAttributes = false;
    bool attributeVal = false;
    FaynString aAttributeKey;
    FaynString aAttributeValue;
    FaynString aLastAttributeKey;
    FaynString aLastAttributeKeyEncoded;

    auto StoreAttribute = [&]() {
      AddAttribute(theElement, XMLDecodeString(aAttributeKey), XMLDecodeString(aAttributeValue));
      AddAttributeEncoded(theElement, aAttributeKey, aAttributeValue);
    };

    bool aFinished = false;
    while (!aFinished) {
      wchar_t c = 0;
      GetCharResult aResult = GetChar(&c);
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
        if (theElement->mType != XMLElement::TypeNone) Fail(L"Unexpected End of File");
        return false;
      }

      if (c == L'\n') mLineNum++;

      if (theElement->mType == XMLElement::TypeComment) {
        // One whitespace character right after "<!--" only separates; the body starts after it.
        if (inCommentStart) {
          inCommentStart = false;
          if (IsXMLSpace(c)) continue;
        }
        FaynString& anInstr = theElement->mInstruction;
        anInstr += c;
        if (c == L'>' && EndsWith(anInstr, L"-->", 3)) {
          anInstr.resize(anInstr.size() - 3);
          aFinished = true;
        }
        continue;
      }

      if (theElement->mType == XMLElement::TypeInstruction) {
        FaynString& aTarget = (theElement->mInstruction.empty() && !IsXMLSpace(c)) ? theElement->mValue
                                                                                   : theElement->mInstruction;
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
      const bool aOpensSingle = c == L'\'' && aQuote == 0 && theElement->mType == XMLElement::TypeStart &&
                                attributeVal && aAttributeValue.empty() && !gotEndQuote;
      if ((c == L'"' && aQuote != L'\'') || (c == L'\'' && aQuote == L'\'') || aOpensSingle) {
        aQuote = aQuote == 0 ? c : 0;
        if (aQuote == 0) gotEndQuote = true;
        if (theElement->mType == XMLElement::TypeNone || theElement->mType == XMLElement::TypeText)
          doAdd = true;
      } else if (aQuoted) {
        doAdd = true;
      } else if (c == L'<') {
        if (theElement->mType == XMLElement::TypeText) {
          PutChar(c);
          aFinished = true;
        } else if (theElement->mType == XMLElement::TypeNone) {
          theElement->mType = XMLElement::TypeStart;
        } else {
          Fail(L"Unexpected '<'");
          return false;
        }
      } else if (c == L'>') {
        if (theElement->mType == XMLElement::TypeStart) {
          bool insertEnd = false;
          if (aAttributeKey == L"/") {
            insertEnd = true;
          } else {
            if (!aAttributeKey.empty()) {
              aLastAttributeKey = XMLDecodeString(aAttributeKey);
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
                FaynString& aVal = theElement->mAttributes[aLastAttributeKey];
                if (!aVal.empty() && aVal.back() == L'/') {
                  aVal.pop_back();
                  insertEnd = true;
                }
                FaynString& aValEncoded = theElement->mAttributesEncoded[aLastAttributeKeyEncoded];
                if (!aValEncoded.empty() && aValEncoded.back() == L'/') {
                  aValEncoded.resize(aValEncoded.size() - 1);
                  insertEnd = true;
                }
              }
            } else if (!theElement->mValue.empty() && theElement->mValue.back() == L'/') {
              theElement->mValue.resize(theElement->mValue.size() - 1);
              insertEnd = true;
            }
          }

          if (insertEnd) {
            // The end tag is read again like any other; in quotes, a name that held quoted
            // text (control characters, spaces) comes back as it is.
            PutString(L"</\"" + theElement->mValue + L"\">");
            aAttributeKey.clear();
          }

          if (!mSection.empty()) mSection += L"/";
          mSection += theElement->mValue;
          aFinished = true;
        } else if (theElement->mType == XMLElement::TypeEnd) {
          size_t aLastSlash = mSection.rfind(L'/');
          FaynString aLastSectionName =
              aLastSlash == FaynString::npos ? mSection : mSection.substr(aLastSlash + 1);
          if (mSection.empty()) {
            Fail(L"Unexpected End");
            return false;
          }
          if (aLastSectionName != theElement->mValue) {
            Fail(L"End '" + theElement->mValue + L"' Doesn't Match Start '" + aLastSectionName + L"'");
            return false;
          }
          mSection.resize(aLastSlash == FaynString::npos ? 0 : aLastSlash);
          aFinished = true;
        } else {
          Fail(L"Unexpected '>'");
          return false;
        }
      } else if (c == L'/' && theElement->mType == XMLElement::TypeStart && theElement->mValue.empty()) {
        theElement->mType = XMLElement::TypeEnd;
      } else if (c == L'?' && theElement->mType == XMLElement::TypeStart && theElement->mValue.empty()) {
        theElement->mType = XMLElement::TypeInstruction;
      } else if (IsXMLSpace(c)) {
        if (!theElement->mValue.empty()) hasSpace = true;
      } else if (c < L'!') {
        Fail(L"Illegal Character");
        return false;
      } else {
        doAdd = true;
      }

      if (!doAdd) continue;

      if (theElement->mType == XMLElement::TypeNone) theElement->mType = XMLElement::TypeText;

      if (theElement->mType == XMLElement::TypeStart) {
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
          theElement->mValue += c;
          // A comment is "<!--" whatever follows it.
          if (theElement->mValue.size() == 3 && theElement->mValue == L"!--") {
            theElement->mType = XMLElement::TypeComment;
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
          theElement->mValue += L' ';
          hasSpace = false;
        }
        theElement->mValue += c;
      }
    }

    theElement->mValueEncoded = theElement->mValue;
    theElement->mValue = XMLDecodeString(theElement->mValue);

    if (theElement->mType == XMLElement::TypeComment && !mAllowComments) continue;
    return true;
  }
}

FaynString XMLParser::GetErrorText() { return mErrorText; }

int XMLParser::GetCurrentLineNum() { return mLineNum; }

std::string XMLParser::GetFileName() { return mFileName; }

}  // namespace Fayn

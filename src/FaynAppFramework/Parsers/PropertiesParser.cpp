#include "FaynAppFramework/Parsers/PropertiesParser.h"

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

namespace Fayn {

PropertiesParser::PropertiesParser(FaynAppBase* theApp)
    : mApp(theApp), mXMLParser(nullptr), mHasFailed(false) {}

PropertiesParser::~PropertiesParser() { delete mXMLParser; }

void PropertiesParser::Fail(const FaynString& theErrorText) {
  if (mHasFailed) return;
  mHasFailed = true;
  // The message may hold file text, so it is never used as a format.
  mError = theErrorText;
  int aLineNum = mXMLParser->GetCurrentLineNum();
  if (aLineNum > 0) mError += StrFormat(L" on Line %d", aLineNum);
  std::string aFileName = mXMLParser->GetFileName();
  if (!aFileName.empty()) mError += L" in File '" + StringToWString(aFileName) + L"'";
}

bool PropertiesParser::ParseSingleElement(FaynString* theString) {
  theString->clear();
  XMLElement anXMLElement;
  while (mXMLParser->NextElement(&anXMLElement)) {
    if (anXMLElement.mType == XMLElement::TypeStart) {
      Fail(L"Unexpected Section: '" + anXMLElement.mValue + L"'");
      return false;
    }
    if (anXMLElement.mType == XMLElement::TypeText)
      *theString = anXMLElement.mValue;
    else if (anXMLElement.mType == XMLElement::TypeEnd)
      return true;
  }
  return false;
}

bool PropertiesParser::ParseStringArray(std::vector<std::string>* theStringVector) {
  theStringVector->clear();
  XMLElement anXMLElement;
  while (mXMLParser->NextElement(&anXMLElement)) {
    if (anXMLElement.mType == XMLElement::TypeStart) {
      if (anXMLElement.mValue != L"String") {
        Fail(L"Invalid Section '" + anXMLElement.mValue + L"'");
        return false;
      }
      FaynString aString;
      if (!ParseSingleElement(&aString)) return false;
      theStringVector->push_back(WStringToString(aString));
    } else if (anXMLElement.mType == XMLElement::TypeText) {
      Fail(L"Element Not Expected '" + anXMLElement.mValue + L"'");
      return false;
    } else if (anXMLElement.mType == XMLElement::TypeEnd) {
      return true;
    }
  }
  return false;
}

bool PropertiesParser::ParseProperties() {
  XMLElement anXMLElement;
  while (mXMLParser->NextElement(&anXMLElement)) {
    if (anXMLElement.mType == XMLElement::TypeStart) {
      const FaynString& aKind = anXMLElement.mValue;
      std::string anId = WStringToString(anXMLElement.GetAttribute(L"id"));

      // One value, which theTake converts and sets; a value it refuses fails the file.
      auto aParseValue = [&](const wchar_t* theKind, auto theTake) {
        FaynString aValue;
        if (!ParseSingleElement(&aValue)) return false;
        if (theTake(aValue)) return true;
        Fail(L"Invalid " + FaynString(theKind) + L" Value: '" + aValue + L"'");
        return false;
      };
      if (aKind == L"String") {
        if (!aParseValue(L"String", [&](const FaynString& theValue) {
              mApp->SetString(anId, theValue);
              return true;
            }))
          return false;
      } else if (aKind == L"StringArray") {
        std::vector<std::string> aStringVector;
        if (!ParseStringArray(&aStringVector)) return false;
        // The first definition of an array stays, in this file or an earlier one.
        mApp->mStringVectorProperties.insert(std::make_pair(anId, aStringVector));
      } else if (aKind == L"Boolean") {
        // A refused value is named as read in capitals.
        if (!aParseValue(L"Boolean", [&](FaynString& theValue) {
              theValue = Upper(theValue);
              const bool isTrue =
                  theValue == L"1" || theValue == L"YES" || theValue == L"ON" || theValue == L"TRUE";
              if (!isTrue && theValue != L"0" && theValue != L"NO" && theValue != L"OFF" &&
                  theValue != L"FALSE")
                return false;
              mApp->SetBoolean(anId, isTrue);
              return true;
            }))
          return false;
      } else if (aKind == L"Integer") {
        if (!aParseValue(L"Integer", [&](const FaynString& theValue) {
              int anIntValue;
              if (!StringToInt(theValue, &anIntValue)) return false;
              mApp->SetInteger(anId, anIntValue);
              return true;
            }))
          return false;
      } else if (aKind == L"Double") {
        if (!aParseValue(L"Double", [&](const FaynString& theValue) {
              double aDoubleValue;
              if (!StringToDouble(theValue, &aDoubleValue)) return false;
              mApp->SetDouble(anId, aDoubleValue);
              return true;
            }))
          return false;
      } else {
        Fail(L"Invalid Section '" + aKind + L"'");
        return false;
      }
    } else if (anXMLElement.mType == XMLElement::TypeText) {
      Fail(L"Element Not Expected '" + anXMLElement.mValue + L"'");
      return false;
    } else if (anXMLElement.mType == XMLElement::TypeEnd) {
      return true;
    }
  }
  return false;
}

bool PropertiesParser::DoParseProperties() {
  if (!mXMLParser->HasFailed()) {
    XMLElement anXMLElement;
    while (mXMLParser->NextElement(&anXMLElement)) {
      if (anXMLElement.mType == XMLElement::TypeStart) {
        if (anXMLElement.mValue != L"Properties") {
          Fail(L"Invalid Section '" + anXMLElement.mValue + L"'");
          break;
        }
        if (!ParseProperties()) break;
      } else if (anXMLElement.mType == XMLElement::TypeText) {
        Fail(L"Element Not Expected '" + anXMLElement.mValue + L"'");
        break;
      }
    }
  }

  if (mXMLParser->HasFailed()) Fail(mXMLParser->GetErrorText());

  delete mXMLParser;
  mXMLParser = nullptr;
  return !mHasFailed;
}

bool PropertiesParser::ParsePropertiesBuffer(const Buffer& theBuffer) {
  delete mXMLParser;
  mXMLParser = new XMLParser();
  mXMLParser->SetStringSource(theBuffer.UTF8ToWideString());
  return DoParseProperties();
}

bool PropertiesParser::ParsePropertiesFile(const std::string& theFilename) {
  delete mXMLParser;
  mXMLParser = new XMLParser();
  mXMLParser->OpenFile(theFilename);
  return DoParseProperties();
}

FaynString PropertiesParser::GetErrorText() { return mError; }

}  // namespace Fayn

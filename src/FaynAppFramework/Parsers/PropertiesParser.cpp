/*
 * Walks the items an XMLParser yields and stores the typed values it finds through the application
 * object. Both public entry points create a new reader, give it its source and hand over to
 * DoParseProperties, which looks for Properties sections and destroys the reader at the end. Below
 * that, ParseSection drives the nesting through callbacks, and ParseSingleElement reads the text
 * of one value. Each value is applied as soon as it is read, so those ahead of an error stay
 * applied. A false result unwinds every level, while the message is kept by Fail.
 */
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
  // The line number is 0 after a failed open, so no line is added then.
  if (aLineNum > 0) mError += StrFormat(L" on Line %d", aLineNum);
  std::string aFileName = mXMLParser->GetFileName();
  if (!aFileName.empty()) mError += L" in File '" + StringToWString(aFileName) + L"'";
}

// Called after a start element was read, and consumes everything through its end. An element
// without text, such as <String id="a"/>, yields an empty string and true.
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

// The callback must consume its element through the matching end; otherwise that end would be
// taken here as the end of the whole section.
bool PropertiesParser::ParseSection(const std::function<bool(const XMLElement&)>& theStart) {
  XMLElement anXMLElement;
  while (mXMLParser->NextElement(&anXMLElement)) {
    if (anXMLElement.mType == XMLElement::TypeStart) {
      if (!theStart(anXMLElement)) return false;
    } else if (anXMLElement.mType == XMLElement::TypeText) {
      Fail(L"Element Not Expected '" + anXMLElement.mValue + L"'");
      return false;
    } else if (anXMLElement.mType == XMLElement::TypeEnd) {
      return true;
    }
  }
  return false;
}

bool PropertiesParser::ParseStringArray(std::vector<std::string>* theStringVector) {
  theStringVector->clear();
  return ParseSection([&](const XMLElement& theElement) {
    if (theElement.mValue != L"String") {
      Fail(L"Invalid Section '" + theElement.mValue + L"'");
      return false;
    }
    FaynString aString;
    if (!ParseSingleElement(&aString)) return false;
    theStringVector->push_back(WStringToString(aString));
    return true;
  });
}

bool PropertiesParser::ParseProperties() {
  return ParseSection([&](const XMLElement& theElement) {
    // This reference stays valid during the nested reads because each of them fills an XMLElement
    // of its own.
    const FaynString& aKind = theElement.mValue;
    std::string anId = WStringToString(theElement.GetAttribute(L"id"));

    // A value its kind refuses fails the file.
    auto aRefuse = [&](const wchar_t* theKind, const FaynString& theValue) {
      Fail(L"Invalid " + FaynString(theKind) + L" Value: '" + theValue + L"'");
      return false;
    };
    FaynString aValue;
    if (aKind == L"String") {
      if (!ParseSingleElement(&aValue)) return false;
      mApp->SetString(anId, aValue);
    } else if (aKind == L"StringArray") {
      std::vector<std::string> aStringVector;
      if (!ParseStringArray(&aStringVector)) return false;
      // The first definition of an array stays, in this file or an earlier one.
      mApp->mStringVectorProperties.insert(std::make_pair(anId, aStringVector));
    } else if (aKind == L"Boolean") {
      if (!ParseSingleElement(&aValue)) return false;
      // Upper-casing makes the match ignore case, so "Yes" is true; a refused "maybe" is reported
      // as 'MAYBE'.
      aValue = Upper(aValue);
      const bool isTrue = aValue == L"1" || aValue == L"YES" || aValue == L"ON" || aValue == L"TRUE";
      if (!isTrue && aValue != L"0" && aValue != L"NO" && aValue != L"OFF" && aValue != L"FALSE")
        return aRefuse(L"Boolean", aValue);
      mApp->SetBoolean(anId, isTrue);
    } else if (aKind == L"Integer") {
      int anIntValue;
      if (!ParseSingleElement(&aValue)) return false;
      if (!StringToInt(aValue, &anIntValue)) return aRefuse(L"Integer", aValue);
      mApp->SetInteger(anId, anIntValue);
    } else if (aKind == L"Double") {
      double aDoubleValue;
      if (!ParseSingleElement(&aValue)) return false;
      if (!StringToDouble(aValue, &aDoubleValue)) return aRefuse(L"Double", aValue);
      mApp->SetDouble(anId, aDoubleValue);
    } else {
      Fail(L"Invalid Section '" + aKind + L"'");
      return false;
    }
    return true;
  });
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

  // Reader errors, a failed open included, surface here; Fail ignores them if a message is already
  // kept. This has to precede the delete, as Fail asks the reader for its position.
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
  // The result can be ignored: a failed open leaves the reader in its failed state, which
  // DoParseProperties checks first.
  mXMLParser->OpenFile(theFilename);
  return DoParseProperties();
}

FaynString PropertiesParser::GetErrorText() { return mError; }

}  // namespace Fayn

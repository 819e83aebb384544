// The property tables of the application: typed getters and setters, the loading of property files and
// the signature check they may ask for.
#include "FaynAppFramework/Parsers/PropertiesParser.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

namespace Fayn {

// True means the caller may go on, not that values were loaded: an optional file that cannot be
// read also returns true. Each false return is preceded by a popup that tells the user why.
bool FaynAppBase::LoadProperties(const std::string& theFilename, bool required, bool checkSig) {
  Buffer aBuffer;
  if (!ReadBufferFromFile(theFilename, &aBuffer)) {
    if (!required) return true;
    Popup(GetString("UNABLE_OPEN_PROPERTIES", L"Unable to open properties file ") +
          StringToFaynString(theFilename));
    return false;
  }
  // The check comes before parsing, so a refused file never reaches the parser and sets no
  // properties.
  if (checkSig && !CheckSignature(aBuffer, theFilename)) {
    Popup(GetString("PROPERTIES_SIG_FAILED", L"Signature check failed on ") +
          StringToFaynString(theFilename) + L"'");
    return false;
  }
  PropertiesParser aParser(this);
  if (!aParser.ParsePropertiesBuffer(aBuffer)) {
    Popup(aParser.GetErrorText());
    return false;
  }
  return true;
}

bool FaynAppBase::LoadProperties() { return LoadProperties("properties/default.xml", true, false); }

// Each type has its own table, so an id stored by SetInteger is not seen here. The lookup uses
// find because operator[] would insert an entry for every id merely asked about.
bool FaynAppBase::GetBoolean(const std::string& theId, bool theDefault) {
  auto anItr = mBoolProperties.find(theId);
  return anItr != mBoolProperties.end() ? anItr->second : theDefault;
}

int FaynAppBase::GetInteger(const std::string& theId, int theDefault) {
  auto anItr = mIntProperties.find(theId);
  return anItr != mIntProperties.end() ? anItr->second : theDefault;
}

double FaynAppBase::GetDouble(const std::string& theId, double theDefault) {
  auto anItr = mDoubleProperties.find(theId);
  return anItr != mDoubleProperties.end() ? anItr->second : theDefault;
}

// Returns a copy, so a later SetString does not change a text already handed out.
FaynString FaynAppBase::GetString(const std::string& theId, const FaynString& theDefault) {
  auto anItr = mStringProperties.find(theId);
  return anItr != mStringProperties.end() ? anItr->second : theDefault;
}

void FaynAppBase::SetBoolean(const std::string& theId, bool theValue) { mBoolProperties[theId] = theValue; }
void FaynAppBase::SetInteger(const std::string& theId, int theValue) { mIntProperties[theId] = theValue; }
void FaynAppBase::SetDouble(const std::string& theId, double theValue) {
  mDoubleProperties[theId] = theValue;
}

void FaynAppBase::SetString(const std::string& theId, const FaynString& theValue) {
  mStringProperties[theId] = theValue;
  int aNumber = 0;
  // An id that parses as a number also goes to mTavrinLoc: SetString("42", aText) fills the string
  // table under "42" and mTavrinLoc under 42. Other ids stay in the table alone.
  if (StringToInt(theId, &aNumber)) mTavrinLoc.SetString(aNumber, theValue, false);
}

// There is no default to pass here; an unknown id gives an empty vector, which looks the same as a
// stored empty one.
StringVector FaynAppBase::GetStringVector(const std::string& theId) {
  auto anItr = mStringVectorProperties.find(theId);
  return anItr != mStringVectorProperties.end() ? anItr->second : StringVector();
}

// No signature format exists for property files; the base refuses every file it is asked about.
bool FaynAppBase::CheckSignature(const Buffer& theBuffer, const std::string& theFileName) {
  (void)theBuffer;
  (void)theFileName;
  return false;
}

}  // namespace Fayn

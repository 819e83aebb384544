/*
 * Loads an XML file into a tree of sections and parameters and writes such a tree back. Names and
 * attributes must be defined before loading, because the first undefined one ends the load with an
 * error code and a message. During a load a stack holds the open sections, and its top receives
 * each new subsection or parameter. The root owns the whole tree, which the destructor frees.
 * Saving walks the same tree and escapes its text in the forms that the reader turns back into the
 * loaded values.
 */
#include "BorlLib/XMLConfig.h"

#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Parsers/XMLParser.h"
#include "Files/AtomicWrite.h"

#include <memory>

namespace BorlLib {

using Fayn::FaynString;

// Key under which loading stores the text after an equals sign in an element's name. TagName puts
// that text back into the name, and AttributeText leaves the key out.
const FaynString XMLCONFIG_RESERVED_ATTRIB = L"__*****XMLCONFIG_RESERVED_ATTRIB*****__";

namespace {

// Configurations are a few levels deep; the tree is written and freed recursively, so a hostile file may
// not nest sections without end.
const size_t kMaxSectionDepth = 256;

bool ListHolds(const std::vector<FaynString>& theList, const FaynString& theName) {
  for (const FaynString& anEntry : theList)
    if (StrEquals(anEntry, theName, true)) return true;
  return false;
}

// Names are compared ignoring case, so adding "Speed" and then "SPEED" leaves one entry in the
// first spelling.
void AddOnce(std::vector<FaynString>& theList, const FaynString& theName) {
  if (!ListHolds(theList, theName)) theList.push_back(theName);
}

// The name is looked up by the map's own rule, whereas the attribute is matched ignoring case. A
// name without an entry holds no attributes.
bool DefinitionHolds(const XMLAttributeDefinitions& theDefinitions, const FaynString& theName,
                     const FaynString& theAttribute) {
  XMLAttributeDefinitions::const_iterator anItr = theDefinitions.find(theName);
  return anItr != theDefinitions.end() && ListHolds(anItr->second, theAttribute);
}

// Only what the reader would otherwise take as markup or a quote end.
FaynString Escape(const FaynString& theText) {
  FaynString aResult;
  for (wchar_t c : theText) {
    // Each input character is handled once and the output is not read again, so the ampersand of
    // an entity written here is not escaped a second time.
    switch (c) {
      case L'&':
        aResult += L"&amp;";
        break;
      case L'<':
        aResult += L"&lt;";
        break;
      case L'>':
        aResult += L"&gt;";
        break;
      case L'"':
        aResult += L"&quot;";
        break;
      default:
        aResult += c;
        break;
    }
  }
  return aResult;
}

// Inside a start tag the reader drops every "=" of an attribute value, even a quoted one.
FaynString EscapeAttributeValue(const FaynString& theText) {
  FaynString aResult;
  // The markup characters are escaped first. The other way round, the ampersand of the reference
  // written for an equals sign would itself be escaped and the value would not read back.
  for (wchar_t c : Escape(theText)) {
    if (c == L'=')
      aResult += L"&#61;";
    else
      aResult += c;
  }
  return aResult;
}

// The element's name as written back: the reserved attribute returns to the Name="Extra" form. The
// reader keeps the open tags as one '/'-joined path, so a slash inside a name would split it when the end
// tag is matched, and a name ending in '/' would be taken as self-closing. Every slash is therefore
// written as a character reference, which the end tag repeats and the reader decodes.
FaynString SlashesAsReferences(const FaynString& theText) {
  FaynString aResult;
  for (wchar_t c : theText) {
    if (c == L'/')
      aResult += L"&#47;";
    else
      aResult += c;
  }
  return aResult;
}

FaynString TagName(const XMLParameter* theParameter) {
  XMLAttributeMap::const_iterator anExtra = theParameter->mAttributes.find(XMLCONFIG_RESERVED_ATTRIB);
  // An extra that is present but empty is written like none at all.
  if (anExtra == theParameter->mAttributes.end() || anExtra->second.empty())
    return SlashesAsReferences(Escape(theParameter->mName));
  // The quotes do not reach the tag name, so the extra's own last character ends it.
  return SlashesAsReferences(Escape(theParameter->mName)) + L"=\"" +
         SlashesAsReferences(Escape(anExtra->second)) + L"\"";
}

FaynString AttributeText(const XMLParameter* theParameter) {
  FaynString aText;
  for (const XMLAttributeMap::value_type& anAttribute : theParameter->mAttributes) {
    if (anAttribute.first == XMLCONFIG_RESERVED_ATTRIB) continue;
    aText += L" " + Escape(anAttribute.first) + L"=\"" + EscapeAttributeValue(anAttribute.second) + L"\"";
  }
  return aText;
}

// The reader takes a start tag whose last attribute value ends in '/' as self-closing. A lone "=" after
// the attributes leaves no attribute pending at '>', so a section's start tag stays open.
FaynString SectionAttributeText(const XMLParameter* theParameter) {
  FaynString aText = AttributeText(theParameter);
  // The text ends with a closing quote, so the character before it is the last one of the last
  // value. The length check covers a section without attributes. Parameters do not need this, as
  // they are written self-closing anyway.
  if (aText.size() >= 2 && aText[aText.size() - 2] == L'/') aText += L" =";
  return aText;
}

}  // namespace

bool XMLParameter::AttributeExists(const FaynString& theName) const {
  // True also for an attribute with an empty value, for which GetAttribute gives the default
  // instead.
  return mAttributes.find(theName) != mAttributes.end();
}

FaynString XMLParameter::GetAttribute(const FaynString& theName, const FaynString& theDefault) const {
  XMLAttributeMap::const_iterator anItr = mAttributes.find(theName);
  if (anItr == mAttributes.end() || anItr->second.empty()) return theDefault;
  return anItr->second;
}

// Appends without clearing the list, and includes the reserved entry when the element has one.
void XMLParameter::GetAllAttributes(XMLAttributeList& theList) const {
  for (const XMLAttributeMap::value_type& anAttribute : mAttributes) theList.push_back(anAttribute);
}

XMLSection::XMLSection() : mDescription(new XMLParameter()) {}

// Deletes the subsections, and through them everything below, so a section or parameter may hang
// in one list only.
XMLSection::~XMLSection() {
  for (XMLSection* aSection : mSubSections) delete aSection;
  for (XMLParameter* aParameter : mParameters) delete aParameter;
  delete mDescription;
}

int XMLSection::GetNumSections() const { return (int)mSubSections.size(); }

XMLParameter* XMLSection::GetParameter(const FaynString& theName) const {
  // The first match in file order wins, so a later parameter of the same name is reached only
  // through the list itself. The section keeps ownership of the result.
  for (XMLParameter* aParameter : mParameters)
    if (StrEquals(aParameter->mName, theName, true)) return aParameter;
  return nullptr;
}

XMLConfig::XMLConfig() : mRoot(nullptr) {}

XMLConfig::~XMLConfig() { delete mRoot; }

void XMLConfig::DefineSection(const FaynString& theName) { AddOnce(mSectionNames, theName); }

void XMLConfig::DefineParameter(const FaynString& theName) { AddOnce(mParameterNames, theName); }

void XMLConfig::DefineSectionAttribute(const FaynString& theSection, const FaynString& theAttribute) {
  // Defining an attribute defines its section too, so a separate call for the name is not needed.
  DefineSection(theSection);
  AddOnce(mSectionAttributes[theSection], theAttribute);
}

void XMLConfig::DefineParameterAttribute(const FaynString& theParameter, const FaynString& theAttribute) {
  DefineParameter(theParameter);
  AddOnce(mParameterAttributes[theParameter], theAttribute);
}

bool XMLConfig::SectionExists(const FaynString& theName) const { return ListHolds(mSectionNames, theName); }

bool XMLConfig::ParameterExists(const FaynString& theName) const {
  return ListHolds(mParameterNames, theName);
}

bool XMLConfig::SectionAttributeExists(const FaynString& theSection, const FaynString& theAttribute) const {
  return DefinitionHolds(mSectionAttributes, theSection, theAttribute);
}

bool XMLConfig::ParameterAttributeExists(const FaynString& theParameter,
                                         const FaynString& theAttribute) const {
  return DefinitionHolds(mParameterAttributes, theParameter, theAttribute);
}

FaynString XMLConfig::GetErrorText() const { return mErrorText; }

// Keeps the message for GetErrorText and hands the code back, so a failing step can record and
// return in one statement. Sections read before the failure stay in the tree.
int XMLConfig::LoadError(int theCode, const FaynString& theText) {
  mErrorText = theText;
  return theCode;
}

int XMLConfig::LoadFile(const std::string& theFileName) {
  mFileName = theFileName;
  // Names from the file go into the messages as text, never as formats.
  const FaynString aFile = Fayn::StringToWString(theFileName);

  Fayn::XMLParser aParser;
  aParser.AllowComments(false);
  if (!aParser.OpenFile(theFileName)) return LoadError(LOAD_OPEN_FAILED, aParser.GetErrorText());

  std::vector<XMLSection*> aStack;
  Fayn::XMLElement anElement;
  while (aParser.NextElement(&anElement)) {
    FaynString aName = anElement.mValue;
    FaynString anExtra;
    size_t anEquals = aName.find(L'=');
    // An equals sign counts only before any quote; with no quote the search gives npos, which is
    // larger than every index. The name Item=Big splits into "Item" and the extra "Big".
    if (anEquals != FaynString::npos && anEquals < aName.find(L'"')) {
      anExtra = aName.substr(anEquals + 1);
      aName.resize(anEquals);
    }

    if (anElement.mType == Fayn::XMLElement::TypeStart) {
      // A name defined as both kinds is read as a section.
      const bool isSection = SectionExists(aName);
      if (!isSection && !ParameterExists(aName))
        return LoadError(LOAD_UNDEFINED_NAME,
                         L"Undefined parameter/section name: " + aName + L", found in file: " + aFile + L".");

      XMLParameter* aTarget = nullptr;
      // Holds a parameter until its attributes have been checked, so an early return frees it. A
      // section is linked into the tree at once and is freed with it.
      std::unique_ptr<XMLParameter> aNewParameter;
      if (isSection) {
        // The root is made once. A second top-level section, or another load into an object that
        // already has a root, finds the stack empty and is refused.
        if (mRoot == nullptr) {
          mRoot = new XMLSection();
          aStack.push_back(mRoot);
        } else if (aStack.empty()) {
          return LoadError(LOAD_STRUCTURE_ERROR,
                           L"No parent section found for subsection: " + aName + L", in file: " + aFile);
        } else if (aStack.size() >= kMaxSectionDepth) {
          return LoadError(LOAD_STRUCTURE_ERROR,
                           L"Sections nested too deeply at: " + aName + L", in file: " + aFile);
        } else {
          XMLSection* aSection = new XMLSection();
          aStack.back()->mSubSections.push_back(aSection);
          aStack.push_back(aSection);
        }
        aTarget = aStack.back()->mDescription;
      } else {
        if (aStack.empty())
          return LoadError(LOAD_STRUCTURE_ERROR,
                           L"No parent section found for parameter: " + aName + L", in file: " + aFile);
        aNewParameter.reset(new XMLParameter());
        aTarget = aNewParameter.get();
      }

      aTarget->mName = aName;
      // Stored without asking the definitions, which only cover the attributes the parser lists.
      if (!anExtra.empty()) aTarget->mAttributes[XMLCONFIG_RESERVED_ATTRIB] = anExtra;

      for (const Fayn::XMLParamMap::value_type& anAttribute : anElement.mAttributes) {
        if (isSection && !SectionAttributeExists(aName, anAttribute.first))
          return LoadError(LOAD_UNDEFINED_ATTRIBUTE, L"Attribute: " + anAttribute.first +
                                                         L" not defined for section: " + aName +
                                                         L" in file: " + aFile);
        if (!isSection && !ParameterAttributeExists(aName, anAttribute.first))
          return LoadError(LOAD_UNDEFINED_ATTRIBUTE, L"Attribute: " + anAttribute.first +
                                                         L" not defined for parameter: " + aName +
                                                         L" in file: " + aFile);
        aTarget->mAttributes[anAttribute.first] = anAttribute.second;
      }

      // Reached only when every attribute was accepted; the innermost open section becomes the
      // owner.
      if (aNewParameter) aStack.back()->mParameters.push_back(aNewParameter.release());
    } else if (anElement.mType == Fayn::XMLElement::TypeEnd) {
      // Checked before the kind of name, so an end tag outside the root is an error for a
      // parameter as well.
      if (aStack.empty())
        return LoadError(LOAD_STRUCTURE_ERROR, L"end of section found for: " + aName +
                                                   L" but no start was ever declared, in file: " + aFile);
      // A name defined as both kinds opened a section, so its end closes one.
      if (ParameterExists(aName) && !SectionExists(aName)) continue;
      const FaynString& anExpected = aStack.back()->mDescription->mName;
      // Ends must come in the reverse order of the starts, but may differ from them in case.
      if (!StrEquals(aName, anExpected, true))
        return LoadError(LOAD_STRUCTURE_ERROR, L"end of section found for: " + aName +
                                                   L" but was expecting it for: " + anExpected +
                                                   L", in file: " + aFile);
      aStack.pop_back();
    }
  }

  // The loop ends the same way at the end of the file and on a parser error, and only this tells
  // them apart. A file without elements loads successfully and leaves the root null.
  if (aParser.HasFailed()) return LoadError(LOAD_STRUCTURE_ERROR, aParser.GetErrorText());
  return LOAD_OK;
}

// Writes all parameters of a section before its subsections, so a file that mixed them comes back
// in a different order. Each level adds one tab, and the end tag repeats the tag name, extra
// included, but not the attributes.
void XMLConfig::WriteSection(const XMLSection* theSection, std::string& theOut, int theDepth) const {
  const std::string aTabs(theDepth, '\t');
  const XMLParameter* aDescription = theSection->mDescription;
  const FaynString aTagName = TagName(aDescription);

  theOut += aTabs + "<" + Fayn::WStringToUTF8String(aTagName + SectionAttributeText(aDescription)) + ">\n\n";
  for (const XMLParameter* aParameter : theSection->mParameters)
    theOut +=
        aTabs + "\t<" + Fayn::WStringToUTF8String(TagName(aParameter) + AttributeText(aParameter)) + "/>\n";
  for (const XMLSection* aSubSection : theSection->mSubSections)
    WriteSection(aSubSection, theOut, theDepth + 1);
  theOut += "\n" + aTabs + "</" + Fayn::WStringToUTF8String(aTagName) + ">\n\n";
}

bool XMLConfig::SaveFile(const std::string& theFileName) const {
  // Without a tree there is nothing to write: this counts as success, and an existing file is left
  // untouched.
  if (mRoot == nullptr) return true;

  // A byte-order mark makes the reader take the file as UTF-8.
  std::string aText = "\xEF\xBB\xBF";
  // The complete text is built in memory first, so the file is written by a single call whose
  // result is the caller's answer.
  WriteSection(mRoot, aText, 0);
  return Halvorn::WriteFileAtomically(theFileName, aText.data(), aText.size());
}

}  // namespace BorlLib

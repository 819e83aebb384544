// Reads an XML file against a schema declared in code: which element names are sections (they hold other
// elements), which are parameters (leaf elements) and which attributes each may carry. Builds a tree of
// sections and parameters and reports the first violation, naming the element and the file.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace BorlLib {

// The attribute under which the text after an "=" in an element's name is kept (<Config=Main>).
extern const Fayn::FaynString XMLCONFIG_RESERVED_ATTRIB;

typedef std::map<Fayn::FaynString, Fayn::FaynString> XMLAttributeMap;
typedef std::vector<std::pair<Fayn::FaynString, Fayn::FaynString>> XMLAttributeList;

class XMLParameter {
 public:
  Fayn::FaynString mName;
  XMLAttributeMap mAttributes;

 public:
  bool AttributeExists(const Fayn::FaynString& theName) const;
  // theDefault when the attribute is missing or empty.
  Fayn::FaynString GetAttribute(const Fayn::FaynString& theName, const Fayn::FaynString& theDefault) const;
  void GetAllAttributes(XMLAttributeList& theList) const;
};

class XMLSection {
 public:
  XMLParameter* mDescription;
  std::vector<XMLParameter*> mParameters;
  std::vector<XMLSection*> mSubSections;

 public:
  XMLSection();
  XMLSection(const XMLSection&) = delete;
  XMLSection& operator=(const XMLSection&) = delete;
  ~XMLSection();

  int GetNumSections() const;
  // The first parameter of that name in any letter case, or null.
  XMLParameter* GetParameter(const Fayn::FaynString& theName) const;
};

typedef std::map<Fayn::FaynString, std::vector<Fayn::FaynString>> XMLAttributeDefinitions;

class XMLConfig {
 public:
  enum {
    LOAD_OK = 0,
    LOAD_OPEN_FAILED = 1,
    LOAD_STRUCTURE_ERROR = 2,
    LOAD_UNDEFINED_NAME = 3,
    LOAD_UNDEFINED_ATTRIBUTE = 4
  };

  XMLSection* mRoot;
  std::vector<Fayn::FaynString> mSectionNames;
  std::vector<Fayn::FaynString> mParameterNames;
  XMLAttributeDefinitions mSectionAttributes;
  XMLAttributeDefinitions mParameterAttributes;
  Fayn::FaynString mErrorText;
  std::string mFileName;

 public:
  XMLConfig();
  XMLConfig(const XMLConfig&) = delete;
  XMLConfig& operator=(const XMLConfig&) = delete;
  ~XMLConfig();

  void DefineSection(const Fayn::FaynString& theName);
  void DefineParameter(const Fayn::FaynString& theName);
  void DefineSectionAttribute(const Fayn::FaynString& theSection, const Fayn::FaynString& theAttribute);
  void DefineParameterAttribute(const Fayn::FaynString& theParameter, const Fayn::FaynString& theAttribute);

  bool SectionExists(const Fayn::FaynString& theName) const;
  bool ParameterExists(const Fayn::FaynString& theName) const;
  bool SectionAttributeExists(const Fayn::FaynString& theSection, const Fayn::FaynString& theAttribute) const;
  bool ParameterAttributeExists(const Fayn::FaynString& theParameter,
                                const Fayn::FaynString& theAttribute) const;

  // 0 when the file was read, else one of the codes above with the message in the error text.
  int LoadFile(const std::string& theFileName);
  Fayn::FaynString GetErrorText() const;
  // Writes the tree back as UTF-8 XML that LoadFile reads again; the file is replaced atomically.
  bool SaveFile(const std::string& theFileName) const;

 private:
  int LoadError(int theCode, const Fayn::FaynString& theText);
  void WriteSection(const XMLSection* theSection, std::string& theOut, int theDepth) const;
};

}  // namespace BorlLib

// Feeds arbitrary files to the schema-checked XML configuration reader. What it accepts is saved, and the
// saved file must load again to the same tree, as an edited configuration does on the next start.
#include "BorlLib/XMLConfig.h"
#include "FuzzFiles.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string gFolder;

void DefineSchema(BorlLib::XMLConfig& theConfig) {
  theConfig.DefineSection(L"Soundscapes");
  theConfig.DefineSectionAttribute(L"Scape", L"id");
  theConfig.DefineParameterAttribute(L"Sound", L"file");
  theConfig.DefineParameterAttribute(L"Sound", L"Volume");
  theConfig.DefineParameter(L"Gap");
  // A name of both kinds, which opens a section.
  theConfig.DefineSection(L"Both");
  theConfig.DefineParameter(L"Both");
}

bool SameParameter(const BorlLib::XMLParameter* theA, const BorlLib::XMLParameter* theB) {
  return theA->mName == theB->mName && theA->mAttributes == theB->mAttributes;
}

bool SameSection(const BorlLib::XMLSection* theA, const BorlLib::XMLSection* theB) {
  if (!SameParameter(theA->mDescription, theB->mDescription) ||
      theA->mParameters.size() != theB->mParameters.size() ||
      theA->mSubSections.size() != theB->mSubSections.size())
    return false;
  for (size_t i = 0; i < theA->mParameters.size(); i++)
    if (!SameParameter(theA->mParameters[i], theB->mParameters[i])) return false;
  for (size_t i = 0; i < theA->mSubSections.size(); i++)
    if (!SameSection(theA->mSubSections[i], theB->mSubSections[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = FuzzMakeUserFolder("xmlconfigfuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  const std::string anInput = gFolder + "/input.xml";
  const std::string anOutput = gFolder + "/saved.xml";
  FuzzWriteFile(anInput, theData, theSize);

  BorlLib::XMLConfig aConfig;
  DefineSchema(aConfig);
  if (aConfig.LoadFile(anInput) != BorlLib::XMLConfig::LOAD_OK || aConfig.mRoot == nullptr) return 0;
  if (!aConfig.SaveFile(anOutput)) abort();
  BorlLib::XMLConfig anAgain;
  DefineSchema(anAgain);
  if (anAgain.LoadFile(anOutput) != BorlLib::XMLConfig::LOAD_OK || anAgain.mRoot == nullptr ||
      !SameSection(aConfig.mRoot, anAgain.mRoot))
    abort();
  return 0;
}

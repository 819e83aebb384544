// Feeds arbitrary files to the INI reader behind the private-profile functions. Each section is listed and
// read, and a write goes through the same rewrite that saves the file: what it writes must read back with
// the new value in place and every other entry as it was, and a refused write must leave the file alone.
#include "Registry/IniFileText.h"
#include "Registry/ProfileFunctions.h"
#include "FuzzFiles.h"

#include <iniparser/iniparser.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::string gFileName;

// The file's keys (sections with an empty marker) and values.
std::map<std::string, std::string> Entries(const std::string& theFileName) {
  std::map<std::string, std::string> anEntries;
  dictionary* aDictionary = Halvorn::ParseIniFileAtPath(theFileName.c_str());
  if (aDictionary == nullptr) return anEntries;
  for (ssize_t i = 0; i < aDictionary->size; ++i)
    if (aDictionary->key[i] != nullptr)
      anEntries[aDictionary->key[i]] = aDictionary->val[i] != nullptr ? aDictionary->val[i] : "\x01section";
  iniparser_freedict(aDictionary);
  return anEntries;
}

std::string FileBytes(const std::string& theFileName) {
  std::string aBytes;
  FILE* aFile = fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) abort();
  char aChunk[4096];
  for (size_t n; (n = fread(aChunk, 1, sizeof(aChunk), aFile)) > 0;) aBytes.append(aChunk, n);
  fclose(aFile);
  return aBytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFileName = FuzzMakeUserFolder("inifuzz") + "/input.ini";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  FuzzWriteFile(gFileName, theData, theSize);
  const char* aName = gFileName.c_str();

  // Small buffers on purpose: every reader must cut its answer to the room given.
  std::vector<char> aNames(64 + theSize % 64, 'x');
  const DWORD aNamesLength = GetPrivateProfileSectionNamesA(aNames.data(), (DWORD)aNames.size(), aName);
  if (aNamesLength >= aNames.size()) abort();
  for (const char* aSection = aNames.data(); *aSection != '\0'; aSection += strlen(aSection) + 1) {
    char aText[128];
    const DWORD aLength = GetPrivateProfileSectionA(aSection, aText, sizeof(aText), aName);
    if (aLength >= sizeof(aText) || strlen(aText) != aLength) abort();
    char aValue[16];
    (void)GetPrivateProfileStringA(aSection, "key", "", aValue, sizeof(aValue), aName);
    (void)GetPrivateProfileIntA(aSection, "key", 7, aName);
  }

  // Every entry but the one written must read back as it was.
  std::map<std::string, std::string> aBefore = Entries(gFileName);
  if (WritePrivateProfileStringA("fuzz", "key", "value", aName)) {
    char aValue[16];
    if (GetPrivateProfileStringA("fuzz", "key", "", aValue, sizeof(aValue), aName) != 5 ||
        strcmp(aValue, "value") != 0)
      abort();
    std::map<std::string, std::string> anAfter = Entries(gFileName);
    aBefore.erase("fuzz:key");
    anAfter.erase("fuzz:key");
    if (aBefore.count("fuzz") == 0) anAfter.erase("fuzz");
    if (aBefore != anAfter) abort();
  } else if (FileBytes(gFileName) != std::string(reinterpret_cast<const char*>(theData), theSize)) {
    abort();
  }
  return 0;
}

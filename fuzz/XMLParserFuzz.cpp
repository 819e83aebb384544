// Feeds arbitrary text to the XML reader (as a string, and as a file with any byte-order mark whose reading
// must equal that of the same bytes in memory) and to the properties reader. The first byte picks the mode.
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Parsers/PropertiesParser.h"
#include "FaynAppFramework/Parsers/XMLParser.h"
#include "FuzzFiles.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string gFileName;

// Everything the reader delivered, as one text, so that two readings can be compared.
std::wstring ReadAll(Fayn::XMLParser& theParser) {
  std::wstring aTrace;
  Fayn::XMLElement anElement;
  while (theParser.NextElement(&anElement)) {
    aTrace += std::to_wstring(anElement.mType) + L'|' + anElement.mSection + L'|' + anElement.mValueEncoded +
              L'|' + anElement.mInstruction + L'|';
    for (const Fayn::XMLParamMap::iterator& anAttribute : anElement.mAttributeIteratorList)
      aTrace += anAttribute->first + L'=' + anAttribute->second + L';';
    aTrace += L'\n';
  }
  return aTrace + theParser.GetErrorText() + L'@' + std::to_wstring(theParser.GetCurrentLineNum());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFileName = FuzzMakeUserFolder("xmlfuzz") + "/input.xml";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize == 0) return 0;
  const uint8_t aMode = theData[0];
  const std::string aBytes(reinterpret_cast<const char*>(theData) + 1, theSize - 1);

  switch (aMode % 3) {
    case 0: {
      Fayn::XMLParser aParser;
      aParser.AllowComments((aMode & 0x80) != 0);
      aParser.SetStringSource(Fayn::UTF8StringToWString(aBytes));
      ReadAll(aParser);
      break;
    }
    case 1: {
      FuzzWriteFile(gFileName, aBytes.data(), aBytes.size());
      Fayn::XMLParser aParser;
      aParser.AllowComments((aMode & 0x80) != 0);
      if (!aParser.OpenFile(gFileName)) abort();
      // The same bytes held in memory must read exactly as the file does.
      Fayn::XMLParser aMemory;
      aMemory.AllowComments((aMode & 0x80) != 0);
      aMemory.SetByteSource(aBytes);
      if (ReadAll(aParser) != ReadAll(aMemory)) abort();
      break;
    }
    default: {
      Fayn::FaynAppBase anApp;
      Fayn::Buffer aBuffer;
      aBuffer.SetData(std::vector<uint8_t>(aBytes.begin(), aBytes.end()));
      Fayn::PropertiesParser aParser(&anApp);
      aParser.ParsePropertiesBuffer(aBuffer);
      (void)aParser.GetErrorText();
      break;
    }
  }
  return 0;
}

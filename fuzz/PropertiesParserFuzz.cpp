// Feeds arbitrary text to the properties reader, from memory and from a file, over an application object
// whose property setters only count. Whatever it reads, a failure must come with a message.
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Parsers/PropertiesParser.h"
#include "FuzzFiles.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string gFileName;

class CountingApp : public Fayn::FaynAppBase {
 public:
  size_t mSets = 0;
  void SetBoolean(const std::string&, bool) override { mSets++; }
  void SetInteger(const std::string&, int) override { mSets++; }
  void SetDouble(const std::string&, double) override { mSets++; }
  void SetString(const std::string&, const Fayn::FaynString&) override { mSets++; }
};

void Check(Fayn::PropertiesParser& theParser, bool theResult) {
  if (!theResult && theParser.GetErrorText().empty()) abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFileName = FuzzMakeUserFolder("propfuzz") + "/input.xml";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  static CountingApp* sApp = new CountingApp();
  sApp->mStringVectorProperties.clear();
  {
    Fayn::Buffer aBuffer;
    aBuffer.SetData(std::vector<uint8_t>(theData, theData + theSize));
    Fayn::PropertiesParser aParser(sApp);
    Check(aParser, aParser.ParsePropertiesBuffer(aBuffer));
  }
  FuzzWriteFile(gFileName, theData, theSize);
  {
    Fayn::PropertiesParser aParser(sApp);
    Check(aParser, aParser.ParsePropertiesFile(gFileName));
  }
  return 0;
}

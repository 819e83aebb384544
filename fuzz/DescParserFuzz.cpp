// Feeds arbitrary files to the descriptor reader, with a subclass that defines names and runs every
// conversion on every parameter. The first byte picks the command separators.
#include "FaynAppFramework/Parsers/DescParser.h"
#include "FuzzFiles.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string gFileName;

class FuzzDescParser : public Fayn::DescParser {
 public:
  ~FuzzDescParser() override {
    for (auto& aDefinition : mDefineMap) delete aDefinition.second;
  }

  bool HandleCommand(const Fayn::ListDataElement& theParams) override {
    (void)DataElementToString(&theParams, false);
    const Fayn::ElementVector& anItems = theParams.mElementVector;
    for (size_t i = 1; i < anItems.size(); ++i) {
      Fayn::DataElement* anItem = anItems[i];
      Fayn::FaynString aString;
      int anInt;
      double aDouble;
      bool aBool;
      Fayn::DataElement* aValue;
      std::vector<Fayn::FaynString> aStrings;
      std::vector<int> anInts;
      std::vector<double> aDoubles;
      Fayn::ListDataElement aList;
      DataToString(anItem, &aString);
      DataToKeyAndValue(anItem, &aString, &aValue);
      DataToInt(anItem, &anInt);
      DataToDouble(anItem, &aDouble);
      DataToBoolean(anItem, &aBool);
      DataToList(anItem, &aList);
      DataToStringVector(anItem, &aStrings);
      DataToIntVector(anItem, &anInts);
      DataToDoubleVector(anItem, &aDoubles);
    }

    // "Define name value" fills the table of definitions, as the real readers do.
    const Fayn::SingleDataElement* aName = static_cast<const Fayn::SingleDataElement*>(anItems[0]);
    if (aName->mString == L"Define" && anItems.size() >= 3 && !anItems[1]->mIsList) {
      Fayn::DataElement* aValue = anItems[2]->Duplicate();
      if (anItems[2]->mIsList) {
        Fayn::ListDataElement* aList = new Fayn::ListDataElement();
        GetValues(static_cast<Fayn::ListDataElement*>(anItems[2]), aList);
        delete aValue;
        aValue = aList;
      }
      Define(static_cast<Fayn::SingleDataElement*>(anItems[1])->mString, aValue);
    }
    return aName->mString != L"Stop";
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFileName = FuzzMakeUserFolder("descfuzz") + "/input.txt";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize == 0) return 0;
  FuzzWriteFile(gFileName, theData + 1, theSize - 1);

  FuzzDescParser aParser;
  aParser.mCmdSep = 1 + theData[0] % 3;
  // A second load by the same object must start clean after whatever the first one met.
  aParser.LoadDescriptor(gFileName);
  aParser.LoadDescriptor(gFileName);
  return 0;
}

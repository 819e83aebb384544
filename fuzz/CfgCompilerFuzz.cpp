// Feeds arbitrary text to the config compiler. Whatever compiles is listed, its global code run and then
// every function it declares, over an in-memory property store. The step budget is lowered so that a
// script that loops for ever costs milliseconds, not seconds; the budget itself is what is under test.
#include "FaynAppFramework/Parsers/Config/CfgCompiler.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

class FuzzStore : public Fayn::ICfgPropertyStore {
 public:
  std::map<std::string, Fayn::FaynString> mStrings;
  std::map<std::string, double> mNumbers;

  bool GetBoolean(const std::string& theId, bool theDefault) override {
    return Number(theId, theDefault) != 0;
  }
  int GetInteger(const std::string& theId, int theDefault) override { return (int)Number(theId, theDefault); }
  double GetDouble(const std::string& theId, double theDefault) override { return Number(theId, theDefault); }
  Fayn::FaynString GetString(const std::string& theId, const Fayn::FaynString& theDefault) override {
    auto anItr = mStrings.find(theId);
    return anItr != mStrings.end() ? anItr->second : theDefault;
  }
  void SetBoolean(const std::string& theId, bool theValue) override { mNumbers[theId] = theValue; }
  void SetInteger(const std::string& theId, int theValue) override { mNumbers[theId] = theValue; }
  void SetDouble(const std::string& theId, double theValue) override { mNumbers[theId] = theValue; }
  void SetString(const std::string& theId, const Fayn::FaynString& theValue) override {
    mStrings[theId] = theValue;
  }

 private:
  double Number(const std::string& theId, double theDefault) {
    auto anItr = mNumbers.find(theId);
    return anItr != mNumbers.end() ? anItr->second : theDefault;
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Script log lines would flood the fuzzer's output.
  Fayn::CfgSetDebugEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  const std::string aText(reinterpret_cast<const char*>(theData), theSize);
  // Building the grammar's tables is the costly part; one compiler serves every input, as it serves
  // every script of a run.
  static Fayn::ICfgCompiler* sCompiler = Fayn::ICfgCompiler::CompilerCreate();
  Fayn::ICfgCompiler* aCompiler = sCompiler;
  std::string anError;
  Fayn::ICfgMachine* aMachine = aCompiler->CompilerCreateMachineFromText("fuzz.cfg", aText, anError);
  if (aMachine != nullptr) {
    FuzzStore aStore;
    aMachine->MachineSetPropertyStore(&aStore);
    auto* aRealMachine = static_cast<Fayn::CfgCompiler::CfgMachine*>(aMachine);
    aRealMachine->mMaxSteps = 200000;
    (void)aRealMachine->Disassemble();
    Fayn::CfgMachineValue aResult;
    aMachine->MachineExecuteFunction(nullptr, &aResult);
    (void)aResult.GetString();
    std::vector<std::string> aNames;
    for (const auto& aFunction : aRealMachine->mFunctions) aNames.push_back(aFunction.first);
    for (const std::string& aName : aNames) {
      Fayn::CfgMachineValue aValue;
      aMachine->MachineExecuteFunction(aName.c_str(), &aValue);
      (void)aValue.GetString();
    }
    aMachine->MachineDestroy();
  }
  return 0;
}

// Helpers shared by the config machine tests: compile a snippet, list its code, run it over a small
// in-memory property store.
#pragma once

#include "FaynAppFramework/Parsers/Config/CfgCompiler.h"

#include <map>
#include <string>

class CfgFakeStore : public Fayn::ICfgPropertyStore {
 public:
  std::map<std::string, bool> mBools;
  std::map<std::string, int> mInts;
  std::map<std::string, double> mDoubles;
  std::map<std::string, Fayn::FaynString> mStrings;

  bool GetBoolean(const std::string& theId, bool theDefault) override {
    return Find(mBools, theId, theDefault);
  }
  int GetInteger(const std::string& theId, int theDefault) override { return Find(mInts, theId, theDefault); }
  double GetDouble(const std::string& theId, double theDefault) override {
    return Find(mDoubles, theId, theDefault);
  }
  Fayn::FaynString GetString(const std::string& theId, const Fayn::FaynString& theDefault) override {
    return Find(mStrings, theId, theDefault);
  }
  void SetBoolean(const std::string& theId, bool theValue) override { mBools[theId] = theValue; }
  void SetInteger(const std::string& theId, int theValue) override { mInts[theId] = theValue; }
  void SetDouble(const std::string& theId, double theValue) override { mDoubles[theId] = theValue; }
  void SetString(const std::string& theId, const Fayn::FaynString& theValue) override {
    mStrings[theId] = theValue;
  }

 private:
  template <typename T>
  static T Find(const std::map<std::string, T>& theMap, const std::string& theId, const T& theDefault) {
    auto anItr = theMap.find(theId);
    return anItr != theMap.end() ? anItr->second : theDefault;
  }
};

// One compiler for a test, and the machines it made, destroyed in the right order.
class CfgTestCompiler {
 public:
  Fayn::ICfgCompiler* mCompiler = Fayn::ICfgCompiler::CompilerCreate();
  Fayn::ICfgMachine* mMachine = nullptr;
  std::string mError;
  CfgFakeStore mStore;

  ~CfgTestCompiler() {
    Drop();
    mCompiler->CompilerDestroy();
  }
  void Drop() {
    if (mMachine) mMachine->MachineDestroy();
    mMachine = nullptr;
  }
  // Compiles the text as the file "test.cfg"; true when a machine came out.
  bool Compile(const std::string& theText) {
    Drop();
    mMachine = mCompiler->CompilerCreateMachineFromText("test.cfg", theText, mError);
    if (mMachine) mMachine->MachineSetPropertyStore(&mStore);
    return mMachine != nullptr;
  }
  // The listing of the last machine, or the error text when there is none.
  std::string Listing() {
    if (!mMachine) return mError;
    return static_cast<Fayn::CfgCompiler::CfgMachine*>(mMachine)->Disassemble();
  }
  Fayn::CfgMachineValue Run(const char* theFunction = nullptr) {
    Fayn::CfgMachineValue aResult;
    if (mMachine) mMachine->MachineExecuteFunction(theFunction, &aResult);
    return aResult;
  }
};

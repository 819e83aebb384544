// The application's side of the compatibility script: start-up compilation and the questions.
#include "FaynAppFramework/Parsers/Config/CfgCompat.h"

namespace Fayn {

// Builds a compatibility script into a machine held by CfgCompat, then answers questions by
// running the script's functions by name. Both start-up routes create the compiler on first use,
// get a machine or an error text from it and hand both to Finish, which replaces the machine held
// so far. Ask and the typed askers work on that machine, so until a start-up has succeeded they
// return false and write no answer.
const char* const kCompatCfgFileName = "compat.cfg";
const char* const kCompatGetAppDefaultRes = "GetAppDefaultRes";
const char* const kCompatIsHiResSupported = "IsHiResSupported";
const char* const kCompatIs3DSupported = "Is3DSupported";
const char* const kCompatNeedMatchDepthBufferBits = "NeedMatchDepthBufferBits";
const char* const kCompatIs3DRecommended = "Is3DRecommended";
const char* const kCompatIsNVidiaOrATI = "IsNVidiaOrATI";
const char* const kCompatDDInterfaceReady = "DDInterfaceReady";

CfgCompat::CfgCompat() : mCompatCfgCompiler(nullptr), mCompatCfgMachine(nullptr) {}

CfgCompat::~CfgCompat() {
  // The machine was built with a pointer to its compiler, so it is destroyed first.
  if (mCompatCfgMachine != nullptr) mCompatCfgMachine->MachineDestroy();
  if (mCompatCfgCompiler != nullptr) mCompatCfgCompiler->CompilerDestroy();
}

bool CfgCompat::StartUp(const char* theFileName, std::string* thePopupText, ICfgPropertyStore* theStore) {
  if (mCompatCfgCompiler == nullptr) mCompatCfgCompiler = ICfgCompiler::CompilerCreate();
  std::string anError;
  ICfgMachine* aMachine = mCompatCfgCompiler->CompilerCreateMachineFromFile(theFileName, anError);
  return Finish(aMachine, anError, thePopupText, theStore);
}

bool CfgCompat::StartUpFromText(const char* theFileName, const std::string& theText,
                                std::string* thePopupText, ICfgPropertyStore* theStore) {
  if (mCompatCfgCompiler == nullptr) mCompatCfgCompiler = ICfgCompiler::CompilerCreate();
  std::string anError;
  ICfgMachine* aMachine = mCompatCfgCompiler->CompilerCreateMachineFromText(theFileName, theText, anError);
  return Finish(aMachine, anError, thePopupText, theStore);
}

bool CfgCompat::Finish(ICfgMachine* theMachine, const std::string& theError, std::string* thePopupText,
                       ICfgPropertyStore* theStore) {
  if (thePopupText != nullptr) thePopupText->clear();
  // The old machine goes even when the new script failed, so a failed start-up leaves every
  // question unanswered.
  if (mCompatCfgMachine != nullptr) {
    mCompatCfgMachine->MachineDestroy();
    mCompatCfgMachine = nullptr;
  }
  if (theMachine == nullptr) {
    // No machine and no error text means the script could not be read or was over the size limit.
    if (!theError.empty() && thePopupText != nullptr)
      *thePopupText = "Configuration file parse error: " + theError;
    return false;
  }
  mCompatCfgMachine = theMachine;
  // The store has to be set before the global code runs, as that code may already write
  // properties.
  mCompatCfgMachine->MachineSetPropertyStore(theStore);
  // Initialisers and top-level statements take effect now, before the askers write their facts.
  mCompatCfgMachine->MachineExecuteFunction(nullptr, nullptr);
  return true;
}

bool CfgCompat::Ask(const char* theFunction, CfgMachineValue* theAnswer) {
  if (mCompatCfgMachine == nullptr) return false;
  return mCompatCfgMachine->MachineExecuteFunction(theFunction, theAnswer);
}

bool CfgCompat::AskInteger(const char* theFunction, int* theAnswer) {
  // The local value takes the result, so the caller's variable is written only after the call has
  // succeeded.
  CfgMachineValue aValue;
  if (!Ask(theFunction, &aValue)) return false;
  *theAnswer = aValue.GetInteger();
  return true;
}

bool CfgCompat::AskBoolean(const char* theFunction, bool* theAnswer) {
  CfgMachineValue aValue;
  if (!Ask(theFunction, &aValue)) return false;
  *theAnswer = aValue.GetBoolean();
  return true;
}

}  // namespace Fayn

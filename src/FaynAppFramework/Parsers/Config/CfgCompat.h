// The hardware-compatibility script: compiled once at start-up, it reads the compat_* facts that the
// application writes into its property tables and answers the application's questions by name.
#pragma once

#include "FaynAppFramework/Parsers/Config/CfgMachine.h"

#include <string>

namespace Fayn {

// The script's file name, resolved into the resource folder.
extern const char* const kCompatCfgFileName;

// The functions the application asks; none takes parameters.
extern const char* const kCompatGetAppDefaultRes;          // int: 1200 or 600
extern const char* const kCompatIsHiResSupported;          // bool
extern const char* const kCompatIs3DSupported;             // bool
extern const char* const kCompatNeedMatchDepthBufferBits;  // bool
extern const char* const kCompatIs3DRecommended;           // bool
extern const char* const kCompatIsNVidiaOrATI;             // bool
extern const char* const kCompatDDInterfaceReady;          // no answer; its property writes take effect

// The application's holder of the compiler and the machine of the compatibility script. Without a
// machine (missing file or a script that does not compile) every question is unanswered and the asker
// keeps its own default.
class CfgCompat {
 public:
  ICfgCompiler* mCompatCfgCompiler;
  ICfgMachine* mCompatCfgMachine;

 public:
  CfgCompat();
  CfgCompat(const CfgCompat&) = delete;
  CfgCompat& operator=(const CfgCompat&) = delete;
  ~CfgCompat();

  // Compiles the script and runs its global code once. Returns false without a machine; a script
  // that does not compile then fills thePopupText with the message the application shows
  // ("Configuration file parse error: ..."), while a missing file leaves it empty.
  bool StartUp(const char* theFileName, std::string* thePopupText, ICfgPropertyStore* theStore = nullptr);
  // The same over a script already in memory.
  bool StartUpFromText(const char* theFileName, const std::string& theText, std::string* thePopupText,
                       ICfgPropertyStore* theStore = nullptr);

  // Asks a function; false when there is no machine or no such function (theAnswer untouched).
  bool Ask(const char* theFunction, CfgMachineValue* theAnswer);
  // The answer read as the application reads it; false leaves theAnswer untouched.
  bool AskInteger(const char* theFunction, int* theAnswer);
  bool AskBoolean(const char* theFunction, bool* theAnswer);

 private:
  bool Finish(ICfgMachine* theMachine, const std::string& theError, std::string* thePopupText,
              ICfgPropertyStore* theStore);
};

}  // namespace Fayn

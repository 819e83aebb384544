// The config machine and compiler as the application sees them: compile a script file into a machine,
// run its global code, and ask its functions by name.
#pragma once

#include "FaynAppFramework/Parsers/Config/CfgMachineValue.h"
#include "FaynAppFramework/Parsers/Config/CfgPropertyStore.h"

#include <string>

namespace Fayn {

class ICfgMachine {
 public:
  virtual void MachineDestroy() = 0;
  // A null name runs the global code. Otherwise false (result untouched) when no such function exists.
  // The result, when given, receives the value of a top-level return.
  virtual bool MachineExecuteFunction(const char* theName, CfgMachineValue* theResult) = 0;
  // Writes the code listing; false when there is no code or the file cannot be written.
  virtual bool MachineDisassembleToFile(const char* theFileName) = 0;
  // The tables that property symbols exchange values with; null means the application object.
  virtual void MachineSetPropertyStore(ICfgPropertyStore* theStore) = 0;

 protected:
  virtual ~ICfgMachine() = default;
};

class ICfgCompiler {
 public:
  static ICfgCompiler* CompilerCreate();

  virtual void CompilerDestroy() = 0;
  // Reads and compiles a script file. Null with an empty error text when the file cannot be read; null
  // with the message when the script has a syntax or semantic error.
  virtual ICfgMachine* CompilerCreateMachineFromFile(const char* theFileName, std::string& theErrorText) = 0;
  // The same for a script already in memory; the name is used in messages.
  virtual ICfgMachine* CompilerCreateMachineFromText(const char* theFileName, const std::string& theText,
                                                     std::string& theErrorText) = 0;

 protected:
  virtual ~ICfgCompiler() = default;
};

// Debug output of the config machine (script log lines, fatal parser-library errors). It always goes to
// the framework's debug channel, and also to stderr when echoing is switched on, either by this switch or
// by a non-empty PELLACORD_CFG_DEBUG other than "0" in the environment.
void CfgSetDebugEcho(bool theEcho);
bool CfgDebugEchoOn();
void CfgDebugWrite(const std::string& theText);

}  // namespace Fayn

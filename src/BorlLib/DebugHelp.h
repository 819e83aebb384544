// The assert handler in force, the helper library's own handler (the assertion's message and expression
// with a trace of the call stack, offered to quit or retry) and the walker that cuts the trace down to the
// frames between the handler and the application's main loop.
#pragma once

#include "BorlLib/StackWalker.h"

#include <string>

namespace BorlLib {

// (expression, message, file, function, line) -> true to go on.
using AssertHandler = bool (*)(const char* theExpression, const char* theMessage, const char* theFile,
                               const char* theFunction, int theLine);

// Shows the assertion's message, expression and call stack in a message box (windowed first); unless the
// answer is retry the application is asked to shut down. Always answers true.
bool MyAssertHandle(const char* theExpression, const char* theMessage, const char* theFile,
                    const char* theFunction, int theLine);
// Installs the handler; null installs MyAssertHandle.
void SetMyAssertHandler(AssertHandler theHandler);
AssertHandler GetMyAssertHandler();

// The text MyAssertHandle shows: the message and expression parts (each left out when empty), the trace and
// the choice; with a crash-file name, the request to submit that file.
std::string AssertMessageText(const char* theExpression, const char* theMessage, const std::string& theTrace,
                              const std::string& theCrashFile);

// A walker over the current process that collects the lines after the one naming its start marker, up to
// and with the one naming its stop marker.
class MyStackWalker : public StackWalker {
 public:
  MyStackWalker(const char* theStartMarker, const char* theStopMarker);

  // Collects theText when it lies between the markers, and hands it on to the base.
  void OnOutput(const char* theText) override;

  bool mStarted = false;
  bool mStopped = false;
  const char* mStartMarker;
  const char* mStopMarker;
  std::string mCollected;
};

}  // namespace BorlLib

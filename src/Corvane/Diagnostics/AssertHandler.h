// The assert handler in force and the game's own. Nothing in this program calls the installed handler
// yet: a failed assertion is reported through it once the crash reporter is built.
#pragma once

namespace Fayn {

// (expression, message, file, function, line) -> true to go on.
using AssertHandler = bool (*)(const char* theExpression, const char* theMessage, const char* theFile,
                               const char* theFunction, int theLine);

// Shows the assertion's message and expression on standard error; always answers true.
bool MyAssertHandle(const char* theExpression, const char* theMessage, const char* theFile,
                    const char* theFunction, int theLine);
// Installs the handler; null installs MyAssertHandle.
void SetMyAssertHandler(AssertHandler theHandler);
AssertHandler GetMyAssertHandler();

// The game's handler: MyAssertHandle's message; the crash data it adds come with the crash reporter.
bool BetaAssertHandle(const char* theExpression, const char* theMessage, const char* theFile,
                      const char* theFunction, int theLine);

}  // namespace Fayn

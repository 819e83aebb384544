/*
 * Reports a failed assertion in a message box with a stack trace and asks the application to shut
 * down unless the answer is retry. MyAssertHandle runs a MyStackWalker, whose OnOutput keeps the
 * part of the trace between two marker names, and passes the collected text to AssertMessageText.
 * The handler in force is an atomic pointer that is never null.
 */
#include "BorlLib/DebugHelp.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Module/HostStubs.h"
#include "Processes/Process.h"

#include <atomic>
#include <cstring>

namespace BorlLib {

namespace {

// Any thread may assert.
std::atomic<AssertHandler> gCurrentMyAssertHandler{&MyAssertHandle};

constexpr UINT kRetryCancelErrorBox = 0x15;  // retry and cancel buttons, error icon
constexpr int kAnswerRetry = 4;

bool HasText(const char* theText) { return theText != nullptr && *theText != '\0'; }

}  // namespace

std::string AssertMessageText(const char* theExpression, const char* theMessage, const std::string& theTrace,
                              const std::string& theCrashFile) {
  // Each optional part brings its own line break, so one that is left out leaves no blank line.
  const std::string aMessagePart = HasText(theMessage) ? Fayn::StrFormat("Message: %s\n", theMessage) : "";
  const std::string anExpressionPart =
      HasText(theExpression) ? Fayn::StrFormat("Expression: %s\n", theExpression) : "";
  if (theCrashFile.empty())
    return Fayn::StrFormat(
        "The game has encountered an error.\n%s%sStack trace:\n%s\nPress CANCEL to quit, retry to debug.",
        aMessagePart.c_str(), anExpressionPart.c_str(), theTrace.c_str());
  return Fayn::StrFormat(
      "The game has encountered an error.\n%s%sStack trace:\n%s\nCrash saved in file: \"%s\", PLEASE SUBMIT "
      "IT!\nPress CANCEL to quit, retry to debug.",
      aMessagePart.c_str(), anExpressionPart.c_str(), theTrace.c_str(), theCrashFile.c_str());
}

bool MyAssertHandle(const char* theExpression, const char* theMessage, const char*, const char*, int) {
  Fayn::FaynAppBase* anApp = Fayn::gFaynAppBase;
  // An assertion may come while there is no application object: then the mode stays, the box has
  // no owner window and no shutdown is asked for.
  if (anApp != nullptr && !anApp->mIsWindowed) anApp->SwitchScreenMode(true, anApp->Is3DAccelerated(), false);
  // The markers are matched as text against the trace lines, so they must follow any renaming of
  // these two functions.
  MyStackWalker aWalker("MyAssertHandle", "Fayn::FaynAppBase::Start");
  aWalker.ShowCallstack();
  // No crash file is written before the message is shown.
  const std::string aText = AssertMessageText(theExpression, theMessage, aWalker.mCollected, "");
  const int anAnswer =
      MessageBoxA(anApp != nullptr ? anApp->mHWnd : nullptr, aText.c_str(), "ERROR", kRetryCancelErrorBox);
  if (anAnswer != kAnswerRetry && anApp != nullptr) anApp->Shutdown();
  return true;
}

void SetMyAssertHandler(AssertHandler theHandler) {
  gCurrentMyAssertHandler.store(theHandler != nullptr ? theHandler : &MyAssertHandle);
}

AssertHandler GetMyAssertHandler() { return gCurrentMyAssertHandler.load(); }

// The marker pointers are kept, not copied, so the strings must outlive the walker.
MyStackWalker::MyStackWalker(const char* theStartMarker, const char* theStopMarker)
    : StackWalker(RetrieveSymbol | RetrieveLine, nullptr, GetCurrentProcessId(), WinGetCurrentProcess()),
      mStartMarker(theStartMarker),
      mStopMarker(theStopMarker) {}

void MyStackWalker::OnOutput(const char* theText) {
  // Tested first, so the start marker's own line is left out of the trace.
  if (std::strstr(theText, mStartMarker) != nullptr) {
    mStarted = true;
    return;
  }
  if (mStopped) return;
  if (mStarted) {
    mCollected += theText;
    StackWalker::OnOutput(theText);
  }
  // Tested after collecting, so the stop marker's line is kept. It also counts before the start
  // marker was seen, and then nothing is collected.
  if (std::strstr(theText, mStopMarker) != nullptr) mStopped = true;
}

}  // namespace BorlLib

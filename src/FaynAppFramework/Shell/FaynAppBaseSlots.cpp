// Operations whose full bodies belong to the window, display, cursor, dialog, preferences and command-line
// code. Until those exist, each does what it does when nothing is set up: no window, no preferences key,
// an empty command line, no dialog shown.
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "Module/HostStubs.h"
#include "System/SysInfo.h"
#include "Window/WindowFunctions.h"
#include "Window/tesmora_events.h"

#include <cstdio>

namespace Fayn {

void FaynAppBase::PreDDInterfaceInitHook() {}
void FaynAppBase::PostDDInterfaceInitHook() {}

bool FaynAppBase::OverrideWindowProc(HWND theHWnd, UINT theMsg, WPARAM wParam, LPARAM lParam,
                                     LRESULT* theResult) {
  (void)theHWnd;
  (void)theMsg;
  (void)wParam;
  (void)lParam;
  (void)theResult;
  return false;
}
void FaynAppBase::GotFocus() {}
void FaynAppBase::LostFocus() {}
bool FaynAppBase::DebugKeyDownAsync(int theKey, bool ctrlDown, bool altDown) {
  (void)theKey;
  (void)ctrlDown;
  (void)altDown;
  return false;
}

void FaynAppBase::ReadFromRegistry() {}
void FaynAppBase::WriteToRegistry() {}

void FaynAppBase::DoParseCmdLine() {
  mCmdLineParsed = true;
  ParseCmdLine(GetCommandLineA());
}
void FaynAppBase::ParseCmdLine(const std::string& theCmdLine) { (void)theCmdLine; }
void FaynAppBase::HandleCmdLineParam(const std::string& theParamName, const std::string& theParamValue) {
  (void)theParamName;
  (void)theParamValue;
}

void FaynAppBase::BeginPopup() {}
void FaynAppBase::EndPopup() {}

// Message boxes show nothing on this host; their text goes to standard error so it is not lost.
int FaynAppBase::MsgBox(const std::string& theText, const std::string& theTitle, int theFlags) {
  fprintf(stderr, "%s: %s\n", theTitle.c_str(), theText.c_str());
  return MessageBoxA(mHWnd, theText.c_str(), theTitle.c_str(), static_cast<UINT>(theFlags));
}
int FaynAppBase::MsgBox(const FaynString& theText, const FaynString& theTitle, int theFlags) {
  return MsgBox(FaynStringToString(theText), FaynStringToString(theTitle), theFlags);
}
void FaynAppBase::Popup(const std::string& theString) {
  BeginPopup();
  fprintf(stderr, "%s\n", theString.c_str());
  MessageBoxA(mHWnd, theString.c_str(), (mCompanyName + " " + FaynStringToString(mTitle)).c_str(), MB_OK);
  EndPopup();
}
void FaynAppBase::Popup(const FaynString& theString) { Popup(FaynStringToString(theString)); }

void FaynAppBase::URLOpenFailed(const std::string& theURL) { (void)theURL; }
void FaynAppBase::URLOpenSucceeded(const std::string& theURL) { (void)theURL; }
bool FaynAppBase::OpenURL(const std::string& theURL, bool shutdownOnOpen) {
  (void)theURL;
  (void)shutdownOnOpen;
  return false;
}
std::string FaynAppBase::GetProductVersion(const std::string& thePath) {
  (void)thePath;
  return mProductVersion;
}
std::string FaynAppBase::GetGameSEHInfo() { return ""; }
void FaynAppBase::ReloadAllResourcesProc() {}

Dialog* FaynAppBase::NewDialog(int theDialogId, bool isModal, const FaynString& theDialogHeader,
                               const FaynString& theDialogLines, const FaynString& theDialogFooter,
                               int theButtonMode) {
  return new Dialog(nullptr, nullptr, theDialogId, isModal, theDialogHeader, theDialogLines, theDialogFooter,
                    theButtonMode);
}

int FaynAppBase::DoDialog(int theDialogId, bool isModal, const FaynString& theDialogHeader,
                          const FaynString& theDialogLines, const FaynString& theDialogFooter,
                          int theButtonMode) {
  AddDialog(theDialogId,
            NewDialog(theDialogId, isModal, theDialogHeader, theDialogLines, theDialogFooter, theButtonMode));
  return -1;
}

Dialog* FaynAppBase::GetDialog(int theDialogId) {
  auto anItr = mDialogMap.find(theDialogId);
  return anItr != mDialogMap.end() ? anItr->second : nullptr;
}

void FaynAppBase::AddDialog(int theDialogId, Dialog* theDialog) {
  KillDialog(theDialogId);
  mDialogMap[theDialogId] = theDialog;
  mDialogList.push_back(theDialog);
  if (mWidgetManager != nullptr) {
    mWidgetManager->AddWidget(theDialog);
    if (theDialog->IsModal()) mWidgetManager->AddBaseModal(theDialog);
  }
}

void FaynAppBase::AddDialog(Dialog* theDialog) { AddDialog(theDialog->mId, theDialog); }

bool FaynAppBase::KillDialog(int theDialogId, bool removeWidget, bool deleteWidget) {
  auto anItr = mDialogMap.find(theDialogId);
  if (anItr == mDialogMap.end()) return false;
  Dialog* aDialog = anItr->second;
  mDialogMap.erase(anItr);
  mDialogList.remove(aDialog);
  if (mWidgetManager != nullptr) {
    mWidgetManager->RemoveBaseModal(aDialog);
    if (removeWidget) mWidgetManager->RemoveWidget(aDialog);
  }
  if (deleteWidget) SafeDeleteWidget(aDialog);
  return true;
}

bool FaynAppBase::KillDialog(int theDialogId) { return KillDialog(theDialogId, true, true); }
bool FaynAppBase::KillDialog(Dialog* theDialog) { return KillDialog(theDialog->mId); }
int FaynAppBase::GetDialogCount() { return static_cast<int>(mDialogMap.size()); }
void FaynAppBase::ModalOpen() {}
void FaynAppBase::ModalClose() {}
void FaynAppBase::DialogButtonPress(int theDialogId, int theButtonId) {
  (void)theDialogId;
  (void)theButtonId;
}
void FaynAppBase::DialogButtonDepress(int theDialogId, int theButtonId) {
  (void)theDialogId;
  (void)theButtonId;
}

}  // namespace Fayn

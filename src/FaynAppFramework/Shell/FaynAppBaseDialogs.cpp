// The application's dialogs (kept by id, laid out, made modal and answered through the application's
// button handlers), its message boxes, the clipboard, the opening of URLs and the product version.
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "Memory/GlobalMemory.h"
#include "Module/HostStubs.h"
#include "Processes/Launch.h"
#include "System/CodePages.h"
#include "System/TimeFunctions.h"
#include "Window/WindowFunctions.h"

#include <cstring>

namespace Fayn {

namespace {

// Button ids of a dialog, and how the application sees them: dialog d's button 1000 is button d + 2000,
// its button 1001 button d + 3000.
const int kDialogYesButton = 1000;
const int kDialogNoButton = 1001;
const int kYesButtonOffset = 2000;
const int kNoButtonOffset = 3000;

const UINT kClipboardText = 1;
const UINT kClipboardOemText = 7;
const UINT kClipboardLocale = 16;
const UINT kClipboardUnicodeText = 13;
const UINT kMovableZeroed = 0x2002;

const int kShowNormal = 1;
// ShellExecute's results up to this one are errors.
const uintptr_t kLastShellError = 32;

FaynString PopupTitle(FaynAppBase* theApp) { return theApp->GetString("FATAL_ERROR", L"FATAL ERROR"); }

}  // namespace

void* lpdwAlign(void* thePointer) {
  // Rounds up to a multiple of 4: address 5 becomes 8, and 8 stays 8. The result can lie up to 3
  // bytes further on, so a buffer aligned this way needs that much to spare.
  const uintptr_t anAddress = reinterpret_cast<uintptr_t>(thePointer);
  return reinterpret_cast<void*>((anAddress + 3) & ~uintptr_t(3));
}

// Only builds the dialog and makes the application its listener, which is how its buttons reach
// DialogButtonPress and DialogButtonDepress. It is neither findable by id nor on screen until
// AddDialog has taken it.
Dialog* FaynAppBase::NewDialog(int theDialogId, bool isModal, const FaynString& theDialogHeader,
                               const FaynString& theDialogLines, const FaynString& theDialogFooter,
                               int theButtonMode) {
  Dialog* aDialog = new Dialog(nullptr, nullptr, theDialogId, isModal, theDialogHeader, theDialogLines,
                               theDialogFooter, theButtonMode);
  aDialog->mDialogListener = this;
  return aDialog;
}

Dialog* FaynAppBase::DoDialog(int theDialogId, bool isModal, const FaynString& theDialogHeader,
                              const FaynString& theDialogLines, const FaynString& theDialogFooter,
                              int theButtonMode) {
  // The old dialog of this id goes before the new one is built, so the two never exist side by
  // side. AddDialog's own KillDialog then finds nothing; it is there for callers that add a dialog
  // directly.
  KillDialog(theDialogId);
  Dialog* aDialog =
      NewDialog(theDialogId, isModal, theDialogHeader, theDialogLines, theDialogFooter, theButtonMode);
  AddDialog(theDialogId, aDialog);
  return aDialog;
}

Dialog* FaynAppBase::GetDialog(int theDialogId) {
  auto anItr = mDialogMap.find(theDialogId);
  return anItr != mDialogMap.end() ? anItr->second : nullptr;
}

// Registers the dialog under its id and puts it on screen. Whatever dialog held the id is removed
// and deleted first, so theDialog must not be the one already registered there.
void FaynAppBase::AddDialog(int theDialogId, Dialog* theDialog) {
  KillDialog(theDialogId);
  // A dialog without a size gets half the screen's width, a fifth of the way down.
  if (theDialog->mWidth == 0) {
    // On an 800 by 600 screen the dialog is 400 wide at x 200, y 120. The height is asked for last
    // because it depends on the width.
    const int aWidth = mWidth / 2;
    const int aHeight = theDialog->GetPreferredHeight(aWidth);
    theDialog->Resize((mWidth - aWidth) / 2, mHeight / 5, aWidth, aHeight);
  }
  mDialogMap[theDialogId] = theDialog;
  mDialogList.push_back(theDialog);
  mWidgetManager->AddWidget(theDialog);
  if (theDialog->IsModal()) {
    mWidgetManager->AddBaseModal(theDialog);
    ModalOpen();
  }
}

void FaynAppBase::AddDialog(Dialog* theDialog) { AddDialog(theDialog->mId, theDialog); }

// Returns false when no dialog has this id. Deleting implies removing from the parent, even if
// removeWidget is false. With both flags false the dialog is only unregistered and made non-modal,
// and the caller still has the widget to deal with.
bool FaynAppBase::KillDialog(int theDialogId, bool removeWidget, bool deleteWidget) {
  auto anItr = mDialogMap.find(theDialogId);
  if (anItr == mDialogMap.end()) return false;
  Dialog* aDialog = anItr->second;
  // Closed without a button press reads as 0.
  if (aDialog->mResult == -1) aDialog->mResult = 0;
  // Unregistered before anything else is told, so code that runs during the removal or in
  // ModalClose no longer finds the dialog by its id.
  mDialogList.remove(aDialog);
  mDialogMap.erase(anItr);
  if ((removeWidget || deleteWidget) && aDialog->mParent != nullptr) aDialog->mParent->RemoveWidget(aDialog);
  if (aDialog->IsModal()) {
    ModalClose();
    mWidgetManager->RemoveBaseModal(aDialog);
  }
  // Must stay last: the modal steps above still use the dialog.
  if (deleteWidget) SafeDeleteWidget(aDialog);
  return true;
}

bool FaynAppBase::KillDialog(int theDialogId) { return KillDialog(theDialogId, true, true); }
// Goes by the dialog's id, so it closes whichever dialog is registered under that id now, even if
// that is a different object.
bool FaynAppBase::KillDialog(Dialog* theDialog) { return KillDialog(theDialog->mId); }
int FaynAppBase::GetDialogCount() { return static_cast<int>(mDialogMap.size()); }
// Nothing to do here. AddDialog calls ModalOpen once the dialog is the base modal; KillDialog
// calls ModalClose while it still is.
void FaynAppBase::ModalOpen() {}
void FaynAppBase::ModalClose() {}

// Dialog 5's yes arrives as button 2005 and its no as 3005; other button ids are dropped. Dialog
// ids 1000 apart collide: dialog 1005's yes is 3005 too.
void FaynAppBase::DialogButtonPress(int theDialogId, int theButtonId) {
  if (theButtonId == kDialogYesButton)
    ButtonPress(theDialogId + kYesButtonOffset);
  else if (theButtonId == kDialogNoButton)
    ButtonPress(theDialogId + kNoButtonOffset);
}

// The release half of DialogButtonPress. The two mappings must agree, or a button would be pressed
// under one id and released under another.
void FaynAppBase::DialogButtonDepress(int theDialogId, int theButtonId) {
  if (theButtonId == kDialogYesButton)
    ButtonDepress(theDialogId + kYesButtonOffset);
  else if (theButtonId == kDialogNoButton)
    ButtonDepress(theDialogId + kNoButtonOffset);
}

// A box over a full-screen window: the window procedure must not defer messages while it is up.
void FaynAppBase::BeginPopup() {
  if (!mIsPhysWindowed && mDDInterface != nullptr) mInPopup = true;
}

// No burst of catch-up updates, no key or mouse button left held from before the box.
void FaynAppBase::EndPopup() {
  if (!mIsPhysWindowed) mInPopup = false;
  ClearUpdateBacklog(false);
  ClearKeysDown();
  // A button that was down when the box came up may be released over the box, where the widgets do
  // not see it. The release is delivered to them here and the mouse capture given up.
  if (mWidgetManager != nullptr && mWidgetManager->mDownButtons != 0) {
    mWidgetManager->DoMouseUps();
    ReleaseCapture();
  }
}

// A screen saver shows no box: its messages go to its error log.
void FaynAppBase::Popup(const std::string& theString) {
  if (IsScreenSaver()) {
    LogScreenSaverError(theString);
    return;
  }
  BeginPopup();
  // During shutdown the box is left out, but BeginPopup and EndPopup still run as a pair.
  if (!mShutdown)
    MessageBoxA(mHWnd, theString.c_str(), FaynStringToString(PopupTitle(this)).c_str(), MB_ICONERROR);
  EndPopup();
}

void FaynAppBase::Popup(const FaynString& theString) {
  if (IsScreenSaver()) {
    LogScreenSaverError(WStringToString(theString));
    return;
  }
  BeginPopup();
  if (!mShutdown)
    MessageBoxW(mHWnd, theString.c_str(), FaynStringToWString(PopupTitle(this)).c_str(), MB_ICONERROR);
  EndPopup();
}

int FaynAppBase::MsgBox(const std::string& theText, const std::string& theTitle, int theFlags) {
  if (IsScreenSaver()) {
    LogScreenSaverError(theText);
    // Nobody is asked, so the caller gets 1, the platform's OK answer, whichever buttons theFlags
    // would have offered.
    return 1;
  }
  BeginPopup();
  const int aResult = MessageBoxA(mHWnd, theText.c_str(), theTitle.c_str(), static_cast<UINT>(theFlags));
  EndPopup();
  return aResult;
}

int FaynAppBase::MsgBox(const FaynString& theText, const FaynString& theTitle, int theFlags) {
  if (IsScreenSaver()) {
    LogScreenSaverError(WStringToString(theText));
    return 1;
  }
  BeginPopup();
  const int aResult = MessageBoxW(mHWnd, theText.c_str(), theTitle.c_str(), static_cast<UINT>(theFlags));
  EndPopup();
  return aResult;
}

void FaynAppBase::CopyToClipboard(const std::string& theString) {
  // A replay leaves the user's real clipboard alone.
  if (mPlayingDemoBuffer || !OpenClipboard(mHWnd)) return;
  EmptyClipboard();
  HGLOBAL aText = GlobalAlloc(kMovableZeroed, theString.size() + 1);
  if (char* aBytes = static_cast<char*>(GlobalLock(aText))) {
    std::memcpy(aBytes, theString.c_str(), theString.size() + 1);
    GlobalUnlock(aText);
  }
  // A block the clipboard took belongs to it; one it refused is ours to free.
  bool isTaken = SetClipboardData(kClipboardText, aText) != nullptr;
  // The call stands before isTaken so that short-circuiting cannot skip it: each format has to be
  // offered even after an earlier one was accepted.
  isTaken = SetClipboardData(kClipboardOemText, aText) != nullptr || isTaken;
  isTaken = SetClipboardData(kClipboardLocale, aText) != nullptr || isTaken;
  if (!isTaken && aText != nullptr) GlobalFree(aText);
  // With no output buffer the call only counts. The length passed leaves out the terminator, so
  // the count does too: "abc" gives 3, and the block is allocated for 4 characters.
  const int aCount =
      MultiByteToWideChar(0, 1, theString.c_str(), static_cast<int>(theString.size()), nullptr, 0);
  HGLOBAL aWide = GlobalAlloc(kMovableZeroed, sizeof(wchar_t) * (static_cast<size_t>(aCount) + 1));
  if (wchar_t* aChars = static_cast<wchar_t*>(GlobalLock(aWide))) {
    MultiByteToWideChar(0, 1, theString.c_str(), static_cast<int>(theString.size()), aChars, aCount);
    GlobalUnlock(aWide);
  }
  if (SetClipboardData(kClipboardUnicodeText, aWide) == nullptr && aWide != nullptr) GlobalFree(aWide);
  CloseClipboard();
}

std::string FaynAppBase::GetClipboard() {
  std::string aText;
  if (!mPlayingDemoBuffer && OpenClipboard(mHWnd)) {
    HANDLE aData = GetClipboardData(kClipboardText);
    if (const char* aBytes = aData != nullptr ? static_cast<const char*>(GlobalLock(aData)) : nullptr) {
      // Copied while the block is locked, as it belongs to the clipboard and may not be used after
      // closing.
      aText = aBytes;
      GlobalUnlock(aData);
    }
    CloseClipboard();
  }
  // Reached even when the clipboard could not be opened: recording then stores an empty string, so
  // playback finds one entry for each call. In playback the recorded text replaces the empty one.
  DemoSyncString(&aText);
  return aText;
}

bool FaynAppBase::OpenURL(const std::string& theURL, bool shutdownOnOpen) {
  // The same URL asked for again while it is pending is not launched twice, and the new
  // shutdownOnOpen is ignored. A different URL takes the pending one's place.
  if (mIsOpeningURL && mOpeningURL == theURL) return true;
  mShutdownOnURLOpen = shutdownOnOpen;
  // Set before the launch, since URLOpenFailed clears it again. True from this method means only
  // that the launch was accepted; demo playback, for one, counts the URL as opened when the
  // application loses activation while this flag is set.
  mIsOpeningURL = true;
  mOpeningURL = theURL;
  mOpeningURLTime = GetTickCount();
  const HINSTANCE aResult = ShellExecuteA(nullptr, "open", theURL.c_str(), nullptr, nullptr, kShowNormal);
  // The returned handle is really a number: 32 is still an error, 33 a success.
  if (reinterpret_cast<uintptr_t>(aResult) <= kLastShellError) {
    URLOpenFailed(theURL);
    return false;
  }
  return true;
}

void FaynAppBase::URLOpenFailed(const std::string& theURL) {
  (void)theURL;
  mIsOpeningURL = false;
}

void FaynAppBase::URLOpenSucceeded(const std::string& theURL) {
  (void)theURL;
  // Cleared before Shutdown, so a later loss of activation does not report the same URL again.
  mIsOpeningURL = false;
  if (mShutdownOnURLOpen) Shutdown();
}

// The platform has no version resources: no file carries a product version here.
std::string FaynAppBase::GetProductVersion(const std::string& thePath) {
  (void)thePath;
  return "";
}

}  // namespace Fayn

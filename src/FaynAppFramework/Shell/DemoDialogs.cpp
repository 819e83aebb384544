// The two developer dialogs of a playing demo: jump to a time left, and jump to a marker. Both are built as
// dialog templates in memory and shown modally over the main window; the jump text is kept in the
// preferences store directly, so that using the dialog never reads or moves the demo stream.
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Shell/DemoTools.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Memory/GlobalMemory.h"
#include "Module/HostStubs.h"
#include "Registry/RegistryFunctions.h"
#include "Window/CDeviceContext.h"
#include "Window/WindowFunctions.h"
#include "Window/tesmora_events.h"

#include <algorithm>
#include <cstring>

namespace Fayn {

namespace {

constexpr UINT kWmGetFont = 0x0031;
constexpr UINT kWmInitDialog = 0x0110;
constexpr UINT kWmCommand = 0x0111;
constexpr UINT kEmSetSel = 0x00B1;
constexpr UINT kLbAddString = 0x0180;
constexpr UINT kLbGetCurSel = 0x0188;
constexpr UINT kLbSetHorizontalExtent = 0x0194;
constexpr UINT kLbGetItemData = 0x0199;
constexpr UINT kLbSetItemData = 0x019A;
constexpr LRESULT kLbError = -1;
constexpr WORD kLbnDoubleClick = 2;

constexpr DWORD kWsPopup = 0x80000000u;
constexpr DWORD kWsChild = 0x40000000u;
constexpr DWORD kWsVisible = 0x10000000u;
constexpr DWORD kWsCaption = 0x00C00000u;
constexpr DWORD kWsVScroll = 0x00200000u;
constexpr DWORD kWsHScroll = 0x00100000u;
constexpr DWORD kWsSysMenu = 0x00080000u;
constexpr DWORD kWsTabStop = 0x00010000u;
constexpr DWORD kDsSetFont = 0x40u;
constexpr DWORD kDsModalFrame = 0x80u;
constexpr DWORD kWsExClientEdge = 0x200u;
constexpr DWORD kBsDefPushButton = 0x1u;
constexpr DWORD kEsAutoHScroll = 0x80u;
constexpr DWORD kLbsNotify = 0x1u;
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kListBoxClass = 0x0083;

// Both dialogs give this id to their one data control, the edit field or the list box, and the
// dialog procedures find it with GetDlgItem. The buttons use IDOK and IDCANCEL.
constexpr int kControlId = 100;
// Room for the whole template. A dialog that needs more is not shown: the writer reports that it
// does not fit and RunDialog returns -1.
constexpr size_t kTemplateBytes = 1024;
// The edit field's text and the stored value the dialog reads.
constexpr int kJumpTextChars = 500;
// Holds the longest text the edit field is read for, 500 characters and the terminator. A longer
// stored value makes the query fail and reads as no text.
constexpr DWORD kStoredJumpTextBytes = 1000;
// Far beyond any demo: keeps the sum of the fields from overflowing.
constexpr int64_t kMaxJumpSeconds = int64_t(1) << 40;

const REGSAM kReadAccess = 0x20019;
const REGSAM kWriteAccess = 0x20006;

// One control of a dialog. Position and size are in dialog units, not pixels; mClass is one of the
// predefined class numbers above. mText must not be null, since the writer reads it up to its
// terminator.
struct DialogItem {
  DWORD mStyle;
  DWORD mExStyle;
  short mX, mY, mWidth, mHeight;
  WORD mId;
  WORD mClass;
  const char* mText;
};

// Writes a dialog template into a zero-filled block: the dialog's record, its caption and font, then each
// item on a 4-byte boundary. Texts are 16-bit characters, as the template format has them.
class TemplateWriter {
 public:
  TemplateWriter(uint8_t* theBlock, size_t theSize) : mPos(theBlock), mEnd(theBlock + theSize) {}

  // Ask after the last item: a write that found no room is skipped while later, smaller ones may
  // still go in, so only the flag tells whether the template is complete.
  bool Fits() const { return mFits; }

  // The order of the fields is fixed by the template format. The point size and face name at the
  // end are there because kDsSetFont is in the style; without that flag they must not be written.
  // theItemCount must equal the number of Item calls that follow.
  void Dialog(const char* theCaption, short theWidth, short theHeight, WORD theItemCount) {
    DWord(kWsPopup | kWsCaption | kWsSysMenu | kDsModalFrame | kDsSetFont);
    DWord(0);
    Word(theItemCount);
    Word(10);
    Word(10);
    Word(WORD(theWidth));
    Word(WORD(theHeight));
    Word(0);  // no menu
    Word(0);  // the standard dialog class
    Text(theCaption);
    Word(8);
    Text("Tahoma");
  }

  // Call after Dialog, once per control. The visible child style is added here, so a table lists
  // only what is special to its control.
  void Item(const DialogItem& theItem) {
    Align();
    DWord(kWsChild | kWsVisible | theItem.mStyle);
    DWord(theItem.mExStyle);
    Word(WORD(theItem.mX));
    Word(WORD(theItem.mY));
    Word(WORD(theItem.mWidth));
    Word(WORD(theItem.mHeight));
    Word(theItem.mId);
    // This marker says that the next word is a predefined class number and not the start of a
    // class name.
    Word(0xFFFF);
    Word(theItem.mClass);
    Text(theItem.mText);
    Word(0);  // no creation data
  }

 private:
  // All writes end here, so this is the one bounds check. A value that does not fit is left out
  // whole and mFits stays false from then on.
  void Bytes(const void* theData, size_t theCount) {
    if (size_t(mEnd - mPos) < theCount) {
      mFits = false;
      return;
    }
    std::memcpy(mPos, theData, theCount);
    mPos += theCount;
  }
  void Word(WORD theValue) { Bytes(&theValue, sizeof theValue); }
  void DWord(DWORD theValue) { Bytes(&theValue, sizeof theValue); }
  void Text(const char* theText) {
    // Going through uint8_t keeps characters above 127 from being sign-extended: byte 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    for (const char* p = theText; *p != 0; ++p) Word(WORD(uint8_t(*p)));
    Word(0);
  }
  // The block itself is aligned, so aligning the address aligns the offset.
  void Align() { mPos = std::min(static_cast<uint8_t*>(lpdwAlign(mPos)), mEnd); }

  // Never passes mEnd: Align stops there, because a negative distance cast to size_t in Bytes
  // would look like endless room.
  uint8_t* mPos;
  uint8_t* mEnd;
  bool mFits = true;
};

// Builds the template in a zero-filled block of global memory, shows the dialog and frees the block.
INT_PTR RunDialog(const char* theCaption, short theWidth, short theHeight, const DialogItem* theItems,
                  WORD theItemCount, DLGPROC theProc) {
  // Zero-filled because Align skips bytes without writing them.
  HGLOBAL aBlock = GlobalAlloc(GMEM_ZEROINIT, kTemplateBytes);
  if (aBlock == nullptr) return -1;
  uint8_t* aBytes = static_cast<uint8_t*>(GlobalLock(aBlock));
  INT_PTR aResult = -1;
  if (aBytes != nullptr) {
    TemplateWriter aWriter(aBytes, kTemplateBytes);
    aWriter.Dialog(theCaption, theWidth, theHeight, theItemCount);
    for (WORD i = 0; i < theItemCount; ++i) aWriter.Item(theItems[i]);
    if (aWriter.Fits()) {
      HWND aParent = gFaynAppBase != nullptr ? gFaynAppBase->mHWnd : nullptr;
      // The call is modal and returns only when the dialog ends, so the block stays locked until
      // then. The result is the value given to EndDialog; -1 also stands for a block or template
      // that could not be made.
      aResult =
          DialogBoxIndirectParamA(gHInstance, reinterpret_cast<LPCDLGTEMPLATEA>(aBytes), aParent, theProc, 0);
    }
    GlobalUnlock(aBlock);
  }
  GlobalFree(aBlock);
  return aResult;
}

std::string JumpKeyName(FaynAppBase* theApp) { return "SOFTWARE\\" + RemoveTrailingSlash(theApp->mRegKey); }

// Tries the existing key first and creates it only when that fails. If both fail the text is
// simply not kept, and the jump goes on without it.
void StoreDemoJumpTime(FaynAppBase* theApp, const std::string& theText) {
  if (theApp->mRegKey.empty()) return;
  HKEY aKey = nullptr;
  const std::string aKeyName = JumpKeyName(theApp);
  if (RegOpenKeyExA(HKEY_CURRENT_USER, aKeyName.c_str(), 0, kWriteAccess, &aKey) != ERROR_SUCCESS &&
      RegCreateKeyExA(HKEY_CURRENT_USER, aKeyName.c_str(), 0, const_cast<char*>("Key"), 0, KEY_ALL_ACCESS,
                      nullptr, &aKey, nullptr) != ERROR_SUCCESS)
    return;
  // The length counts the terminator, as a REG_SZ value requires.
  RegSetValueExA(aKey, "DemoJumpTime", 0, REG_SZ, reinterpret_cast<const BYTE*>(theText.c_str()),
                 DWORD(theText.size() + 1));
  RegCloseKey(aKey);
}

}  // namespace

// Reads the text as base-60 fields, the last one being seconds: "1:30" gives 90, and "1:02:03"
// gives (1 * 60 + 2) * 60 + 3 = 3723. Empty text, or text with no digits that count, gives 0.
int64_t ParseDemoJumpTime(const std::string& theText) {
  // Each field: blanks, then the digits that count, then anything, which is ignored.
  enum { kLeading, kDigits, kIgnored } aState = kLeading;
  int64_t aTotal = 0;
  int64_t aField = 0;
  for (const char aChar : theText) {
    if (aChar == ':') {
      aTotal = std::min(aTotal * 60 + aField, kMaxJumpSeconds);
      aField = 0;
      aState = kLeading;
    } else if (aState != kIgnored && aChar >= '0' && aChar <= '9') {
      // Fields are not limited to 59: "90" is 90 seconds and "1:90" is 150. In "12x5" only the 12
      // counts, since the x ends the field's digits.
      aField = std::min(aField * 10 + (aChar - '0'), kMaxJumpSeconds);
      aState = kDigits;
    } else if (!(aState == kLeading && aChar == ' ')) {
      aState = kIgnored;
    }
  }
  return std::min(aTotal * 60 + aField, kMaxJumpSeconds);
}

std::string ReadDemoJumpTime(FaynAppBase* theApp) {
  if (theApp->mRegKey.empty()) return std::string();
  HKEY aKey = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, JumpKeyName(theApp).c_str(), 0, kReadAccess, &aKey) != ERROR_SUCCESS)
    return std::string();
  // One byte more than the query may fill, and zeroed, so the text is terminated even if the
  // stored value is not.
  char aText[kStoredJumpTextBytes + 1] = {};
  DWORD aType = 0;
  DWORD aLength = kStoredJumpTextBytes;
  const bool isOk = RegQueryValueExA(aKey, "DemoJumpTime", nullptr, &aType, reinterpret_cast<BYTE*>(aText),
                                     &aLength) == ERROR_SUCCESS;
  RegCloseKey(aKey);
  if (!isOk || aType != REG_SZ) return std::string();
  return std::string(aText, strnlen(aText, std::min<DWORD>(aLength, kStoredJumpTextBytes)));
}

// Stores the text as typed, even when it leads to no jump. One second is added to the parsed time:
// "1:30" becomes 91000 ms, so with a 10 ms period the target is 9100 updates before the end. A
// target that is not ahead of the current update is ignored by SetDemoJumpTarget.
void ApplyDemoJumpTime(FaynAppBase* theApp, const std::string& theText) {
  StoreDemoJumpTime(theApp, theText);
  const int64_t aSeconds = ParseDemoJumpTime(theText) + 1;
  SetDemoJumpTarget(theApp, DemoUpdateBeforeEnd(theApp, aSeconds * 1000));
}

std::string DemoMarkerEntryText(const std::string& theName, int64_t theTimeLeftMs) {
  return theName + " (" + DemoTimeText(theTimeLeftMs) + ")";
}

// Pairs of list text and update number, in the order of mDemoMarkerList. Markers at or before the
// current update are left out, because a jump only goes forward.
std::vector<std::pair<std::string, int>> DemoMarkerEntries(FaynAppBase* theApp) {
  std::vector<std::pair<std::string, int>> anEntries;
  for (const auto& aMarker : theApp->mDemoMarkerList) {
    if (aMarker.second <= theApp->mUpdateCount) continue;
    // Widened before multiplying so a long demo does not overflow int. With a length of 6000, a
    // marker at 3000 and 10 ms updates, 30000 ms are left, shown as 00:00:30.
    const int64_t aTimeLeftMs = (int64_t(theApp->mDemoLength) - aMarker.second) * theApp->mFrameTime;
    anEntries.emplace_back(DemoMarkerEntryText(aMarker.first, aTimeLeftMs), aMarker.second);
  }
  return anEntries;
}

INT_PTR JumpToTimeDialogProc(HWND theDialog, UINT theMsg, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  FaynAppBase* anApp = gFaynAppBase;
  if (anApp == nullptr) return FALSE;
  HWND anEdit = GetDlgItem(theDialog, kControlId);
  switch (theMsg) {
    case kWmInitDialog: {
      const std::string aText = ReadDemoJumpTime(anApp);
      if (!aText.empty() && anEdit != nullptr) {
        SetWindowTextA(anEdit, aText.c_str());
        // Selects the whole text, so typing replaces the last jump time.
        SendMessageA(anEdit, kEmSetSel, 0, -1);
      }
      return TRUE;
    }
    case kWmCommand:
      // The high word is the notification code, 0 for a button click. The edit field's own
      // notifications are non-zero and must not close the dialog.
      if (HIWORD(wParam) != 0) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        char aText[kJumpTextChars + 1] = {};
        // Copies at most 500 characters and the terminator; the rest is cut off.
        GetWindowTextA(anEdit, aText, int(sizeof aText));
        ApplyDemoJumpTime(anApp, aText);
      }
      EndDialog(theDialog, LOWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      EndDialog(theDialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR MarkerListDialogProc(HWND theDialog, UINT theMsg, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  FaynAppBase* anApp = gFaynAppBase;
  if (anApp == nullptr) return FALSE;
  HWND aList = GetDlgItem(theDialog, kControlId);
  switch (theMsg) {
    case kWmInitDialog: {
      if (aList == nullptr) return TRUE;
      RECT aClient{};
      GetClientRect(theDialog, &aClient);
      // Fills the client area but for a 10 pixel margin: a 400 x 300 client gives a 380 x 280
      // list.
      __MoveWindow(aList, 10, 10, aClient.right - aClient.left - 20, aClient.bottom - aClient.top - 20, TRUE);
      HDC aDC = GetDC(aList);
      HGDIOBJ anOldFont = nullptr;
      // A fresh device context has the system's default font; the list's own is selected so the
      // measured widths match what it draws.
      if (aDC != nullptr)
        anOldFont = SelectObject(aDC, reinterpret_cast<HGDIOBJ>(SendMessageA(aList, kWmGetFont, 0, 0)));
      LONG aWidest = 0;
      for (const auto& anEntry : DemoMarkerEntries(anApp)) {
        const LRESULT anIndex =
            SendMessageA(aList, kLbAddString, 0, reinterpret_cast<LPARAM>(anEntry.first.c_str()));
        // The update number travels with the item, so a selection never has to be matched back to
        // the marker list. A negative index means the entry was not added.
        if (anIndex >= 0) SendMessageA(aList, kLbSetItemData, WPARAM(anIndex), LPARAM(anEntry.second));
        SIZE aSize{};
        if (aDC != nullptr &&
            GetTextExtentPoint32A(aDC, anEntry.first.c_str(), int(anEntry.first.size()), &aSize))
          aWidest = std::max(aWidest, LONG(aSize.cx));
      }
      TEXTMETRICA aMetrics{};
      if (aDC != nullptr) {
        GetTextMetricsA(aDC, &aMetrics);
        // The old font goes back before the context is released, since the list still owns its
        // font.
        SelectObject(aDC, anOldFont);
        ReleaseDC(aList, aDC);
      }
      // A list box does not work out its scroll width itself. The widest entry plus one average
      // character keeps the last letters reachable.
      SendMessageA(aList, kLbSetHorizontalExtent, WPARAM(aWidest + aMetrics.tmAveCharWidth), 0);
      return TRUE;
    }
    case kWmCommand: {
      if (LOWORD(wParam) != kControlId || HIWORD(wParam) != kLbnDoubleClick) return FALSE;
      if (aList == nullptr) return TRUE;
      const LRESULT aSelected = SendMessageA(aList, kLbGetCurSel, 0, 0);
      if (aSelected == kLbError) return TRUE;
      const int anUpdate = int(SendMessageA(aList, kLbGetItemData, WPARAM(aSelected), 0));
      // The marker must still lie ahead; otherwise no jump is set and the dialog stays open for
      // another choice.
      if (anUpdate > anApp->mUpdateCount) {
        SetDemoJumpTarget(anApp, anUpdate);
        EndDialog(theDialog, 0);
      }
      return TRUE;
    }
    case WM_CLOSE:
      EndDialog(theDialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

// Enter presses the default button Ok, and Escape arrives as IDCANCEL, which closes without
// storing or jumping. The count passed to RunDialog must match the table.
INT_PTR DemoJumpToTime() {
  static const DialogItem kItems[] = {
      {kWsTabStop | kEsAutoHScroll, kWsExClientEdge, 5, 5, 190, 15, WORD(kControlId), kEditClass, ""},
      {kWsTabStop | kBsDefPushButton, 0, 30, 25, 60, 15, IDOK, kButtonClass, "Ok"},
      {kWsTabStop, 0, 100, 25, 60, 15, IDCANCEL, kButtonClass, "Cancel"},
  };
  return RunDialog("Jump To Time", 200, 50, kItems, 3, JumpToTimeDialogProc);
}

// No buttons: a double click on an entry jumps and closes, and the caption's close box leaves
// without a jump.
INT_PTR ListDemoMarkers() {
  static const DialogItem kItems[] = {
      {kWsVScroll | kWsHScroll | kLbsNotify, kWsExClientEdge, 5, 5, 190, 195, WORD(kControlId), kListBoxClass,
       ""},
  };
  return RunDialog("Marker List", 200, 200, kItems, 1, MarkerListDialogProc);
}

}  // namespace Fayn

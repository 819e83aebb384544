// Developer helpers around demos: numbered demo files, the keys and dialogs that steer a playing demo, its
// time-left readout and its sound switch.
#pragma once

#include "System/Win32Types.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Fayn {

class DDImage;
class FaynAppBase;

// The numbered demos thePrefix + N + ".dmo" (thePrefix may hold a folder; N from 0 to INT_MAX - 1, other
// names are ignored): the largest N found, 0 when none. With deleteOldest, when at least theKeep numbers
// exist the smallest one's file is deleted (its number still counts).
int GetMaxDemoFileNum(const std::string& thePrefix, int theKeep, bool deleteOldest);

// A character typed while a demo plays, taken as a playback control (letters in either case): speed, jumps
// towards the end, run to the next marker, single step, pause, the two dialogs and the sound. True when
// the character is one of the controls.
bool DemoPlaybackKey(FaynAppBase* theApp, int theChar);
// Fast-forwards to theUpdate; a target at or before the current update does nothing, since playback never
// goes back.
void SetDemoJumpTarget(FaynAppBase* theApp, int64_t theUpdate);
// The update theTimeLeftMs before the demo's end.
int64_t DemoUpdateBeforeEnd(FaynAppBase* theApp, int64_t theTimeLeftMs);
// "hh:mm:ss" of a duration: whole hours, then minutes and seconds 0 to 59.
std::string DemoTimeText(int64_t theMilliseconds);

// The jump dialog's text in seconds: fields separated by ':', each one multiplying what came before by 60,
// so "90", "1:30" and "0:01:30" are all 90. Each field counts its leading digits only; the result is never
// negative and is capped far beyond any demo's length.
int64_t ParseDemoJumpTime(const std::string& theText);
// What the jump dialog's Ok does with its text: keeps it as "DemoJumpTime" in the preferences store (never
// through the demo) and jumps to that time left, one second earlier, so "0" stops a second before the end.
void ApplyDemoJumpTime(FaynAppBase* theApp, const std::string& theText);
// The text the jump dialog opens with: the kept "DemoJumpTime", empty when there is none.
std::string ReadDemoJumpTime(FaynAppBase* theApp);
// One line of the marker list: the marker's name and its time left.
std::string DemoMarkerEntryText(const std::string& theName, int64_t theTimeLeftMs);
// The lines of the marker list with the update each one jumps to: the markers after the current update,
// in list order.
std::vector<std::pair<std::string, int>> DemoMarkerEntries(FaynAppBase* theApp);

// The two developer dialogs, made from templates built in memory and shown modally over the main window:
// the dialog call's result, or -1 when the template's memory cannot be had. This host shows no dialog.
INT_PTR DemoJumpToTime();
INT_PTR ListDemoMarkers();
INT_PTR JumpToTimeDialogProc(HWND theDialog, UINT theMsg, WPARAM wParam, LPARAM lParam);
INT_PTR MarkerListDialogProc(HWND theDialog, UINT theMsg, WPARAM wParam, LPARAM lParam);

// The time-left readout of a playing demo, drawn beside the frame-rate overlay; made on first use on the
// application's display and deleted with the application.
extern DDImage* gDemoTimeLeftImage;
// Redraws the readout, at most once a second of demo time.
void CalculateDemoTimeLeft();
// Deletes the readout and its font.
void FreeDemoTimeLeftImage();

// Silences music and sound effects, or gives each back the volume it had.
void ToggleDemoSoundVolume();

}  // namespace Fayn

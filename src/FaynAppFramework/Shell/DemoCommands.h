// The codes of the demo command stream that the stream core, the file and the input recorders share. A
// command is a 4-bit delta of updates, a form bit (1 = short) and a code of 1 (short) or 5 (long) bits.
#pragma once

namespace Fayn {

// A command's delta is 4 bits; longer gaps are bridged by fillers.
const int kMaxDemoDelta = 15;
// The smallest header of each form: delta, form bit, code.
const int kDemoShortHeaderBits = 6;
const int kDemoLongHeaderBits = 10;

enum EDemoShortCommand { DEMO_SHORT_MOUSE_MOVE = 0, DEMO_SHORT_MOUSE_BUTTON = 1 };

enum EDemoLongCommand {
  DEMO_MOUSE_POSITION = 0,
  DEMO_ACTIVATE_APP = 1,
  DEMO_SIZE = 2,
  DEMO_KEY_DOWN = 3,
  DEMO_KEY_UP = 4,
  DEMO_KEY_CHAR = 5,
  DEMO_CLOSE = 6,
  DEMO_MOUSE_ENTER = 7,
  DEMO_MOUSE_EXIT = 8,
  DEMO_LOADING_COMPLETE = 9,
  // An HTTP transfer's result: transfer id, result code, content.
  DEMO_HTTP_TRANSFER = 17,
  DEMO_SYNC = 18,
  DEMO_ASSERT_STRING_EQUAL = 19,
  DEMO_ASSERT_INT_EQUAL = 20,
  DEMO_MOUSE_WHEEL = 21,
  DEMO_HANDLE_COMPLETE = 22,
  DEMO_REFRESH_RATE = 23,
  DEMO_FILLER = 31
};

}  // namespace Fayn

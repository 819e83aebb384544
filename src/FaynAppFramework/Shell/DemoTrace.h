// The test-only demo trace: with PELLACORD_DEMO_TRACE set (and not "0") the program prints on standard
// error what a replay is compared by (the game's state changes) and waited on (the demo's end).
#pragma once

namespace Fayn {

// Read once: the trace is a test's switch, never a setting of the game.
bool DemoTraceOn();

}  // namespace Fayn

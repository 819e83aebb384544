// The test-only unpaced run: with PELLACORD_UNPACED set to a whole number N of 1 or more, the main loop
// runs its fixed updates back to back instead of at the clock's pace (it never sleeps while an update is
// due, and presents without waiting for the retrace) and draws once every N updates, and whenever an update
// is held (a replay at the demo's end, a hand-over from another thread). Updates are the game's only clock,
// so a recording or replay made unpaced runs the same updates as one made at the clock's pace.
#pragma once

namespace Fayn {

// N, read once; 0 when the run is paced (unset, "0", or not a whole number of 1 or more).
int UnpacedDrawPeriod();

// Reads a period as the variable's value gives it: N, or 0 for anything else. For tests.
int ParseUnpacedDrawPeriod(const char* theValue);

}  // namespace Fayn

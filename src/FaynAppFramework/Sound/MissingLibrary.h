// What happens when a sound library, or one of its entry points, cannot be found at start-up.
#pragma once

namespace Fayn {

// Shows theText in an error message box, also on standard error (message boxes show nothing on this
// host), and ends the program with status 1: the program cannot run on without the library.
[[noreturn]] void ExitForMissingLibrary(const char* theText);

}  // namespace Fayn

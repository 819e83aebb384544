// The report a fatal signal leaves behind. A handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT runs
// on an alternate stack and, with async-signal-safe calls only, appends to the report file the signal, the
// text prepared beforehand (the program's crash information, refreshed by the main thread) and the raw call
// stack. It then hands the signal on to the handler that was there before it (the default action, or a
// sanitizer's report), so the process still ends by its signal. The next start packs the report.
#pragma once

#include <string>

namespace Fayn {

// The prepared text is cut to this many bytes.
constexpr size_t kFatalReportTextSize = 16384;

// Installs the handler over whatever handles the five signals now, writing to thePath (cut to 4095
// bytes). False when thePath is empty or a handler could not be installed; a second install only changes
// the path.
bool InstallFatalSignalReport(const std::string& thePath);
// Puts back the handlers that were there before the install.
void UninstallFatalSignalReport();
bool IsFatalSignalReportInstalled();
// Replaces the prepared text. Only one thread (the main thread) writes it.
void SetFatalSignalReportText(const std::string& theText);

}  // namespace Fayn

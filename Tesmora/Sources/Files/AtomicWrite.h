// Replacing a user file safely: the new contents go to a temporary file in the same folder, which is
// flushed, synced and renamed over the target, so a crash or a full disk never leaves a half-written file.
#pragma once

#include <cstddef>
#include <string>

namespace Halvorn {

// Writes inSize bytes to inHostPath atomically. Returns false, with errno set and the target untouched,
// when any step fails. The temporary file is removed on failure.
bool WriteFileAtomically(const std::string& inHostPath, const void* inData, size_t inSize);

}  // namespace Halvorn

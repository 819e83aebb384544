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

namespace Halvorn {

// Copies the file inFrom to inTo through a temporary file in inTo's folder that is synced and then
// renamed into place, so the target is either the old file or the complete copy. With inOverwrite false
// an existing target is an error (EEXIST) and is left alone. The copy keeps the source's permission bits.
// Returns false with errno set; no temporary file is left behind.
bool CopyFileAtomically(const std::string& inFrom, const std::string& inTo, bool inOverwrite);

}  // namespace Halvorn

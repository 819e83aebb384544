// Replacing a user file safely: the new contents go to a temporary file in the same folder, which is
// flushed, synced and renamed over the target, so a crash or a full disk never leaves a half-written file.
// The temporary has no name while it is written where the file system allows it; a named one that a killed
// save left behind is removed by the next save of the same target, or by a sweep of its folder. A target
// reached through symbolic links is the file they lead to, and the links stay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Halvorn {

// Writes inSize bytes to inHostPath atomically. An existing file keeps its permission bits (less setuid
// and setgid) and, where this process may give it, its owner; a new file is made 0666 less the process's
// umask. Returns false, with errno set and the target untouched, when any step fails. The temporary file
// is removed on failure.
bool WriteFileAtomically(const std::string& inHostPath, const void* inData, size_t inSize);

// The same for a file the program alone makes (a cache, a player's file): a symbolic link found at
// inHostPath is replaced by the file, never followed, so a link planted there cannot steer the write out of
// its folder; and the file is made as a new one is, 0666 less the umask, whatever mode the old one had, so
// a file someone made unreadable is readable again once the program has written it.
bool WriteOwnFileAtomically(const std::string& inHostPath, const void* inData, size_t inSize);

// Removes from inFolder the temporaries that killed saves left behind: names of the form <name>.tmpXXXXXX
// (six letters or digits), regular files last changed before inOlderThan (seconds since the epoch) that no
// live save holds. Returns how many were removed.
int RemoveStaleTemporariesIn(const std::string& inFolder, int64_t inOlderThan);

}  // namespace Halvorn

namespace Halvorn {

// Copies the file inFrom to inTo through a temporary file in inTo's folder that is synced and then
// renamed into place, so the target is either the old file or the complete copy. With inOverwrite false
// an existing target is an error (EEXIST) and is left alone. The copy keeps the source's permission bits,
// less setuid and setgid.
// Returns false with errno set; no temporary file is left behind.
bool CopyFileAtomically(const std::string& inFrom, const std::string& inTo, bool inOverwrite);

}  // namespace Halvorn

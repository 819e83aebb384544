// The map screen's sparkle point lists: for a masked area emitter the points where sparkles appear, read
// from the text file of the zone that the mask image's path names. One list serves every effect at a time.
#pragma once

#include <cstdint>
#include <string>

namespace Fayn {

constexpr int kMaxSparcles = 1024;

// The points relative to the emitter's centre and a packed colour per point, tested in place of the mask.
extern float Fx[kMaxSparcles];
extern float Fy[kMaxSparcles];
extern int32_t Co[kMaxSparcles];
// Entries read; those from 0 to SparcleCount inclusive are handed out, so it stays below kMaxSparcles.
extern int SparcleCount;
// The next entry to hand out.
extern int RepeatCount;
// The mask path whose list was loaded last; the first text matches no image, so the first mask loads.
extern std::string gFilePath;

// The zone file for a mask path ("village" .. "volcano", the first found in that order); empty for none.
std::string SparcleFileFor(const std::string& thePath);
// Reads "x y colour" lines until the end of the file, a malformed line or the table is full. A file of n
// lines ending in a line break counts n + 1 entries, the last one zero.
void ReadSparcleFileAt(const std::string& theHostPath);
// Back to the start: empty tables, no list loaded.
void ResetSparcleList();

}  // namespace Fayn

// The installed DirectX version, which this host does not have.
#pragma once

namespace BorlLib {

// Packed as major * 65536 + minor * 256 + the letter's position (a = 1). Sets *version to 0 and the text
// to empty, then reports failure: no DirectX is installed on this host.
long GetDXVersion(unsigned long* version, char* letterText, int textLength);

// An index of the packed version: 0 for none or an unknown older version, 1 to 19 for the known versions
// from 1.0 to 9.0c, 20 for anything newer.
int GetDirectXVersion();
int DirectXVersionIndex(unsigned long packedVersion);

}  // namespace BorlLib

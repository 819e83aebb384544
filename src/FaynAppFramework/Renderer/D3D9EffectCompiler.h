// The effect compiler's pieces that stand on their own: the extension library's module (never loaded on
// this host, so compilation is unavailable and effects come only from compiled data in the program) and
// the writers of annotation blocks and constant records in the compiled effect format.
#pragma once

#include "System/Win32Types.h"
#include "Veltrix/D3DX9Effect.h"

namespace Fayn {

class Buffer;

// Null: nothing on this host loads the extension library.
HMODULE GetD3D9XModule();

namespace EffectCompilerLocal {
// One annotation block: the count as a byte, then each annotation by its description (0 for one the
// format cannot hold). False when the library fails to describe one.
bool ProcessAnnotations(D3DXHANDLE theHandle, UINT theCount, ID3DXEffect* theEffect, Buffer& theOut);
// The constant count, then a record per register description; false (after a popup naming the rule) for
// a constant the framework does not allow, or when the library fails.
bool ProcessConstantTable(ID3DXConstantTable* theTable, ID3DXEffect* theEffect, Buffer& theOut);
}  // namespace EffectCompilerLocal

}  // namespace Fayn

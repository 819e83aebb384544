// The skull holes' drawing: the skull with its lifted head and dropped jaw, the grey cross-fade, the
// light trail's glow and the rings of fire.
#include "Corvane/Chains/HoleMgr.h"

#include "FaynAppFramework/Drawing/Graphics.h"

namespace Fayn {

void HoleInfo::Draw(Graphics*, float) {}
void HoleInfo::DrawMain(Graphics*, bool) {}
void HoleInfo::DrawRings(Graphics*) {}
void HoleMgr::Draw(Graphics*) {}
void HoleMgr::DrawRings(Graphics*) {}

}  // namespace Fayn

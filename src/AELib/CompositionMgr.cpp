#include "AELib/CompositionMgr.h"

namespace AELib {

Composition* CompositionMgr::GetComposition(const std::string&) { return nullptr; }

}  // namespace AELib

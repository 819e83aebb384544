// The effect builder under the names the player's tests use.
#pragma once

#include "FaynAppFramework/Particles/PIEffectBuilder.h"

namespace TestSupport {

using Fayn::MakeBezierValue;
using Fayn::MakeBezierValue2D;
using Fayn::MakeEasedValue;
using Fayn::MakeInterpolator;
using Fayn::MakeLinearValue;
using Fayn::MakeLinearValue2D;
using Fayn::PIBezierKey;
using Fayn::PIEffectBuilder;

}  // namespace TestSupport

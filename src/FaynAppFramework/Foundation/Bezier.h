// The framework's Bezier curve over double-precision points (the curve code is shared, BezierCurve.h).
#pragma once

#include "FaynAppFramework/Foundation/BezierCurve.h"
#include "FaynAppFramework/Foundation/Point.h"

namespace Fayn {

// dx² + dy² of the two points in single precision, or its square root.
float Distance(const TPoint<double>& a, const TPoint<double>& b, bool takeRoot);

class Bezier : public BezierCurve<TPoint<double>> {};

}  // namespace Fayn

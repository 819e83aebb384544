// Small functions every stage of the particle effect player uses: angles, the wrapping of a life fraction
// for repeated colour curves, points through a matrix, the mix of two packed colours and the meeting of
// two line segments. The effect's random draws are members of the effect, which owns the generator.
#pragma once

#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Foundation/Point.h"

#include <cstdint>

namespace Fayn {

struct PIParticleGroup;
struct PIParticleInstance;

// The fractional part of theValue × theCount (negative for a negative product); theValue itself for a
// count of 1.
float WrapFloat(float theValue, int theCount);
// The player takes π as 3.14159 throughout.
float DegToRad(float theDegrees);
// The point through the matrix, translation included; it passes through float precision.
TPoint<double> TransformFPoint(const FaynMatrix3& theMatrix, const TPoint<double>& thePoint);
// Each channel of two packed 0xAARRGGBB colours mixed as trunc(a × (1 − t) + b × t), held to 0..255; a t
// of 0 gives the first colour unchanged, a negative t counts as 0 and a t above 1 extrapolates.
uint32_t InterpColor(uint32_t theColor1, uint32_t theColor2, float theT);
// Whether the segment p1-p2 meets the segment p3-p4, touching at an end included; parallel segments never
// meet. theT receives the place on p1-p2, theHit the point, each when given.
bool LineSegmentIntersects(const TPoint<double>& p1, const TPoint<double>& p2, const TPoint<double>& p3,
                           const TPoint<double>& p4, float* theT = nullptr, TPoint<double>* theHit = nullptr);
// Links theRecord into the group's list, at its head or its tail, and counts it.
void LinkRecord(PIParticleGroup& theGroup, PIParticleInstance* theRecord, bool atHead);

// The smaller of two values of different types, in the type of the first: the second is converted to that
// type before they are compared, and the first is kept when neither is smaller.
double min(double theA, unsigned int theB);
double min(double theA, int theB);
float min(float theA, unsigned long theB);

}  // namespace Fayn

// Ear-clipping triangulation of a simple polygon of at most 100 vertices, in either winding.
#pragma once

#include "FaynAppFramework/Foundation/Point.h"

namespace Fayn {

// Divides the polygon into n - 2 triangles of its own winding, cutting the ear with the shortest closing
// diagonal first. Returns false for more than 100 vertices (count untouched), fewer than three, a polygon
// with no ear left, or a full output; *numTriangles then counts the triangles already written.
bool DividePoly(TPoint<double>* points, int n, TPoint<double> (*triangles)[3], int maxTriangles,
                int* numTriangles);

}  // namespace Fayn

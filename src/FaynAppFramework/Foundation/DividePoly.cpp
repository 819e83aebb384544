#include "FaynAppFramework/Foundation/DividePoly.h"

namespace Fayn {

namespace {

const int kMaxVertices = 100;

// 1 when the polygon's signed area is negative.
int orientation(int n, TPoint<double>* points) {
  float area = static_cast<float>(points[n - 1].mX * points[0].mY - points[n - 1].mY * points[0].mX);
  for (int i = 0; i < n - 1; i++)
    area += static_cast<float>(points[i].mX * points[i + 1].mY - points[i].mY * points[i + 1].mX);
  return area < 0 ? 1 : 0;
}

// 1 when the turn i1 -> i2 -> i3 is negative; a straight line counts as 0.
int determinant(int i1, int i2, int i3, TPoint<double>* points) {
  float x1 = static_cast<float>(points[i1].mX);
  float y1 = static_cast<float>(points[i1].mY);
  float x2 = static_cast<float>(points[i2].mX);
  float y2 = static_cast<float>(points[i2].mY);
  float x3 = static_cast<float>(points[i3].mX);
  float y3 = static_cast<float>(points[i3].mY);
  float d = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
  return d < 0 ? 1 : 0;
}

float distance2(float x1, float y1, float x2, float y2) {
  float dx = x1 - x2;
  float dy = y1 - y2;
  return dx * dx + dy * dy;
}

bool no_interior(int i1, int i2, int i3, TPoint<double>* points, int* vertices, int m,
                 int polygonOrientation) {
  for (int v = 0; v < m; v++) {
    int p = vertices[v];
    if (p == i1 || p == i2 || p == i3) continue;
    if (determinant(i2, i1, p, points) == polygonOrientation ||
        determinant(i1, i3, p, points) == polygonOrientation ||
        determinant(i3, i2, p, points) == polygonOrientation)
      continue;
    return false;
  }
  return true;
}

void WriteTriangle(TPoint<double> (*triangles)[3], int index, const TPoint<double>& a,
                   const TPoint<double>& b, const TPoint<double>& c) {
  triangles[index][0] = a;
  triangles[index][1] = b;
  triangles[index][2] = c;
}

}  // namespace

bool DividePoly(TPoint<double>* points, int n, TPoint<double> (*triangles)[3], int maxTriangles,
                int* numTriangles) {
  if (n > kMaxVertices) return false;
  *numTriangles = 0;
  if (n < 3 || points == nullptr || triangles == nullptr) return false;

  const int o = orientation(n, points);
  int v[kMaxVertices];
  for (int i = 0; i < n; i++) v[i] = i;
  int m = n;

  while (m > 3) {
    float best = 1e30f;
    int bestPos = 0;
    bool found = false;
    for (int pos = 0; pos < m; pos++) {
      int prev = pos == 0 ? m - 1 : pos - 1;
      int next = pos == m - 1 ? 0 : pos + 1;
      if (determinant(v[prev], v[pos], v[next], points) != o ||
          !no_interior(v[prev], v[pos], v[next], points, v, m, o))
        continue;
      float score = distance2(static_cast<float>(points[v[prev]].mX), static_cast<float>(points[v[prev]].mY),
                              static_cast<float>(points[v[next]].mX), static_cast<float>(points[v[next]].mY));
      if (score < best) {
        best = score;
        bestPos = pos;
        found = true;
      }
    }
    if (!found) return false;
    if (*numTriangles >= maxTriangles) return false;

    int prev = bestPos == 0 ? m - 1 : bestPos - 1;
    int next = bestPos == m - 1 ? 0 : bestPos + 1;
    WriteTriangle(triangles, *numTriangles, points[v[prev]], points[v[bestPos]], points[v[next]]);
    (*numTriangles)++;
    for (int i = bestPos; i < m - 1; i++) v[i] = v[i + 1];
    m--;
  }

  if (*numTriangles >= maxTriangles) return false;
  WriteTriangle(triangles, *numTriangles, points[v[0]], points[v[1]], points[v[2]]);
  (*numTriangles)++;
  return true;
}

}  // namespace Fayn

// The affine placement of an animation's objects: a 3x3 matrix (translation in the third column) of which
// only the upper two rows are ever computed; the third stays 0 0 1.
#pragma once

#include "FaynAppFramework/Foundation/FaynMatrix.h"

namespace Fayn {

class TATransform {
 public:
  FaynMatrix3 mMatrix;

  TATransform() { mMatrix.LoadIdentity(); }

  // this x theSrc: theSrc applies first.
  TATransform TransformSrc(const TATransform& theSrc) const {
    const float(&m)[3][3] = mMatrix.m;
    const float(&s)[3][3] = theSrc.mMatrix.m;
    TATransform r;
    r.mMatrix.m[0][0] = m[0][0] * s[0][0] + m[0][1] * s[1][0];
    r.mMatrix.m[0][1] = m[0][0] * s[0][1] + m[0][1] * s[1][1];
    r.mMatrix.m[1][0] = m[1][0] * s[0][0] + m[1][1] * s[1][0];
    r.mMatrix.m[1][1] = m[1][0] * s[0][1] + m[1][1] * s[1][1];
    r.mMatrix.m[0][2] = m[0][2] + m[0][0] * s[0][2] + m[0][1] * s[1][2];
    r.mMatrix.m[1][2] = m[1][2] + m[1][0] * s[0][2] + m[1][1] * s[1][2];
    return r;
  }

  // Entry by entry, not by angle: a rotation blended half-way comes out slightly shrunk.
  TATransform InterpolateTo(const TATransform& theOther, float t) const {
    TATransform r;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j)
        r.mMatrix.m[i][j] = mMatrix.m[i][j] * (1 - t) + theOther.mMatrix.m[i][j] * t;
    return r;
  }
};

}  // namespace Fayn

/*
 * Checks vectors, 2D and 3D matrices, and Transform, which stores simple steps as separate fields
 * and falls back to a full matrix when they no longer fit. The matrix tests fix the conventions:
 * operations apply in call order, and the 2D and 3D rotations turn in opposite senses. The
 * Transform tests then check when it becomes complex and what its matrix does to sample points.
 * Expected values come from hand calculation or from the same steps on a full matrix.
 */
#include <gtest/gtest.h>

#include "FaynAppFramework/Foundation/FaynMath.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Foundation/Transform.h"

using namespace Fayn;

TEST(VectorTest, Basics) {
  // A zero vector has no direction and stays zero instead of being divided by its length.
  FaynVector2 z = FaynVector2(0, 0).Normalize();
  EXPECT_EQ(z.x, 0);
  EXPECT_EQ(z.y, 0);
  FaynVector2 n = FaynVector2(3, 4).Normalize();
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.y, 0.8f);
  // Perp maps (x, y) to (-y, x).
  FaynVector2 p = FaynVector2(1, 2).Perp();
  EXPECT_EQ(p.x, -2);
  EXPECT_EQ(p.y, 1);
  EXPECT_FLOAT_EQ(FaynVector2(1, 2).Dot(FaynVector2(3, 4)), 11);

  FaynVector3 c = FaynVector3(1, 0, 0).Cross(FaynVector3(0, 1, 0));
  EXPECT_EQ(c.z, 1);
  EXPECT_EQ(c.x, 0);
  FaynVector3 d = FaynVector3(2, 4, 6) / 2;
  EXPECT_FLOAT_EQ(d.y, 2);
  EXPECT_FLOAT_EQ(FaynVector3(0, 3, 4).Normalize().z, 0.8f);
  EXPECT_EQ(FaynVector3().Normalize().x, 0);

  // The fraction is not clamped: 2 + 1.5 * (4 - 2) = 5.
  EXPECT_FLOAT_EQ(FaynMath::Lerp<float>(2, 4, 1.5f), 5);
  EXPECT_FLOAT_EQ(FaynMath::Fabs(-2.5f), 2.5f);
  EXPECT_FLOAT_EQ(FaynMath::DegToRad(180), 3.1415927f);
}

TEST(MatrixTest, ConventionsOfBothTransforms) {
  FaynTransform2D t;
  t.Translate(10, 0);
  t.RotateDeg(90);
  // The origin moves to (10, 0) first and is then turned to (0, -10). With the two steps swapped
  // it would end at (10, 0).
  FaynVector2 o = t * FaynVector2(0, 0);
  EXPECT_NEAR(o.x, 0, 1e-5);
  EXPECT_NEAR(o.y, -10, 1e-5);

  FaynTransform2D r;
  r.RotateRad(0.5f);
  FaynVector2 x = r * FaynVector2(1, 0);
  EXPECT_FLOAT_EQ(x.x, std::cos(0.5f));
  // A positive 2D angle takes the x axis towards negative y; the 3D rotation about z below takes
  // it towards positive y.
  EXPECT_FLOAT_EQ(x.y, -std::sin(0.5f));

  FaynTransform3D t3;
  t3.Translate(1, 2, 3);
  FaynVector3 v = t3 * FaynVector3(0, 0, 0);
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(v.y, 2);
  EXPECT_EQ(v.z, 3);
  // The 3D translation sits in the last row, so a point is multiplied as a row vector.
  EXPECT_EQ(t3.m[3][0], 1);
  EXPECT_EQ(t3.m[0][3], 0);

  FaynTransform3D rz;
  rz.RotateRadZ(0.5f);
  FaynVector3 w = rz * FaynVector3(1, 0, 0);
  EXPECT_FLOAT_EQ(w.x, std::cos(0.5f));
  EXPECT_FLOAT_EQ(w.y, std::sin(0.5f));
  EXPECT_EQ(w.z, 0);
  // The other axes turn the same way: y towards z about x, z towards x about y.
  FaynTransform3D rx;
  rx.RotateRadX(0.5f);
  FaynVector3 wx = rx * FaynVector3(0, 1, 0);
  EXPECT_EQ(wx.x, 0);
  EXPECT_FLOAT_EQ(wx.y, std::cos(0.5f));
  EXPECT_FLOAT_EQ(wx.z, std::sin(0.5f));
  FaynTransform3D ry;
  ry.RotateRadY(0.5f);
  FaynVector3 wy = ry * FaynVector3(0, 0, 1);
  EXPECT_FLOAT_EQ(wy.x, std::sin(0.5f));
  EXPECT_EQ(wy.y, 0);
  EXPECT_FLOAT_EQ(wy.z, std::cos(0.5f));
  wy = ry * FaynVector3(1, 0, 0);
  EXPECT_FLOAT_EQ(wy.x, std::cos(0.5f));
  EXPECT_FLOAT_EQ(wy.z, -std::sin(0.5f));
  // Operations apply in call order: scale then translate leaves the translation unscaled.
  FaynTransform3D st;
  st.Scale(2, 2, 2).Translate(1, 0, 0);
  // The point's x is doubled and then moved: 1 * 2 + 1 = 3.
  EXPECT_FLOAT_EQ((st * FaynVector2(1, 1)).x, 3);

  FaynMatrix3 m;
  m.ZeroMatrix();
  m.m[0][0] = 1;
  m.m[0][1] = 2;
  m.m[0][2] = 3;
  m.m[1][0] = 4;
  m.m[1][1] = 5;
  m.m[1][2] = 6;
  m.m[2][2] = 2;
  // A 2D point is a column with an implied third component of 1, which gives 1 + 2 + 3 = 6 and 4 +
  // 5 + 6 = 15.
  FaynVector2 a = m * FaynVector2(1, 1);
  EXPECT_EQ(a.x, 6);
  EXPECT_EQ(a.y, 15);
  FaynVector3 b = m * FaynVector3(1, 1, 1);
  EXPECT_EQ(b.z, 2);

  FaynMatrix4 full(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  FaynMatrix4 id;
  id.LoadIdentity();
  FaynMatrix4 prod = full * id;
  EXPECT_EQ(prod.m[2][1], 10);
  prod *= full;
  // Entry (0, 0) is row 0 of the left matrix times column 0 of the right one. It also shows that
  // *= puts the new factor on the right.
  EXPECT_EQ(prod.m[0][0], 1 * 1 + 2 * 5 + 3 * 9 + 4 * 13);
}

TEST(LazyTransformTest, WhenItStaysSimple) {
  // One step: t moves by (a, b), s scales by (a, b), and r rotates by a radians, ignoring b.
  struct Step {
    char op;
    float a, b;
  };
  struct Case {
    std::vector<Step> steps;
    bool complex;
  };
  // Uniform scaling stays simple unless a translation came before any scale or rotation, and the
  // mirror (-1, 1) stays simple too. Other uneven scales, or mixing a scale with a rotation, force
  // the full matrix.
  const Case cases[] = {
      {{{'t', 5, 5}, {'s', 2, 2}}, true},
      {{{'s', 2, 2}, {'t', 5, 5}}, false},
      {{{'s', -1, 1}}, false},
      {{{'s', -2, 1}}, true},
      {{{'s', 1, -1}}, true},
      {{{'s', 2, 2}, {'t', 5, 5}, {'s', 2, 2}}, false},
      {{{'s', 2, 2}, {'t', 5, 5}, {'s', 2, 3}}, true},
      {{{'s', 2, 2}, {'r', 0.1f, 0}}, true},
      {{{'r', 0.1f, 0}, {'s', 2, 2}}, true},
      {{{'t', 3, 4}, {'r', 0.5f, 0}, {'t', -3, -4}}, false},
  };
  for (size_t i = 0; i < std::size(cases); i++) {
    // A fresh object is needed per case, since the complex flag would otherwise carry over from
    // the case before.
    Transform t;
    for (const Step& s : cases[i].steps) {
      if (s.op == 't')
        t.Translate(s.a, s.b);
      else if (s.op == 's')
        t.Scale(s.a, s.b);
      else
        t.RotateRad(s.a);
    }
    EXPECT_EQ(t.mComplex, cases[i].complex) << "case " << i;
  }

  Transform t;
  t.Scale(2, 2);
  t.Translate(5, 5);
  // A translation that follows a scale is kept as a post-translation and is not scaled: 1 * 2 + 5
  // = 7.
  EXPECT_EQ(t.mPostTransX, 5);
  EXPECT_EQ(t.mPreTransX, 0);
  FaynVector2 p = t.GetMatrix() * FaynVector2(1, 1);
  EXPECT_FLOAT_EQ(p.x, 7);
  EXPECT_FLOAT_EQ(p.y, 7);
}

TEST(LazyTransformTest, RotationAfterPostTranslationDoesNotRotateIt) {
  Transform t;
  t.RotateRad(0.5f);
  t.Translate(10, 0);
  t.RotateRad(0.5f);
  EXPECT_FALSE(t.mComplex);
  EXPECT_FLOAT_EQ(t.mRotation, 1.0f);
  EXPECT_EQ(t.mPostTransX, 10);
  FaynVector2 p = t.GetMatrix() * FaynVector2(1, 0);
  // The two angles add up to 1.0 while the offset (10, 0) stays as given. In a full matrix the
  // second rotation would turn the offset as well.
  EXPECT_FLOAT_EQ(p.x, std::cos(1.0f) + 10);
  EXPECT_FLOAT_EQ(p.y, -std::sin(1.0f));

  // The matrix built lazily matches the same steps applied to a full matrix.
  Transform lazy;
  // With no rotation yet, this move is stored as a pre-translation, so the three steps together
  // rotate about the point (3, 4).
  lazy.Translate(-3, -4);
  lazy.RotateDeg(30);
  lazy.Translate(3, 4);
  FaynTransform2D full;
  full.Translate(-3, -4).RotateDeg(30).Translate(3, 4);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) EXPECT_NEAR(lazy.GetMatrix().m[i][j], full.m[i][j], 1e-5);
}

TEST(LazyTransformTest, SetMatrixAndReset) {
  Transform t;
  FaynTransform2D m;
  m.Scale(3, 3);
  t.SetMatrix(m);
  // Setting a matrix switches to complex mode even for a uniform scale, because the separate
  // fields are not recovered from it.
  EXPECT_TRUE(t.mComplex);
  t.Translate(1, 2);
  FaynVector2 p = t.GetMatrix() * FaynVector2(1, 1);
  // The point is scaled and then moved: 1 * 3 + 1 = 4 and 1 * 3 + 2 = 5.
  EXPECT_FLOAT_EQ(p.x, 4);
  EXPECT_FLOAT_EQ(p.y, 5);

  // Complex mode: a rotation multiplies the matrix directly.
  t.RotateDeg(90);
  FaynVector2 q = t.GetMatrix() * FaynVector2(0, 0);
  // The origin is at (1, 2) after the translation, and the quarter turn maps (x, y) to (y, -x),
  // hence (2, -1).
  EXPECT_NEAR(q.x, 2, 1e-5);
  EXPECT_NEAR(q.y, -1, 1e-5);

  // Reset returns to the identity and leaves complex mode, so the object can be reused for simple
  // steps.
  t.Reset();
  EXPECT_FALSE(t.mComplex);
  FaynVector2 r = t.GetMatrix() * FaynVector2(1, 1);
  EXPECT_FLOAT_EQ(r.x, 1);
  EXPECT_FLOAT_EQ(r.y, 1);

  // Mirror stays simple and maps x to -x.
  Transform mirror;
  mirror.Scale(-1, 1);
  EXPECT_FALSE(mirror.mComplex);
  EXPECT_FLOAT_EQ((mirror.GetMatrix() * FaynVector2(2, 3)).x, -2);
}

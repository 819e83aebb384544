/*
 * Appends translation, rotation and scale steps to a transform, each taking effect after the steps
 * already held. The 2D matrices keep translation in the last column, so a new step multiplies from
 * the left; the 3D ones keep it in the bottom row, so a new step multiplies from the right. Each
 * method returns the object itself, so calls can be chained.
 */
#include "FaynAppFramework/FaynTransform.h"

#include <cmath>

namespace Fayn
{

FaynTransform2D& FaynTransform2D::Translate(float tx, float ty)
{
	FaynMatrix3 t;
	t.LoadIdentity();
	t.m[0][2] = tx;
	t.m[1][2] = ty;
	*this = t * *this;
	return *this;
}

FaynTransform2D& FaynTransform2D::RotateRad(float a)
{
	FaynMatrix3 r;
	r.LoadIdentity();
	float c = std::cos(a);
	float s = std::sin(a);
	r.m[0][0] = c;
	// A quarter turn takes (1, 0) to (0, -1), which is anticlockwise where y grows downwards.
	r.m[0][1] = s;
	r.m[1][0] = -s;
	r.m[1][1] = c;
	*this = r * *this;
	return *this;
}

FaynTransform2D& FaynTransform2D::RotateDeg(float d)
{
	return RotateRad(d * 3.1415927f / 180.0f);
}

FaynTransform2D& FaynTransform2D::Scale(float sx, float sy)
{
	FaynMatrix3 s;
	s.LoadIdentity();
	s.m[0][0] = sx;
	s.m[1][1] = sy;
	*this = s * *this;
	return *this;
}

FaynTransform3D& FaynTransform3D::Translate(float tx, float ty, float tz)
{
	FaynMatrix4 t;
	t.LoadIdentity();
	t.m[3][0] = tx;
	t.m[3][1] = ty;
	t.m[3][2] = tz;
	*this = *this * t;
	return *this;
}

FaynTransform3D& FaynTransform3D::RotateRadX(float a)
{
	FaynMatrix4 r;
	r.LoadIdentity();
	float c = std::cos(a);
	float s = std::sin(a);
	r.m[1][1] = c;
	r.m[1][2] = s;
	r.m[2][1] = -s;
	r.m[2][2] = c;
	*this = *this * r;
	return *this;
}

FaynTransform3D& FaynTransform3D::RotateRadY(float a)
{
	FaynMatrix4 r;
	r.LoadIdentity();
	float c = std::cos(a);
	float s = std::sin(a);
	r.m[0][0] = c;
	// The sine signs are swapped against the X and Z turns because the cyclic axis order here runs
	// from z to x.
	r.m[0][2] = -s;
	r.m[2][0] = s;
	r.m[2][2] = c;
	*this = *this * r;
	return *this;
}

FaynTransform3D& FaynTransform3D::RotateRadZ(float a)
{
	FaynMatrix4 r;
	r.LoadIdentity();
	float c = std::cos(a);
	float s = std::sin(a);
	r.m[0][0] = c;
	r.m[0][1] = s;
	r.m[1][0] = -s;
	r.m[1][1] = c;
	*this = *this * r;
	return *this;
}

FaynTransform3D& FaynTransform3D::Scale(float sx, float sy, float sz)
{
	FaynMatrix4 s;
	s.LoadIdentity();
	s.m[0][0] = sx;
	s.m[1][1] = sy;
	s.m[2][2] = sz;
	*this = *this * s;
	return *this;
}

} // namespace Fayn

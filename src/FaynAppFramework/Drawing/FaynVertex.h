// Vertex types handed to the 3D device. Positions and texture coordinates are floats, colours packed
// 0xAARRGGBB; each type that travels on its own has its flexible vertex format code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Fayn {

struct FaynVertex {};

struct FaynVertex2D : FaynVertex {
  static constexpr uint32_t kFormat = 0x1C4;

  float x, y, z, rhw;
  uint32_t color, specular;
  float u, v;

  FaynVertex2D() : z(0), rhw(1), color(0), specular(0) {}
  FaynVertex2D(float theX, float theY) : x(theX), y(theY), z(0), rhw(1), color(0), specular(0) {}
  FaynVertex2D(float theX, float theY, float theU, float theV)
      : x(theX), y(theY), z(0), rhw(1), color(0), specular(0), u(theU), v(theV) {}
};

struct FaynVertex2DDT : FaynVertex2D {
  static constexpr uint32_t kFormat = 0x2C4;

  float u2, v2;

  FaynVertex2DDT(float theX, float theY, float theU, float theV, float theU2, float theV2)
      : FaynVertex2D(theX, theY, theU, theV), u2(theU2), v2(theV2) {}
};

struct ShaderVertexRHW : FaynVertex2D {
  static constexpr uint32_t kFormat = 0x2C4;

  float u2, v2;

  ShaderVertexRHW() {}
  ShaderVertexRHW(float theX, float theY, float theU, float theV, float theU2, float theV2)
      : FaynVertex2D(theX, theY, theU, theV), u2(theU2), v2(theV2) {}
};

struct FaynVertex3D : FaynVertex {
  float x, y, z;
  uint32_t color;
  float u, v;

  FaynVertex3D() {}
  FaynVertex3D(float theX, float theY, float theZ, float theU, float theV)
      : x(theX), y(theY), z(theZ), color(0), u(theU), v(theV) {}
};

struct ShaderVertex : FaynVertex3D {
  static constexpr uint32_t kFormat = 0x242;

  float u2, v2;

  ShaderVertex() {}
  ShaderVertex(float theX, float theY, float theU, float theV, float theU2, float theV2)
      : FaynVertex3D(theX, theY, 0, theU, theV), u2(theU2), v2(theV2) {}
};

// Vertex arrays are handed to the device as raw memory read by their format codes, so the layouts are
// fixed. The derived types are not standard-layout, which offsetof accepts on this compiler.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(FaynVertex2D) == 32 && offsetof(FaynVertex2D, x) == 0 &&
              offsetof(FaynVertex2D, rhw) == 12 && offsetof(FaynVertex2D, color) == 16 &&
              offsetof(FaynVertex2D, specular) == 20 && offsetof(FaynVertex2D, u) == 24 &&
              offsetof(FaynVertex2D, v) == 28);
static_assert(sizeof(FaynVertex2DDT) == 40 && offsetof(FaynVertex2DDT, u2) == 32 &&
              offsetof(FaynVertex2DDT, v2) == 36);
static_assert(sizeof(ShaderVertexRHW) == 40 && offsetof(ShaderVertexRHW, u2) == 32 &&
              offsetof(ShaderVertexRHW, v2) == 36);
static_assert(sizeof(FaynVertex3D) == 24 && offsetof(FaynVertex3D, z) == 8 &&
              offsetof(FaynVertex3D, color) == 12 && offsetof(FaynVertex3D, u) == 16 &&
              offsetof(FaynVertex3D, v) == 20);
static_assert(sizeof(ShaderVertex) == 32 && offsetof(ShaderVertex, u2) == 24 &&
              offsetof(ShaderVertex, v2) == 28);
#pragma GCC diagnostic pop

}  // namespace Fayn

// What drawing code sees of a render effect: named parameters, the technique, and the passes that bracket
// the drawing. RenderEffectAutoState is the scoped loop over the passes:
//   for (RenderEffectAutoState aState(g, aEffect, 1); aState; ++aState) { draw }
// Without an effect the loop body runs the given number of times and nothing else happens.
#pragma once

#include "FaynAppFramework/Renderer/HRenderContext.h"

#include <string>

namespace Fayn {

class Graphics;
class RenderDevice3D;
class RenderEffectDefinition;

class RenderEffect {
 public:
  virtual ~RenderEffect() = default;

  virtual RenderDevice3D* GetDevice() = 0;
  virtual RenderEffectDefinition* GetDefinition() = 0;
  // Stored padded with zeros to a multiple of 4 floats; reaches the passes that are running at once.
  virtual void SetParameter(const std::string& theName, const float* theValues, unsigned long theCount) = 0;
  void SetFloat(const std::string& theName, float theValue) { SetParameter(theName, &theValue, 1); }
  void SetVector4(const std::string& theName, const float* theValues) { SetParameter(theName, theValues, 4); }
  // The semantic's current value for theCount / 4 registers; at most theCount floats are written.
  virtual void GetParameterBySemantic(unsigned long theSemantic, float* theOut, unsigned long theCount) = 0;
  virtual void SetCurrentTechnique(const std::string& theName, bool validate = true) = 0;
  virtual std::string GetCurrentTechniqueName() = 0;
  // The number of passes to run (1 without a technique); theRunHandle receives the context drawn into.
  virtual int Begin(void*& theRunHandle, const HRenderContext& theContext = HRenderContext()) = 0;
  virtual void BeginPass(void* const& theRunHandle, int thePass) = 0;
  virtual void EndPass(void* const& theRunHandle, int thePass) = 0;
  virtual void End(void* const& theRunHandle) = 0;
  virtual bool PassUsesVertexShader(int thePass) = 0;
  virtual bool PassUsesPixelShader(int thePass) = 0;
};

class RenderEffectAutoState {
 public:
  RenderEffectAutoState(Graphics* theGraphics, RenderEffect* theEffect, int thePassesWithoutEffect = 1);
  RenderEffectAutoState(const RenderEffectAutoState&) = delete;
  RenderEffectAutoState& operator=(const RenderEffectAutoState&) = delete;
  ~RenderEffectAutoState();

  explicit operator bool() const { return !IsDone(); }
  RenderEffectAutoState& operator++() {
    NextPass();
    return *this;
  }
  bool IsDone() const { return mCurrentPass >= mPassCount; }
  void NextPass();

 private:
  RenderEffect* mEffect;
  void* mRunHandle = nullptr;
  int mPassCount;
  int mCurrentPass = 0;
};

}  // namespace Fayn

// The effect compiler without its library, and its state manager on its own.
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Renderer/CD3DEffectStateManager.h"
#include "FaynAppFramework/Renderer/D3D9EffectCompiler.h"
#include "FaynAppFramework/Renderer/RenderEffectDefinition.h"
#include "Support/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include "CompiledEffectWriter.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Fayn::CD3DEffectStateManager;

// Counts popups instead of showing them, so a test can assert how many messages the user would
// have seen. Both overloads feed one counter, whichever string type the caller uses.
class PopupCountingApp : public Fayn::FaynAppBase {
 public:
  int mPopups = 0;
  void Popup(const std::string&) override { ++mPopups; }
  void Popup(const Fayn::FaynString&) override { ++mPopups; }
};

class EffectCompilerTest : public Support::HeadlessRendererTest {
 protected:
  // The counting app is made before the base set-up, so the renderer comes up with it as the
  // global app. If another app already exists, mPopupApp stays null and a test that needs the
  // count has to check for that.
  void SetUp() override {
    if (Fayn::gFaynAppBase == nullptr) mPopupApp = std::make_unique<PopupCountingApp>();
    HeadlessRendererTest::SetUp();
  }
  // The reverse of SetUp: the renderer is taken down while the app it was set up with is still
  // alive.
  void TearDown() override {
    HeadlessRendererTest::TearDown();
    mPopupApp.reset();
  }
  std::unique_ptr<PopupCountingApp> mPopupApp;
};

TEST_F(EffectCompilerTest, WithoutTheLibraryNothingCompilesIsWrittenOrShown) {
  ASSERT_NE(mPopupApp, nullptr);
  // A precondition as much as a check: the expectations below hold only where the library cannot
  // be loaded.
  EXPECT_EQ(Fayn::GetD3D9XModule(), nullptr);
  Fayn::Buffer aOut;
  EXPECT_FALSE(mInterface->CompileEffect("effects/hole.fx", aOut));
  EXPECT_EQ(aOut.GetDataLen(), 0);

  const std::vector<uint8_t> aBytes = EffectWriter::Write(EffectWriter::HoleEffect({1, 2, 3}));
  Fayn::RenderEffectDefinition* aDefinition =
      mDisplay->CreateRenderEffectDefinition(aBytes.size(), aBytes.data(), "effects/other.fx");
  Fayn::RenderEffect* aEffect = mInterface->GetEffect(aDefinition);
  // A reload that cannot compile must leave what is loaded alone: the definition keeps its three
  // techniques and GetEffect still hands out the same effect object.
  EXPECT_FALSE(mInterface->ReloadEffects());
  EXPECT_EQ(aDefinition->mTechniques.size(), 3u);
  EXPECT_EQ(mInterface->GetEffect(aDefinition), aEffect);
  EXPECT_EQ(mPopupApp->mPopups, 0);
}

TEST(CD3DEffectStateManagerTest, WritesTheStatesItTakesAndKeepsTheFirstRefusal) {
  const std::string kTransform = "Fixed-function transform parameters should not be set directly in fx files";
  const std::string kLighting = "Fixed-function lighting parameters should not be set directly in fx files";
  const std::string kTexture = "Textures should not be set directly from fx files";
  using Call = std::function<HRESULT(CD3DEffectStateManager&)>;
  // One call on the manager, the bytes it must append to the buffer and the error text it must
  // leave. A call that is refused or ignored has no bytes.
  struct Row {
    const char* mName;
    Call mCall;
    std::vector<uint8_t> mBytes;
    std::string mError;
  };
  // Eight floats fill the two four-component registers passed below, and four integers fill one.
  const float kFloats[8] = {};
  const INT kInts[4] = {};
  const BOOL kBools[4] = {};
  D3DMATRIX aMatrix{};
  D3DMATERIAL9 aMaterial{};
  D3DLIGHT9 aLight{};
  // A written state is a tag byte (1 render, 2 sampler, 3 texture stage), for the last two a byte
  // with the sampler or stage number, then the state and its value as four bytes each, lowest byte
  // first. Render state 27 with 0x01020304 thus gives 1, then 27 0 0 0, then 4 3 2 1. The calls
  // after these three write nothing, and all but the shader and constant calls leave an error
  // text.
  const Row kRows[] = {
      {"render state",
       [](auto& m) { return m.SetRenderState(D3DRENDERSTATETYPE(27), 0x01020304); },
       {1, 27, 0, 0, 0, 4, 3, 2, 1},
       ""},
      {"sampler state",
       [](auto& m) { return m.SetSamplerState(3, D3DSAMPLERSTATETYPE(5), 2); },
       {2, 3, 5, 0, 0, 0, 2, 0, 0, 0},
       ""},
      {"stage state",
       [](auto& m) { return m.SetTextureStageState(1, D3DTEXTURESTAGESTATETYPE(4), 7); },
       {3, 1, 4, 0, 0, 0, 7, 0, 0, 0},
       ""},
      {"transform",
       [&](auto& m) { return m.SetTransform(D3DTRANSFORMSTATETYPE(256), &aMatrix); },
       {},
       kTransform},
      {"material", [&](auto& m) { return m.SetMaterial(&aMaterial); }, {}, kLighting},
      {"light", [&](auto& m) { return m.SetLight(2, &aLight); }, {}, kLighting},
      {"light enable", [](auto& m) { return m.LightEnable(2, TRUE); }, {}, kLighting},
      {"texture", [](auto& m) { return m.SetTexture(0, nullptr); }, {}, kTexture},
      {"n-patches",
       [](auto& m) { return m.SetNPatchMode(2.0f); },
       {},
       "NPatchMode is not supported in our framework"},
      {"vertex format",
       [](auto& m) { return m.SetFVF(0x1C4); },
       {},
       "Vertex format should not be set directly in fx files"},
      {"shaders and constants",
       [&](auto& m) {
         // S_OK is 0, so joining the results with | keeps a nonzero result from any of the eight
         // calls visible in the sum.
         HRESULT aResult = m.SetVertexShader(nullptr) | m.SetPixelShader(nullptr);
         aResult |= m.SetVertexShaderConstantF(0, kFloats, 2) | m.SetPixelShaderConstantF(0, kFloats, 2);
         aResult |= m.SetVertexShaderConstantI(0, kInts, 1) | m.SetPixelShaderConstantI(0, kInts, 1);
         return aResult | m.SetVertexShaderConstantB(0, kBools, 1) | m.SetPixelShaderConstantB(0, kBools, 1);
       },
       {},
       ""},
  };
  for (const Row& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    // A fresh buffer and manager for each row, because bytes pile up in the buffer and mError
    // holds on to the first refusal.
    Fayn::Buffer aOut;
    CD3DEffectStateManager aManager(nullptr, &aOut);
    // Refused calls return S_OK too, so the caller learns of a refusal from mError and not from
    // the result.
    EXPECT_EQ(aRow.mCall(aManager), S_OK);
    EXPECT_EQ(std::vector<uint8_t>(aOut.GetDataPtr(), aOut.GetDataPtr() + aOut.GetDataLen()), aRow.mBytes);
    EXPECT_EQ(aManager.mError, aRow.mError);
  }

  Fayn::Buffer aOut;
  CD3DEffectStateManager aManager(nullptr, &aOut);
  aManager.SetTexture(1, nullptr);
  aManager.SetFVF(0x1C4);
  aManager.SetTransform(D3DTRANSFORMSTATETYPE(2), &aMatrix);
  EXPECT_EQ(aManager.mError, kTexture) << "the first refusal is the one reported";
  // Reset empties mError, and the next refusal counts as the first again: the lighting text is
  // kept, not the texture text.
  aManager.Reset();
  EXPECT_EQ(aManager.mError, "");
  aManager.SetLight(0, &aLight);
  EXPECT_EQ(aManager.mError, kLighting);

  // Starts as a pointer that is not null, so the last check can tell that the failed query left it
  // untouched.
  void* aInterface = &aOut;
  EXPECT_EQ(aManager.QueryInterface(IID{}, &aInterface), HRESULT(0x80000004));
  EXPECT_EQ(aInterface, &aOut);
}

// The count starts at 0 and goes 1, 2, 1, 0. Reaching 0 does not destroy the manager; only a
// Release that finds the count already at 0 does, which is why mRefCount may still be read before
// the last call.
TEST(CD3DEffectStateManagerTest, ReleaseAtZeroDestroysTheManager) {
  Fayn::Buffer aOut;
  auto* aManager = new CD3DEffectStateManager(nullptr, &aOut);
  EXPECT_EQ(aManager->AddRef(), 1u);
  EXPECT_EQ(aManager->AddRef(), 2u);
  EXPECT_EQ(aManager->Release(), 1u);
  EXPECT_EQ(aManager->Release(), 0u);
  EXPECT_EQ(aManager->mRefCount, 0u) << "still alive at a count of 0";
  // The sanitizer reports a leak if this does not delete it.
  EXPECT_EQ(aManager->Release(), 0u);
}

}  // namespace

namespace {

// An effect and a constant table that answer from tables, for the writers of annotation blocks and
// constant records; what they write must read back through the compiled effect reader.
struct FakeAnnotation {
  D3DXPARAMETER_DESC mDesc;
  // The test's tables fill these fields by position, so their order matters: the entry "i" passes
  // 0 for mBool to reach mInt with -7.
  BOOL mBool = 0;
  INT mInt = 0;
  FLOAT mFloat = 0;
  D3DXVECTOR4 mVector{};
  LPCSTR mString = nullptr;
};

// Handles are simply the addresses of elements in the two vectors, so neither vector may grow or
// be reassigned while a handle is in use. The reference count is a constant because the effect
// lives on the test's stack and must not be deleted through Release. Techniques, passes and
// drawing are not modelled: those methods return a failure or null.
class FakeEffect : public ID3DXEffect {
 public:
  std::vector<FakeAnnotation> mAnnotations;
  std::vector<D3DXPARAMETER_DESC> mParameters;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetDesc(D3DXEFFECT_DESC*) override { return E_FAIL; }
  // Annotations and parameters are described through the same call, so the handle is looked for in
  // both lists.
  HRESULT GetParameterDesc(D3DXHANDLE theHandle, D3DXPARAMETER_DESC* theDesc) override {
    for (const FakeAnnotation& aAnnotation : mAnnotations)
      if (theHandle == reinterpret_cast<D3DXHANDLE>(&aAnnotation)) *theDesc = aAnnotation.mDesc;
    for (const D3DXPARAMETER_DESC& aParameter : mParameters)
      if (theHandle == reinterpret_cast<D3DXHANDLE>(&aParameter)) *theDesc = aParameter;
    return S_OK;
  }
  HRESULT GetTechniqueDesc(D3DXHANDLE, D3DXTECHNIQUE_DESC*) override { return E_FAIL; }
  HRESULT GetPassDesc(D3DXHANDLE, D3DXPASS_DESC*) override { return E_FAIL; }
  D3DXHANDLE GetParameterByName(D3DXHANDLE, LPCSTR theName) override {
    for (const D3DXPARAMETER_DESC& aParameter : mParameters)
      if (std::string(aParameter.Name) == theName) return reinterpret_cast<D3DXHANDLE>(&aParameter);
    return nullptr;
  }
  // Null past the last entry tells a caller that the annotations are at an end.
  D3DXHANDLE GetAnnotation(D3DXHANDLE, UINT theIndex) override {
    return theIndex < mAnnotations.size() ? reinterpret_cast<D3DXHANDLE>(&mAnnotations[theIndex]) : nullptr;
  }
  D3DXHANDLE GetTechnique(UINT) override { return nullptr; }
  D3DXHANDLE GetPass(D3DXHANDLE, UINT) override { return nullptr; }
  // The comma operator stores the value first and then yields S_OK as the result.
  HRESULT GetBool(D3DXHANDLE h, BOOL* p) override { return *p = Of(h).mBool, S_OK; }
  HRESULT GetInt(D3DXHANDLE h, INT* p) override { return *p = Of(h).mInt, S_OK; }
  HRESULT GetFloat(D3DXHANDLE h, FLOAT* p) override { return *p = Of(h).mFloat, S_OK; }
  HRESULT GetVector(D3DXHANDLE h, D3DXVECTOR4* p) override { return *p = Of(h).mVector, S_OK; }
  HRESULT GetString(D3DXHANDLE h, LPCSTR* p) override { return *p = Of(h).mString, S_OK; }
  HRESULT SetTechnique(D3DXHANDLE) override { return E_FAIL; }
  HRESULT Begin(UINT*, DWORD) override { return E_FAIL; }
  HRESULT BeginPass(UINT) override { return E_FAIL; }
  HRESULT CommitChanges() override { return E_FAIL; }
  HRESULT EndPass() override { return E_FAIL; }
  HRESULT End() override { return E_FAIL; }
  HRESULT SetStateManager(ID3DXEffectStateManager*) override { return E_FAIL; }

 private:
  // The cast is unchecked: the handle must come from GetAnnotation, since one from
  // GetParameterByName points at a bare description without the value fields.
  static const FakeAnnotation& Of(D3DXHANDLE theHandle) {
    return *reinterpret_cast<const FakeAnnotation*>(theHandle);
  }
};

// As in FakeEffect, a handle is the address of an element, here the whole inner vector of one
// constant, so mConstants must stay unchanged while handles are in use.
class FakeConstantTable : public ID3DXConstantTable {
 public:
  // Each constant's register descriptions.
  std::vector<std::vector<D3DXCONSTANT_DESC>> mConstants;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetDesc(D3DXCONSTANTTABLE_DESC* theDesc) override {
    *theDesc = {"fake", 0, UINT(mConstants.size())};
    return S_OK;
  }
  D3DXHANDLE GetConstant(D3DXHANDLE, UINT theIndex) override {
    return theIndex < mConstants.size() ? reinterpret_cast<D3DXHANDLE>(&mConstants[theIndex]) : nullptr;
  }
  // theCount goes in as the room in theDescs and comes out as the number copied, so a caller with
  // room for one description gets one even if the constant has more.
  HRESULT GetConstantDesc(D3DXHANDLE theHandle, D3DXCONSTANT_DESC* theDescs, UINT* theCount) override {
    const auto& aDescs = *reinterpret_cast<const std::vector<D3DXCONSTANT_DESC>*>(theHandle);
    *theCount = std::min<UINT>(*theCount, UINT(aDescs.size()));
    std::copy_n(aDescs.begin(), *theCount, theDescs);
    return S_OK;
  }
};

// Fields not named here are zero, and theElements of 0 describes a plain value, not an array. The
// description keeps the name pointers as they are, so the strings must outlive it; the tests pass
// literals.
D3DXPARAMETER_DESC Parameter(LPCSTR theName, D3DXPARAMETER_CLASS theClass, D3DXPARAMETER_TYPE theType,
                             LPCSTR theSemantic = nullptr, UINT theElements = 0) {
  D3DXPARAMETER_DESC aDesc{};
  aDesc.Name = theName;
  aDesc.Semantic = theSemantic;
  aDesc.Class = theClass;
  aDesc.Type = theType;
  aDesc.Elements = theElements;
  return aDesc;
}

D3DXCONSTANT_DESC Constant(LPCSTR theName, D3DXREGISTER_SET theSet, D3DXPARAMETER_CLASS theClass,
                           D3DXPARAMETER_TYPE theType, UINT theRegister, UINT theCount) {
  D3DXCONSTANT_DESC aDesc{};
  aDesc.Name = theName;
  aDesc.RegisterSet = theSet;
  aDesc.Class = theClass;
  aDesc.Type = theType;
  aDesc.RegisterIndex = theRegister;
  aDesc.RegisterCount = theCount;
  return aDesc;
}

TEST(EffectCompilerWritersTest, AnnotationsAndConstantsReadBackThroughTheReader) {
  FakeEffect aEffect;
  // Seven entries go in and five come back: the array of three integers and the matrix are left
  // out by the writer.
  aEffect.mAnnotations = {
      {Parameter("b", D3DXPC_SCALAR, D3DXPT_BOOL), 1},
      {Parameter("i", D3DXPC_SCALAR, D3DXPT_INT), 0, -7},
      {Parameter("f", D3DXPC_SCALAR, D3DXPT_FLOAT), 0, 0, 1.5f},
      {Parameter("v", D3DXPC_VECTOR, D3DXPT_FLOAT), 0, 0, 0, {1, 2, 3, 4}},
      {Parameter("s", D3DXPC_OBJECT, D3DXPT_STRING), 0, 0, 0, {}, "Default_FB1"},
      {Parameter("array", D3DXPC_SCALAR, D3DXPT_INT, nullptr, 3)},
      {Parameter("matrix", D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT)},
  };
  aEffect.mParameters = {Parameter("wvp", D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT, "WORLDVIEWPROJ")};
  FakeConstantTable aTable;
  // A structure between two usable constants, to show that skipping it does not disturb the one
  // after it.
  D3DXCONSTANT_DESC aStruct = Constant("st", D3DXRS_FLOAT4, D3DXPC_STRUCT, D3DXPT_VOID, 0, 1);
  aTable.mConstants = {{Constant("wvp", D3DXRS_FLOAT4, D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT, 4, 4)},
                       {aStruct},
                       {Constant("Tex1", D3DXRS_SAMPLER, D3DXPC_OBJECT, D3DXPT_SAMPLER2D, 1, 1)}};

  Fayn::Buffer aOut;
  // The 7 matches the seven entries above.
  ASSERT_TRUE(Fayn::EffectCompilerLocal::ProcessAnnotations(nullptr, 7, &aEffect, aOut));
  aOut.WriteShort(4);  // a code block of four bytes, then the constants
  aOut.WriteLong(0);
  ASSERT_TRUE(Fayn::EffectCompilerLocal::ProcessConstantTable(&aTable, &aEffect, aOut));

  // Both readers take their parts from one buffer, one after the other: annotations first, then
  // the shader with its code block and constants. The writes above have to keep that order.
  aOut.SeekFront();
  std::vector<Fayn::RenderEffectDefinition::Annotation> aAnnotations;
  Fayn::RenderEffectDefinition::Local::LoadAnnotations(aOut, aAnnotations);
  ASSERT_EQ(aAnnotations.size(), 5u);
  EXPECT_TRUE(aAnnotations[0].GetBool());
  EXPECT_EQ(aAnnotations[1].GetInt(), -7);
  // The data is raw bytes, so the float is copied out and not read through a cast pointer.
  float aFloat;
  std::memcpy(&aFloat, aAnnotations[2].mData.data(), 4);
  EXPECT_EQ(aFloat, 1.5f);
  EXPECT_EQ(aAnnotations[3].mData.size(), 16u);
  EXPECT_EQ(aAnnotations[4].GetString(), "Default_FB1");
  Fayn::RenderEffectDefinition::Shader aShader;
  Fayn::RenderEffectDefinition::Local::LoadShader(aOut, aShader, 1);
  ASSERT_EQ(aShader.mConstants.size(), 2u) << "the structure wrote a single 0";
  EXPECT_EQ(aShader.mConstants[0].mName, "wvp");
  // The constant table carries no semantics: this code comes from WORLDVIEWPROJ on the effect's
  // parameter of the same name.
  EXPECT_EQ(aShader.mConstants[0].mSemanticCode, 7u);
  EXPECT_EQ(aShader.mConstants[0].mRegisterIndex, 4);
  EXPECT_EQ(aShader.mConstants[0].mRegisterCount, 4u);
  // Index 1 is Tex1, the third constant written, because the structure before it is not kept.
  EXPECT_EQ(aShader.mConstants[1].mType, 1u);
  // Nothing is left over: the writers and the reader agree on the length of every part.
  EXPECT_TRUE(aOut.AtEnd());
}

TEST(EffectCompilerWritersTest, ConstantsTheFrameworkDoesNotAllowFailTheTable) {
  PopupCountingApp aApp;
  FakeEffect aEffect;
  // Each entry breaks one rule: integer registers, boolean registers, a float register holding an
  // integer, a sampler register holding a texture, and a sampler that is not of the object class.
  const D3DXCONSTANT_DESC kRefused[] = {
      Constant("i", D3DXRS_INT4, D3DXPC_SCALAR, D3DXPT_INT, 0, 1),
      Constant("b", D3DXRS_BOOL, D3DXPC_SCALAR, D3DXPT_BOOL, 0, 1),
      Constant("f", D3DXRS_FLOAT4, D3DXPC_SCALAR, D3DXPT_INT, 0, 1),
      Constant("s", D3DXRS_SAMPLER, D3DXPC_OBJECT, D3DXPT_TEXTURE, 0, 1),
      Constant("o", D3DXRS_SAMPLER, D3DXPC_SCALAR, D3DXPT_SAMPLER, 0, 1),
  };
  for (const D3DXCONSTANT_DESC& aDesc : kRefused) {
    SCOPED_TRACE(aDesc.Name);
    FakeConstantTable aTable;
    // One constant to a table, so that no refusal can hide behind another.
    aTable.mConstants = {{aDesc}};
    Fayn::Buffer aOut;
    EXPECT_FALSE(Fayn::EffectCompilerLocal::ProcessConstantTable(&aTable, &aEffect, aOut));
  }
  // One popup for each of the five refusals.
  EXPECT_EQ(aApp.mPopups, 5);
}

}  // namespace

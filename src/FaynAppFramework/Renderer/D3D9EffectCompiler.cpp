// Compiling effect source files into the compiled effect format through the extension library, and
// reloading the display's effect definitions from their sources. The library's module is never present
// here, so both give up at once; the walk below is what they do where it is.
#include "FaynAppFramework/Renderer/D3D9EffectCompiler.h"

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Renderer/CD3DEffectStateManager.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DRenderEffect.h"
#include "FaynAppFramework/Renderer/RenderEffectDefinition.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Module/HostStubs.h"

#include <cstring>
#include <cwchar>

namespace Fayn {

namespace {

// Without an application object the text is dropped, so callers still have to return their
// failure.
void ShowPopup(const std::string& theText) {
  if (gFaynAppBase != nullptr) gFaynAppBase->Popup(StringToFaynString(theText));
}

// An entry point by name; through the generic function type, which any function pointer may pass.
template <typename T>
T Resolve(HMODULE theModule, const char* theName) {
  // GetProcAddress gives null for a name the module lacks, and the casts keep it null, so
  // CompileEffect can test the results.
  return reinterpret_cast<T>(reinterpret_cast<void (*)()>(GetProcAddress(theModule, theName)));
}

// Names may be null in the library's descriptions; an empty string is written then, so the field
// is there in either case.
void WriteName(Buffer& theOut, LPCSTR theName) { theOut.WriteString(theName != nullptr ? theName : ""); }

// Writes the shader's code size and, when there is code, the code and its constant records.
bool WriteShader(const DWORD* theFunction, UINT theSize, ID3DXEffect* theEffect,
                 D3DXGetShaderConstantTableFunc theGetConstantTable, Buffer& theOut) {
  // A size of 0 stands for no shader and ends the record: neither code nor a constant count
  // follows, so a reader has to go by the size.
  theOut.WriteShort(int16_t(theSize));
  if (theSize == 0) return true;
  theOut.WriteBytes(reinterpret_cast<const uint8_t*>(theFunction), int(theSize));
  ID3DXConstantTable* aTable = nullptr;
  // Code without a constant table counts as a failure, even though its bytes are already in
  // theOut.
  if (theGetConstantTable(theFunction, &aTable) < 0 || aTable == nullptr) return false;
  const bool aWritten = EffectCompilerLocal::ProcessConstantTable(aTable, theEffect, theOut);
  // The table is ours to release, whether or not its records could be written.
  aTable->Release();
  return aWritten;
}

}  // namespace

HMODULE GetD3D9XModule() {
  static HMODULE sModule = nullptr;
  return sModule;
}

bool EffectCompilerLocal::ProcessAnnotations(D3DXHANDLE theHandle, UINT theCount, ID3DXEffect* theEffect,
                                             Buffer& theOut) {
  // Each annotation after the count starts with a kind byte: 1 bool, 2 int, 3 float, 4 float
  // vector, 5 string, each followed by the name and the value. On a false return theOut holds a
  // partly written block.
  theOut.WriteByte(uint8_t(theCount));
  for (UINT i = 0; i < theCount; ++i) {
    const D3DXHANDLE aAnnotation = theEffect->GetAnnotation(theHandle, i);
    if (aAnnotation == nullptr) return false;
    D3DXPARAMETER_DESC aDesc{};
    if (theEffect->GetParameterDesc(aAnnotation, &aDesc) < 0) return false;
    // Arrays are tested first, since an array of floats has the same type as a single float. The
    // lone 0 has no name after it but still takes one place in the count.
    if (aDesc.Elements != 0) {
      theOut.WriteByte(0);
    } else if (aDesc.Class == D3DXPC_SCALAR && aDesc.Type == D3DXPT_BOOL) {
      BOOL aValue = 0;
      if (theEffect->GetBool(aAnnotation, &aValue) < 0) return false;
      theOut.WriteByte(1);
      WriteName(theOut, aDesc.Name);
      theOut.WriteByte(uint8_t(aValue != 0 ? 1 : 0));
    } else if (aDesc.Class == D3DXPC_SCALAR && aDesc.Type == D3DXPT_INT) {
      INT aValue = 0;
      if (theEffect->GetInt(aAnnotation, &aValue) < 0) return false;
      theOut.WriteByte(2);
      WriteName(theOut, aDesc.Name);
      theOut.WriteLong(aValue);
    } else if (aDesc.Class == D3DXPC_SCALAR && aDesc.Type == D3DXPT_FLOAT) {
      FLOAT aValue = 0;
      if (theEffect->GetFloat(aAnnotation, &aValue) < 0) return false;
      theOut.WriteByte(3);
      WriteName(theOut, aDesc.Name);
      // The float goes out as its raw four bytes, not converted to an integer, so 0.5 keeps its
      // exact value.
      theOut.WriteBytes(reinterpret_cast<const uint8_t*>(&aValue), 4);
    } else if (aDesc.Class == D3DXPC_VECTOR && aDesc.Type == D3DXPT_FLOAT) {
      D3DXVECTOR4 aValue{};
      if (theEffect->GetVector(aAnnotation, &aValue) < 0) return false;
      theOut.WriteByte(4);
      WriteName(theOut, aDesc.Name);
      // A D3DXVECTOR4 is four floats without padding, hence 16 bytes.
      theOut.WriteBytes(reinterpret_cast<const uint8_t*>(&aValue), 16);
    } else if (aDesc.Class == D3DXPC_OBJECT && aDesc.Type == D3DXPT_STRING) {
      // The text belongs to the effect; it is written out at once and must not be freed here.
      LPCSTR aValue = nullptr;
      if (theEffect->GetString(aAnnotation, &aValue) < 0) return false;
      theOut.WriteByte(5);
      WriteName(theOut, aDesc.Name);
      WriteName(theOut, aValue);
    } else {
      theOut.WriteByte(0);
    }
  }
  return true;
}

bool EffectCompilerLocal::ProcessConstantTable(ID3DXConstantTable* theTable, ID3DXEffect* theEffect,
                                               Buffer& theOut) {
  D3DXCONSTANTTABLE_DESC aTableDesc{};
  if (theTable->GetDesc(&aTableDesc) < 0) return false;
  theOut.WriteShort(int16_t(aTableDesc.Constants));
  for (UINT i = 0; i < aTableDesc.Constants; ++i) {
    const D3DXHANDLE aConstant = theTable->GetConstant(nullptr, i);
    if (aConstant == nullptr) return false;
    // aCount goes in as the room in aDescs and comes back as the number of descriptions. One
    // constant can have several, for instance a sampler used in more than one register.
    D3DXCONSTANT_DESC aDescs[16] = {};
    UINT aCount = 16;
    if (theTable->GetConstantDesc(aConstant, aDescs, &aCount) < 0) return false;
    // Keeps the loop inside the array should the library report more than the 16 there is room
    // for.
    if (aCount > 16) aCount = 16;
    for (UINT j = 0; j < aCount; ++j) {
      const D3DXCONSTANT_DESC& aDesc = aDescs[j];
      // Structures get a bare 0 and skip the checks below, so they neither fail the effect nor
      // carry a name or registers.
      if (aDesc.Class == D3DXPC_STRUCT || aDesc.StructMembers != 0) {
        theOut.WriteByte(0);
        continue;
      }
      uint8_t aKind = 0;
      // The register set decides the kind byte: 1 for float registers, 2 for samplers. Matrices
      // pass this test as well, because only the element type is looked at, not the class.
      if (aDesc.RegisterSet == D3DXRS_FLOAT4) {
        if (aDesc.Type != D3DXPT_FLOAT) {
          ShowPopup("Float registers must only use float data types");
          return false;
        }
        aKind = 1;
      } else if (aDesc.RegisterSet == D3DXRS_SAMPLER) {
        // The range test relies on the sampler types being consecutive in D3DXPARAMETER_TYPE, from
        // the plain sampler through 1D, 2D and 3D to cube.
        if (aDesc.Type < D3DXPT_SAMPLER || aDesc.Type > D3DXPT_SAMPLERCUBE) {
          ShowPopup("Sampler registers must only use sampler data types");
          return false;
        }
        if (aDesc.Class != D3DXPC_OBJECT) {
          ShowPopup("Sampler registers must only be of the object class");
          return false;
        }
        aKind = 2;
      } else {
        ShowPopup(
            "Int and Bool constant registers are not permitted in our framework,\nplease use Floats and "
            "Samplers only");
        return false;
      }
      theOut.WriteByte(aKind);
      std::string aSemantic;
      // A constant description carries no semantic, so it is looked up on the effect parameter of
      // the same name. A constant without such a parameter is no error and gets an empty semantic.
      if (const D3DXHANDLE aParameter = theEffect->GetParameterByName(nullptr, aDesc.Name)) {
        D3DXPARAMETER_DESC aParameterDesc{};
        if (theEffect->GetParameterDesc(aParameter, &aParameterDesc) < 0) return false;
        if (aParameterDesc.Semantic != nullptr) aSemantic = aParameterDesc.Semantic;
      }
      WriteName(theOut, aDesc.Name);
      theOut.WriteString(aSemantic);
      // A 4x4 float matrix held in registers c4 to c7 is written as index 4 and count 4.
      theOut.WriteShort(int16_t(aDesc.RegisterIndex));
      theOut.WriteByte(uint8_t(aDesc.RegisterCount));
    }
  }
  return true;
}

// Appends the whole compiled effect to theOut, which should come in empty because the format
// begins with kMagic. The order is fixed: header, then per technique its name, annotations and
// passes, and per pass its name, annotations, states and two shaders. On false theOut may hold a
// partial effect and must not be loaded.
bool D3D9Interface::CompileEffect(const char* theFileName, Buffer& theOut) {
  const HMODULE aModule = GetD3D9XModule();
  if (aModule == nullptr || theFileName == nullptr) return false;
  // The three entry points are looked up once, on the first call that gets past the module test,
  // and kept for later calls.
  static const auto sCreateEffect =
      Resolve<D3DXCreateEffectFromFileWFunc>(aModule, "D3DXCreateEffectFromFileW");
  static const auto sGetShaderSize = Resolve<D3DXGetShaderSizeFunc>(aModule, "D3DXGetShaderSize");
  static const auto sGetConstantTable =
      Resolve<D3DXGetShaderConstantTableFunc>(aModule, "D3DXGetShaderConstantTable");
  if (sCreateEffect == nullptr || sGetShaderSize == nullptr || sGetConstantTable == nullptr) return false;

  ID3DXEffect* aEffect = nullptr;
  ID3DXBuffer* aErrors = nullptr;
  const std::wstring aFileName = StringToWString(theFileName);
  // D3DXSHADER_NO_PRESHADER keeps the compiler from moving constant expressions into a preshader
  // run on the CPU, so the shader code written below does all the work by itself.
  const HRESULT aCreated = sCreateEffect(mD3DDevice, aFileName.c_str(), nullptr, nullptr,
                                         D3DXSHADER_NO_PRESHADER, nullptr, &aEffect, &aErrors);
  // Any message buffer ends the compile, even when an effect was created along with it, so a
  // source that only gives warnings is turned down too.
  if (aErrors != nullptr) {
    const char* aText = static_cast<const char*>(aErrors->GetBufferPointer());
    // The length is bounded by the buffer size, so the text needs no terminating null.
    ShowPopup(aText != nullptr ? std::string(aText, strnlen(aText, aErrors->GetBufferSize())) : "");
    aErrors->Release();
    if (aEffect != nullptr) aEffect->Release();
    return false;
  }
  // Stricter than a test for failure: success codes other than S_OK are turned down as well.
  if (aCreated != 0 || aEffect == nullptr) {
    ShowPopup("Effect compilation failed.");
    if (aEffect != nullptr) aEffect->Release();
    return false;
  }

  // Our own reference while installed: the library's releases can then never destroy it under us.
  auto* aManager = new CD3DEffectStateManager(mD3DDevice, &theOut);
  aManager->AddRef();
  aEffect->SetStateManager(aManager);

  // From here on errors set this flag instead of returning, so that the manager is taken off and
  // the effect released at the end on every path.
  bool aFailed = false;
  theOut.WriteLong(int32_t(RenderEffectDefinition::kMagic));
  theOut.WriteShort(RenderEffectDefinition::kVersion);
  D3DXEFFECT_DESC aEffectDesc{};
  if (aEffect->GetDesc(&aEffectDesc) < 0) {
    aFailed = true;
  } else {
    theOut.WriteShort(int16_t(aEffectDesc.Techniques));
    for (UINT t = 0; t < aEffectDesc.Techniques && !aFailed; ++t) {
      const D3DXHANDLE aTechnique = aEffect->GetTechnique(t);
      D3DXTECHNIQUE_DESC aTechniqueDesc{};
      UINT aPassesToApply = 0;
      // SetTechnique has to precede Begin, which starts the technique chosen there. The flags tell
      // Begin to save no device state, so End restores none.
      if (aTechnique == nullptr || aEffect->GetTechniqueDesc(aTechnique, &aTechniqueDesc) < 0 ||
          aEffect->SetTechnique(aTechnique) < 0 ||
          aEffect->Begin(&aPassesToApply, D3DXFX_DONOTSAVESTATE | D3DXFX_DONOTSAVESHADERSTATE |
                                              D3DXFX_DONOTSAVESAMPLERSTATE) < 0) {
        // Leaving here skips End, which is right because no Begin has succeeded for this
        // technique.
        aFailed = true;
        break;
      }
      WriteName(theOut, aTechniqueDesc.Name);
      if (!EffectCompilerLocal::ProcessAnnotations(aTechnique, aTechniqueDesc.Annotations, aEffect, theOut))
        aFailed = true;
      theOut.WriteShort(int16_t(aTechniqueDesc.Passes));
      for (UINT p = 0; p < aTechniqueDesc.Passes && !aFailed; ++p) {
        const D3DXHANDLE aPass = aEffect->GetPass(aTechnique, p);
        D3DXPASS_DESC aPassDesc{};
        if (aPass == nullptr || aEffect->GetPassDesc(aPass, &aPassDesc) < 0) {
          aFailed = true;
          break;
        }
        const UINT aVertexSize =
            aPassDesc.pVertexShaderFunction != nullptr ? sGetShaderSize(aPassDesc.pVertexShaderFunction) : 0;
        const UINT aPixelSize =
            aPassDesc.pPixelShaderFunction != nullptr ? sGetShaderSize(aPassDesc.pPixelShaderFunction) : 0;
        WriteName(theOut, aPassDesc.Name);
        if (!EffectCompilerLocal::ProcessAnnotations(aPass, aPassDesc.Annotations, aEffect, theOut)) {
          aFailed = true;
          break;
        }
        // Begin may report fewer passes than the description holds; a pass beyond that number is
        // still written, with an empty state list.
        if (p < aPassesToApply) {
          // Clears refusals noted outside this pass, so that mError read below speaks for this
          // pass alone.
          aManager->Reset();
          // These calls make the library set the pass's states on aManager, which writes them to
          // theOut as they come. They must therefore stand between the annotations and the closing
          // 0.
          if (aEffect->BeginPass(p) < 0 || aEffect->CommitChanges() < 0 || aEffect->EndPass() < 0)
            aFailed = true;
          if (!aManager->mError.empty()) {
            ShowPopup("Effect error: " + aManager->mError);
            aFailed = true;
          }
        }
        // Ends the state commands, which start with 1, 2 or 3, so a reader can tell where the
        // shaders begin.
        theOut.WriteByte(0);
        if (!aFailed &&
            (!WriteShader(aPassDesc.pVertexShaderFunction, aVertexSize, aEffect, sGetConstantTable, theOut) ||
             !WriteShader(aPassDesc.pPixelShaderFunction, aPixelSize, aEffect, sGetConstantTable, theOut)))
          aFailed = true;
      }
      // Reached after a failed pass as well, since leaving the pass loop does not leave the
      // technique: each successful Begin gets its End.
      if (aEffect->End() < 0) aFailed = true;
    }
    // Zero bytes after the trailer bring the length to a multiple of 4: 1234 bytes become 1236.
    theOut.WriteLong(RenderEffectDefinition::kTrailer);
    while (theOut.GetDataLen() % 4 != 0) theOut.WriteByte(0);
  }
  // Taken off first, so the effect lets go of the manager while our own reference still keeps it
  // alive.
  aEffect->SetStateManager(nullptr);
  // Brings our count from 1 to 0, which does not destroy the manager; the delete does.
  aManager->Release();
  delete aManager;
  aEffect->Release();
  if (aFailed) ShowPopup("Effect processing failed.");
  return !aFailed;
}

// Recompiles each definition that has a source file and swaps in a new effect where one was in
// use. True means that at least one source compiled; the others keep what they had.
bool D3D9Interface::ReloadEffects() {
  DDInterface* aDisplay = gFaynAppBase != nullptr ? gFaynAppBase->mDDInterface : nullptr;
  if (aDisplay == nullptr) return false;
  bool aAny = false;
  for (RenderEffectDefinition* aDefinition : aDisplay->mRenderEffectDefinitions) {
    if (aDefinition->mSrcFileName.empty()) continue;
    Buffer aBuffer;
    if (!CompileEffect(aDefinition->mSrcFileName.c_str(), aBuffer)) continue;
    aAny = true;
    aBuffer.SeekFront();
    aDefinition->LoadCompiledEffect(static_cast<unsigned long>(aBuffer.GetDataLen()), aBuffer.GetDataPtr(),
                                    aDefinition->mSrcFileName.c_str());
    // Only definitions that already have an effect get a new one now; the rest merely hold the new
    // data.
    const auto aFound = mEffects.find(aDefinition);
    if (aFound != mEffects.end()) {
      // Its holders keep drawing with the old instance until the next clean-up.
      mRetiredEffects.push_back(aFound->second);
      mEffects.erase(aFound);
      // Comes after the erase, so the map no longer offers the old effect for this definition.
      GetEffect(aDefinition);
    }
  }
  return aAny;
}

}  // namespace Fayn

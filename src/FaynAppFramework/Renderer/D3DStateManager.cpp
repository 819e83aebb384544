/*
 * Keeps a cached value for every Direct3D setting the renderer uses, in nine groups of State
 * slots, and turns typed calls such as SetViewport or SetPointLight into writes on those slots.
 * The constructor only creates the slots; InitStates gives them names and defaults, and
 * ResetStates runs over the same groups later. Setters whose index comes from the caller check it,
 * through FindState or against the table size, and drop a write that falls outside. Getters read
 * back from the slots, and nothing here calls the device directly. Colours, matrix rows,
 * rectangles and shader registers are all stored as four-float vectors, so some getters have to
 * convert back.
 */
#include "FaynAppFramework/Renderer/D3DStateManager.h"

#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Renderer/D3DStateTables.h"
#include "System/Win32Types.h"

#include <bit>
#include <cstdio>

namespace Fayn {

namespace {

typedef RenderStateManager::StateValue StateValue;

// Indexed by the LIGHT_ values when InitStates builds the state names, so the order here must
// follow that enumeration.
const char* const kLightNames[] = {"ENABLED",   "TYPE",  "DIFFUSE", "SPECULAR",    "AMBIENT", "POSITION",
                                   "DIRECTION", "RANGE", "FALLOFF", "ATTENUATION", "ANGLES"};
// Indexed by the MATERIAL_ values. The four colours have to come before POWER, because InitStates
// loops over everything below MATERIAL_Power as a vector and sets the power on its own as a single
// float.
const char* const kMaterialNames[] = {"DIFFUSE", "AMBIENT", "SPECULAR", "EMISSIVE", "POWER"};
const char* const kStreamNames[] = {"DATA", "OFFSET", "STRIDE", "FREQ"};
// These are complete state names, used as they stand, while the light, material and stream names
// get a prefix when they are put together.
const char* const kViewportNames[] = {"VIEWPORT:X",      "VIEWPORT:Y",    "VIEWPORT:WIDTH",
                                      "VIEWPORT:HEIGHT", "VIEWPORT_MINZ", "VIEWPORT_MAXZ"};
// Runs parallel to kMiscCounts: a kind added to the MISC_ enumeration needs an entry at the same
// position in both arrays.
const char* const kMiscNames[] = {"FVF",
                                  "FVFSIZE",
                                  "INDICES",
                                  "PIXELSHADER",
                                  "VERTEXSHADER",
                                  "TEXTUREPALETTE",
                                  "SCISSORRECT",
                                  "NPATCHMODE",
                                  "SRCBLENDOVERRIDE",
                                  "DESTBLENDOVERRIDE",
                                  "BLTDEPTH",
                                  "TEXTURE",
                                  "PIXELSHADERCONST",
                                  "VERTEXSHADERCONST",
                                  "CLIPPLANE"};
// Number of slots of each MISC_ kind. The constructor sizes the rows of mMiscStates from it, and
// InitStates and SetShaderConstants use it as their loop bound, so the three stay in agreement.
// The last four entries give 8 textures, 32 pixel shader registers, 256 vertex shader registers
// and 4 clip planes; every other kind has one slot.
const unsigned long kMiscCounts[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 8, 32, 256, 4};

// theFormat must take a string and then an int, in that order. The index is narrowed to int to
// match %d, and a text longer than 95 characters is cut, not overrun.
std::string Format(const char* theFormat, const char* theName, long theIndex) {
  char aBuffer[96];
  std::snprintf(aBuffer, sizeof(aBuffer), theFormat, theName, int(theIndex));
  return aBuffer;
}

// Names one row of a transform by its Direct3D number: type 256, row 2 gives "TRANSFORM:WORLD[2]",
// and type 17, row 0 gives "TRANSFORM:TEXTURE1[0]". A number without a name of its own is printed
// as it is, so every slot of the table still gets a distinct name.
std::string TransformName(unsigned long theType, unsigned long theRow) {
  char aType[24];
  if (theType == 256)
    std::snprintf(aType, sizeof(aType), "WORLD");
  else if (theType == 2)
    std::snprintf(aType, sizeof(aType), "VIEW");
  else if (theType == 3)
    std::snprintf(aType, sizeof(aType), "PROJECTION");
  else if (theType >= 16 && theType <= 23)
    std::snprintf(aType, sizeof(aType), "TEXTURE%d", int(theType - 16));
  else
    std::snprintf(aType, sizeof(aType), "%d", int(theType));
  return Format("TRANSFORM:%s[%d]", aType, long(theRow));
}

// Builds a two-level table in which each State is told its own group and pair of indices, the same
// pair FindState takes. With theSecondCounts the rows differ in length and theSecondCount is
// ignored; without it every row has theSecondCount slots.
std::vector<std::vector<RenderStateManager::State>> MakeTable(RenderStateManager* theOwner,
                                                              unsigned long theGroup,
                                                              unsigned long theFirstCount,
                                                              const unsigned long* theSecondCounts,
                                                              unsigned long theSecondCount) {
  std::vector<std::vector<RenderStateManager::State>> aTable(theFirstCount);
  for (unsigned long i = 0; i < theFirstCount; ++i) {
    const unsigned long aCount = theSecondCounts != nullptr ? theSecondCounts[i] : theSecondCount;
    // The row gets its full capacity first, so the states are built in place and are not moved
    // while the row grows.
    aTable[i].reserve(aCount);
    for (unsigned long j = 0; j < aCount; ++j) aTable[i].emplace_back(theOwner, theGroup, i, j);
  }
  return aTable;
}

// The one-level form for groups without a stage, light or stream. The second index is fixed at 0,
// which is also the only one FindState accepts for such a group.
std::vector<RenderStateManager::State> MakeRow(RenderStateManager* theOwner, unsigned long theGroup,
                                               unsigned long theCount) {
  std::vector<RenderStateManager::State> aRow;
  aRow.reserve(theCount);
  for (unsigned long i = 0; i < theCount; ++i) aRow.emplace_back(theOwner, theGroup, i, 0);
  return aRow;
}

StateValue Vector(float x, float y, float z, float w) { return StateValue(x, y, z, w); }

}  // namespace

// The first index of a table is the property or type and the second is the stage, light, stream or
// matrix row. Only the misc group has rows of unequal length, so it passes kMiscCounts and a dummy
// count of 0. No default is set here: that is left to InitStates.
D3DStateManager::D3DStateManager()
    : mRenderStates(MakeRow(this, GROUP_RenderState, kRenderStates)),
      mTextureStageStates(MakeTable(this, GROUP_TextureStageState, kTextureStageTypes, nullptr, kStages)),
      mSamplerStates(MakeTable(this, GROUP_SamplerState, kSamplerTypes, nullptr, kStages)),
      mLightStates(MakeTable(this, GROUP_Light, LIGHT_COUNT, nullptr, kLights)),
      mMaterialStates(MakeRow(this, GROUP_Material, MATERIAL_COUNT)),
      mStreamStates(MakeTable(this, GROUP_Stream, STREAM_COUNT, nullptr, kStreams)),
      mTransformStates(MakeTable(this, GROUP_Transform, kTransformTypes, nullptr, 4)),
      mViewportStates(MakeRow(this, GROUP_Viewport, VIEWPORT_COUNT)),
      mMiscStates(MakeTable(this, GROUP_Misc, MISC_COUNT, kMiscCounts, 0)) {}

D3DStateManager::~D3DStateManager() = default;

// Single point where a group and two indices become a slot. Null means the group is unknown or an
// index lies outside its table, and callers have to test for it. For stage and sampler states
// theFirst is the type and theSecond the stage, the reverse of the argument order of
// SetTextureStageState and SetSamplerState.
RenderStateManager::State* D3DStateManager::FindState(unsigned long theGroup, unsigned long theFirst,
                                                      unsigned long theSecond) {
  auto aInTable = [&](std::vector<std::vector<State>>& theTable) -> State* {
    if (theFirst >= theTable.size() || theSecond >= theTable[theFirst].size()) return nullptr;
    return &theTable[theFirst][theSecond];
  };
  auto aInRow = [&](std::vector<State>& theRow) -> State* {
    // A row has no second dimension, so a nonzero second index is refused instead of being
    // ignored; otherwise several index pairs would lead to one slot.
    if (theFirst >= theRow.size() || theSecond != 0) return nullptr;
    return &theRow[theFirst];
  };
  switch (theGroup) {
    case GROUP_RenderState:
      return aInRow(mRenderStates);
    case GROUP_TextureStageState:
      return aInTable(mTextureStageStates);
    case GROUP_SamplerState:
      return aInTable(mSamplerStates);
    case GROUP_Light:
      return aInTable(mLightStates);
    case GROUP_Material:
      return aInRow(mMaterialStates);
    case GROUP_Stream:
      return aInTable(mStreamStates);
    case GROUP_Transform:
      return aInTable(mTransformStates);
    case GROUP_Viewport:
      return aInRow(mViewportStates);
    case GROUP_Misc:
      return aInTable(mMiscStates);
    default:
      return nullptr;
  }
}

// Borrows the non-const overload, which only looks the slot up and changes nothing. The cast
// selects that overload, without which this would call itself forever, and the result is const
// again on return.
const RenderStateManager::State* D3DStateManager::FindState(unsigned long theGroup, unsigned long theFirst,
                                                            unsigned long theSecond) const {
  return const_cast<D3DStateManager*>(this)->FindState(theGroup, theFirst, theSecond);
}

// Building ---------------------------------------------------------------------------------------------

namespace {

// A state's default, and with a context default the value it takes at the start of every scene.
void InitState(RenderStateManager::State* theState, const std::string& theName, unsigned long theDefault,
               bool hasContextDefault, unsigned long theContextDefault) {
  // A number outside the table is skipped, so a row of defaults for a state the cache does not
  // hold does no harm.
  if (theState == nullptr) return;
  if (hasContextDefault)
    theState->Init(StateValue(theDefault), StateValue(theContextDefault), theName);
  else
    theState->Init(StateValue(theDefault), theName);
}

// One type of a per-stage group over a range of stages, each named by theFormat with its stage.
void InitStageStates(D3DStateManager& theManager, unsigned long theGroup, const char* theFormat,
                     unsigned long theFirst, unsigned long theLast, unsigned long theType,
                     const char* theName, unsigned long theDefault, bool hasContextDefault,
                     unsigned long theContextDefault) {
  // theLast is included in the range. Each stage gets its own name, for instance "TSS:COLOROP[1]"
  // for stage 1.
  for (unsigned long aStage = theFirst; aStage <= theLast; ++aStage)
    InitState(theManager.FindState(theGroup, theType, aStage), Format(theFormat, theName, long(aStage)),
              theDefault, hasContextDefault, theContextDefault);
}

}  // namespace

// The hasContextDefault flag decides whether theContextDefault is used at all; when it is false
// that argument has no effect.
void D3DStateManager::InitRenderState(unsigned long theState, const char* theName, unsigned long theDefault,
                                      bool hasContextDefault, unsigned long theContextDefault) {
  InitState(FindState(GROUP_RenderState, theState, 0), std::string("RS:") + theName, theDefault,
            hasContextDefault, theContextDefault);
}

// Render states are held as 32-bit integers, so a float default is stored by its bit pattern and
// not converted: 1.0f becomes 0x3F800000, where a plain conversion would store 1.
void D3DStateManager::InitRenderStateFloat(unsigned long theState, const char* theName, float theDefault) {
  InitRenderState(theState, theName, std::bit_cast<uint32_t>(theDefault));
}

// Covers an inclusive range of stages, so one stage is given as the same number twice. Stage 0 can
// then have a context default that the later stages lack.
void D3DStateManager::InitTextureStageState(unsigned long theFirstStage, unsigned long theLastStage,
                                            unsigned long theType, const char* theName,
                                            unsigned long theDefault, bool hasContextDefault,
                                            unsigned long theContextDefault) {
  InitStageStates(*this, GROUP_TextureStageState, "TSS:%s[%d]", theFirstStage, theLastStage, theType, theName,
                  theDefault, hasContextDefault, theContextDefault);
}

// Stores the bits of the float, as InitRenderStateFloat does, and never sets a context default.
void D3DStateManager::InitTextureStageStateFloat(unsigned long theFirstStage, unsigned long theLastStage,
                                                 unsigned long theType, const char* theName,
                                                 float theDefault) {
  InitTextureStageState(theFirstStage, theLastStage, theType, theName, std::bit_cast<uint32_t>(theDefault));
}

void D3DStateManager::InitSamplerState(unsigned long theFirstSampler, unsigned long theLastSampler,
                                       unsigned long theType, const char* theName, unsigned long theDefault,
                                       bool hasContextDefault, unsigned long theContextDefault) {
  InitStageStates(*this, GROUP_SamplerState, "SS:%s[%d]", theFirstSampler, theLastSampler, theType, theName,
                  theDefault, hasContextDefault, theContextDefault);
}

// Gives each slot its name and default. Slots are reached in two ways: by number through
// FindState, where one out of range is skipped, and by direct indexing for lights, materials,
// streams, transforms, viewport and misc, where the loop bounds must match the sizes used in the
// constructor.
void D3DStateManager::InitStates() {
  for (int i = 0; i < D3DStateTables::kRenderStateCount; ++i) {
    // D3DStateTables::kRenderStates is the list of default rows, while the bare kRenderStates in
    // the constructor is the number of slots. A row whose mNumber is not below that number is
    // skipped.
    const D3DStateTables::RenderStateRow& aRow = D3DStateTables::kRenderStates[i];
    InitRenderState(aRow.mNumber, aRow.mName, aRow.mDefault, aRow.mHasContextDefault, aRow.mContextDefault);
  }

  // The Init helpers take an inclusive last stage, hence the minus one. Texture stages and
  // samplers share this bound.
  const unsigned long kLast = kStages - 1;
  // Stage 0 modulates texture and diffuse colour in every scene; stage 1 is off.
  InitTextureStageState(0, 0, 1, "COLOROP", 4, true, 4);
  InitTextureStageState(1, 1, 1, "COLOROP", 1, true, 1);
  // From stage 2 on there is no context default, so only the plain default is registered for these
  // stages.
  InitTextureStageState(2, kLast, 1, "COLOROP", 1);
  InitTextureStageState(0, 0, 2, "COLORARG1", 2, true, 2);
  InitTextureStageState(1, kLast, 2, "COLORARG1", 2);
  // The plain default and the scene value differ here, 1 against 0. The scene value makes the
  // second argument the diffuse colour, which the modulation described above depends on.
  InitTextureStageState(0, 0, 3, "COLORARG2", 1, true, 0);
  InitTextureStageState(1, kLast, 3, "COLORARG2", 1);
  // Outside the scene defaults alpha starts at operation 2; every scene moves it to 4, the same
  // operation as COLOROP, so alpha is combined in the same way as colour.
  InitTextureStageState(0, 0, 4, "ALPHAOP", 2, true, 4);
  InitTextureStageState(1, 1, 4, "ALPHAOP", 1, true, 1);
  InitTextureStageState(2, kLast, 4, "ALPHAOP", 1);
  InitTextureStageState(0, 0, 5, "ALPHAARG1", 2, true, 2);
  InitTextureStageState(1, kLast, 5, "ALPHAARG1", 2);
  InitTextureStageState(0, 0, 6, "ALPHAARG2", 1, true, 0);
  InitTextureStageState(1, kLast, 6, "ALPHAARG2", 1);
  InitTextureStageStateFloat(0, kLast, 7, "BUMPENVMAT00", 0.0f);
  InitTextureStageStateFloat(0, kLast, 8, "BUMPENVMAT01", 0.0f);
  InitTextureStageStateFloat(0, kLast, 9, "BUMPENVMAT10", 0.0f);
  InitTextureStageStateFloat(0, kLast, 10, "BUMPENVMAT11", 0.0f);
  // Each stage defaults to the texture coordinate set with its own number, so stage 3 reads set 3.
  // The default depends on the stage, so one call over the whole range would not do.
  for (unsigned long aStage = 0; aStage < kStages; ++aStage)
    InitTextureStageState(aStage, aStage, 11, "TEXCOORDINDEX", aStage);
  InitTextureStageStateFloat(0, kLast, 22, "BUMPENVLSCALE", 0.0f);
  InitTextureStageStateFloat(0, kLast, 23, "BUMPENVLOFFSET", 0.0f);
  InitTextureStageState(0, kLast, 24, "TEXTURETRANSFORMFLAGS", 0);
  InitTextureStageState(0, kLast, 26, "COLORARG0", 1);
  InitTextureStageState(0, kLast, 27, "ALPHAARG0", 1);
  InitTextureStageState(0, kLast, 28, "RESULTARG", 1);
  InitTextureStageState(0, kLast, 32, "CONSTANT", 0);

  // Sampler 0 clamps with point filtering in every scene.
  InitSamplerState(0, 0, 1, "ADDRESSU", 1, true, 3);
  InitSamplerState(1, kLast, 1, "ADDRESSU", 1);
  InitSamplerState(0, 0, 2, "ADDRESSV", 1, true, 3);
  InitSamplerState(1, kLast, 2, "ADDRESSV", 1);
  InitSamplerState(0, kLast, 3, "ADDRESSW", 1);
  InitSamplerState(0, kLast, 4, "BORDERCOLOR", 0);
  // The context default equals the plain default, yet it is not redundant: it is what makes the
  // scene start put sampler 0 back after something has changed the filter.
  InitSamplerState(0, 0, 5, "MAGFILTER", 1, true, 1);
  InitSamplerState(1, kLast, 5, "MAGFILTER", 1);
  InitSamplerState(0, 0, 6, "MINFILTER", 1, true, 1);
  InitSamplerState(1, kLast, 6, "MINFILTER", 1);
  // Sampler 0 goes from 0 to 1 at the start of a scene, while the other samplers have only the
  // default 0.
  InitSamplerState(0, 0, 7, "MIPFILTER", 0, true, 1);
  InitSamplerState(1, kLast, 7, "MIPFILTER", 0);
  // The bias is a float held in an integer slot. Zero has the same bits in both forms, so no
  // conversion is needed, but any other default would have to be passed as its bit pattern.
  InitSamplerState(0, kLast, 8, "MIPMAPLODBIAS", 0);
  InitSamplerState(0, kLast, 9, "MAXMIPLEVEL", 0);
  InitSamplerState(0, kLast, 10, "MAXANISOTROPY", 1);
  InitSamplerState(0, kLast, 11, "SRGBTEXTURE", 0);
  InitSamplerState(0, kLast, 12, "ELEMENTINDEX", 0);
  InitSamplerState(0, kLast, 13, "DMAPOFFSET", 0);

  for (unsigned long aLight = 0; aLight < kLights; ++aLight) {
    // Indexes the table directly, so it relies on theProperty being a LIGHT_ value below
    // LIGHT_COUNT and on kLightNames having an entry for it.
    auto aInit = [&](unsigned long theProperty, const StateValue& theValue) {
      mLightStates[theProperty][aLight].Init(theValue,
                                             Format("LIGHT:%s[%d]", kLightNames[theProperty], long(aLight)));
    };
    // The literal's type selects the kind of value stored: ul for an integer, f for a float. It
    // has to fit the way the slot is set and read later, as with SetLightEnabled here and GetFloat
    // for the range.
    aInit(LIGHT_Enabled, StateValue(0ul));
    aInit(LIGHT_Type, StateValue(3ul));
    aInit(LIGHT_Diffuse, Vector(1.0f, 1.0f, 1.0f, 0.0f));
    aInit(LIGHT_Specular, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    aInit(LIGHT_Ambient, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    aInit(LIGHT_Position, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    // The default direction points along positive z. The other vectors start at zero, apart from
    // the white diffuse colour.
    aInit(LIGHT_Direction, Vector(0.0f, 0.0f, 1.0f, 0.0f));
    aInit(LIGHT_Range, StateValue(0.0f));
    aInit(LIGHT_Falloff, StateValue(0.0f));
    aInit(LIGHT_Attenuation, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    aInit(LIGHT_Angles, Vector(0.0f, 0.0f, 0.0f, 0.0f));
  }

  // Stops before the power, which is a single float and would be given the wrong kind of value by
  // this loop.
  for (unsigned long i = 0; i < MATERIAL_Power; ++i)
    mMaterialStates[i].Init(Vector(0.0f, 0.0f, 0.0f, 0.0f), std::string("MAT:") + kMaterialNames[i]);
  mMaterialStates[MATERIAL_Power].Init(StateValue(0.0f), "MAT:POWER");

  for (unsigned long aStream = 0; aStream < kStreams; ++aStream) {
    auto aName = [&](unsigned long theProperty) {
      return Format("STREAM:%s[%d]", kStreamNames[theProperty], long(aStream));
    };
    // The cast gives the null a pointer type, so that the slot starts out holding a pointer like
    // the ones SetStreamSource stores.
    mStreamStates[STREAM_Data][aStream].Init(StateValue(static_cast<void*>(nullptr)), aName(STREAM_Data));
    mStreamStates[STREAM_Offset][aStream].Init(StateValue(0ul), aName(STREAM_Offset));
    mStreamStates[STREAM_Stride][aStream].Init(StateValue(0ul), aName(STREAM_Stride));
    // The frequency starts at 1, unlike the other stream properties, which start at null or 0.
    mStreamStates[STREAM_Freq][aStream].Init(StateValue(1ul), aName(STREAM_Freq));
  }

  // Every transform starts as the zero matrix, as the fresh device is assumed to hold.
  for (unsigned long aType = 0; aType < kTransformTypes; ++aType)
    for (unsigned long aRow = 0; aRow < 4; ++aRow)
      mTransformStates[aType][aRow].Init(Vector(0.0f, 0.0f, 0.0f, 0.0f), TransformName(aType, aRow));

  mViewportStates[VIEWPORT_X].Init(StateValue(0ul), kViewportNames[VIEWPORT_X]);
  mViewportStates[VIEWPORT_Y].Init(StateValue(0ul), kViewportNames[VIEWPORT_Y]);
  // Until SetViewport is called the cache reports a view of 800 by 600 with depths from 0 to 1.
  mViewportStates[VIEWPORT_Width].Init(StateValue(800ul), kViewportNames[VIEWPORT_Width]);
  mViewportStates[VIEWPORT_Height].Init(StateValue(600ul), kViewportNames[VIEWPORT_Height]);
  mViewportStates[VIEWPORT_MinZ].Init(StateValue(0.0f), kViewportNames[VIEWPORT_MinZ]);
  mViewportStates[VIEWPORT_MaxZ].Init(StateValue(1.0f), kViewportNames[VIEWPORT_MaxZ]);

  auto aMiscName = [](unsigned long theKind) { return std::string("MISC:") + kMiscNames[theKind]; };
  // A typed null, so that the slots for indices, shaders and textures hold a pointer value, which
  // is what GetPtr reads back.
  void* const kNull = nullptr;
  mMiscStates[MISC_FVF][0].Init(StateValue(0ul), aMiscName(MISC_FVF));
  mMiscStates[MISC_FVFSize][0].Init(StateValue(0ul), aMiscName(MISC_FVFSize));
  mMiscStates[MISC_Indices][0].Init(StateValue(kNull), aMiscName(MISC_Indices));
  mMiscStates[MISC_PixelShader][0].Init(StateValue(kNull), aMiscName(MISC_PixelShader));
  mMiscStates[MISC_VertexShader][0].Init(StateValue(kNull), aMiscName(MISC_VertexShader));
  mMiscStates[MISC_TexturePalette][0].Init(StateValue(0ul), aMiscName(MISC_TexturePalette));
  mMiscStates[MISC_ScissorRect][0].Init(Vector(0.0f, 0.0f, 0.0f, 0.0f), aMiscName(MISC_ScissorRect));
  mMiscStates[MISC_NPatchMode][0].Init(StateValue(0.0f), aMiscName(MISC_NPatchMode));
  // The plain default is 0, but a scene starts with kNoBlendOverride. An override set in one scene
  // therefore does not carry over into the next. The destination factor below works the same way.
  mMiscStates[MISC_SrcBlendOverride][0].Init(StateValue(0ul), StateValue(kNoBlendOverride),
                                             aMiscName(MISC_SrcBlendOverride));
  mMiscStates[MISC_DestBlendOverride][0].Init(StateValue(0ul), StateValue(kNoBlendOverride),
                                              aMiscName(MISC_DestBlendOverride));
  // Each scene starts at depth 0.5, the middle of the default viewport's depth range, whatever
  // SetBltDepth stored before.
  mMiscStates[MISC_BltDepth][0].Init(StateValue(0.0f), StateValue(0.5f), aMiscName(MISC_BltDepth));
  // Runs to kStages while the row was sized by its entry in kMiscCounts, 8. Raising kStages above
  // 8 means raising that entry as well, or this would index past the row.
  for (unsigned long i = 0; i < kStages; ++i)
    mMiscStates[MISC_Texture][i].Init(StateValue(kNull), Format("MISC:%s[%d]", "TEXTURE", long(i)));
  // The remaining kinds hold one four-float vector per slot and use their count as the bound, so
  // the last vertex shader register is named "MISC:VERTEXSHADERCONST[255]".
  for (unsigned long aKind : {MISC_PixelShaderConst, MISC_VertexShaderConst, MISC_ClipPlane})
    for (unsigned long i = 0; i < kMiscCounts[aKind]; ++i)
      mMiscStates[aKind][i].Init(Vector(0.0f, 0.0f, 0.0f, 0.0f),
                                 Format("MISC:%s[%d]", kMiscNames[aKind], long(i)));
}

// Goes through all nine groups that the constructor builds. A new group has to be added here too,
// or its states would be left out of a reset.
void D3DStateManager::ResetStates() {
  auto aResetRow = [](std::vector<State>& theRow) {
    for (State& aState : theRow) aState.Reset();
  };
  auto aResetTable = [&](std::vector<std::vector<State>>& theTable) {
    for (auto& aRow : theTable) aResetRow(aRow);
  };
  aResetRow(mRenderStates);
  aResetTable(mTextureStageStates);
  aResetTable(mSamplerStates);
  aResetTable(mLightStates);
  aResetRow(mMaterialStates);
  aResetTable(mStreamStates);
  aResetTable(mTransformStates);
  aResetRow(mViewportStates);
  aResetTable(mMiscStates);
}

// Device states ----------------------------------------------------------------------------------------

void D3DStateManager::SetRenderState(unsigned long theState, unsigned long theValue) {
  // A state number outside the table is dropped without a report, and the same holds for the
  // stage, sampler and texture setters below.
  if (State* aState = FindState(GROUP_RenderState, theState, 0)) aState->SetValue(theValue);
}

// Callers give the stage first, but the table is indexed by type first, so the two are swapped on
// the way to FindState.
void D3DStateManager::SetTextureStageState(unsigned long theStage, unsigned long theType,
                                           unsigned long theValue) {
  if (State* aState = FindState(GROUP_TextureStageState, theType, theStage)) aState->SetValue(theValue);
}

// Returns 0 for a stage or type outside the table, which a caller cannot tell from a stored 0.
unsigned long D3DStateManager::GetTextureStageState(unsigned long theStage, unsigned long theType) const {
  const State* aState = FindState(GROUP_TextureStageState, theType, theStage);
  return aState != nullptr ? aState->GetDword() : 0;
}

void D3DStateManager::SetSamplerState(unsigned long theSampler, unsigned long theType,
                                      unsigned long theValue) {
  if (State* aState = FindState(GROUP_SamplerState, theType, theSampler)) aState->SetValue(theValue);
}

unsigned long D3DStateManager::GetSamplerState(unsigned long theSampler, unsigned long theType) const {
  const State* aState = FindState(GROUP_SamplerState, theType, theSampler);
  return aState != nullptr ? aState->GetDword() : 0;
}

void D3DStateManager::SetTexture(unsigned long theStage, void* theTexture) {
  if (State* aState = FindState(GROUP_Misc, MISC_Texture, theStage)) aState->SetValue(theTexture);
}

// Null stands both for a stage with no texture and for a stage outside the table.
void* D3DStateManager::GetTexture(unsigned long theStage) const {
  const State* aState = FindState(GROUP_Misc, MISC_Texture, theStage);
  return aState != nullptr ? aState->GetPtr() : nullptr;
}

// Keeps the vertex format and its size in step. Code that changes the format should come through
// here, because a write to the FVF slot alone would leave the old size behind for GetFVFSize.
void D3DStateManager::SetFVF(unsigned long theFVF) {
  // The slot holds 32 bits, so the argument is cut to 32 bits before the comparison; where
  // unsigned long is wider, set upper bits would otherwise make equal formats look different. On a
  // match the stored size already fits: format 0 goes with size 0 from InitStates on.
  if (uint32_t(theFVF) == mMiscStates[MISC_FVF][0].GetDword()) return;
  mMiscStates[MISC_FVF][0].SetValue(theFVF);
  mMiscStates[MISC_FVFSize][0].SetValue(MakeFVFSize(theFVF));
}

unsigned long D3DStateManager::GetFVF() const { return mMiscStates[MISC_FVF][0].GetDword(); }
unsigned long D3DStateManager::GetFVFSize() const { return mMiscStates[MISC_FVFSize][0].GetDword(); }

// Splits the matrix into its four rows, one slot each, in the row order that GetTransform uses to
// put it together again. A null matrix or a type outside the table changes nothing.
void D3DStateManager::SetTransform(unsigned long theType, const FaynMatrix4* theMatrix) {
  if (theType >= kTransformTypes || theMatrix == nullptr) return;
  for (int r = 0; r < 4; ++r)
    mTransformStates[theType][r].SetValue(
        Vector(theMatrix->m[r][0], theMatrix->m[r][1], theMatrix->m[r][2], theMatrix->m[r][3]));
}

// On a bad type theMatrix is left untouched, so a caller that may pass one should fill the matrix
// beforehand.
void D3DStateManager::GetTransform(unsigned long theType, FaynMatrix4* theMatrix) const {
  if (theType >= kTransformTypes || theMatrix == nullptr) return;
  for (int r = 0; r < 4; ++r)
    mTransformStates[theType][r].GetVector(theMatrix->m[r][0], theMatrix->m[r][1], theMatrix->m[r][2],
                                           theMatrix->m[r][3]);
}

// Writes all six parts without checking them against each other or against a render target; that
// is up to the caller.
void D3DStateManager::SetViewport(unsigned long theX, unsigned long theY, unsigned long theWidth,
                                  unsigned long theHeight, float theMinZ, float theMaxZ) {
  mViewportStates[VIEWPORT_X].SetValue(theX);
  mViewportStates[VIEWPORT_Y].SetValue(theY);
  mViewportStates[VIEWPORT_Width].SetValue(theWidth);
  mViewportStates[VIEWPORT_Height].SetValue(theHeight);
  mViewportStates[VIEWPORT_MinZ].SetValue(theMinZ);
  mViewportStates[VIEWPORT_MaxZ].SetValue(theMaxZ);
}

void D3DStateManager::SetStreamSource(unsigned long theStream, void* theBuffer, unsigned long theOffset,
                                      unsigned long theStride, unsigned long theFrequency) {
  // Tested once for all four properties, so a stream is either updated completely or not at all.
  if (theStream >= kStreams) return;
  mStreamStates[STREAM_Data][theStream].SetValue(theBuffer);
  mStreamStates[STREAM_Offset][theStream].SetValue(theOffset);
  mStreamStates[STREAM_Stride][theStream].SetValue(theStride);
  mStreamStates[STREAM_Freq][theStream].SetValue(theFrequency);
}

// The single-slot misc kinds are indexed with [0] directly. This relies on their entry in
// kMiscCounts being 1, so no lookup or null test is needed.
void D3DStateManager::SetIndices(void* theIndices) { mMiscStates[MISC_Indices][0].SetValue(theIndices); }
void D3DStateManager::SetVertexShader(void* theShader) {
  mMiscStates[MISC_VertexShader][0].SetValue(theShader);
}
void D3DStateManager::SetPixelShader(void* theShader) {
  mMiscStates[MISC_PixelShader][0].SetValue(theShader);
}
void* D3DStateManager::GetIndices() const { return mMiscStates[MISC_Indices][0].GetPtr(); }
void* D3DStateManager::GetVertexShader() const { return mMiscStates[MISC_VertexShader][0].GetPtr(); }
void* D3DStateManager::GetPixelShader() const { return mMiscStates[MISC_PixelShader][0].GetPtr(); }

void D3DStateManager::SetCurrentTexturePalette(unsigned long thePalette) {
  mMiscStates[MISC_TexturePalette][0].SetValue(thePalette);
}

void D3DStateManager::SetNPatchMode(float theSegments) {
  mMiscStates[MISC_NPatchMode][0].SetValue(theSegments);
}

// The edges are stored in the order left, top, right, bottom. They become floats, which hold whole
// numbers exactly up to 16777216, far beyond the size of a screen.
void D3DStateManager::SetScissorRect(const tagRECT* theRect) {
  if (theRect == nullptr) return;
  mMiscStates[MISC_ScissorRect][0].SetValue(
      Vector(float(theRect->left), float(theRect->top), float(theRect->right), float(theRect->bottom)));
}

// thePlane must point to four floats. An index of 4 or more, or a null plane, is ignored.
void D3DStateManager::SetClipPlane(unsigned long theIndex, const float* thePlane) {
  State* aState = FindState(GROUP_Misc, MISC_ClipPlane, theIndex);
  if (aState == nullptr || thePlane == nullptr) return;
  aState->SetValue(Vector(thePlane[0], thePlane[1], thePlane[2], thePlane[3]));
}

// theKind must be one of the two shader constant kinds, as it is used as an index without a test.
// theCount is in registers, so theData has to hold four floats for each register that is set.
void D3DStateManager::SetShaderConstants(unsigned long theKind, unsigned long theRegister,
                                         const float* theData, unsigned long theCount) {
  if (theData == nullptr) return;
  // With a limit of 32, a call for register 30 with 4 registers sets 30 and 31 and drops the other
  // two. The loop tests the register against the limit before subtracting, since an unsigned
  // difference would otherwise wrap to a huge bound, and comparing i with what remains avoids an
  // overflow in theRegister + i.
  const unsigned long aLimit = kMiscCounts[theKind];
  // Registers past the table are dropped; those inside it are still set.
  for (unsigned long i = 0; i < theCount && theRegister < aLimit && i < aLimit - theRegister; ++i)
    mMiscStates[theKind][theRegister + i].SetValue(
        Vector(theData[4 * i], theData[4 * i + 1], theData[4 * i + 2], theData[4 * i + 3]));
}

void D3DStateManager::SetVertexShaderConstantF(unsigned long theRegister, const float* theData,
                                               unsigned long theCount) {
  SetShaderConstants(MISC_VertexShaderConst, theRegister, theData, theCount);
}

void D3DStateManager::SetPixelShaderConstantF(unsigned long theRegister, const float* theData,
                                              unsigned long theCount) {
  SetShaderConstants(MISC_PixelShaderConst, theRegister, theData, theCount);
}

// Material ---------------------------------------------------------------------------------------------

void D3DStateManager::SetMaterialColor(unsigned long theProperty, unsigned long theSourceState,
                                       const Color& theColor, int theVertexColorComponent) {
  // The colour goes in unscaled, then the render state is told where to take it from. A negative
  // component means the material itself and gives 0, while vertex colour 0 gives 1 and vertex
  // colour 1 gives 2.
  mMaterialStates[theProperty].SetValue(MakeLightColorStateValue(theColor, 1.0f));
  SetRenderState(theSourceState,
                 theVertexColorComponent < 0 ? 0ul : static_cast<unsigned long>(theVertexColorComponent) + 1);
}

// The number passed on is the render state that selects the source of this colour. These numbers
// do not follow the order of the MATERIAL_ values: specular is 146, between diffuse at 145 and
// ambient at 147.
void D3DStateManager::SetMaterialDiffuse(const Color& theColor, int theVertexColorComponent) {
  SetMaterialColor(MATERIAL_Diffuse, 145, theColor, theVertexColorComponent);
}

void D3DStateManager::SetMaterialAmbient(const Color& theColor, int theVertexColorComponent) {
  SetMaterialColor(MATERIAL_Ambient, 147, theColor, theVertexColorComponent);
}

void D3DStateManager::SetMaterialEmissive(const Color& theColor, int theVertexColorComponent) {
  SetMaterialColor(MATERIAL_Emissive, 148, theColor, theVertexColorComponent);
}

// Sets two things beyond the colour: the power, and render state 29, which is 1 only for a power
// above 0. A zero, negative or NaN power is still stored but sets that state to 0.
void D3DStateManager::SetMaterialSpecular(const Color& theColor, int theVertexColorComponent,
                                          float thePower) {
  SetMaterialColor(MATERIAL_Specular, 146, theColor, theVertexColorComponent);
  mMaterialStates[MATERIAL_Power].SetValue(thePower);
  SetRenderState(29, thePower > 0.0f ? 1ul : 0ul);
}

// The colours are converted back from floats to bytes, so they come from the cache and not from a
// kept copy of the Color objects passed in.
void D3DStateManager::GetMaterialInfo(Color& theAmbient, Color& theDiffuse, Color& theSpecular,
                                      Color& theEmissive, float& thePower) const {
  theAmbient = MakeStateValueLightColor(mMaterialStates[MATERIAL_Ambient]);
  theDiffuse = MakeStateValueLightColor(mMaterialStates[MATERIAL_Diffuse]);
  theSpecular = MakeStateValueLightColor(mMaterialStates[MATERIAL_Specular]);
  theEmissive = MakeStateValueLightColor(mMaterialStates[MATERIAL_Emissive]);
  thePower = mMaterialStates[MATERIAL_Power].GetFloat();
}

// Lights -----------------------------------------------------------------------------------------------

namespace {
// The square root of the largest float, rounded to a float: 2^64 - 2^40.
constexpr float kLightRangeMax = 18446742974197923840.0f;
// Half a turn in radians, used as the second of the two light angles.
constexpr float kStraightAngle = 3.1415927f;
}  // namespace

// Shared body of the directional and point lights. thePlace says which slot receives
// thePlaceValue, LIGHT_Direction or LIGHT_Position; the other one keeps whatever an earlier light
// left there. The light is not switched on here: that takes a separate call to SetLightEnabled.
void D3DStateManager::SetLightStates(int theLight, unsigned long theType,
                                     const Graphics3D::LightColors& theColors, unsigned long thePlace,
                                     const FaynVector3& thePlaceValue, float theRange,
                                     const FaynVector3& theAttenuation) {
  if (theLight < 0 || static_cast<unsigned long>(theLight) >= kLights) return;
  auto aSet = [&](unsigned long theProperty, const StateValue& theValue) {
    mLightStates[theProperty][theLight].SetValue(theValue);
  };
  aSet(LIGHT_Type, StateValue(theType));
  // The brightness scale is multiplied into each colour at this point and is not stored by itself,
  // so it cannot be read back later.
  aSet(LIGHT_Diffuse, MakeLightColorStateValue(theColors.mDiffuse, theColors.mScale));
  aSet(LIGHT_Specular, MakeLightColorStateValue(theColors.mSpecular, theColors.mScale));
  aSet(LIGHT_Ambient, MakeLightColorStateValue(theColors.mAmbient, theColors.mScale));
  aSet(thePlace, Vector(thePlaceValue.x, thePlaceValue.y, thePlaceValue.z, 0.0f));
  aSet(LIGHT_Range, StateValue(theRange));
  aSet(LIGHT_Falloff, StateValue(1.0f));
  aSet(LIGHT_Attenuation, Vector(theAttenuation.x, theAttenuation.y, theAttenuation.z, 0.0f));
  aSet(LIGHT_Angles, Vector(0.0f, kStraightAngle, 0.0f, 0.0f));
}

// Direct3D does not weaken a directional light over distance, so range and attenuation merely get
// valid values. The range is the largest whose square is still a finite float.
void D3DStateManager::SetDirectionalLight(int theLight, const FaynVector3& theDirection,
                                          const Graphics3D::LightColors& theColors) {
  SetLightStates(theLight, 3, theColors, LIGHT_Direction, theDirection, kLightRangeMax,
                 FaynVector3(0.0f, 1.0f, 0.0f));
}

void D3DStateManager::SetPointLight(int theLight, const FaynVector3& thePosition,
                                    const Graphics3D::LightColors& theColors, float theRange,
                                    const FaynVector3& theAttenuation) {
  SetLightStates(theLight, 1, theColors, LIGHT_Position, thePosition, theRange, theAttenuation);
}

void D3DStateManager::SetLightEnabled(unsigned long theLight, bool enabled) {
  // The parameter is unsigned, so a negative number passed in turns into a very large one and is
  // refused by this single test.
  if (theLight >= kLights) return;
  mLightStates[LIGHT_Enabled][theLight].SetValue(enabled ? 1ul : 0ul);
}

// For a light outside the table all outputs stay as they were. Otherwise the colours come back
// with the scale already applied, and theColors.mScale is not written, so setting a light again
// from these values with a scale other than 1 would apply a scale twice.
void D3DStateManager::GetLightInfo(int theLight, Graphics3D::LightColors& theColors, FaynVector3& thePosition,
                                   FaynVector3& theDirection, FaynVector3& theAttenuation,
                                   float& theRange) const {
  if (theLight < 0 || static_cast<unsigned long>(theLight) >= kLights) return;
  theColors.mDiffuse = MakeStateValueLightColor(mLightStates[LIGHT_Diffuse][theLight]);
  theColors.mSpecular = MakeStateValueLightColor(mLightStates[LIGHT_Specular][theLight]);
  theColors.mAmbient = MakeStateValueLightColor(mLightStates[LIGHT_Ambient][theLight]);
  // Receives the fourth component of each vector, which SetLightStates stores as 0 and which has
  // no place in a FaynVector3.
  float aW = 0.0f;
  mLightStates[LIGHT_Position][theLight].GetVector(thePosition.x, thePosition.y, thePosition.z, aW);
  mLightStates[LIGHT_Direction][theLight].GetVector(theDirection.x, theDirection.y, theDirection.z, aW);
  mLightStates[LIGHT_Attenuation][theLight].GetVector(theAttenuation.x, theAttenuation.y, theAttenuation.z,
                                                      aW);
  theRange = mLightStates[LIGHT_Range][theLight].GetFloat();
}

// Cache-only values ------------------------------------------------------------------------------------

void D3DStateManager::SetBlendOverride(Graphics3D::EBlendMode theSrc, Graphics3D::EBlendMode theDest) {
  // Going through uint32_t keeps the value to 32 bits. A negative enumerator such as -1 becomes
  // 0xFFFFFFFF even where unsigned long has 64 bits, instead of being sign-extended.
  mMiscStates[MISC_SrcBlendOverride][0].SetValue(static_cast<unsigned long>(static_cast<uint32_t>(theSrc)));
  mMiscStates[MISC_DestBlendOverride][0].SetValue(static_cast<unsigned long>(static_cast<uint32_t>(theDest)));
}

void D3DStateManager::SetBltDepth(float theDepth) { mMiscStates[MISC_BltDepth][0].SetValue(theDepth); }
float D3DStateManager::GetBltDepth() const { return mMiscStates[MISC_BltDepth][0].GetFloat(); }

// Conversions ------------------------------------------------------------------------------------------

RenderStateManager::StateValue D3DStateManager::MakeLightColorStateValue(const Color& theColor,
                                                                         float theScale) {
  // Alpha is scaled along with the colour, and nothing is clamped: a red of 255 with scale 2 is
  // stored as 2.0. The limit to the byte range is applied only on the way back, in
  // MakeStateValueLightColor.
  return Vector(float(theColor.mRed) / 255.0f * theScale, float(theColor.mGreen) / 255.0f * theScale,
                float(theColor.mBlue) / 255.0f * theScale, float(theColor.mAlpha) / 255.0f * theScale);
}

// Inverse of MakeLightColorStateValue, but with loss. A stored 0.5 gives 127.5 and is cut to 127,
// and a stored 2.0 gives 510 and is limited to 255.
Color D3DStateManager::MakeStateValueLightColor(const State& theState) {
  float aComponents[4];
  theState.GetVector(aComponents[0], aComponents[1], aComponents[2], aComponents[3]);
  int aResult[4];
  for (int i = 0; i < 4; ++i) {
    float aValue = 255.0f * aComponents[i];
    // A NaN fails both tests and would be undefined to truncate: it reads as 0.
    if (!(aValue > 0.0f)) aValue = 0.0f;
    // Has to come before the cast, because converting a float that does not fit an int is
    // undefined; an infinite component also ends up as 255.
    if (aValue > 255.0f) aValue = 255.0f;
    aResult[i] = int(aValue);
  }
  return Color(aResult[0], aResult[1], aResult[2], aResult[3]);
}

// Adds up the bytes of a vertex from the bits of a Direct3D vertex format. For 0x152 that is 12
// for the position, 12 for the normal, 4 for the diffuse colour and 8 for one texture coordinate
// set of default size, 36 in all.
unsigned long D3DStateManager::MakeFVFSize(unsigned long theFVF) {
  unsigned long aSize = 0;
  if (theFVF & 0x2)
    aSize = 12;
  else if (theFVF & 0x4)
    aSize = 16;
  // The normal takes three floats, and the two colours tested after it take 4 bytes each.
  if (theFVF & 0x10) aSize += 12;
  if (theFVF & 0x40) aSize += 4;
  if (theFVF & 0x80) aSize += 4;
  // Bits 8 to 11 hold the number of texture coordinate sets.
  const unsigned long aSets = (theFVF >> 8) & 0xF;
  for (unsigned long i = 0; i < aSets; ++i) {
    // Set i has a two-bit size code starting at bit 16 + 2i, and the codes are not in order of
    // size: 0 means two floats, 1 three, 2 four and 3 a single one. For 0x10102 the code of set 0
    // is 1, so the set adds 12 bytes to the 12 of the position and the result is 24.
    const bool aLow = (theFVF >> (16 + 2 * i)) & 1;
    const bool aHigh = (theFVF >> (17 + 2 * i)) & 1;
    if (aLow && aHigh)
      aSize += 4;
    else if (aLow)
      aSize += 12;
    else if (aHigh)
      aSize += 16;
    else
      aSize += 8;
  }
  return aSize;
}

}  // namespace Fayn

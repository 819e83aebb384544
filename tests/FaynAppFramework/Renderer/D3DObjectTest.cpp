// 3D objects: the file reader with hostile files, drawing with the default light on the headless device,
// the listener's calls, and the device transforms around them.
#include "FaynAppFramework/Renderer/D3DObject.h"

#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/FileContents.h"
#include "Support/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include "CompiledEffectWriter.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace W = EffectWriter;
using Fayn::D3DObject;

constexpr uint32_t kPositionNormal = 0x12;  // x, y, z, normal: 24 of the 36 bytes

// One mesh of an object file, written field by field.
struct MeshSpec {
  std::string mName = "mesh";
  std::vector<std::pair<std::string, std::string>> mProperties;
  uint32_t mFormat = kPositionNormal;
  // Counts are written as given and not checked against the data, so a test can announce more or
  // fewer elements than the file holds.
  int16_t mVertexCount = 3;
  std::vector<float> mVertices;  // 9 floats a vertex; zeros when empty
  int16_t mTriangleCount = 1;
  std::vector<int16_t> mIndices = {0, 1, 2};
  // Only version 2 and later can express an absent mesh, through a byte in front of it. In a
  // version 1 file it would be left out but still counted in its frame.
  bool mPresent = true;
};

// Builds the file in the order the reader expects: magic, version and frame count, then for each
// frame its name, its mesh count and its meshes. Nothing is validated, since most callers want a
// broken file.
std::vector<uint8_t> ObjectFile(uint32_t theVersion,
                                const std::vector<std::pair<std::string, std::vector<MeshSpec>>>& theFrames,
                                uint32_t theMagic = D3DObject::kMagic) {
  std::vector<uint8_t> aOut;
  W::PutLong(aOut, theMagic);
  W::PutLong(aOut, theVersion);
  W::PutShort(aOut, int16_t(theFrames.size()));
  for (const auto& [aFrameName, aMeshes] : theFrames) {
    W::PutString(aOut, aFrameName);
    W::PutShort(aOut, int16_t(aMeshes.size()));
    for (const MeshSpec& aMesh : aMeshes) {
      if (theVersion >= 2) W::PutByte(aOut, aMesh.mPresent ? 1 : 0);
      // An absent mesh consists of its presence byte alone.
      if (!aMesh.mPresent) continue;
      W::PutString(aOut, aMesh.mName);
      W::PutShort(aOut, int16_t(aMesh.mProperties.size()));
      for (const auto& [aKey, aValue] : aMesh.mProperties) {
        W::PutString(aOut, aKey);
        W::PutString(aOut, aValue);
      }
      W::PutShort(aOut, 0);
      W::PutLong(aOut, aMesh.mFormat);
      W::PutShort(aOut, aMesh.mVertexCount);
      // Each vertex takes 9 floats, or 36 bytes, whatever the format says. A negative count writes
      // no vertices, so -1 reaches the file as a count without data.
      for (int i = 0; i < 9 * std::max<int>(aMesh.mVertexCount, 0); ++i) {
        const float aValue = size_t(i) < aMesh.mVertices.size() ? aMesh.mVertices[size_t(i)] : 0.0f;
        uint32_t aBits;
        // Copies the float's bit pattern, since a conversion would turn 0.5 into 0.
        std::memcpy(&aBits, &aValue, 4);
        W::PutLong(aOut, aBits);
      }
      W::PutShort(aOut, aMesh.mTriangleCount);
      // The indices follow from the list and not from the triangle count, so 400 announced
      // triangles can be followed by just three indices.
      for (int16_t aIndex : aMesh.mIndices) W::PutShort(aOut, aIndex);
    }
  }
  return aOut;
}

// Records the listener calls in order; hands out its own image for "texture0.fileName".
class RecordingListener : public Fayn::D3DObjectListener {
 public:
  std::vector<std::string> mCalls;
  // A loaded mesh refers to this very image, so the listener has to outlive the objects loaded
  // through it.
  Fayn::MemoryImage mImage;
  void D3DObjectLoadStart(D3DObject*) override { mCalls.push_back("LoadStart"); }
  void D3DObjectProperty(D3DObject*, const std::string& theFrame, const std::string& theMesh,
                         const std::string& theKey, const std::string& theValue) override {
    mCalls.push_back("Property " + theFrame + "/" + theMesh + " " + theKey + "=" + theValue);
  }
  Fayn::SharedImageRef D3DObjectLoadImage(D3DObject*, const std::string&, const std::string&,
                                          const std::string& theKey, const std::string& theFile) override {
    mCalls.push_back("LoadImage " + theKey + " " + theFile);
    Fayn::SharedImageRef aRef;
    // For any other file name the reference stays empty, which tells the loader that the listener
    // has no image to offer.
    if (theFile == "ours.png") aRef = &mImage;
    return aRef;
  }
  void D3DObjectPreRender(D3DObject*) override { mCalls.push_back("PreRender"); }
  void D3DObjectPostRender(D3DObject*) override { mCalls.push_back("PostRender"); }
  void D3DObjectPreRenderMesh(D3DObject*, const std::string& theFrame, const std::string& theMesh,
                              bool hasBump) override {
    mCalls.push_back("PreRenderMesh " + theFrame + "/" + theMesh + (hasBump ? " bump" : ""));
  }
  void D3DObjectPostRenderMesh(D3DObject*, const std::string& theFrame, const std::string& theMesh) override {
    mCalls.push_back("PostRenderMesh " + theFrame + "/" + theMesh);
  }
  void D3DObjectDeleted(D3DObject*) override { mCalls.push_back("Deleted"); }
};

class D3DObjectTest : public Support::HeadlessRendererTest {
 protected:
  std::string Write(const std::string& theName, const std::vector<uint8_t>& theBytes) {
    const std::string aPath = (mFolder.Path() / theName).string();
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a string.
    EXPECT_TRUE(TestSupport::WriteFile(aPath, std::span<const uint8_t>(theBytes)));
    return aPath;
  }
};

TEST_F(D3DObjectTest, ReadsBothVersionsAndRejectsBadOrHostileFiles) {
  MeshSpec aPlain;
  MeshSpec aAbsent;
  aAbsent.mPresent = false;
  // Puts an intact mesh in front of the changed one. The rows built with it therefore expect one
  // mesh to remain after the failed load.
  auto aWith = [&](auto theChange) {
    MeshSpec aMesh;
    theChange(aMesh);
    return ObjectFile(1, {{"frame", {aPlain, aMesh}}});
  };
  // Shortens a file from its end while the counts written earlier stay as they were.
  auto aCut = [](std::vector<uint8_t> theBytes, size_t theCount) {
    theBytes.resize(theBytes.size() - theCount);
    return theBytes;
  };
  struct Case {
    const char* mName;
    std::vector<uint8_t> mBytes;
    bool mLoads;
    size_t mMeshes;  // left in the object after the load: the ones read before a bad one stay
  };
  // Most bad rows break one value in an otherwise intact file. With 300 vertices the data takes
  // 300 * 36 = 10800 bytes, and cutting 2000 from the end removes the 8 bytes of triangle data and
  // 1992 of the vertices. With 400 triangles the indices would need 400 * 6 = 2400 bytes where the
  // file has 6. Index 3 is the first invalid one for three vertices.
  const Case kCases[] = {
      {"version 1", ObjectFile(1, {{"a", {aPlain}}, {"b", {aPlain, aPlain}}}), true, 3},
      {"version 2, a mesh absent", ObjectFile(2, {{"a", {aAbsent, aPlain}}}), true, 1},
      {"no frames", ObjectFile(1, {}), true, 0},
      {"negative vertex count", aWith([](MeshSpec& m) { m.mVertexCount = -1; }), false, 1},
      {"more vertices than the file holds", aCut(aWith([](MeshSpec& m) { m.mVertexCount = 300; }), 2000),
       false, 1},
      {"negative triangle count", aWith([](MeshSpec& m) { m.mTriangleCount = -2; }), false, 1},
      {"more triangles than the file holds", aWith([](MeshSpec& m) { m.mTriangleCount = 400; }), false, 1},
      {"an index past the vertices", aWith([](MeshSpec& m) {
         m.mIndices = {0, 1, 3};
       }),
       false, 1},
      {"a format without a position", aWith([](MeshSpec& m) { m.mFormat = 0x100; }), false, 1},
      {"a format wider than the stride", aWith([](MeshSpec& m) { m.mFormat = 0x1D2; }), false, 1},
      {"a texture nobody can supply", aWith([](MeshSpec& m) {
         m.mProperties = {{"texture0.fileName", "missing.png"}};
       }),
       false, 1},
      {"frames announced past the end", aCut(ObjectFile(1, {{"a", {aPlain}}, {"b", {}}}), 5), false, 1},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    D3DObject aObject;
    aObject.mName = Write("object.bin", aCase.mBytes);
    // Loading goes through the interface because the display deletes an object that fails to load,
    // and here its remains are inspected.
    EXPECT_EQ(mInterface->Load3DObject(&aObject), aCase.mLoads);
    ASSERT_NE(aObject.mFrameData, nullptr);
    EXPECT_EQ(aObject.mFrameData->mMeshes.size(), aCase.mMeshes);
  }

  // A header that is not ours leaves a loaded object as it was.
  D3DObject aObject;
  aObject.mName = Write("good.bin", ObjectFile(2, {{"a", {aPlain}}}));
  ASSERT_TRUE(mInterface->Load3DObject(&aObject));
  // Kept to compare addresses later: the same pointer after a failed load shows that the data was
  // neither freed nor rebuilt.
  Fayn::D3DObjectFrame* aLoaded = aObject.mFrameData;
  const Fayn::D3DObjectMesh& aMesh = *aLoaded->mMeshes.at(0);
  EXPECT_EQ(aMesh.mFrameName, "a");
  EXPECT_EQ(aMesh.mMeshName, "mesh");
  EXPECT_EQ(aMesh.mVertexFormat, kPositionNormal);
  // The stride stays 36 although this format uses only 24 bytes of it.
  EXPECT_EQ(aMesh.mVertexSize, 36);
  EXPECT_EQ(aMesh.mIndexCount, 3);
  EXPECT_EQ(aMesh.mTexture.GetMemoryImage(), nullptr);
  // One file has a version above the two supported, the other a different magic number. Both are
  // refused from the header, before any old data is touched.
  for (const auto& aBad : {ObjectFile(3, {{"a", {aPlain}}}), ObjectFile(1, {{"a", {aPlain}}}, 0x3DBEEF01)}) {
    aObject.mName = Write("bad.bin", aBad);
    EXPECT_FALSE(mInterface->Load3DObject(&aObject));
    EXPECT_EQ(aObject.mFrameData, aLoaded);
  }
  aObject.mName = (mFolder.Path() / "none.bin").string();
  EXPECT_FALSE(mInterface->Load3DObject(&aObject));
  EXPECT_EQ(aObject.mFrameData, aLoaded);
}

TEST_F(D3DObjectTest, TheDisplayKeepsLiveObjectsAndDeletesOnesThatDoNotLoad) {
  RecordingListener aListener;
  MeshSpec aMesh;
  // Only the second property names a texture file, so both are reported but just one leads to an
  // image request.
  aMesh.mProperties = {{"colour", "red"}, {"texture0.fileName", "ours.png"}};
  const std::string aPath = Write("listened.bin", ObjectFile(1, {{"f", {aMesh}}}));
  D3DObject* aObject = mDisplay->Load3DObject(aPath, &aListener);
  ASSERT_NE(aObject, nullptr);
  EXPECT_EQ(mDisplay->m3DObjectSet.count(aObject), 1u);
  EXPECT_EQ(aObject->mFrameData->mMeshes.at(0)->mTexture.GetMemoryImage(), &aListener.mImage);
  EXPECT_TRUE(aListener.mImage.HasImageFlag(0x81));

  ASSERT_TRUE(mInterface->PreDraw());
  Fayn::FaynMatrix4 aWorld;
  aWorld.LoadIdentity();
  mInterface->Render3DObject(aObject, aWorld, Fayn::Color::White, true);
  // Deleting the object takes it out of the display's set and tells the listener, so the owner has
  // nothing to unregister.
  delete aObject;
  EXPECT_TRUE(mDisplay->m3DObjectSet.empty());
  // The whole list is compared, which fixes the order too: a property is reported before its image
  // is requested, and the mesh calls lie between PreRender and PostRender.
  EXPECT_EQ(aListener.mCalls,
            (std::vector<std::string>{
                "LoadStart", "Property f/mesh colour=red", "Property f/mesh texture0.fileName=ours.png",
                "LoadImage texture0.fileName ours.png", "PreRender", "PreRenderMesh f/mesh",
                "PostRenderMesh f/mesh", "PostRender", "Deleted"}));

  aListener.mCalls.clear();
  // A failed load returns null and must leave no entry in the set, since that pointer would refer
  // to a deleted object.
  EXPECT_EQ(mDisplay->Load3DObject((mFolder.Path() / "none.bin").string(), &aListener), nullptr);
  EXPECT_TRUE(mDisplay->m3DObjectSet.empty());
}

TEST_F(D3DObjectTest, CleanupDeletesEveryLeftoverObjectOnceAndLeavesTheSetEmpty) {
  // Told of the first deletion, it deletes its partner itself, as an owner of two objects may.
  class PartnerListener : public RecordingListener {
   public:
    D3DObject* mPartner = nullptr;
    void D3DObjectDeleted(D3DObject* theObject) override {
      RecordingListener::D3DObjectDeleted(theObject);
      // The pointer is cleared before the delete because deleting the partner calls this method
      // again. If it were still set, a later call could delete the partner a second time.
      D3DObject* aPartner = std::exchange(mPartner, nullptr);
      // The partner may itself be the object being deleted, and then it must not be deleted again.
      if (aPartner != nullptr && aPartner != theObject) delete aPartner;
    }
  };
  PartnerListener aListener;
  const std::string aPath = Write("kept.bin", ObjectFile(1, {{"f", {MeshSpec()}}}));
  std::vector<D3DObject*> aLoaded;
  for (int i = 0; i < 3; ++i) aLoaded.push_back(mDisplay->Load3DObject(aPath, &aListener));
  // The set is ordered by address, so any of the three may go first. If it is not the partner, the
  // nested delete removes an entry while the clean-up is still working through the set.
  aListener.mPartner = aLoaded[1];
  EXPECT_EQ(mDisplay->m3DObjectSet, (std::set<D3DObject*>(aLoaded.begin(), aLoaded.end())));
  aListener.mCalls.clear();

  mDisplay->Cleanup3DObjects();
  EXPECT_TRUE(mDisplay->m3DObjectSet.empty());
  // Three notices for three objects, whichever goes first: a missed object would give fewer and a
  // double deletion more.
  EXPECT_EQ(aListener.mCalls, std::vector<std::string>(3, "Deleted"));
  mDisplay->Cleanup3DObjects();
  EXPECT_EQ(aListener.mCalls.size(), 3u);
}

TEST_F(D3DObjectTest, AnUnloadedObjectDrawsNothingAndLeavesEveryStateAsItWas) {
  // Gathers render states, sampler states and the world matrix into one vector, so that one
  // comparison covers them all.
  auto aSnapshot = [this] {
    std::vector<unsigned long> aStates;
    for (unsigned long aState : {7ul, 14ul, 22ul, 23ul, 137ul, 139ul, 15ul, 19ul, 20ul})
      aStates.push_back(mCache->GetRenderState(aState));
    aStates.push_back(mCache->GetSamplerState(0, 1));
    aStates.push_back(mCache->GetSamplerState(0, 2));
    aStates.push_back(mCache->GetSamplerState(0, 5));
    Fayn::FaynMatrix4 aWorld;
    mCache->GetTransform(256, &aWorld);
    // Matrix entries are stored in thousandths, so 1 becomes 1000 and a change of a fraction is
    // not lost in the conversion to an integer.
    for (auto& aRow : aWorld.m)
      for (float aValue : aRow) aStates.push_back(static_cast<unsigned long>(aValue * 1000));
    return aStates;
  };
  const std::vector<unsigned long> aBefore = aSnapshot();
  D3DObject aObject;
  // Scales by 2 and moves by 1, so this matrix would show in the snapshot if the call left it
  // behind as the world transform.
  Fayn::FaynMatrix4 aWorld(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 1, 1, 1);
  const uint64_t aDraws = Veltrix::TestHooks::GetCounters().mDraws;
  // Both values of the defaults flag are tried, because applying the default states must also be
  // skipped when there is nothing to draw.
  for (bool aDefaults : {true, false}) {
    mInterface->Render3DObject(&aObject, aWorld, Fayn::Color::White, aDefaults);
    EXPECT_EQ(aSnapshot(), aBefore);
  }
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, aDraws);
}

TEST_F(D3DObjectTest, ALitTriangleTakesTheDefaultLightsShade) {
  // Two windings of one large triangle facing away from the screen (normal (0, 0, -1)): whichever the
  // culling keeps covers the whole target at depth 0.5.
  MeshSpec aMesh;
  // The corners (-1, -1), (-1, 3) and (3, -1) enclose the whole square from -1 to 1, as the long
  // side x + y = 2 just touches its corner (1, 1). Each vertex is a position, a normal and three
  // unused zeros.
  aMesh.mVertices = {-1, -1, 0.5f, 0, 0, -1, 0,    0, 0, -1, 3, 0.5f, 0, 0,
                     -1, 0,  0,    0, 3, -1, 0.5f, 0, 0, -1, 0, 0,    0};
  aMesh.mTriangleCount = 2;
  // The second triangle swaps the last two corners and so has the opposite winding.
  aMesh.mIndices = {0, 1, 2, 0, 2, 1};
  D3DObject aObject;
  aObject.mName = Write("lit.bin", ObjectFile(1, {{"f", {aMesh}}}));
  ASSERT_TRUE(mInterface->Load3DObject(&aObject));

  ASSERT_TRUE(mInterface->PreDraw());
  // Null matrices make world, view and projection the identity, so the vertex coordinates are
  // already screen space from -1 to 1.
  mInterface->SetWorldTransform(nullptr);
  mInterface->SetViewTransform(nullptr);
  mInterface->SetProjectionTransform(nullptr);
  // White diffuse and ambient pass the light through unchanged, while black emissive and specular
  // add nothing, leaving a sum of two terms to check.
  mInterface->SetMaterialDiffuse(Fayn::Color::White, -1);
  mInterface->SetMaterialAmbient(Fayn::Color::White, -1);
  mInterface->SetMaterialEmissive(Fayn::Color::Black, -1);
  mInterface->SetMaterialSpecular(Fayn::Color::Black, -1, 0);
  mInterface->SetTextureStageState(0, 1, 3);  // the lit colour alone: select the diffuse argument
  mInterface->SetTextureStageState(0, 3, 0);
  Fayn::FaynMatrix4 aIdentity;
  aIdentity.LoadIdentity();
  mInterface->Render3DObject(&aObject, aIdentity, Fayn::Color::White, true);
  EndFrame();
  // cos 45 degrees from the light, plus the ambient 0x40.
  const int aShade = int((0.70710678f + 64.0f / 255.0f) * 255.0f + 0.5f);
  // The sum is 0.7071 * 255 + 64 = 244.3, which rounds to 244 or 0xF4. Multiplying by 0x010101
  // copies it into all three colour channels.
  EXPECT_TRUE(Support::ChannelsNear(PixelAt(32, 24), 0xFF000000u | uint32_t(aShade * 0x010101), 2));
  EXPECT_EQ(aObject.mFrameData->mMeshes.at(0)->mVertexData, nullptr) << "uploaded on the first draw";

  // The interface's clean-up takes the loaded data with its device buffers.
  mInterface->Cleanup();
  // The object outlives the clean-up, so its pointer must be null, or its own destruction would
  // reach data already freed.
  EXPECT_EQ(aObject.mFrameData, nullptr);
}

TEST_F(D3DObjectTest, ATextureTransformWithoutDimensionsOnlyClearsTheFlags) {
  // Sixteen different values, so any entry overwritten by the identity shows in the byte
  // comparison, except the first, which is 1 in both.
  Fayn::FaynMatrix4 aFirst(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  Fayn::FaynMatrix4 aSecond;
  aSecond.LoadIdentity();
  mInterface->SetTextureTransform(1, &aFirst, 2);
  EXPECT_EQ(mCache->GetTextureStageState(1, 24), 2u);
  // Passing another matrix proves that it is ignored: slot 17 still holds the first one, which a
  // call with the same matrix could not show.
  mInterface->SetTextureTransform(1, &aSecond, 0);
  EXPECT_EQ(mCache->GetTextureStageState(1, 24), 0u);
  Fayn::FaynMatrix4 aStored;
  mCache->GetTransform(17, &aStored);
  EXPECT_EQ(std::memcmp(&aStored, &aFirst, sizeof aStored), 0);

  mInterface->SetDepthState(Fayn::Graphics3D::COMPARE_Always, false);
  EXPECT_EQ(mCache->GetRenderState(7), 0u);
  // Comparing always would need no depth test, but writing does, so the same function gives 0
  // without writing and 1 with it.
  mInterface->SetDepthState(Fayn::Graphics3D::COMPARE_Always, true);
  EXPECT_EQ(mCache->GetRenderState(7), 1u);
}

}  // namespace

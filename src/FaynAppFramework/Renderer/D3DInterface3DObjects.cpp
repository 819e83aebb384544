// Loading 3D object files and drawing the loaded objects.
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Renderer/D3DObject.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <cstring>

namespace Fayn {

namespace {

// Flexible vertex format bits that give a position (plain, pre-transformed, blended, or with w).
constexpr uint32_t kPositionMask = 0x400E;
// Managed buffers are backed by a system-memory copy that the Direct3D runtime keeps, which is why
// UploadMesh can free its own arrays once they are filled.
constexpr unsigned long kManagedPool = 1;
constexpr unsigned long kLockNoSysLock = 0x800;

// The division rounds down, so a partly read byte still counts as left: with 10 bytes of data and
// bit position 20 the result is 10 - 2 = 8. A position past the end gives 0 rather than a negative
// count, so the size checks in ReadMesh can compare against it directly.
int BytesLeft(const Buffer& theBuffer) {
  const int aLeft = theBuffer.GetDataLen() - int(theBuffer.mReadBitPos / 8);
  return aLeft > 0 ? aLeft : 0;
}

// Makes theTarget hold theSource's image: its registry entry, or the image it holds outside the registry
// (a handle's assignment would carry over only the entry), taking over the image when theSource owned it.
void Hold(SharedImageRef& theTarget, SharedImageRef&& theSource) {
  if (theSource.mShared != nullptr) {
    theTarget = theSource;
    return;
  }
  // A plain image pointer says nothing about ownership, so the flag is carried over separately and
  // then cleared in the source, leaving one owner at most. The mUnshared test keeps the target
  // from claiming ownership when the source holds no image of its own.
  theTarget = theSource.GetMemoryImage();
  theTarget.mOwnsUnshared = theSource.mOwnsUnshared && theSource.mUnshared != nullptr;
  theSource.mOwnsUnshared = false;
}

// The mesh's image named by theKey into theImage: the listener's, else the shared image of the file beside
// the object's. False when neither can give one.
bool LoadMeshImage(D3DObject* theObject, const D3DObjectMesh& theMesh, const char* theKey,
                   const std::string& theFileName, SharedImageRef& theImage) {
  // Emptying the reference first lets the test after the listener's turn see just what the
  // listener supplied, and a failed load cannot pass off an older image as the result.
  theImage.Release();
  if (theObject->mListener != nullptr)
    Hold(theImage, theObject->mListener->D3DObjectLoadImage(theObject, theMesh.mFrameName, theMesh.mMeshName,
                                                            theKey, theFileName));
  if (theImage.GetMemoryImage() == nullptr && gFaynAppBase != nullptr)
    Hold(theImage, gFaynAppBase->GetSharedImage(GetPathFrom(theFileName, GetFileDir(theObject->mName, false)),
                                                "", nullptr, true));
  return theImage.GetMemoryImage() != nullptr;
}

// Reads one mesh after its presence byte. False for anything that cannot be a mesh: a missing image,
// counts that are negative or larger than the data left, a vertex format without a position or wider
// than the stride, an index past the vertices.
bool ReadMesh(const Buffer& theBuffer, D3DObject* theObject, D3DObjectMesh& theMesh, bool supportsBump) {
  theMesh.mMeshName = theBuffer.ReadString();
  std::string aTextureFile;
  std::string aBumpFile;
  const int aPropertyCount = theBuffer.ReadShort();
  for (int i = 0; i < aPropertyCount; ++i) {
    const std::string aKey = theBuffer.ReadString();
    const std::string aValue = theBuffer.ReadString();
    if (theObject->mListener != nullptr)
      theObject->mListener->D3DObjectProperty(theObject, theMesh.mFrameName, theMesh.mMeshName, aKey, aValue);
    // Image names are gathered here and loaded after the loop, so the listener has heard all the
    // properties before it is asked for an image. If a key occurs twice, the later value wins.
    if (aKey == "texture0.fileName") aTextureFile = aValue;
    if (aKey == "bump.fileName") aBumpFile = aValue;
  }

  if (!aTextureFile.empty()) {
    if (!LoadMeshImage(theObject, theMesh, "texture0.fileName", aTextureFile, theMesh.mTexture)) return false;
    theMesh.mTexture->AddImageFlags(0x81);
  }
  // Without pixel shader support the bump image is not even looked for, so its absence cannot fail
  // the mesh on such a device.
  if (supportsBump && !aBumpFile.empty()) {
    if (!LoadMeshImage(theObject, theMesh, "bump.fileName", aBumpFile, theMesh.mBumpImage)) return false;
    theMesh.mBumpImage->AddImageFlags(0x1);
  }

  theBuffer.ReadShort();  // unused
  theMesh.mVertexFormat = uint32_t(theBuffer.ReadLong());
  // Vertices in the file take kVertexSize bytes each, whatever the format needs. A format may
  // therefore describe fewer bytes than the stride, but a wider one would make the device read
  // into the next vertex.
  theMesh.mVertexSize = D3DObjectMesh::kVertexSize;
  if ((theMesh.mVertexFormat & kPositionMask) == 0 ||
      D3DStateManager::MakeFVFSize(theMesh.mVertexFormat) >
          static_cast<unsigned long>(D3DObjectMesh::kVertexSize))
    return false;

  const int aVertexCount = theBuffer.ReadShort();
  // The count is checked against the remaining data before the allocation, so a corrupt count
  // neither reserves memory nor reads past the buffer.
  if (aVertexCount < 0 || aVertexCount * D3DObjectMesh::kVertexSize > BytesLeft(theBuffer)) return false;
  theMesh.mVertexCount = aVertexCount;
  theMesh.mVertexData = new uint8_t[size_t(aVertexCount) * D3DObjectMesh::kVertexSize];
  theBuffer.ReadBytes(theMesh.mVertexData, aVertexCount * D3DObjectMesh::kVertexSize);

  const int aTriangleCount = theBuffer.ReadShort();
  // A triangle is three 16-bit indices, hence 6 bytes: 12 triangles need 72 bytes and give 36
  // indices.
  if (aTriangleCount < 0 || aTriangleCount * 6 > BytesLeft(theBuffer)) return false;
  theMesh.mIndexCount = 3 * aTriangleCount;
  theMesh.mIndexData = new uint16_t[size_t(theMesh.mIndexCount)];
  for (int i = 0; i < theMesh.mIndexCount; ++i) {
    theMesh.mIndexData[i] = uint16_t(theBuffer.ReadShort());
    // With 8 vertices the valid indices are 0 to 7. The unsigned cast turns a stored -1 into
    // 65535, so negative values fail the same test. A mesh without vertices passes only if it has
    // no triangles either.
    if (theMesh.mIndexData[i] >= aVertexCount) return false;
  }
  return true;
}

}  // namespace

// A failure up to the version check leaves the object's earlier frame data untouched. After that
// the old data is gone, and a false return leaves the meshes read so far in place, which
// Render3DObject would still draw.
bool D3DInterface::Load3DObject(D3DObject* theObject) {
  if (theObject == nullptr || gFaynAppBase == nullptr) return false;
  Buffer aBuffer;
  if (!gFaynAppBase->ReadBufferFromFile(theObject->mName, &aBuffer)) return false;
  if (uint32_t(aBuffer.ReadLong()) != D3DObject::kMagic) return false;
  const int32_t aVersion = aBuffer.ReadLong();
  if (aVersion > D3DObject::kMaxVersion) return false;

  delete theObject->mFrameData;
  theObject->mFrameData = new D3DObjectFrame();
  if (theObject->mListener != nullptr) theObject->mListener->D3DObjectLoadStart(theObject);

  const bool aSupportsBump = SupportsPixelShaders();
  std::vector<D3DObjectMesh*>& aMeshes = theObject->mFrameData->mMeshes;
  const int aFrameCount = aBuffer.ReadShort();
  for (int f = 0; f < aFrameCount; ++f) {
    // A record announced past the end of the file: the file was cut short.
    if (aBuffer.AtEnd()) return false;
    const std::string aFrameName = aBuffer.ReadString();
    const int aMeshCount = aBuffer.ReadShort();
    for (int m = 0; m < aMeshCount; ++m) {
      if (aBuffer.AtEnd()) return false;
      // From version 2 on, a byte before each mesh says whether it is present, and a zero means
      // nothing else follows for that entry. Older files have no such byte, so reading one there
      // would shift all later reads.
      if (aVersion >= 2 && aBuffer.ReadByte() == 0) continue;
      aMeshes.push_back(new D3DObjectMesh(D3DObjectMesh()));
      // The frame name has to be set before ReadMesh, which passes it to the listener with
      // properties and image requests.
      aMeshes.back()->mFrameName = aFrameName;
      if (!ReadMesh(aBuffer, theObject, *aMeshes.back(), aSupportsBump)) {
        // The meshes read before stay; this one is not whole.
        delete aMeshes.back();
        aMeshes.pop_back();
        return false;
      }
    }
  }
  return true;
}

namespace {

// Moves the mesh's vertices and indices into managed device buffers; false when that failed.
bool UploadMesh(D3DInterface& theDevice, D3DObjectMesh& theMesh) {
  if (theMesh.mVertexData != nullptr) {
    const unsigned aLength = unsigned(theMesh.mVertexSize * theMesh.mVertexCount);
    HRESULT aResult = theDevice.InternalCreateVertexBuffer(aLength, false, theMesh.mVertexFormat,
                                                           kManagedPool, &theMesh.mVertexBuffer);
    // A negative HRESULT is a failure. Managed resources are flushed to make room and the creation
    // is tried once more; the second result is the one that gets reported.
    if (aResult < 0) {
      theDevice.Flush(RenderDevice3D::FLUSHF_ManagedResources_Immediate);
      aResult = theDevice.InternalCreateVertexBuffer(aLength, false, theMesh.mVertexFormat, kManagedPool,
                                                     &theMesh.mVertexBuffer);
    }
    if (D3DInterface::CheckDXError(aResult, "")) return false;
    void* aData = nullptr;
    if (D3DInterface::CheckDXError(
            theDevice.InternalVertexBufferLock(theMesh.mVertexBuffer, 0, aLength, &aData, kLockNoSysLock),
            ""))
      return false;
    // The source advances by kVertexSize and the target by mVertexSize. ReadMesh sets the two
    // equal, so for a loaded mesh this amounts to one contiguous copy.
    for (int i = 0; i < theMesh.mVertexCount; ++i)
      std::memcpy(static_cast<uint8_t*>(aData) + size_t(i) * size_t(theMesh.mVertexSize),
                  theMesh.mVertexData + size_t(i) * D3DObjectMesh::kVertexSize, size_t(theMesh.mVertexSize));
    theDevice.InternalVertexBufferUnlock(theMesh.mVertexBuffer);
    delete[] theMesh.mVertexData;
    theMesh.mVertexData = nullptr;
  }
  if (theMesh.mIndexData != nullptr) {
    const unsigned aLength = unsigned(2 * theMesh.mIndexCount);
    if (D3DInterface::CheckDXError(
            theDevice.InternalCreateIndexBuffer(aLength, kManagedPool, &theMesh.mIndexBuffer), ""))
      return false;
    void* aData = nullptr;
    if (D3DInterface::CheckDXError(
            theDevice.InternalIndexBufferLock(theMesh.mIndexBuffer, 0, aLength, &aData, kLockNoSysLock), ""))
      return false;
    std::memcpy(aData, theMesh.mIndexData, aLength);
    theDevice.InternalIndexBufferUnlock(theMesh.mIndexBuffer);
    delete[] theMesh.mIndexData;
    theMesh.mIndexData = nullptr;
  }
  return true;
}

}  // namespace

void D3DInterface::Render3DObject(D3DObject* theObject, const FaynMatrix4& theWorld, const Color& theColor,
                                  bool useDefaultState) {
  (void)theColor;  // the object's own textures and the lights colour it
  if (theObject == nullptr || mStateManager == nullptr) return;
  // Pending batched triangles are drawn while the state they were queued under still applies. Much
  // of the state below is set on mStateManager directly, not through this class's cached setters.
  FlushBufferedTriangles();
  mStateManager->PushState();

  if (useDefaultState) {
    // These calls set a neutral base first. The depth settings further down replace the disabled
    // depth state from here, so the two groups cannot be swapped.
    SetAlphaTest(Graphics3D::COMPARE_Always, 0);
    SetDepthState(Graphics3D::COMPARE_Always, false);
    SetBlend(Graphics3D::BLEND_Default, Graphics3D::BLEND_Default);
    SetBltDepth(0.5f);
    SetupDrawMode(0);
    SetTextureLinearFilter(0, true);
    // Lit, wrapped, depth-tested with writes, counter-clockwise faces culled, one light from the side.
    mStateManager->SetRenderState(137, 1);
    mStateManager->SetSamplerState(0, 1, 1);
    mStateManager->SetSamplerState(0, 2, 1);
    mStateManager->SetRenderState(14, 1);
    mStateManager->SetRenderState(7, 1);
    mStateManager->SetRenderState(23, 4);
    mStateManager->SetRenderState(22, 3);
    Graphics3D::LightColors aColors;
    aColors.mDiffuse = Color::White;
    aColors.mSpecular = Color::Black;
    aColors.mAmbient = Color::Black;
    aColors.mScale = 1.0f;
    // Normalizing turns (0.5, 0, 0.5) into about (0.707, 0, 0.707), a unit direction with no
    // vertical part.
    mStateManager->SetDirectionalLight(0, FaynVector3(0.5f, 0.0f, 0.5f).Normalize(), aColors);
    mStateManager->SetLightEnabled(0, true);
    mStateManager->SetRenderState(139, 0x40404040);
    // The clear depends on the flag because an unconditional one would erase the depth of objects
    // drawn earlier. With the caller's own state no clear happens here.
    if (mZBufferNeedsClear) ClearDepthBuffer();
  } else {
    SetupDrawMode(0);
  }
  mStateManager->SetTransform(256, &theWorld);

  // An object without loaded data leaves here with a single pop, since the inner push has not
  // happened yet.
  if (theObject->mFrameData == nullptr) {
    mStateManager->PopState();
    return;
  }

  // Listener callbacks may switch to another context, so this one is remembered and made current
  // again after each of them. The draw mode is also set up again after the callbacks that come
  // before a draw.
  RenderStateManager::Context* aContext = mStateManager->GetContext();
  mStateManager->PushState();
  D3DObjectListener* aListener = theObject->mListener;
  if (aListener != nullptr) {
    aListener->D3DObjectPreRender(theObject);
    mStateManager->SetContext(aContext);
    SetupDrawMode(0);
  }

  for (D3DObjectMesh* aMesh : theObject->mFrameData->mMeshes) {
    // Nothing to draw, and a buffer of no bytes cannot be made.
    if (aMesh->mVertexCount == 0 || aMesh->mIndexCount == 0) continue;
    // Leaving the loop instead of returning still runs the final listener callback and both pops.
    // Meshes already drawn stay drawn.
    if (!UploadMesh(*this, *aMesh)) break;
    SetTexture(0, aMesh->mTexture);
    const bool aHasBump = aMesh->mBumpImage.GetMemoryImage() != nullptr;
    if (aHasBump) SetTexture(1, aMesh->mBumpImage);
    mStateManager->SetFVF(aMesh->mVertexFormat);
    mStateManager->SetStreamSource(0, aMesh->mVertexBuffer, 0, static_cast<unsigned long>(aMesh->mVertexSize),
                                   1);
    mStateManager->SetIndices(aMesh->mIndexBuffer);
    // The listener is called after the mesh's textures and buffers are set and before CommitState,
    // so state it changes in this context can still affect the draw.
    if (aListener != nullptr) {
      aListener->D3DObjectPreRenderMesh(theObject, aMesh->mFrameName, aMesh->mMeshName, aHasBump);
      mStateManager->SetContext(aContext);
      SetupDrawMode(0);
    }
    mStateManager->CommitState();
    // The index count becomes a triangle count, so 36 indices draw 12 triangles. A failed draw is
    // recorded by CheckDXError and the loop carries on with the next mesh.
    CheckDXError(InternalDrawIndexedPrimitive(4, 0, unsigned(aMesh->mVertexCount), 0,
                                              unsigned(aMesh->mIndexCount / 3)),
                 "");
    if (aListener != nullptr) {
      aListener->D3DObjectPostRenderMesh(theObject, aMesh->mFrameName, aMesh->mMeshName);
      mStateManager->SetContext(aContext);
    }
  }

  if (aListener != nullptr) {
    aListener->D3DObjectPostRender(theObject);
    mStateManager->SetContext(aContext);
  }
  // The first pop matches the push made before the listener's pre-render call, the second the one
  // at the top, which gives the caller its state back.
  mStateManager->PopState();
  mStateManager->PopState();
}

}  // namespace Fayn

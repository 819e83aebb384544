/*
 * Manages the lifetime of loaded 3D objects. An object enters its display's set on construction
 * and leaves it on destruction, both under the display's lock. It owns its frame data, which owns
 * the meshes, which own their arrays and device buffers, so Cleanup frees the whole chain.
 */
#include "FaynAppFramework/Renderer/D3DObject.h"

#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Veltrix/Direct3D9.h"

namespace Fayn {

D3DObjectMesh::D3DObjectMesh(const D3DObjectMesh& theMesh)
    : mFrameName(theMesh.mFrameName),
      mMeshName(theMesh.mMeshName),
      mTexture(theMesh.mTexture),
      mBumpImage(theMesh.mBumpImage),
      mVertexFormat(theMesh.mVertexFormat),
      mVertexSize(theMesh.mVertexSize),
      mVertexCount(theMesh.mVertexCount),
      mIndexCount(theMesh.mIndexCount) {}

D3DObjectMesh::~D3DObjectMesh() {
  if (mVertexBuffer != nullptr) mVertexBuffer->Release();
  if (mIndexBuffer != nullptr) mIndexBuffer->Release();
  delete[] mVertexData;
  delete[] mIndexData;
}

void D3DObjectFrame::Cleanup() {
  for (D3DObjectMesh* aMesh : mMeshes) delete aMesh;
  mMeshes.clear();
}

D3DObject::D3DObject() : D3DObject(gFaynAppBase != nullptr ? gFaynAppBase->mDDInterface : nullptr) {}

D3DObject::D3DObject(DDInterface* theDisplay) : mDisplay(theDisplay) {
  if (mDisplay == nullptr) return;
  AutoCrit aLock(mDisplay->mCritSect);
  mDisplay->m3DObjectSet.insert(this);
}

D3DObject::~D3DObject() {
  // The listener hears first, while the frame data is still there to look at.
  if (mListener != nullptr) mListener->D3DObjectDeleted(this);
  Cleanup();
  if (mDisplay == nullptr) return;
  AutoCrit aLock(mDisplay->mCritSect);
  mDisplay->m3DObjectSet.erase(this);
}

void D3DObject::Cleanup() {
  delete mFrameData;
  // Clearing the pointer lets Cleanup run again harmlessly, as the destructor does after an
  // earlier call.
  mFrameData = nullptr;
}

}  // namespace Fayn

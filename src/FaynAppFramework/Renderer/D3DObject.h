// Loadable 3D objects: named frames of textured meshes read from a little-endian file (magic 0x3DBEEF00,
// version up to 2) and drawn by the 3D interface with the device's own transform and lighting. The file is
// hostile input: counts, indices and vertex formats that do not fit the data make the load fail. Meshes
// move their vertices and indices into managed device buffers on their first draw. An owner may take part
// in loading and drawing through a D3DObjectListener. Main thread only; the display's lock guards its set
// of live objects.
#pragma once

#include "FaynAppFramework/Images/SharedImage.h"

#include <cstdint>
#include <string>
#include <vector>

struct IUnknown;

namespace Fayn {

class D3DObject;
class DDInterface;

class D3DObjectListener {
 public:
  virtual void D3DObjectLoadStart(D3DObject* /*theObject*/) {}
  virtual void D3DObjectProperty(D3DObject* /*theObject*/, const std::string& /*theFrameName*/,
                                 const std::string& /*theMeshName*/, const std::string& /*theKey*/,
                                 const std::string& /*theValue*/) {}
  // An empty handle lets the interface load the file itself.
  virtual SharedImageRef D3DObjectLoadImage(D3DObject* /*theObject*/, const std::string& /*theFrameName*/,
                                            const std::string& /*theMeshName*/, const std::string& /*theKey*/,
                                            const std::string& /*theFileName*/) {
    return SharedImageRef();
  }
  virtual void D3DObjectPreRender(D3DObject* /*theObject*/) {}
  virtual void D3DObjectPostRender(D3DObject* /*theObject*/) {}
  // The listener may set device states for the mesh here.
  virtual void D3DObjectPreRenderMesh(D3DObject* /*theObject*/, const std::string& /*theFrameName*/,
                                      const std::string& /*theMeshName*/, bool /*hasBump*/) {}
  virtual void D3DObjectPostRenderMesh(D3DObject* /*theObject*/, const std::string& /*theFrameName*/,
                                       const std::string& /*theMeshName*/) {}
  virtual void D3DObjectDeleted(D3DObject* /*theObject*/) {}

 protected:
  ~D3DObjectListener() = default;
};

class D3DObjectMesh {
 public:
  static constexpr int kVertexSize = 36;

  std::string mFrameName;
  std::string mMeshName;
  SharedImageRef mTexture;
  SharedImageRef mBumpImage;
  uint32_t mVertexFormat = 0;
  int mVertexSize = 0;
  int mVertexCount = 0;
  int mIndexCount = 0;
  // Held until the first draw uploads them.
  uint8_t* mVertexData = nullptr;
  uint16_t* mIndexData = nullptr;
  IUnknown* mVertexBuffer = nullptr;
  IUnknown* mIndexBuffer = nullptr;

  D3DObjectMesh() = default;
  // Only an empty mesh is ever copied; its arrays and buffers are not shared.
  D3DObjectMesh(const D3DObjectMesh& theMesh);
  D3DObjectMesh& operator=(const D3DObjectMesh&) = delete;
  virtual ~D3DObjectMesh();
};

class D3DObjectFrame {
 public:
  // The meshes of every frame of the file, in file order.
  std::vector<D3DObjectMesh*> mMeshes;

  D3DObjectFrame() = default;
  D3DObjectFrame(const D3DObjectFrame&) = delete;
  D3DObjectFrame& operator=(const D3DObjectFrame&) = delete;
  virtual ~D3DObjectFrame() { Cleanup(); }
  void Cleanup();
};

class D3DObject {
 public:
  static constexpr uint32_t kMagic = 0x3DBEEF00;
  static constexpr int32_t kMaxVersion = 2;

  // The path of its file, set by the creator before loading.
  std::string mName;
  D3DObjectFrame* mFrameData = nullptr;
  D3DObjectListener* mListener = nullptr;

  // Registers with the application's display, when there is one.
  D3DObject();
  // Registers with theDisplay (null: with none).
  explicit D3DObject(DDInterface* theDisplay);
  D3DObject(const D3DObject&) = delete;
  D3DObject& operator=(const D3DObject&) = delete;
  // Tells the listener, drops the loaded data and leaves the display's set.
  virtual ~D3DObject();

  // Drops the loaded data with its device buffers; the object can be loaded again.
  virtual void Cleanup();
  virtual void SetListener(D3DObjectListener* theListener) { mListener = theListener; }

 private:
  DDInterface* mDisplay;
};

}  // namespace Fayn

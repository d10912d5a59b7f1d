#pragma once
// MeshUploads: the GPU copies of the meshes that objects bend themselves (DeformableMesh). A
// mesh is uploaded when first seen and again only when its version changed; a copy not asked
// for during a frame is released at the frame's end, once its mesh is gone or hidden.
//
// The GPU side is a template parameter, so the bookkeeping runs without a GL context: `Gpu`
// needs `void Upload(const MeshData&)` and `bool Empty() const`.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <list>

#include "engine/core/object.h"
#include "engine/core/procedural_mesh.h"

namespace Engine {

template <class Gpu>
class MeshUploads {
 public:
  // Call before the frame's first Get.
  void BeginFrame() {
    for (Entry& e : entries_) e.seen = false;
  }
  // The GPU copy of the mesh `owner` holds at `version`, uploaded when it is new or changed.
  // The reference stays valid until the EndFrame after a frame that did not ask for it.
  const Gpu& Get(ObjectId owner, uint64_t version, const MeshData& mesh) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [owner](const Entry& e) { return e.owner == owner; });
    if (found == entries_.end()) {
      entries_.emplace_back();
      found = std::prev(entries_.end());
      found->owner = owner;
    }
    // An empty copy is tried again: the mesh may have been built since.
    if (found->version != version || found->gpu.Empty()) {
      found->gpu.Upload(mesh);
      found->version = version;
    }
    found->seen = true;
    return found->gpu;
  }
  // Releases the copies no Get asked for since BeginFrame.
  void EndFrame() {
    entries_.remove_if([](const Entry& e) { return !e.seen; });
  }
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    ObjectId owner;
    uint64_t version = 0;
    Gpu gpu;
    bool seen = false;
  };
  std::list<Entry> entries_;  // a list: callers hold references into it while it grows
};

}  // namespace Engine

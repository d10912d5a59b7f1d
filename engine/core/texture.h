#pragma once
// Texture: an image that materials point at by property name. Headless builds keep only what
// content says about it; the windowed renderer draws flat colours for now and reads no pixels.

#include <string>

#include "engine/core/shared_asset.h"

namespace Engine {

class Texture : public SharedAsset {
 public:
  static constexpr const char* kTypeName = "Texture";
  template <class B>
  static void Reflect(B& b) {
    b.Field("file", &Texture::file);
    b.Field("cube", &Texture::cube);
  }

  // Authored in content.
  std::string file;   // image file, relative to the content folder
  bool cube = false;  // six faces of a sky box rather than one flat image
};

}  // namespace Engine

#pragma once
// Scene: one loaded scene of the build list (or the scene that keeps objects alive across
// loads). Scenes are owned by the World's SceneManager; objects point at their scene.

#include <string>

namespace Engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle)
      : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
  const std::string& Name() const { return name_; }
  // Position in the build list; -1 for the keep-alive scene and scenes made in code.
  int BuildIndex() const { return buildIndex_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }

 private:
  friend class SceneManager;
  friend class World;
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = false;
};

}  // namespace Engine

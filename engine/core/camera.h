#pragma once
// Camera: the view the game is drawn from. The main camera is the first enabled, active camera
// on an object tagged "MainCamera", or else the first enabled, active camera.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Engine {

class World;

class Camera : public Component {
 public:
  static constexpr const char* kTypeName = "Camera";
  template <class B>
  static void Reflect(B& b) {
    b.Field("fieldOfView", &Camera::fieldOfView);
    b.Field("nearClip", &Camera::nearClip);
    b.Field("farClip", &Camera::farClip);
    b.Field("backgroundColor", &Camera::backgroundColor);
  }

  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Color backgroundColor{0.55f, 0.75f, 0.95f, 1};

  static Camera* Main(const World& world);
};

}  // namespace Engine

#pragma once
// CameraFeedback: the camera shake service. The game flow binds it to the main camera; a shake
// jitters the camera's local position around the rest position captured at binding and always
// ends back on it. Only one shake runs at a time: a new one replaces the running one.

#include <random>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/ref.h"
#include "engine/core/shared_asset.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"
#include "framework/utilities/shake_data.h"

namespace Framework::Utilities {

class CameraFeedback : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "CameraFeedback";
  template <class B>
  static void Reflect(B& b) {
    b.Field("isActive", &CameraFeedback::isActive);
    b.Field("shakeDatas", &CameraFeedback::shakeDatas);
    b.Method("Shake", &CameraFeedback::Shake);
    b.Method("Stop", &CameraFeedback::Stop);
    b.Method("Dispose", &CameraFeedback::Dispose);
  }

  CameraFeedback();

  // Authored in content.
  bool isActive = true;               // shaking is allowed
  std::vector<ShakeData> shakeDatas;  // one entry per kind callers use

  // Binds the service to `camera` and takes its current local position as the rest position.
  // A null camera leaves the service unbound, as after Dispose.
  void Init(Engine::Camera* camera);
  // Shakes the bound camera with the first entry of shakeDatas of that kind. Ignored while
  // unbound (never bound, disposed, or the camera was destroyed), while isActive is off, and for
  // a kind without an entry (a running shake then goes on).
  void Shake(ShakeTypes type);
  // Kills a running shake without completing it and puts the camera back on its rest position.
  void Stop();
  // Stops like Stop and unbinds, so later shakes do nothing until the next Init.
  void Dispose();

  // True while a shake tween runs.
  bool IsShaking() const { return tween.IsActive(); }
  // The rest position captured by the last Init.
  const Engine::Vector3& OriginalPosition() const { return originalPosition; }

 private:
  // A uniformly random point inside the unit sphere (rejection sampling from the cube).
  Engine::Vector3 RandomPointInUnitSphere();

  Engine::Ref<Engine::Transform> cameraTransform;
  Engine::Vector3 originalPosition{0, 0, 0};
  Engine::Tween tween;
  std::mt19937 rng;
};

}  // namespace Framework::Utilities

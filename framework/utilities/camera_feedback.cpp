/*
 * Shakes a bound camera by setting its local position to a random offset on tween updates. Init
 * binds the camera and records its rest position, Shake starts the tween, and Stop, which Init,
 * Shake, Dispose and completion all go through, puts the camera back.
 */
#include "framework/utilities/camera_feedback.h"

#include <algorithm>

#include "engine/core/camera.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "framework/utilities/random_extensions.h"

namespace Framework::Utilities {

CameraFeedback::CameraFeedback() : rng(RandomExtensions::NewGenerator()) {}

void CameraFeedback::Init(Engine::Camera* camera) {
  // A shake of the camera bound before ends where it started, not on the new one.
  Stop();
  if (!camera) {
    cameraTransform = nullptr;
    return;
  }
  Engine::Transform& t = camera->GetTransform();
  cameraTransform = &t;
  // Read after Stop, so rebinding a camera in mid-shake records its rest position, not a jittered
  // one.
  originalPosition = t.LocalPosition();
}

void CameraFeedback::Shake(ShakeTypes type) {
  Engine::Transform* camera = cameraTransform.Get();
  if (!camera || !isActive) return;
  const auto entry =
      std::ranges::find_if(shakeDatas, [type](const ShakeData& d) { return d.Type() == type; });
  if (entry == shakeDatas.end()) return;

  Stop();
  const float amount = entry->Amount();
  tween = GetWorld()
              .Tweens()
              .Float(0, 1, entry->Duration(),
                     [this, amount](float) {
                       // Offsets start from the rest position, not the current one, so jitters
                       // never add up.
                       if (Engine::Transform* t = cameraTransform.Get())
                         t->SetLocalPosition(originalPosition + RandomPointInUnitSphere() * amount);
                     })
              .SetLink(*camera)
              .OnComplete([this] { Stop(); });
}

void CameraFeedback::Stop() {
  tween.Kill();
  if (Engine::Transform* t = cameraTransform.Get()) t->SetLocalPosition(originalPosition);
}

void CameraFeedback::Dispose() {
  // The camera is left where it rests rather than wherever the last jitter put it.
  Stop();
  cameraTransform = nullptr;
}

Engine::Vector3 CameraFeedback::RandomPointInUnitSphere() {
  std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
  for (;;) {
    const Engine::Vector3 p(axis(rng), axis(rng), axis(rng));
    // Rejecting the cube's corners keeps the points uniform: (0.9, 0.9, 0) gives 1.62 and is drawn
    // again, (0.5, 0.5, 0.5) gives 0.75 and is kept.
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

}  // namespace Framework::Utilities

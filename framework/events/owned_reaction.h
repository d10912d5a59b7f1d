#pragma once
// ReactWhileAlive: the usual way a scene component listens to an event channel. Channels are
// assets and outlive every scene, so the subscription is handed to the component's object
// (disposed when the object goes) and the reaction reaches the component through a Ref, so a
// raise that arrives while the object is being torn down finds nothing to act on. The value a
// channel carries is not passed on; reactions that need it subscribe themselves.
//
//   ReactWhileAlive(onGameStart, *this, &Player::OnGameStart);
//   ReactWhileAlive(onFinished, *this, [](CameraMovement& rig) { ... });

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Framework::EventSystem {

// Does nothing without a channel. `reaction` is called as reaction(owner): a member function
// pointer of C or a callable taking C&.
template <class Channel, class C, class Reaction>
void ReactWhileAlive(Channel* channel, C& owner, Reaction reaction) {
  if (!channel) return;
  channel
      ->Subscribe([self = Engine::Ref<C>(&owner), reaction](const auto&) {
        if (C* alive = self.Get()) std::invoke(reaction, *alive);
      })
      .AddTo(owner.GetSceneObject());
}

}  // namespace Framework::EventSystem

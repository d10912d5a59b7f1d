#pragma once
// Subscription: the move-only handle of one subscription to a subject, a per-frame stream or a
// timer. Disposing it stops delivery at once — also in the middle of a delivery in progress —
// and disposing twice is harmless. Dropping the handle disposes it, unless it was handed to a
// scene object with AddTo, which disposes it when that object is destroyed.

#include <cstdint>
#include <memory>

namespace Engine {

class SceneObject;

// Something that delivers to subscribers and can drop one by its id.
class SubscriptionHost {
 public:
  virtual ~SubscriptionHost() = default;
  virtual void Unsubscribe(uint64_t id) = 0;
};

class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<SubscriptionHost> host, uint64_t id)
      : host_(std::move(host)), id_(id) {
    if (id_ != 0) ++liveCount_;
  }
  Subscription(Subscription&& other) noexcept : host_(std::move(other.host_)), id_(other.id_) {
    other.id_ = 0;
  }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Dispose();
      host_ = std::move(other.host_);
      id_ = other.id_;
      other.id_ = 0;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Dispose(); }

  void Dispose() {
    if (id_ == 0) return;
    const uint64_t id = id_;
    id_ = 0;
    --liveCount_;
    if (auto host = host_.lock()) host->Unsubscribe(id);
    host_.reset();
  }
  // True until disposed (the host may already be gone).
  bool IsActive() const { return id_ != 0; }

  // Ties the subscription to the object's lifetime: it ends when the object is destroyed.
  // After this call the handle is empty. A null object disposes at once.
  void AddTo(SceneObject& owner);

  // Subscriptions not yet disposed, process-wide (handles held by code and by scene objects):
  // for leak checks across scene loads. The game runs on one thread, so a plain counter serves.
  static int64_t LiveCount() { return liveCount_; }

 private:
  static inline int64_t liveCount_ = 0;
  std::weak_ptr<SubscriptionHost> host_;
  uint64_t id_ = 0;
};

}  // namespace Engine

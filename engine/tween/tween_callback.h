#pragma once
// TweenCallback: the callable a tween runs (OnComplete, OnUpdate, a float tween's value, a
// delayed call). Like a move-only std::function, but it keeps captures of up to 64 bytes inside
// itself where std::function goes to the heap past 16: a game's tween callbacks capture a few
// refs and vectors, and are made by the hundred during play. Bigger captures still work and go
// to the heap. An empty one (default, nullptr, or an empty std::function) does nothing when
// tested and must not be called.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/assert.h"

namespace Engine {

template <class Signature>
class TweenCallback;

template <class R, class... Args>
class TweenCallback<R(Args...)> {
 public:
  static constexpr size_t kInlineBytes = 64;

  TweenCallback() = default;
  TweenCallback(std::nullptr_t) {}
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, TweenCallback> &&
           std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
      TweenCallback(F&& f) {  // NOLINT: converts from any callable, as std::function does
    using Fn = std::decay_t<F>;
    if constexpr (std::is_constructible_v<bool, const Fn&> && !std::is_class_v<Fn>) {
      if (!f) return;  // a null function pointer
    } else if constexpr (requires(const Fn& g) { g == nullptr; }) {
      if (f == nullptr) return;  // an empty std::function
    }
    if constexpr (kFitsInline<Fn>) {
      ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
      ops_ = &kInlineOps<Fn>;
    } else {
      *reinterpret_cast<Fn**>(storage_) = new Fn(std::forward<F>(f));
      ops_ = &kHeapOps<Fn>;
    }
  }
  TweenCallback(TweenCallback&& other) noexcept { MoveFrom(other); }
  TweenCallback& operator=(TweenCallback&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  TweenCallback& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  TweenCallback(const TweenCallback&) = delete;
  TweenCallback& operator=(const TweenCallback&) = delete;
  ~TweenCallback() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) {
    TRACER_ASSERT(ops_, "TweenCallback: calling an empty callback");
    return ops_->invoke(storage_, std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*invoke)(void*, Args&&...);
    void (*move)(void* from, void* to) noexcept;  // move-constructs at `to`, destroys `from`
    void (*destroy)(void*) noexcept;
  };
  template <class Fn>
  static constexpr bool kFitsInline =
      sizeof(Fn) <= kInlineBytes &&
      alignof(Fn) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Fn>;
  template <class Fn>
  static constexpr Ops kInlineOps = {[](void* s, Args&&... a) -> R {
                                       return std::invoke(*static_cast<Fn*>(s),
                                                          std::forward<Args>(a)...);
                                     },
                                     [](void* from, void* to) noexcept {
                                       ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
                                       static_cast<Fn*>(from)->~Fn();
                                     },
                                     [](void* s) noexcept { static_cast<Fn*>(s)->~Fn(); }};
  template <class Fn>
  static constexpr Ops kHeapOps = {
      [](void* s, Args&&... a) -> R {
        return std::invoke(**static_cast<Fn**>(s), std::forward<Args>(a)...);
      },
      [](void* from, void* to) noexcept { *static_cast<Fn**>(to) = *static_cast<Fn**>(from); },
      [](void* s) noexcept { delete *static_cast<Fn**>(s); }};

  void MoveFrom(TweenCallback& other) noexcept {
    if (!other.ops_) return;
    other.ops_->move(other.storage_, storage_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }
  void Reset() noexcept {
    if (!ops_) return;
    const Ops* ops = ops_;
    ops_ = nullptr;
    ops->destroy(storage_);
  }

  alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
  const Ops* ops_ = nullptr;
};

}  // namespace Engine

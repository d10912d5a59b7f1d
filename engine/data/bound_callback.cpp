/*
 * Runs a callback's bound entries and then its code listeners, and adds entries from code through
 * Add, which both AddBinding overloads share.
 */
#include "engine/data/bound_callback.h"

namespace Engine {

void BoundCallback::Invoke() {
  // By index: an entry's method may be the one that reads this callback again.
  for (std::size_t i = 0; i < bindings_.size(); ++i) bindings_[i].Invoke(nullptr);
  listeners_.Call();
}

bool BoundCallback::AddBinding(Object& target, std::string_view method) {
  return Add(target, method, nullptr);
}

bool BoundCallback::AddBinding(Object& target, std::string_view method,
                               const nlohmann::json& argument) {
  return Add(target, method, &argument);
}

bool BoundCallback::Add(Object& target, std::string_view method, const nlohmann::json* argument) {
  // A null argument means no constant, and typeid(void) that Invoke hands on no value. A failed
  // binding is discarded before it reaches the list.
  CallbackBinding b = CallbackBinding::To(target, method, argument, typeid(void));
  if (!b.IsBound()) return false;
  bindings_.push_back(std::move(b));
  return true;
}

int BoundCallback::BindingCount() const {
  int n = 0;
  for (const CallbackBinding& b : bindings_) n += b.IsBound() ? 1 : 0;
  return n;
}

}  // namespace Engine

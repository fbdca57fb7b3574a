// Ref<T>: a reference to a scene object or component that knows when its target is gone.
// It reads as empty once the target is destroyed; using an empty Ref through -> or *
// throws EngineError ("missing object: <type>"), which ends the running handler.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/error.h"
#include "engine/core/type_name.h"

namespace engine {

// Base of scene objects and components: lifetime bookkeeping shared with Ref.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // False once destroyed (the memory may live a little longer).
  bool alive() const { return !gone_; }
  std::weak_ptr<Object> weakSelf() const { return self_; }

 private:
  friend class Engine;
  friend class GameObject;
  std::weak_ptr<Object> self_;
  bool gone_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      ptr_ = target;
      weak_ = target->weakSelf();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (!ptr_ || weak_.expired() || !ptr_->alive()) return nullptr;
    return ptr_;
  }
  explicit operator bool() const { return get() != nullptr; }
  T& operator*() const { return require(); }
  T* operator->() const { return &require(); }
  T& require() const {
    T* target = get();
    if (!target) missing("object", typeName<T>());
    return *target;
  }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<Object> weak_;
};

}  // namespace engine

// Scene objects, their transform, components and behaviours.
//
// A GameObject has a name, tag, layer, an own active flag, a parent and ordered
// children, a Transform and components in order. Behaviours are components with
// an enabled flag and lifecycle hooks; override only the hooks you need (they must
// be public): the frame loop visits only behaviours whose class defines
// everyFrame / physicsStep / guiPass, so an empty hook costs nothing.
//
// Hook order: whenCreated -> whenEnabled -> beforeFirstFrame (once, before the first
// frame step after creation) -> physicsStep / everyFrame / guiPass ... -> whenDisabled
// -> whenDestroyed. A behaviour on an inactive object is created when the object first
// becomes active.
//
// A component type looked up every frame opts into a registry with `using TrackedType = X;`
// in X: Engine::findObjectsOfType<X> then reads the registry instead of walking the tree.
// Subclasses of X go into X's registry; a class that declares its own must not derive from
// another tracked class, whose lookups would then miss it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {

class Engine;
class GameObject;
class Component;
struct HookTable;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition{0.0f};
  Quat localRotation = kIdentity;
  Vec3 localScale{1.0f};

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return toEuler(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
  Vec3 localEulerAngles() const { return toEuler(localRotation); }
  void setLocalEulerAngles(Vec3 degrees) { localRotation = fromEuler(degrees); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Mat4 localToWorld() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

  void lookAt(Vec3 target, Vec3 up = kUp);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void translate(Vec3 offset, Space space = Space::Self);

 private:
  GameObject* owner_;
};

// What a contact-begin hook learns about the other side.
struct Contact {
  Ref<GameObject> other;
  Ref<Component> otherCollider;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  Vec3 relativeVelocity{0.0f};
};

struct PointerEvent {
  Vec2 position{0.0f};  // screen pixels, origin top left
  Vec2 delta{0.0f};     // movement since the last drag event
  int pointerId = 0;
};

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves the object under `parent` (nullptr: to the scene root), keeping its world pose by
  // default.
  void setParent(GameObject* parent, bool keepWorldPose = true);
  std::size_t childCount() const { return children_.size(); }
  GameObject& child(std::size_t index) const;                // throws EngineError when out of range
  GameObject* findChild(std::string_view nameOrPath) const;  // direct children, "a/b" walks down
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  bool isChildOf(const GameObject& ancestor) const;
  GameObject& root();

  // "Root/Child/Leaf"; later siblings of the same name are "Name[2]", "Name[3]".
  std::string path() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  T& requireComponent() const;  // throws EngineError naming the type
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;  // self first, depth-first
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  bool survivesSceneLoad() const { return surviveSceneLoad_; }

  // True when this object comes before `other` in scene order (depth first, children in order).
  bool comesBefore(const GameObject& other) const;

 private:
  friend class Engine;
  friend class Transform;
  void attach(std::shared_ptr<Component> component, const std::string& type, const HookTable* hooks,
              int registry);
  void setActiveInHierarchyFromParent();

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool inScene_ = false;  // roots registered with the engine, and everything under them
  bool surviveSceneLoad_ = false;
  bool destroyQueued_ = false;
  // Grows with every creation and re-parenting, so siblings are always in increasing order:
  // scene order is recovered from it without walking the tree.
  std::uint64_t sequence_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Transform transform_;
};

class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  Engine& engine() const { return owner_->engine(); }
  const std::string& typeName() const { return *typeName_; }
  template <class T>
  T* getComponent() const {
    return owner_->getComponent<T>();
  }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  const std::string* typeName_ = nullptr;
  std::int32_t registry_ = -1;      // the type registry it is kept in, if its type is tracked
  std::int32_t registrySlot_ = -1;  // its place there
};

// The number of a tracked type's registry, the same in every translation unit.
int nextRegistryId();
template <class R>
int registryIdOf() {
  static const int id = nextRegistryId();
  return id;
}

template <class T>
concept TrackedComponent = requires {
  typename T::TrackedType;
};

// A tracked type's own registry holds exactly the components findObjectsOfType<T> answers.
template <class T>
concept HasOwnRegistry = TrackedComponent<T> && std::is_same_v<typename T::TrackedType, T>;

template <class T>
int registryOf() {
  if constexpr (TrackedComponent<T>) {
    return registryIdOf<typename T::TrackedType>();
  } else {
    return -1;
  }
}

enum HookBits : std::uint8_t {
  kHookEveryFrame = 1,
  kHookPhysicsStep = 2,
  kHookGuiPass = 4,
};

class Behaviour;
using HookFn = void (*)(Behaviour&);

// A behaviour type's frame hooks as plain functions that call its own override directly, so the
// frame loop reaches a behaviour's memory only inside its hook; nullptr where it has none.
struct HookTable {
  HookFn everyFrame = nullptr;
  HookFn physicsStep = nullptr;
  HookFn guiPass = nullptr;
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

  // Lifecycle hooks.
  virtual void whenCreated() {}
  virtual void whenEnabled() {}
  virtual void beforeFirstFrame() {}
  virtual void everyFrame() {}
  virtual void physicsStep() {}
  virtual void guiPass() {}
  virtual void whenDisabled() {}
  virtual void whenDestroyed() {}
  // Event hooks.
  virtual void contactBegin(const Contact&) {}
  virtual void triggerEnter(Component& /*otherCollider*/) {}
  virtual void triggerExit(Component& /*otherCollider*/) {}
  virtual void pointerDown(const PointerEvent&) {}
  virtual void dragBegin(const PointerEvent&) {}
  virtual void dragMove(const PointerEvent&) {}
  virtual void dragEnd(const PointerEvent&) {}

  // Operations callable by name (buttons, scheduled calls, the automation driver).
  virtual const OperationTable& operations() const { return emptyOperationTable(); }
  void call(std::string_view operation, const OpArg& arg = {});  // throws EngineError when unknown
  bool hasOperation(std::string_view operation) const {
    return operations().find(operation) != nullptr;
  }

  // Schedules operation `name` after `seconds` of game time; it runs even while this behaviour is
  // disabled and is dropped when it is destroyed.
  void invoke(std::string_view operation, double seconds);
  void cancelInvoke(std::string_view operation = {});
  bool isInvoking(std::string_view operation) const;

  // Runs the sequence's first step now; returns an id for stopSequence.
  std::int64_t startSequence(Sequence sequence);
  void stopSequence(std::int64_t id);
  void stopAllSequences();

 private:
  friend class Engine;
  friend class GameObject;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledNotified_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  std::uint8_t hooks_ = 0;
  const HookTable* hookTable_ = nullptr;
  std::int32_t frameSlot_ = -1;
  std::int32_t physicsSlot_ = -1;
  std::int32_t guiSlot_ = -1;
  std::int32_t sequenceCount_ = 0;
};

template <class T>
constexpr std::uint8_t hookBitsOf() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    using Hook = void (Behaviour::*)();
    std::uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::everyFrame), Hook>) bits |= kHookEveryFrame;
    if constexpr (!std::is_same_v<decltype(&T::physicsStep), Hook>) bits |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::guiPass), Hook>) bits |= kHookGuiPass;
    return bits;
  }
}

// The object addComponent<T> makes is a T, never something derived from it, so calling T's
// override without the virtual dispatch calls the right one.
template <class T>
const HookTable* hookTableOf() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return nullptr;
  } else {
    constexpr std::uint8_t bits = hookBitsOf<T>();
    static constexpr HookTable table{
        (bits & kHookEveryFrame) ? +[](Behaviour& b) { static_cast<T&>(b).T::everyFrame(); }
                                 : nullptr,
        (bits & kHookPhysicsStep) ? +[](Behaviour& b) { static_cast<T&>(b).T::physicsStep(); }
                                  : nullptr,
        (bits & kHookGuiPass) ? +[](Behaviour& b) { static_cast<T&>(b).T::guiPass(); } : nullptr,
    };
    return &table;
  }
}

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  T& ref = *component;
  attach(std::move(component), engine::typeName<T>(), hookTableOf<T>(), registryOf<T>());
  return ref;
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get()); typed && c->alive()) return typed;
  }
  return nullptr;
}

template <class T>
T& GameObject::requireComponent() const {
  T* found = getComponent<T>();
  if (!found) missing("component", engine::typeName<T>() + " on " + name_);
  return *found;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get()); typed && c->alive()) out.push_back(typed);
  }
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && inScene_) return nullptr;
  if (T* own = getComponent<T>()) return own;
  for (const auto& c : children_) {
    if (T* found = c->getComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_ && inScene_) return out;
  for (T* own : getComponents<T>()) out.push_back(own);
  for (const auto& c : children_) {
    for (T* found : c->getComponentsInChildren<T>(includeInactive)) out.push_back(found);
  }
  return out;
}

}  // namespace engine

/*
 * Keeps the scene tree and derives world poses from it. Parents own their children through shared
 * pointers and the engine holds the roots, while parent links are plain pointers. Transforms store
 * local values only: world queries climb the parent chain, and world setters convert back to
 * local. Changes to activity, order or enabling are recorded here first and then reported to the
 * engine, which also runs scheduled calls and sequences for behaviours.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"

namespace engine {

// --- Transform ---------------------------------------------------------------

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
  // Applied right to left: a point is scaled, rotated, then moved, and only then passed to the
  // parent's matrix.
  Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
               glm::scale(Mat4(1.0f), localScale);
  const Transform* p = parent();
  return p ? p->localToWorld() * local : local;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  // Undoing the parent's rotation makes rotation() return the requested one; normalizing stops
  // rounding drift from repeated products.
  localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  // Multiplies axis by axis and ignores rotation between levels, so it only approximates the scale
  // under an unevenly scaled parent with a rotated child.
  return p ? p->lossyScale() * localScale : localScale;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  const Vec3 direction = target - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(direction) > 1e-6f) setRotation(lookRotation(direction, up));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
  const Quat turn = fromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left, about world axes.
    localRotation = glm::normalize(localRotation * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  const Quat turn = angleAxis(degrees, axis);
  if (space == Space::Self) {
    localRotation = glm::normalize(localRotation * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = angleAxis(degrees, axis);
  // Swings the offset from the pivot: a quarter turn about +Y takes an object at (0, 0, 1) round
  // the origin to (1, 0, 0).
  setPosition(point + turn * (position() - point));
  setRotation(turn * rotation());
}

void Transform::translate(Vec3 offset, Space space) {
  // Self follows the object's rotation but not its scale, so the offset keeps its length in world
  // units.
  setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

// --- GameObject --------------------------------------------------------------

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->refreshSubtree(*this);
}

void GameObject::setActiveInHierarchyFromParent() {
  // A root keeps its own flag and a child copies its parent's, so parents must be updated before
  // children.
  if (parent_) inScene_ = parent_->inScene_;
  const bool wasActive = activeInHierarchy_;
  activeInHierarchy_ = activeSelf_ && inScene_ && (!parent_ || parent_->activeInHierarchy_);
  if (activeInHierarchy_ != wasActive) engine_->activeChanged(*this);
  for (const auto& child : children_) child->setActiveInHierarchyFromParent();
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

namespace {

int depthOf(const GameObject& object) {
  int depth = 0;
  for (const GameObject* p = object.parent(); p; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

bool GameObject::comesBefore(const GameObject& other) const {
  if (this == &other) return false;
  const GameObject* a = this;
  const GameObject* b = &other;
  int depthA = depthOf(*a);
  int depthB = depthOf(*b);
  // Lifts the deeper object to the other's level, then both climb until they are siblings. For
  // A/B/C against A/D, C is lifted to B and the sequence numbers of B and D decide.
  for (; depthA > depthB; --depthA) a = a->parent_;
  for (; depthB > depthA; --depthB) b = b->parent_;
  if (a == b) return a == this;  // one is the other's ancestor, which comes first
  while (a->parent_ != b->parent_) {
    a = a->parent_;
    b = b->parent_;
  }
  return a->sequence_ < b->sequence_;
}

GameObject& GameObject::root() {
  GameObject* top = this;
  while (top->parent_) top = top->parent_;
  return *top;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent == this || (parent && parent->isChildOf(*this))) {
    throw EngineError("cannot parent " + name_ + " under its own descendant");
  }
  // The world pose has to be read before parent_ changes, because these getters go through the
  // parent.
  const Vec3 worldPosition = transform_.position();
  const Quat worldRotation = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();

  auto& oldSiblings = parent_ ? parent_->children_ : engine_->roots_;
  auto it = std::find_if(oldSiblings.begin(), oldSiblings.end(),
                         [this](const auto& o) { return o.get() == this; });
  std::shared_ptr<GameObject> self;
  if (it != oldSiblings.end()) {
    // This reference keeps the object alive while it is in no list; erasing the list's pointer
    // could otherwise destroy it.
    self = *it;
    oldSiblings.erase(it);
  } else {
    self = std::static_pointer_cast<GameObject>(weakSelf().lock());
  }
  parent_ = parent;
  engine_->orderChanged(*this);
  if (parent) {
    parent->children_.push_back(self);
  } else {
    engine_->roots_.push_back(self);
    // Under a parent the flag is instead inherited in setActiveInHierarchyFromParent.
    inScene_ = true;
  }
  if (keepWorldPose) {
    transform_.setPosition(worldPosition);
    transform_.setRotation(worldRotation);
    const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3(1.0f);
    // Dividing by the magnitude and restoring the sign avoids division by zero: world scale 6
    // under parent scale -2 gives -3, and a parent scale of 0 gives 0.
    transform_.localScale =
        worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
  }
  engine_->refreshSubtree(*this);
}

GameObject& GameObject::child(std::size_t index) const {
  if (index >= children_.size()) missing("child", name_ + "[" + std::to_string(index) + "]");
  return *children_[index];
}

GameObject* GameObject::findChild(std::string_view nameOrPath) const {
  const std::size_t slash = nameOrPath.find('/');
  const std::string_view head = nameOrPath.substr(0, slash);
  for (const auto& c : children_) {
    // Only the first living child with this name is followed, even if a later namesake holds the
    // rest of the path. Names compare literally, so a "[2]" suffix from path() is not interpreted.
    if (c->alive() && c->name_ == head) {
      return slash == std::string_view::npos ? c.get() : c->findChild(nameOrPath.substr(slash + 1));
    }
  }
  return nullptr;
}

std::string GameObject::path() const {
  const auto& siblings = parent_ ? parent_->children_ : engine_->roots_;
  int sameNameBefore = 0;
  for (const auto& s : siblings) {
    if (s.get() == this) break;
    if (s->name_ == name_) ++sameNameBefore;
  }
  std::string own = name_;
  // The third sibling named Coin has two before it and becomes "Coin[3]"; the first gets no
  // suffix.
  if (sameNameBefore > 0) own += "[" + std::to_string(sameNameBefore + 1) + "]";
  return parent_ ? parent_->path() + "/" + own : own;
}

void GameObject::attach(std::shared_ptr<Component> component, const std::string& type,
                        const HookTable* hooks, int registry) {
  component->owner_ = this;
  // Only the address is kept, so the string must outlive the component.
  component->typeName_ = &type;
  component->self_ = std::static_pointer_cast<Object>(component);
  // The pointer is moved away on the next line, so later steps use this reference.
  Component& added = *component;
  components_.push_back(std::move(component));
  // Template prototypes stay out of the registries: they are never in the scene.
  if (registry >= 0 && inScene_) engine_->track(added, registry);
  if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) {
    behaviour->hookTable_ = hooks;
    // Defining everyFrame and guiPass gives 1 | 4 = 5. The table must not be null for a behaviour,
    // and hookTableOf supplies one for each Behaviour type.
    behaviour->hooks_ = static_cast<std::uint8_t>((hooks->everyFrame ? kHookEveryFrame : 0) |
                                                  (hooks->physicsStep ? kHookPhysicsStep : 0) |
                                                  (hooks->guiPass ? kHookGuiPass : 0));
    engine_->attached(*this, *behaviour);
  }
}

// --- Component registries ----------------------------------------------------

int nextRegistryId() {
  // Numbers follow the order of first use, so they are indices for this run and not lasting
  // identifiers.
  static int next = 0;
  return next++;
}

// --- Behaviour ---------------------------------------------------------------

void Behaviour::setEnabled(bool enabled) {
  // Repeating the current value reports nothing, so the engine hears only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  engine().behaviourEnabledChanged(*this);
}

void Behaviour::call(std::string_view operation, const OpArg& arg) {
  // The name is looked up on each call through the virtual operations(), so a subclass's own table
  // decides what is callable.
  const OperationTable::Fn* fn = operations().find(operation);
  if (!fn) missing("operation", typeName() + "." + std::string(operation));
  (*fn)(*this, arg);
}

void Behaviour::invoke(std::string_view operation, double seconds) {
  engine().schedule(*this, operation, seconds);
}

void Behaviour::cancelInvoke(std::string_view operation) {
  engine().cancelScheduled(*this, operation);
}

bool Behaviour::isInvoking(std::string_view operation) const {
  return engine().isScheduled(*this, operation);
}

std::int64_t Behaviour::startSequence(Sequence sequence) {
  return engine().startSequence(*this, std::move(sequence));
}

void Behaviour::stopSequence(std::int64_t id) { engine().stopSequence(*this, id); }

void Behaviour::stopAllSequences() { engine().stopSequencesOf(*this); }

}  // namespace engine

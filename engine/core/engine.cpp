/*
 * Runs a tree of game objects frame by frame. step moves the clock, then starts new behaviours,
 * runs the physics, frame, scheduled and sequence work and the GUI pass; endFrame then carries out
 * what was put off: destroys, list compaction and scene switches. Hooks may create or destroy
 * things at almost any point, so destroyed objects are marked gone, leave holes in the lists and
 * wait in graveyard_, which keeps pointers in use valid until the frame ends. A standard exception
 * thrown by a behaviour's hook is logged, and the frame goes on.
 */
#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

// One counter for the whole process, from 0 up, so an id means the same service in each Engine.
int nextServiceId() {
  static int next = 0;
  return next++;
}
namespace {

// Engines nest like a stack: the newest is current, and destroying it brings back the one before.
Engine* gCurrent = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 8;
constexpr int kBackgroundLoadFrames = 3;

std::string hookContext(const Behaviour& behaviour, const char* hookName) {
  return behaviour.gameObject().path() + ": " + behaviour.typeName() + "." + hookName;
}

}  // namespace

// Defers the created/enabled hooks of everything built inside it until the builder has
// set every field, as an editor-authored scene or template would be.
class Engine::Batch {
 public:
  // Batches nest, as when a scene's builder instantiates templates; the hooks wait for the
  // outermost one to close.
  explicit Batch(Engine& engine) : engine_(engine) { ++engine_.batchDepth_; }
  ~Batch() {
    // The depth drops before the flush, so objects made by the hooks run there get their own hooks
    // at once and do not join the batch.
    if (--engine_.batchDepth_ == 0) engine_.flushBatch();
  }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

 private:
  Engine& engine_;
};

Engine::Engine() : templates_(*this), previousCurrent_(gCurrent) { gCurrent = this; }

Engine::~Engine() {
  // With the roots moved out first, lookups made by the last hooks no longer find the objects
  // being torn down, while the local list keeps them in memory.
  auto roots = std::move(roots_);
  roots_.clear();
  for (auto& root : roots) {
    notifyDestroyed(*root);
    markGone(*root);
  }
  // Sequences go before the objects, since a coroutine's locals may still refer to them when its
  // frame is destroyed.
  for (auto& running : sequences_) {
    if (running.handle) running.handle.destroy();
  }
  sequences_.clear();
  roots.clear();
  graveyard_.clear();
  // Services are popped from the back, so each goes before those ahead of it in the list; a plain
  // clear would not promise that order.
  modules_.clear();
  while (!services_.empty()) services_.pop_back();
  if (gCurrent == this) gCurrent = previousCurrent_;
}

Engine& Engine::current() {
  if (!gCurrent) throw EngineError("missing engine: none is running");
  return *gCurrent;
}

Engine* Engine::currentOrNull() { return gCurrent; }

// Negative scales are cut to 0, since due times and physics steps count on game time not running
// backwards.
void Engine::setTimeScale(double scale) { time_.timeScale = scale < 0.0 ? 0.0 : scale; }

void Engine::reportError(std::string_view context, const std::exception& error) {
  log_.error(std::string(context) + ": " + error.what());
}

template <class F>
void Engine::callHook(Behaviour& behaviour, const char* hookName, F&& hook) {
  // The behaviour stays in place after a failed hook. Callers set their flags before calling, so
  // the hook is not tried again. Exceptions not derived from std::exception pass through.
  try {
    hook();
  } catch (const std::exception& error) {
    reportError(hookContext(behaviour, hookName), error);
  }
}

// --- Objects -------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  object->self_ = object;
  object->sequence_ = nextObjectSequence_++;
  object->parent_ = parent;
  // The parent's children_ or roots_ holds the shared pointer that keeps the object alive.
  if (parent) {
    parent->children_.push_back(object);
  } else {
    object->inScene_ = true;
    roots_.push_back(object);
  }
  object->setActiveInHierarchyFromParent();
  // Inside a batch the object is only noted down; flushBatch runs its hooks once the builder is
  // done.
  if (batchDepth_ > 0) batchObjects_.emplace_back(object.get());
  return *object;
}

GameObject& Engine::createDetached(std::string name) {
  // The object has no parent and is not in roots_, so the lookups that walk the tree do not see
  // it.
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  object->self_ = object;
  object->sequence_ = nextObjectSequence_++;
  graveyard_.push_back(object);  // kept alive by the caller's shared_ptr from here on
  return *object;
}

void Engine::destroy(GameObject& object) {
  // Only a request: the object goes on running until endFrame, and asking again changes nothing.
  if (!object.alive() || object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyQueue_.emplace_back(&object);
}

void Engine::destroy(GameObject& object, double seconds) {
  // Counted in game time, so the wait stretches with timeScale. The due time is checked in
  // endFrame, and a delay of 0 ends with the current frame.
  delayedDestroys_.push_back(DelayedDestroy{Ref<GameObject>(&object), time_.time + seconds});
}

void Engine::destroyNow(GameObject& object) { destroyObjectNow(object); }

void Engine::destroy(Component& component) { componentDestroyQueue_.emplace_back(&component); }

// The mark goes on the root because switchScene sorts whole trees into staying and leaving.
void Engine::keepOnSceneLoad(GameObject& object) { object.root().surviveSceneLoad_ = true; }

void Engine::attached(GameObject& object, Behaviour& behaviour) {
  // Fields may still be unset while a batch is open, so the hooks wait for its flush. On an
  // inactive object they wait until it becomes active.
  if (batchDepth_ > 0) {
    batchObjects_.emplace_back(&object);
    return;
  }
  if (object.activeInHierarchy_) refreshBehaviour(behaviour);
}

void Engine::behaviourEnabledChanged(Behaviour& behaviour) {
  // The slot flags change at once, even in a batch, so a behaviour disabled halfway through a hook
  // list is skipped from there on.
  syncHookSlots(behaviour);
  if (batchDepth_ > 0) {
    batchObjects_.emplace_back(&behaviour.gameObject());
    return;
  }
  // A behaviour not yet created is left alone; its first refresh on an active object will read the
  // new flag.
  if (behaviour.created_) refreshBehaviour(behaviour);
}

void Engine::activeChanged(GameObject& object) {
  for (const auto& component : object.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(component.get())) syncHookSlots(*b);
  }
}

// A moved object becomes the last of its new siblings, so it takes the next sequence number.
void Engine::orderChanged(GameObject& object) {
  object.sequence_ = nextObjectSequence_++;
  // A new version makes each type registry sort itself again at its next lookup.
  ++orderVersion_;
}

void Engine::refreshSubtree(GameObject& object) {
  object.setActiveInHierarchyFromParent();
  // The subtree is listed before any hook runs, because hooks may move or destroy objects in it; a
  // reference that has become null is skipped.
  std::vector<Ref<GameObject>> subtree;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    subtree.emplace_back(&o);
    for (const auto& c : o.children_) collect(*c);
  };
  collect(object);
  if (batchDepth_ > 0) {
    batchObjects_.insert(batchObjects_.end(), subtree.begin(), subtree.end());
    return;
  }
  for (const auto& ref : subtree) {
    GameObject* o = ref.get();
    if (!o) continue;
    // Indexed, since a hook may add components and make the vector reallocate.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) refreshBehaviour(*b);
    }
  }
}

void Engine::flushBatch() {
  // A hook run here may open a batch of its own, which fills and flushes batchObjects_ again, so
  // this pass works on its own list. An object can be listed twice; the second refresh finds the
  // flags already set and does nothing.
  auto objects = std::move(batchObjects_);
  batchObjects_.clear();
  for (const auto& ref : objects) {
    GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy_) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) refreshBehaviour(*b);
    }
  }
}

// Brings a behaviour's hooks in line with its object's active state and its enabled flag.
void Engine::refreshBehaviour(Behaviour& b) {
  // Creation happens once, the first time the object is active; after that whenEnabled and
  // whenDisabled alternate as the state changes. Each flag is set before its hook runs, so a hook
  // that changes the state and comes back here does not trigger itself twice.
  if (!b.alive()) return;
  GameObject& object = b.gameObject();
  if (object.activeInHierarchy_ && !b.created_) {
    b.created_ = true;
    registerHooks(b);
    callHook(b, "whenCreated", [&] { b.whenCreated(); });
    if (!b.alive()) return;
  }
  if (!b.created_) return;
  // Read after whenCreated, so a behaviour that turns itself off there gets no whenEnabled.
  const bool shouldBeEnabled = b.enabled_ && object.activeInHierarchy_;
  if (shouldBeEnabled && !b.enabledNotified_) {
    b.enabledNotified_ = true;
    callHook(b, "whenEnabled", [&] { b.whenEnabled(); });
    // The start is queued, not run: beforeFirstFrame comes from runStarts, and startQueued_ keeps
    // repeated enabling from queuing it twice.
    if (!b.started_ && !b.startQueued_ && b.alive()) {
      b.startQueued_ = true;
      startQueue_.emplace_back(&b);
    }
  } else if (!shouldBeEnabled && b.enabledNotified_) {
    b.enabledNotified_ = false;
    callHook(b, "whenDisabled", [&] { b.whenDisabled(); });
  }
  // Sequences stop when the object becomes inactive; disabling just the behaviour lets them run
  // on.
  if (!object.activeInHierarchy_ && b.sequenceCount_ > 0) stopSequencesOf(b);
}

void Engine::registerHooks(Behaviour& b) {
  auto add = [&b](std::vector<HookSlot>& list, std::int32_t& slot, HookFn hook) {
    // A hook the type does not have takes no slot, so the hook lists hold no idle entries for it.
    if (!hook) return;
    slot = static_cast<std::int32_t>(list.size());
    // New slots start switched off, so no frame hook comes before beforeFirstFrame; syncHookSlots
    // turns them on once the behaviour has started.
    list.push_back(HookSlot{hook, &b, false});
  };
  if (!b.hookTable_) return;
  add(frameHooks_, b.frameSlot_, b.hookTable_->everyFrame);
  add(physicsHooks_, b.physicsSlot_, b.hookTable_->physicsStep);
  add(guiHooks_, b.guiSlot_, b.hookTable_->guiPass);
  syncHookSlots(b);
}

void Engine::unregisterHooks(Behaviour& b) {
  // Leaves a hole where erasing would shift the rest, since runHookList may be going through the
  // list by index. With slots 0, 1 and 2, removing 1 leaves 2 in place until compactHookLists
  // renumbers it to 1.
  auto remove = [this](std::vector<HookSlot>& list, std::int32_t& slot) {
    if (slot < 0) return;
    list[static_cast<std::size_t>(slot)] = HookSlot{nullptr, nullptr, false};
    slot = -1;
    ++hookHoles_;
  };
  remove(frameHooks_, b.frameSlot_);
  remove(physicsHooks_, b.physicsSlot_);
  remove(guiHooks_, b.guiSlot_);
}

// Called whenever started, enabled or the object's active state may have changed.
void Engine::syncHookSlots(Behaviour& b) {
  if (b.hooks_ == 0) return;
  // The conditions are folded into one flag, so runHookList tests a single bool per slot. Code
  // that changes one of them has to call this again.
  const bool runs = b.started_ && b.enabled_ && b.alive() && b.gameObject().activeInHierarchy_;
  auto sync = [runs](std::vector<HookSlot>& list, std::int32_t slot) {
    if (slot >= 0) list[static_cast<std::size_t>(slot)].runs = runs;
  };
  sync(frameHooks_, b.frameSlot_);
  sync(physicsHooks_, b.physicsSlot_);
  sync(guiHooks_, b.guiSlot_);
}

void Engine::compactHookLists() {
  if (hookHoles_ == 0) return;
  // Moves slots, so it must not run while a hook list does; endFrame calls it after the lists are
  // finished. The order, and with it the order of the hooks, is kept.
  auto compact = [](std::vector<HookSlot>& list, std::int32_t Behaviour::*slot) {
    std::erase_if(list, [](const HookSlot& s) { return s.target == nullptr; });
    for (std::size_t i = 0; i < list.size(); ++i)
      list[i].target->*slot = static_cast<std::int32_t>(i);
  };
  compact(frameHooks_, &Behaviour::frameSlot_);
  compact(physicsHooks_, &Behaviour::physicsSlot_);
  compact(guiHooks_, &Behaviour::guiSlot_);
  hookHoles_ = 0;
}

void Engine::notifyDestroyed(GameObject& object) {
  // Parents hear of it before their children, and all of them while the object still counts as
  // alive, so whenDestroyed can use the tree. A behaviour that was not created gets no
  // whenDestroyed.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (!b || !b->alive()) continue;
    if (b->enabledNotified_) {
      b->enabledNotified_ = false;
      callHook(*b, "whenDisabled", [&] { b->whenDisabled(); });
    }
    if (b->created_) callHook(*b, "whenDestroyed", [&] { b->whenDestroyed(); });
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) notifyDestroyed(*object.children_[i]);
}

void Engine::markGone(GameObject& object) {
  // Calls no hooks, so notifyDestroyed has to come first where they are wanted. The memory stays;
  // the objects just leave the registries and hook lists.
  object.gone_ = true;
  object.activeInHierarchy_ = false;
  for (const auto& component : object.components_) {
    component->gone_ = true;
    untrack(*component);
    if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
      unregisterHooks(*b);
      if (b->sequenceCount_ > 0) stopSequencesOf(*b);
    }
  }
  for (const auto& child : object.children_) markGone(*child);
}

void Engine::destroyObjectNow(GameObject& object) {
  if (!object.alive()) return;
  // Removing the object from its siblings may drop the last other owner, so this holds it until
  // the graveyard takes over.
  std::shared_ptr<Object> keep = object.weakSelf().lock();
  object.destroyQueued_ = true;
  notifyDestroyed(object);
  // One of the hooks may have destroyed this very object already, in which case the work is done.
  if (!object.alive()) return;
  markGone(object);
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  std::erase_if(siblings, [&object](const auto& o) { return o.get() == &object; });
  graveyard_.push_back(std::move(keep));
}

void Engine::destroyComponentNow(Component& component) {
  if (!component.alive()) return;
  GameObject& owner = component.gameObject();
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&component](const auto& c) { return c.get() == &component; });
  if (it == owner.components_.end()) return;
  std::shared_ptr<Component> keep = *it;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    if (b->enabledNotified_) {
      b->enabledNotified_ = false;
      callHook(*b, "whenDisabled", [&] { b->whenDisabled(); });
    }
    if (b->created_) callHook(*b, "whenDestroyed", [&] { b->whenDestroyed(); });
    unregisterHooks(*b);
    if (b->sequenceCount_ > 0) stopSequencesOf(*b);
  }
  component.gone_ = true;
  untrack(component);
  // Searches again by value: the hooks above may have changed components_, which would leave `it`
  // invalid.
  std::erase(owner.components_, keep);
  graveyard_.push_back(std::move(keep));
}

void Engine::destroyQueued() {
  // Repeats until the queue is empty, since the hooks of one round may queue more. Components go
  // before objects; a component queued by an object's hook in the second loop waits for the next
  // frame's end.
  while (!componentDestroyQueue_.empty()) {
    auto queue = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (const auto& ref : queue) {
      if (Component* c = ref.get()) destroyComponentNow(*c);
    }
  }
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const auto& ref : queue) {
      if (GameObject* o = ref.get()) destroyObjectNow(*o);
    }
  }
}

// --- Lookups ---------------------------------------------------------------------

void Engine::forEachObject(const std::function<void(GameObject&)>& visit,
                           bool includeInactive) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.alive() || (!includeInactive && !o.activeInHierarchy_)) return;
    visit(o);
    for (std::size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  // Goes through a copy of the roots, as the visitor may create or destroy some; the copy also
  // keeps them in memory during the walk.
  const auto roots = roots_;
  for (const auto& root : roots) walk(*root);
}

// The first object in scene order that matches, skipping inactive subtrees unless asked.
GameObject* Engine::findFirst(const std::function<bool(const GameObject&)>& match,
                              bool includeInactive) const {
  // Walks the live lists without copying them, so `match` must not change the tree.
  std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
    if (!o.alive() || (!includeInactive && !o.activeInHierarchy_)) return nullptr;
    if (match(o)) return &o;
    for (const auto& c : o.children_) {
      if (GameObject* found = walk(*c)) return found;
    }
    return nullptr;
  };
  for (const auto& root : roots_) {
    if (GameObject* found = walk(*root)) return found;
  }
  return nullptr;
}

GameObject* Engine::findInTree(std::string_view nameOrPath, bool includeInactive) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    // A path leads to one object, whether active or not. If that one is inactive and inactive ones
    // are not wanted, the answer is null, with no search for another of the same name.
    GameObject* found = objectAtPath(nameOrPath);
    return found && (includeInactive || found->activeInHierarchy_) ? found : nullptr;
  }
  return findFirst([nameOrPath](const GameObject& o) { return o.name_ == nameOrPath; },
                   includeInactive);
}

GameObject* Engine::find(std::string_view nameOrPath) const {
  return findInTree(nameOrPath, false);
}

GameObject& Engine::require(std::string_view nameOrPath) const {
  GameObject* found = find(nameOrPath);
  if (!found) missing("object", nameOrPath);
  return *found;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  return findFirst([tag](const GameObject& o) { return o.tag_ == tag; }, false);
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  forEachObject([&](GameObject& o) {
    if (o.tag_ == tag) out.push_back(&o);
  });
  return out;
}

// Resolves "Root/Child[2]/Leaf": "[n]" picks the nth of the siblings sharing that name.
GameObject* Engine::objectAtPath(std::string_view path) const {
  const std::vector<std::shared_ptr<GameObject>>* level = &roots_;
  GameObject* current = nullptr;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    int wanted = 1;
    // The shortest indexed segment is like "a[1]". For "Child[2]" the bracket is at 5, so one
    // character is read from 6, giving 2, and the name is cut to "Child".
    if (segment.size() > 3 && segment.back() == ']') {
      const std::size_t open = segment.rfind('[');
      if (open != std::string_view::npos) {
        try {
          wanted = std::stoi(std::string(segment.substr(open + 1, segment.size() - open - 2)));
          segment = segment.substr(0, open);
        } catch (const std::exception&) {
          // Not a number, so the brackets belong to the name: "Crate[x]" is looked up as it
          // stands.
          wanted = 1;
        }
      }
    }
    current = nullptr;
    int seen = 0;
    for (const auto& o : *level) {
      // `seen` counts only living siblings with this name, so an index of 0 or one beyond their
      // number finds nothing.
      if (o->alive() && o->name_ == segment && ++seen == wanted) {
        current = o.get();
        break;
      }
    }
    if (!current) return nullptr;
    level = &current->children_;
  }
  return current;
}

// --- Type registries -------------------------------------------------------------

void Engine::track(Component& component, int registry) {
  if (registries_.size() <= static_cast<std::size_t>(registry))
    registries_.resize(static_cast<std::size_t>(registry) + 1);
  TypeRegistry& r = registries_[static_cast<std::size_t>(registry)];
  // Objects are mostly made in scene order; only one made earlier in the tree needs a sort.
  for (auto it = r.entries.rbegin(); it != r.entries.rend(); ++it) {
    if (!*it) continue;
    if (component.gameObject().comesBefore((*it)->gameObject())) r.unsorted = true;
    break;
  }
  // The slot lets untrack find the entry without a search; whatever moves entries must call
  // renumber afterwards.
  component.registry_ = registry;
  component.registrySlot_ = static_cast<std::int32_t>(r.entries.size());
  r.entries.push_back(&component);
}

void Engine::untrack(Component& component) {
  if (component.registrySlot_ < 0) return;
  TypeRegistry& r = registries_[static_cast<std::size_t>(component.registry_)];
  // The entry becomes null so that the slots of the others stay right, and the slot of -1 makes a
  // second call do nothing.
  r.entries[static_cast<std::size_t>(component.registrySlot_)] = nullptr;
  ++r.holes;
  component.registrySlot_ = -1;
}

void Engine::renumber(TypeRegistry& r) {
  // Needs a list without holes, as each entry is dereferenced.
  for (std::size_t i = 0; i < r.entries.size(); ++i)
    r.entries[i]->registrySlot_ = static_cast<std::int32_t>(i);
}

// Also for types nobody looks up this frame, so destroyed components leave no holes behind.
void Engine::compactRegistries() {
  for (TypeRegistry& r : registries_) {
    if (r.holes == 0) continue;
    std::erase(r.entries, nullptr);
    r.holes = 0;
    renumber(r);
  }
}

// The registry without holes and in scene order; components of one object keep their order.
const std::vector<Component*>& Engine::registered(int registry) const {
  static const std::vector<Component*> kNone;
  if (registries_.size() <= static_cast<std::size_t>(registry)) return kNone;
  TypeRegistry& r = registries_[static_cast<std::size_t>(registry)];
  // Any move in the tree can change the scene order, so a registry sorted at an older
  // orderVersion_ is sorted again, but only when someone looks it up.
  const bool moved = r.sortedAt != orderVersion_;
  if (r.holes == 0 && !r.unsorted && !moved) return r.entries;
  std::erase(r.entries, nullptr);
  if (r.unsorted || moved) {
    std::stable_sort(
        r.entries.begin(), r.entries.end(),
        [](const Component* a, const Component* b) { return a->owner_->comesBefore(*b->owner_); });
  }
  renumber(r);
  r.holes = 0;
  r.unsorted = false;
  r.sortedAt = orderVersion_;
  // This is the live list, not a copy: creating or destroying components of the type changes it
  // under the caller.
  return r.entries;
}

std::size_t Engine::objectCount() const {
  std::size_t count = 0;
  forEachObject([&count](GameObject&) { ++count; }, true);
  return count;
}

// --- Templates -------------------------------------------------------------------

GameObject& Engine::instantiate(std::string_view path, const InstantiateOptions& options) {
  const ObjectBuilder& build = templates_.builder(path);
  const std::size_t slash = path.rfind('/');
  // The last part of the path names the copy: "Enemies/Tank" gives "Tank(Clone)".
  const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  // Closes when the function returns, after position and rotation are set, so whenCreated already
  // sees the final place.
  Batch batch(*this);
  GameObject& root = createObject(name + "(Clone)", options.parent);
  try {
    build(root);
  } catch (...) {
    // A template that fails to build leaves nothing behind; nothing of it was created yet.
    markGone(root);
    auto& siblings = root.parent_ ? root.parent_->children_ : roots_;
    std::erase_if(siblings, [&root](const auto& o) { return o.get() == &root; });
    throw;
  }
  // The builder may have renamed the root, so the name is set once more.
  root.setName(name + "(Clone)");
  if (options.position) root.transform().setPosition(*options.position);
  if (options.rotation) root.transform().setRotation(*options.rotation);
  return root;
}

// --- Scenes ----------------------------------------------------------------------

void Engine::setBuild(std::string name, SceneTable table) {
  buildName_ = std::move(name);
  build_ = std::move(table);
}

int Engine::sceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < build_.size(); ++i) {
    if (build_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Engine::loadScene(std::string_view name) {
  const int index = sceneIndex(name);
  if (index < 0) missing("scene", name);
  // Just notes the wish: endFrame makes the switch, so the current scene finishes its frame. The
  // last request of a frame wins, and an unknown name fails right here.
  pendingScene_ = index;
}

void Engine::loadScene(int index) {
  if (index < 0 || index >= static_cast<int>(build_.size()))
    missing("scene", "#" + std::to_string(index));
  pendingScene_ = index;
}

std::shared_ptr<const LoadOperation> Engine::loadSceneInBackground(std::string_view name) {
  const int index = sceneIndex(name);
  if (index < 0) missing("scene", name);
  return loadSceneInBackground(index);
}

std::shared_ptr<const LoadOperation> Engine::loadSceneInBackground(int index) {
  if (index < 0 || index >= static_cast<int>(build_.size()))
    missing("scene", "#" + std::to_string(index));
  // Nothing is loaded ahead of time. The operation counts down frames, and the scene is then built
  // in one go by switchScene.
  auto op = std::make_shared<LoadOperation>();
  op->sceneName = build_[static_cast<std::size_t>(index)].name;
  op->sceneIndex = index;
  op->framesLeft = op->framesTotal = kBackgroundLoadFrames;
  backgroundLoads_.push_back(op);
  return op;
}

void Engine::loadSceneNow(int index) {
  if (index < 0 || index >= static_cast<int>(build_.size()))
    missing("scene", "#" + std::to_string(index));
  switchScene(index);
  // Frees the old scene at once, so this belongs between frames: called from a hook, it could free
  // the very object whose hook is running.
  graveyard_.clear();
}

void Engine::advanceBackgroundLoads() {
  for (auto& op : backgroundLoads_) {
    // With three frames the progress reads 0.3, 0.6 and then 1, at which point the scene becomes
    // pending and endFrame switches to it in the same frame.
    if (--op->framesLeft > 0) {
      op->progress = 0.9f * static_cast<float>(op->framesTotal - op->framesLeft) / op->framesTotal;
    } else {
      op->progress = 1.0f;
      op->isDone = true;
      pendingScene_ = op->sceneIndex;
    }
  }
  std::erase_if(backgroundLoads_, [](const auto& op) { return op->isDone; });
}

void Engine::switchScene(int index) {
  // Cleared first, so a loadScene made by a hook or builder during the switch stays pending for a
  // later endFrame.
  pendingScene_ = -1;
  forEachModule(&Module::sceneUnloading);
  std::vector<std::shared_ptr<GameObject>> leaving;
  std::vector<std::shared_ptr<GameObject>> staying;
  for (auto& root : roots_) (root->surviveSceneLoad_ ? staying : leaving).push_back(root);
  // Done before the hooks, so lookups made in whenDestroyed find the surviving roots and not the
  // leaving ones.
  roots_ = std::move(staying);
  for (auto& root : leaving) {
    notifyDestroyed(*root);
    markGone(*root);
    graveyard_.push_back(root);
  }
  const SceneEntry& entry = build_[static_cast<std::size_t>(index)];
  activeSceneName_ = entry.name;
  activeSceneIndex_ = index;
  {
    // The batch closes with this block, so the new scene's creation hooks have run before the
    // modules hear sceneLoaded.
    Batch batch(*this);
    guard("scene " + entry.name, [&] { entry.build(*this); });
  }
  forEachModule(&Module::sceneLoaded);
}

// --- Scheduled calls -------------------------------------------------------------

void Engine::schedule(Behaviour& behaviour, std::string_view operation, double seconds) {
  // A negative or NaN delay means "as soon as possible"; NaN would also break the heap order.
  if (!(seconds > 0.0)) seconds = 0.0;
  // The call itself sits in a reusable slot of calls_; the two queues carry small keys that point
  // to it.
  std::uint32_t slot = 0;
  if (freeCalls_.empty()) {
    slot = static_cast<std::uint32_t>(calls_.size());
    calls_.emplace_back();
  } else {
    slot = freeCalls_.back();
    freeCalls_.pop_back();
  }
  calls_[slot] = ScheduledCall{Ref<Behaviour>(&behaviour), std::string(operation)};
  const DueCall key{time_.time + seconds, scheduleOrder_++, slot};
  // Calls made with the same delay come in due order; they skip the heap's sifting.
  if (inOrderCalls_.empty() || inOrderCalls_.back().due <= key.due) {
    // At time 10, delays of 1, 1 and 0.5 give due times 11, 11 and 10.5: the first two go here,
    // the third onto the heap, and takeDueCall still hands out 10.5 first.
    inOrderCalls_.push_back(key);
  } else {
    dueCalls_.push_back(key);
    std::push_heap(dueCalls_.begin(), dueCalls_.end(), DueCall::RunsLater{});
  }
}

// The earliest call due by `now` off either queue, or false when none is.
bool Engine::takeDueCall(std::uint32_t& slot) {
  // Each queue has its earliest call in front, so comparing the two fronts finds the next one, and
  // if that is not due, nothing is.
  const bool fromHeap =
      !dueCalls_.empty() &&
      (inOrderCalls_.empty() || DueCall::RunsLater{}(inOrderCalls_.front(), dueCalls_.front()));
  if (fromHeap) {
    if (dueCalls_.front().due > time_.time) return false;
    std::pop_heap(dueCalls_.begin(), dueCalls_.end(), DueCall::RunsLater{});
    slot = dueCalls_.back().slot;
    dueCalls_.pop_back();
    return true;
  }
  if (inOrderCalls_.empty() || inOrderCalls_.front().due > time_.time) return false;
  slot = inOrderCalls_.front().slot;
  inOrderCalls_.pop_front();
  return true;
}

// A cancelled call keeps its place in the heap until it falls due, then is dropped like the
// call of a destroyed behaviour.
void Engine::cancelScheduled(Behaviour& behaviour, std::string_view operation) {
  // An empty operation cancels all of the behaviour's calls. The slot is not freed yet: its key is
  // still queued, and a new call put there would run at the old call's time.
  for (ScheduledCall& call : calls_) {
    if (call.target.get() == &behaviour && (operation.empty() || call.operation == operation))
      call.target.reset();
  }
}

bool Engine::isScheduled(const Behaviour& behaviour, std::string_view operation) const {
  // Free and cancelled slots have no target, so they do not count; nor does a call that is just
  // being run.
  return std::any_of(calls_.begin(), calls_.end(), [&](const ScheduledCall& call) {
    return call.target.get() == &behaviour && (operation.empty() || call.operation == operation);
  });
}

// Takes every call due now off the heap before running any, so a call scheduled by one of them
// waits for the next frame even with no delay.
void Engine::runScheduled() {
  std::vector<ScheduledCall> due;
  std::uint32_t slot = 0;
  while (takeDueCall(slot)) {
    // From here on cancelScheduled no longer reaches the call; only the loss of its target drops
    // it.
    if (calls_[slot].target) due.push_back(std::move(calls_[slot]));
    calls_[slot] = ScheduledCall{};
    freeCalls_.push_back(slot);
  }
  for (auto& call : due) {
    Behaviour* target = call.target.get();
    if (!target) continue;  // destroyed by an earlier call of this frame
    try {
      target->call(call.operation);
    } catch (const std::exception& error) {
      reportError(hookContext(*target, call.operation.c_str()), error);
    }
  }
}

// --- Sequences -------------------------------------------------------------------

std::int64_t Engine::startSequence(Behaviour& owner, Sequence sequence) {
  // The handle is now the engine's to destroy: at once if the sequence cannot start, otherwise in
  // sweepSequences or the destructor.
  Sequence::Handle handle = sequence.release();
  if (!handle) return 0;
  if (!owner.alive() || !owner.gameObject().activeInHierarchy_) {
    handle.destroy();
    log_.error(owner.gameObject().path() + ": " + owner.typeName() +
               ": a sequence cannot start on an inactive object");
    return 0;
  }
  handle.promise().engine = this;
  const std::int64_t id = nextSequenceId_++;
  sequences_.push_back(RunningSequence{Ref<Behaviour>(&owner), handle, id});
  // Counted before the first step, since a sequence that ends in that step lowers the count again.
  ++owner.sequenceCount_;
  // Runs up to the first wait right here, inside the caller, so the returned id may belong to a
  // sequence that is already over.
  resumeSequence(sequences_.back());
  return id;
}

// Resumes one step; `running` may move while the step runs, so it is looked up again by id.
bool Engine::resumeSequence(RunningSequence& entry) {
  const std::int64_t id = entry.id;
  Sequence::Handle handle = entry.handle;
  Behaviour* owner = entry.owner.get();
  // While set, sweepSequences leaves the entry alone, as a coroutine must not be destroyed while
  // it executes; this is also why the lookup below finds it.
  entry.running = true;
  handle.promise().wait = SequenceWait{};
  handle.resume();
  auto it = std::find_if(sequences_.begin(), sequences_.end(),
                         [id](const auto& s) { return s.id == id; });
  it->running = false;
  // An exception leaves the coroutine stored in its promise; it is rethrown here to be logged, and
  // the sequence ends.
  if (handle.promise().error) {
    try {
      std::rethrow_exception(handle.promise().error);
    } catch (const std::exception& error) {
      if (owner && owner->alive())
        reportError(hookContext(*owner, "sequence"), error);
      else
        reportError("sequence", error);
    } catch (...) {
      log_.error("sequence: unknown error");
    }
    handle.promise().error = nullptr;
    finishSequence(*it);
    return false;
  }
  if (handle.done()) finishSequence(*it);
  // Also false when the step stopped its own sequence.
  return !it->stopped;
}

void Engine::finishSequence(RunningSequence& running) {
  if (running.stopped) return;
  // Only marks the entry; sweepSequences destroys it later, so the list can be finished from while
  // it is being walked. The check above keeps the owner's count from dropping twice.
  running.stopped = true;
  // An owner already gone took its count with it.
  if (Behaviour* owner = running.owner.get()) --owner->sequenceCount_;
}

bool Engine::sequenceDue(const SequenceWait& wait) const {
  // Even a wait of 0 seconds lasts into a later frame: with afterFrame at 10, nothing goes on
  // before frame 11.
  if (time_.frameCount <= wait.afterFrame) return false;
  switch (wait.kind) {
    case SequenceWait::Kind::GameSeconds:
      return time_.time >= wait.until;
    case SequenceWait::Kind::RealSeconds:
      return time_.realTime >= wait.until;
    case SequenceWait::Kind::Until:
      return !wait.condition || wait.condition();
    case SequenceWait::Kind::Frame:
    case SequenceWait::Kind::None:
      return true;
  }
  return true;
}

void Engine::runSequences() {
  // Indexed, because a resumed step may start sequences, which are appended to this list.
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i].stopped) continue;
    Behaviour* owner = sequences_[i].owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy_) {
      finishSequence(sequences_[i]);
      continue;
    }
    bool due = false;
    // The condition of an Until wait is the game's own code and may throw; that ends just this
    // sequence.
    try {
      due = sequenceDue(sequences_[i].handle.promise().wait);
    } catch (const std::exception& error) {
      reportError(hookContext(*owner, "sequence"), error);
      finishSequence(sequences_[i]);
      continue;
    }
    if (due) resumeSequence(sequences_[i]);
  }
  sweepSequences();
}

void Engine::sweepSequences() {
  std::erase_if(sequences_, [](RunningSequence& s) {
    if (!s.stopped || s.running) return false;
    s.handle.destroy();
    return true;
  });
}

void Engine::stopSequence(Behaviour& owner, std::int64_t id) {
  for (auto& s : sequences_) {
    if (s.id == id && s.owner.get() == &owner) finishSequence(s);
  }
}

void Engine::stopSequencesOf(Behaviour& owner) {
  for (auto& s : sequences_) {
    if (!s.stopped && s.owner.get() == &owner) finishSequence(s);
  }
  owner.sequenceCount_ = 0;
}

std::size_t Engine::runningSequences() const {
  // Stopped entries can linger until the next sweep, so the list's size would be too high.
  return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                                [](const auto& s) { return !s.stopped; }));
}

// --- Frames ----------------------------------------------------------------------

void Engine::forEachModule(void (Module::*hook)()) {
  for (std::size_t i = 0; i < modules_.size(); ++i) {
    Module* module = modules_[i];
    guard("module", [&] { (module->*hook)(); });
  }
}

void Engine::runStarts() {
  // Repeats until nothing is queued, so behaviours created by a beforeFirstFrame are started in
  // this frame too.
  while (!startQueue_.empty()) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (const auto& ref : queue) {
      Behaviour* b = ref.get();
      if (!b) continue;
      // Cleared even if the start is skipped below, so a behaviour disabled in the meantime is
      // queued again when it is next enabled.
      b->startQueued_ = false;
      if (b->started_ || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      // Turns the hook slots on now, so everyFrame can already run in this same frame.
      syncHookSlots(*b);
      callHook(*b, "beforeFirstFrame", [b] { b->beforeFirstFrame(); });
    }
  }
}

// Indexed, not iterated: hooks may add behaviours (appended, not started) or remove them (a
// hole) while the list runs.
void Engine::runHookList(std::vector<HookSlot>& list, const char* hookName) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].runs) continue;
    // Copied out, since the hook may add slots and reallocate the list before an error is
    // reported.
    Behaviour* b = list[i].target;
    try {
      list[i].hook(*b);
    } catch (const std::exception& error) {
      reportError(hookContext(*b, hookName), error);
    }
  }
}

void Engine::runPhysicsSteps() {
  const double frameDelta = time_.deltaTime;
  int steps = 0;
  // With steps of 0.02 and a frame that brings time from 0 to 0.05, two steps run and the
  // remaining 0.01 carries over. The small tolerance keeps rounding from delaying a step that is
  // exactly due.
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
    // A frame of 1 second at 0.02 would need 50 steps; after 8 the fixed clock jumps to the
    // present.
    if (steps++ == kMaxPhysicsStepsPerFrame) {
      time_.fixedTime = time_.time;  // too far behind: drop the backlog rather than spiral
      break;
    }
    time_.fixedTime += time_.fixedDeltaTime;
    time_.deltaTime = time_.fixedDeltaTime;  // physics hooks see the step as their frame
    runHookList(physicsHooks_, "physicsStep");
    for (std::size_t i = 0; i < modules_.size(); ++i) {
      Module* module = modules_[i];
      guard("physics", [&] { module->fixedStep(time_.fixedDeltaTime); });
    }
  }
  // The hooks that follow need the frame's own delta again.
  time_.deltaTime = frameDelta;
}

void Engine::step(double realDeltaSeconds) {
  // A negative or NaN delta counts as 0, so the clocks do not go back. Real time ignores
  // timeScale: at a scale of 0.5, a delta of 0.016 moves game time by 0.008.
  const double dt = realDeltaSeconds > 0.0 ? realDeltaSeconds : 0.0;
  ++time_.frameCount;
  time_.realDeltaTime = dt;
  time_.realTime += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;

  forEachModule(&Module::beginFrame);
  // Starts come before the physics and frame hooks, so a new behaviour has had beforeFirstFrame
  // when they reach it.
  runStarts();
  runPhysicsSteps();
  runHookList(frameHooks_, "everyFrame");
  runScheduled();
  runSequences();
  forEachModule(&Module::afterUpdate);
  runHookList(guiHooks_, "guiPass");
  endFrame();
}

void Engine::endFrame() {
  // Due delayed destroys join the ordinary queue, which is emptied right after, so they take
  // effect in this frame.
  if (!delayedDestroys_.empty()) {
    std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) {
      GameObject* object = d.object.get();
      if (!object) return true;
      if (d.due > time_.time) return false;
      destroy(*object);
      return true;
    });
  }
  destroyQueued();
  sweepSequences();
  // Compaction follows the destroys, whose holes it closes, at a point where no hook list is
  // running.
  compactHookLists();
  compactRegistries();
  advanceBackgroundLoads();
  // A background load that finishes in this frame has just set pendingScene_, overriding a
  // loadScene made earlier in the frame.
  if (pendingScene_ >= 0) switchScene(pendingScene_);
  forEachModule(&Module::endFrame);
  // Comes last, so whatever was destroyed in this frame, the old scene included, stays in memory
  // through the modules' endFrame.
  graveyard_.clear();
}

}  // namespace engine

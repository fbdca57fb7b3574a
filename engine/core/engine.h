// The engine: owns the scene objects and runs the frame loop.
//
//   engine::Engine engine;                    // becomes Engine::current()
//   engine.setBuild("hunt", table);
//   engine.loadSceneNow(0);
//   engine.step(1.0 / 60.0);                  // one frame
//
// One frame: modules begin the frame (input latches) -> pending beforeFirstFrame hooks ->
// physics steps (fixed 0.02 s of game time: behaviours, then the modules' simulation) ->
// everyFrame hooks -> due scheduled calls -> due sequence steps -> modules after update
// (pointer routing to the UI) -> guiPass hooks -> end of frame: due delayed destroys,
// queued destroys, scene switch.
//
// Every hook, handler, scheduled call and sequence step runs inside guard(): an error
// thrown there is logged as one error line and the frame goes on.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/module.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

namespace engine {

// The number of a service type, the same in every translation unit: looking a service up
// compares numbers, where comparing type_info would compare names on every miss.
int nextServiceId();
template <class S>
int serviceIdOf() {
  static const int id = nextServiceId();
  return id;
}

struct InstantiateOptions {
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  GameObject* parent = nullptr;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the running game, for class-wide (static) game operations.
  static Engine& current();
  static Engine* currentOrNull();

  Log& log() { return log_; }
  Random& random() { return random_; }
  const Time& time() const { return time_; }
  void setTimeScale(double scale);
  double timeScale() const { return time_.timeScale; }

  // --- Objects --------------------------------------------------------------
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  void destroy(GameObject& object);                  // at the end of the current frame
  void destroy(GameObject& object, double seconds);  // after that much game time
  void destroyNow(GameObject& object);               // at once
  void destroy(Component& component);                // at the end of the current frame
  void keepOnSceneLoad(GameObject& object);          // survive scene loads (roots only)

  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  // Scene order: roots in order, each depth-first with children in order.
  void forEachObject(const std::function<void(GameObject&)>& visit,
                     bool includeInactive = false) const;
  GameObject* find(std::string_view nameOrPath) const;     // active objects only
  GameObject& require(std::string_view nameOrPath) const;  // throws EngineError
  GameObject* findWithTag(std::string_view tag) const;     // active objects only
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  GameObject* objectAtPath(std::string_view path) const;  // inactive ones too
  // In scene order; a tracked type (see object.h) is answered from its registry, others by a
  // walk of the tree.
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

  // --- Templates ------------------------------------------------------------
  Templates& templates() { return templates_; }
  // Builds the template as "<name>(Clone)" at the scene root (or under options.parent).
  GameObject& instantiate(std::string_view path, const InstantiateOptions& options = {});

  // --- Scenes ---------------------------------------------------------------
  void setBuild(std::string name, SceneTable table);
  const std::string& buildName() const { return buildName_; }
  const SceneTable& build() const { return build_; }
  int sceneIndex(std::string_view name) const;  // -1 when not in the build
  void loadScene(std::string_view name);        // at the end of the current frame
  void loadScene(int index);
  std::shared_ptr<const LoadOperation> loadSceneInBackground(std::string_view name);
  std::shared_ptr<const LoadOperation> loadSceneInBackground(int index);
  void loadSceneNow(int index);  // start-up and tests: switch at once
  const std::string& activeSceneName() const { return activeSceneName_; }
  int activeSceneIndex() const { return activeSceneIndex_; }
  bool sceneSwitchPending() const { return pendingScene_ >= 0; }
  // The background load under way (the first, when several are), or nullptr.
  const LoadOperation* backgroundLoad() const {
    return backgroundLoads_.empty() ? nullptr : backgroundLoads_.front().get();
  }

  // --- Frames ---------------------------------------------------------------
  void step(double realDeltaSeconds);

  // Runs `action` and turns any error it throws into one error line naming `context`.
  // Returns false when it failed.
  template <class F>
  bool guard(std::string_view context, F&& action);
  void reportError(std::string_view context, const std::exception& error);

  // --- Services -------------------------------------------------------------
  // A service is one object of its type (prefs, input, device, physics, ...). One that is a
  // Module also takes part in the frame, in the order provided.
  template <class S>
  S& provide(std::unique_ptr<S> service);
  template <class S>
  S* findService() const;
  template <class S>
  S& service() const;  // throws EngineError when not provided

  // --- Used by GameObject and Behaviour --------------------------------------
  void attached(GameObject& object, Behaviour& behaviour);
  void refreshSubtree(GameObject& object);
  void behaviourEnabledChanged(Behaviour& behaviour);
  void activeChanged(GameObject& object);
  void orderChanged(GameObject& object);
  void track(Component& component, int registry);
  void schedule(Behaviour& behaviour, std::string_view operation, double seconds);
  void cancelScheduled(Behaviour& behaviour, std::string_view operation);
  bool isScheduled(const Behaviour& behaviour, std::string_view operation) const;
  std::int64_t startSequence(Behaviour& owner, Sequence sequence);
  void stopSequence(Behaviour& owner, std::int64_t id);
  void stopSequencesOf(Behaviour& owner);
  std::size_t runningSequences() const;
  std::size_t objectCount() const;

 private:
  friend class GameObject;
  friend class Templates;
  // A scheduled call; an empty target is a free place, a cancelled call or a destroyed behaviour.
  struct ScheduledCall {
    Ref<Behaviour> target;
    std::string operation;
  };
  // The heap holds only these small keys, so keeping it in order moves little.
  struct DueCall {
    double due;
    std::int64_t order;
    std::uint32_t slot;  // in calls_
    // Heap order: the call due first, and of calls due together the one scheduled first, on top.
    struct RunsLater {
      bool operator()(const DueCall& a, const DueCall& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
      }
    };
  };
  // One behaviour in a hook list, with the one flag the loop tests (started, enabled, object
  // active) kept beside it, so the loop reads one contiguous array and nothing else.
  struct HookSlot {
    HookFn hook;
    Behaviour* target;
    bool runs;
  };
  // The components of one tracked type, in scene order once sorted; destroyed ones leave holes
  // until the next lookup.
  struct TypeRegistry {
    std::vector<Component*> entries;
    std::size_t holes = 0;
    bool unsorted = false;
    std::uint64_t sortedAt = 0;  // the scene order version it was last sorted at
  };
  struct RunningSequence {
    Ref<Behaviour> owner;
    Sequence::Handle handle;
    std::int64_t id;
    bool stopped = false;
    bool running = false;
  };
  struct ServiceSlot {
    int id;  // serviceIdOf the type provided
    std::shared_ptr<void> object;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  class Batch;

  GameObject& createDetached(std::string name);
  void flushBatch();
  template <class F>
  void callHook(Behaviour& behaviour, const char* hookName, F&& hook);
  void finishSequence(RunningSequence& running);
  void sweepSequences();
  void destroyComponentNow(Component& component);
  void refreshBehaviour(Behaviour& behaviour);
  void registerHooks(Behaviour& behaviour);
  void unregisterHooks(Behaviour& behaviour);
  void syncHookSlots(Behaviour& behaviour);
  void untrack(Component& component);
  static void renumber(TypeRegistry& registry);
  void compactRegistries();
  const std::vector<Component*>& registered(int registry) const;
  void runStarts();
  void runPhysicsSteps();
  void runHookList(std::vector<HookSlot>& list, const char* hookName);
  void runScheduled();
  bool takeDueCall(std::uint32_t& slot);
  void runSequences();
  bool resumeSequence(RunningSequence& running);
  bool sequenceDue(const SequenceWait& wait) const;
  void endFrame();
  void destroyQueued();
  void destroyObjectNow(GameObject& object);
  void notifyDestroyed(GameObject& object);
  void markGone(GameObject& object);
  void compactHookLists();
  void switchScene(int index);
  void advanceBackgroundLoads();
  void addModule(Module& module) { modules_.push_back(&module); }
  void forEachModule(void (Module::*hook)());
  GameObject* findInTree(std::string_view nameOrPath, bool includeInactive) const;
  GameObject* findFirst(const std::function<bool(const GameObject&)>& match,
                        bool includeInactive) const;

  Log log_;
  Random random_;
  Time time_;
  Templates templates_;

  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<std::shared_ptr<Object>> graveyard_;  // destroyed now, freed at the end of the frame
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<HookSlot> frameHooks_;
  std::vector<HookSlot> physicsHooks_;
  std::vector<HookSlot> guiHooks_;
  std::size_t hookHoles_ = 0;
  mutable std::vector<TypeRegistry> registries_;  // lookups compact and sort them lazily
  std::uint64_t nextObjectSequence_ = 1;
  std::uint64_t orderVersion_ = 0;  // grows when an object moves in the tree
  std::vector<ScheduledCall> calls_;
  std::vector<std::uint32_t> freeCalls_;
  std::vector<DueCall> dueCalls_;     // a heap: the earliest (due, order) first
  std::deque<DueCall> inOrderCalls_;  // already in (due, order) order
  std::int64_t scheduleOrder_ = 0;
  std::vector<RunningSequence> sequences_;
  std::int64_t nextSequenceId_ = 1;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batchObjects_;

  std::string buildName_;
  SceneTable build_;
  std::string activeSceneName_;
  int activeSceneIndex_ = -1;
  int pendingScene_ = -1;
  std::vector<std::shared_ptr<LoadOperation>> backgroundLoads_;

  std::vector<ServiceSlot> services_;
  std::vector<Module*> modules_;
  Engine* previousCurrent_ = nullptr;
};

// ---------------------------------------------------------------------------

template <class F>
bool Engine::guard(std::string_view context, F&& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    reportError(context, error);
    return false;
  }
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
  if constexpr (HasOwnRegistry<T>) {
    for (Component* c : registered(registryIdOf<T>())) {
      if (includeInactive || c->owner_->activeInHierarchy_) return static_cast<T*>(c);
    }
    return nullptr;
  } else {
    T* found = nullptr;
    for (const auto& root : roots_) {
      if ((found = root->getComponentInChildren<T>(includeInactive))) return found;
    }
    return nullptr;
  }
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  if constexpr (HasOwnRegistry<T>) {
    for (Component* c : registered(registryIdOf<T>())) {
      if (includeInactive || c->owner_->activeInHierarchy_) out.push_back(static_cast<T*>(c));
    }
  } else {
    for (const auto& root : roots_) {
      for (T* found : root->getComponentsInChildren<T>(includeInactive)) out.push_back(found);
    }
  }
  return out;
}

template <class S>
S& Engine::provide(std::unique_ptr<S> service) {
  S& ref = *service;
  std::shared_ptr<S> shared(std::move(service));
  for (auto& slot : services_) {
    if (slot.id == serviceIdOf<S>()) {
      if constexpr (std::is_base_of_v<Module, S>) {
        auto* old = static_cast<S*>(slot.object.get());
        std::erase(modules_, static_cast<Module*>(old));
      }
      slot.object = shared;
      if constexpr (std::is_base_of_v<Module, S>) addModule(ref);
      return ref;
    }
  }
  services_.push_back(ServiceSlot{serviceIdOf<S>(), shared});
  if constexpr (std::is_base_of_v<Module, S>) addModule(ref);
  return ref;
}

template <class S>
S* Engine::findService() const {
  for (const auto& slot : services_) {
    if (slot.id == serviceIdOf<S>()) return static_cast<S*>(slot.object.get());
  }
  return nullptr;
}

template <class S>
S& Engine::service() const {
  S* found = findService<S>();
  if (!found) missing("service", typeName<S>());
  return *found;
}

}  // namespace engine

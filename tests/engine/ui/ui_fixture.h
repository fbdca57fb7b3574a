// An engine with Input, UiEvents and Gui provided, a quiet log, and pointer helpers that step
// frames at a fixed duration.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    engine.log().setEcho(false);
    // Screen equal to the reference resolution: canvas units are screen pixels unless a test
    // changes it.
    ui.setScreen({1920, 1080});
  }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }
  void pointerDown(Vec2 at) {
    input.setPointer(at, true);
    stepFrames(1);
  }
  void pointerTo(Vec2 at) {
    input.setPointer(at, true);
    stepFrames(1);
  }
  void pointerUp(Vec2 at) {
    input.setPointer(at, false);
    stepFrames(1);
  }
  void tap(Vec2 at) {
    pointerDown(at);
    pointerUp(at);
  }
  // A key pressed for one frame and released in the next.
  void key(const char* name) {
    input.setKey(name, true);
    stepFrames(1);
    input.setKey(name, false);
    stepFrames(1);
  }

  GameObject& canvas(const std::string& name, int sortOrder = 0) {
    GameObject& object = engine.createObject(name);
    object.addComponent<Canvas>().sortOrder = sortOrder;
    return object;
  }
  template <class W = Image>
  W& widget(GameObject& parent, const std::string& name, Rect rect) {
    W& added = engine.createObject(name, &parent).addComponent<W>();
    added.rect = rect;
    return added;
  }

  Engine engine;
  Input& input = engine.provide(std::make_unique<Input>());
  UiEvents& ui = engine.provide(std::make_unique<UiEvents>(engine));
  Gui& gui = engine.provide(std::make_unique<Gui>(engine));
};

// Records the pointer hooks it gets as "<object>.<hook>" into a shared list.
class PointerRecorder : public Behaviour {
 public:
  explicit PointerRecorder(std::vector<std::string>* out) : out_(out) {}
  void pointerDown(const PointerEvent& e) override { note("pointerDown", e); }
  void dragBegin(const PointerEvent& e) override { note("dragBegin", e); }
  void dragMove(const PointerEvent& e) override { note("dragMove", e); }
  void dragEnd(const PointerEvent& e) override { note("dragEnd", e); }
  std::vector<PointerEvent> events;

 private:
  void note(const char* hook, const PointerEvent& e) {
    out_->push_back(gameObject().name() + "." + hook);
    events.push_back(e);
  }
  std::vector<std::string>* out_;
};

// Operations to bind to buttons and sliders; what they saw lands in `calls`.
class Target : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Add(int amount) { calls.push_back("Add " + std::to_string(amount)); }
  void Plain() { calls.push_back("Plain"); }
  void HalfDone() {
    calls.push_back("HalfDone started");
    missing("object", "Nowhere");
    calls.push_back("HalfDone finished");
  }
  void Value(float value) { calls.push_back("Value " + std::to_string(value)); }
  void Flag(bool on) { calls.push_back(on ? "Flag on" : "Flag off"); }

  const OperationTable& operations() const override {
    static const auto table = Ops<Target>()
                                  .add("Add", &Target::Add)
                                  .add("Plain", &Target::Plain)
                                  .add("HalfDone", &Target::HalfDone)
                                  .add("Value", &Target::Value)
                                  .add("Flag", &Target::Flag)
                                  .table();
    return table;
  }
};

}  // namespace engine::testing

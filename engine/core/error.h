// The one error type of the engine: something the game asked for is not there
// (a scene object, a template, a component, an operation). The engine catches it
// around every hook, handler, scheduled call and sequence step and logs it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws EngineError("missing <what>: <name>"), e.g. missing("template", "Menus/Foo").
[[noreturn]] void missing(std::string_view what, std::string_view name);

}  // namespace engine

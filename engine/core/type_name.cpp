/*
 * Demangles a type's name and shortens it for display.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string readableTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
    name.replace(at, 2, ".");
  }
  // Runs after the dots are in place, since the pattern ends in one.
  for (const std::string anonymous = "(anonymous namespace).";;) {
    const std::size_t at = name.find(anonymous);
    if (at == std::string::npos) break;
    name.erase(at, anonymous.size());
  }
  // Tried in this order, at the start only: "engine.kit.Panel" loses both prefixes,
  // "kit.engine.Panel" just the first.
  for (const char* prefix : {"engine.", "kit."}) {
    const std::string p = prefix;
    if (name.rfind(p, 0) == 0) name.erase(0, p.size());
  }
  return name;
}

}  // namespace engine

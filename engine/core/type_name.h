// Readable type names for components: "AnimalController", "SniperMode.LevelClearMenu".
// Namespaces become dots; anonymous namespaces and the engine's own "engine." and "kit."
// prefixes are dropped.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

std::string readableTypeName(const std::type_info& type);

template <class T>
const std::string& typeName() {
  static const std::string name = readableTypeName(typeid(T));
  return name;
}

}  // namespace engine

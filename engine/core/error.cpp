/*
 * Builds one message shape for lookups that find nothing, then throws.
 */
#include "engine/core/error.h"

namespace engine {

void missing(std::string_view what, std::string_view name) {
  throw EngineError("missing " + std::string(what) + ": " + std::string(name));
}

}  // namespace engine

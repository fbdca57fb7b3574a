/*
 * Looks operations up by name and converts the loosely typed argument bound to them into the
 * parameter type their function takes. The wrappers built by Ops call argumentAs just before the
 * bound function, so a mismatch throws and that function does not run. Numbers convert between int
 * and float, while a string parameter accepts only a string.
 */
#include "engine/core/operations.h"

#include <sstream>

#include "engine/core/error.h"

namespace engine {
namespace {

[[noreturn]] void badArgument(std::string_view operation, std::string_view wanted,
                              const OpArg& arg) {
  // describe gives an empty text for no argument, so the message spells out "none" instead.
  throw EngineError("operation " + std::string(operation) + " needs " + std::string(wanted) +
                    " argument, got " + (arg.index() == 0 ? std::string("none") : describe(arg)));
}

}  // namespace

std::string describe(const OpArg& arg) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int v) const { return std::to_string(v); }
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    std::string operator()(float v) const {
      std::ostringstream out;
      out << v;
      return out.str();
    }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
  };
  return std::visit(Visitor{}, arg);
}

template <>
int argumentAs<int>(const OpArg& arg, std::string_view operation) {
  if (auto* v = std::get_if<int>(&arg)) return *v;
  // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
  if (auto* v = std::get_if<float>(&arg)) return static_cast<int>(*v);
  badArgument(operation, "an int", arg);
}

template <>
float argumentAs<float>(const OpArg& arg, std::string_view operation) {
  if (auto* v = std::get_if<float>(&arg)) return *v;
  if (auto* v = std::get_if<int>(&arg)) return static_cast<float>(*v);
  badArgument(operation, "a float", arg);
}

template <>
bool argumentAs<bool>(const OpArg& arg, std::string_view operation) {
  if (auto* v = std::get_if<bool>(&arg)) return *v;
  // Any nonzero int counts as true; a float is refused.
  if (auto* v = std::get_if<int>(&arg)) return *v != 0;
  badArgument(operation, "a bool", arg);
}

template <>
std::string argumentAs<std::string>(const OpArg& arg, std::string_view operation) {
  if (auto* v = std::get_if<std::string>(&arg)) return *v;
  badArgument(operation, "a string", arg);
}

// Scans in the order of adding, so the first of two equal names wins. The pointer is good only
// until the table next changes, since add may move the entries.
const OperationTable::Fn* OperationTable::find(std::string_view name) const {
  for (const auto& [opName, fn] : ops_) {
    if (opName == name) return &fn;
  }
  return nullptr;
}

std::vector<std::string> OperationTable::names() const {
  std::vector<std::string> out;
  out.reserve(ops_.size());
  for (const auto& entry : ops_) out.push_back(entry.first);
  return out;
}

const OperationTable& emptyOperationTable() {
  static const OperationTable empty;
  return empty;
}

}  // namespace engine

// Operations: a behaviour's public operations, callable by name. Buttons bind them,
// scheduled calls name them, the automation driver presses them.
//
//   const engine::OperationTable& operations() const override {
//     static const auto table = engine::Ops<PausePanel>()
//         .add("Resume", &PausePanel::Resume)
//         .add("SelectLevel", &PausePanel::SelectLevel)  // takes an int argument
//         .table();
//     return table;
//   }
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Behaviour;

// The one argument an operation may take: none, an int, a float, a bool or a string.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

std::string describe(const OpArg& arg);  // for log lines: "", "3", "0.5", "true", "\"name\""

// Converts a bound argument to an operation's parameter type; throws EngineError on a mismatch.
template <class P>
P argumentAs(const OpArg& arg, std::string_view operation);
template <>
int argumentAs<int>(const OpArg& arg, std::string_view operation);
template <>
float argumentAs<float>(const OpArg& arg, std::string_view operation);
template <>
bool argumentAs<bool>(const OpArg& arg, std::string_view operation);
template <>
std::string argumentAs<std::string>(const OpArg& arg, std::string_view operation);

class OperationTable {
 public:
  using Fn = std::function<void(Behaviour&, const OpArg&)>;
  void add(std::string name, Fn fn) { ops_.emplace_back(std::move(name), std::move(fn)); }
  const Fn* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::vector<std::pair<std::string, Fn>> ops_;
};

const OperationTable& emptyOperationTable();

template <class T>
class Ops {
 public:
  template <class R, class... P>
  Ops& add(std::string name, R (T::*fn)(P...)) {
    static_assert(sizeof...(P) <= 1, "an operation takes at most one argument");
    std::string op = name;
    table_.add(std::move(name), [fn, op](Behaviour& self, const OpArg& arg) {
      auto& target = static_cast<T&>(self);
      if constexpr (sizeof...(P) == 0) {
        (void)arg;
        (target.*fn)();
      } else {
        (target.*fn)(argumentAs<std::decay_t<P>...>(arg, op));
      }
    });
    return *this;
  }
  // A class-wide (static) operation bound like a member one.
  template <class R, class... P>
  Ops& add(std::string name, R (*fn)(P...)) {
    static_assert(sizeof...(P) <= 1, "an operation takes at most one argument");
    std::string op = name;
    table_.add(std::move(name), [fn, op](Behaviour&, const OpArg& arg) {
      if constexpr (sizeof...(P) == 0) {
        (void)arg;
        fn();
      } else {
        fn(argumentAs<std::decay_t<P>...>(arg, op));
      }
    });
    return *this;
  }
  OperationTable table() { return std::move(table_); }

 private:
  OperationTable table_;
};

}  // namespace engine

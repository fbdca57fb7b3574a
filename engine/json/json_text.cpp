#include "engine/json/json_text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// "line L, column C" of the byte at `at`, both counted from 1.
std::string placeOf(std::string_view text, std::size_t at) {
  at = std::min(at, text.size());
  const std::string_view before = text.substr(0, at);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's own document builder, keeping where and why parsing stopped instead of throwing.
class Builder : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  explicit Builder(json& into) : json_sax_dom_parser(into, false) {}

  // Hides the base's: sax_parse calls it by this class's static type.
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& error) {
    overflow_ = error.id == kNumberOverflow;
    // The lexer stands after a number it read; point at the number's first character.
    at_ = overflow_ && position >= lastToken.size() ? position - lastToken.size()
                                                    : (position > 0 ? position - 1 : 0);
    return false;
  }

  std::string problem(std::string_view text) const {
    return std::string(overflow_ ? "number too large" : "not valid JSON") + " (" +
           placeOf(text, at_) + ")";
  }

 private:
  static constexpr int kNumberOverflow = 406;
  std::size_t at_ = 0;
  bool overflow_ = false;
};

}  // namespace

bool parseJson(std::string_view text, json& into, std::string& problem) {
  Builder builder(into);
  if (json::sax_parse(text.begin(), text.end(), &builder)) return true;
  problem = builder.problem(text);
  return false;
}

}  // namespace engine

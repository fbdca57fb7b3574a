/*
 * Stores log entries in number order, trims the oldest when full and answers queries by scanning
 * what is left. Numbers keep growing through trimming and clear(), so an entry's number is not its
 * index. A reader can save next() and later pass it to since() to get only newer entries.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::string_view toString(LogKind kind) {
  switch (kind) {
    case LogKind::Line:
      return "line";
    case LogKind::Warning:
      return "warning";
    case LogKind::Error:
      return "error";
  }
  return "line";
}

void Log::add(LogKind kind, std::string_view text) {
  if (echo_) {
    const char* prefix = kind == LogKind::Error     ? "error: "
                         : kind == LogKind::Warning ? "warning: "
                                                    : "";
    // The precision bounds the read, as a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
  if (lines_.size() >= capacity_ && !lines_.empty()) {
    // Dropping half at once keeps erasures rare: at capacity 1000, a full log holds 501 lines
    // after the next add.
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lines_.size() / 2));
  }
  lines_.push_back(LogLine{next_++, kind, std::string(text)});
}

std::vector<LogLine> Log::since(std::int64_t n) const {
  auto first =
      std::find_if(lines_.begin(), lines_.end(), [n](const LogLine& l) { return l.n >= n; });
  return {first, lines_.end()};
}

bool Log::contains(std::string_view text, LogKind kind) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.kind == kind && l.text.find(text) != std::string::npos;
  });
}

std::size_t Log::count(LogKind kind) const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [kind](const LogLine& l) { return l.kind == kind; }));
}

}  // namespace engine

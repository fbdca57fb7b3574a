// The engine's log: plain lines, warnings and errors, kept in memory so tests and the
// automation driver can read them, and echoed to stderr unless told otherwise.
//
//   engine::Log log;
//   log.line("Loading");          // a diagnostic line, as the game quotes it
//   log.warning("fell back");     // something odd that play survives
//   log.error("missing object");  // a handler that ended early
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogKind { Line, Warning, Error };

std::string_view toString(LogKind kind);  // "line", "warning", "error"

struct LogLine {
  std::int64_t n = 0;  // running number, from 0
  LogKind kind = LogKind::Line;
  std::string text;
};

class Log {
 public:
  void line(std::string_view text) { add(LogKind::Line, text); }
  void warning(std::string_view text) { add(LogKind::Warning, text); }
  void error(std::string_view text) { add(LogKind::Error, text); }
  void add(LogKind kind, std::string_view text);

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<LogLine> since(std::int64_t n) const;
  std::int64_t next() const { return next_; }
  // True when some kept line of that kind contains the text.
  bool contains(std::string_view text, LogKind kind = LogKind::Line) const;
  std::size_t count(LogKind kind) const;
  void clear() { lines_.clear(); }

  void setEcho(bool echo) { echo_ = echo; }  // copy each line to stderr
  // Keeps memory bounded in long sessions: the oldest lines go first.
  void setCapacity(std::size_t capacity) { capacity_ = capacity; }

 private:
  std::vector<LogLine> lines_;
  std::int64_t next_ = 0;
  bool echo_ = true;
  std::size_t capacity_ = 100000;
};

}  // namespace engine

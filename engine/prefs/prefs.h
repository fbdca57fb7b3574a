// The preference store: 32-bit ints under case-sensitive string keys, kept in SQLite.
// Reads come from memory; every write goes through to the file at once (WAL journal,
// synchronous NORMAL), so a crash after a completed write loses nothing. Checkpoints run
// only when the engine asks (at scene loads), so a write never stalls a frame.
//
//   auto prefs = engine::Prefs::open(engine::Prefs::defaultPath(), log);
//   prefs->setInt("Coins", prefs->getInt("Coins") + 10);
//   prefs->checkpoint();  // at a scene load
//
// A file that is not a readable store is moved aside (never overwritten), a warning is
// logged and play goes on with a fresh store. A file another program keeps locked stops the
// open instead. Failed writes keep the value in memory.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Prefs {
 public:
  // How long an open or a write waits for another program's lock on the file.
  static constexpr std::chrono::milliseconds kBusyTimeout{5000};

  static std::unique_ptr<Prefs> inMemory();  // for tests: nothing touches a file
  // Opens the store at `path`, creating folders as needed. A file that is not a readable
  // store goes to "<name>.corrupt-<UTC stamp>" with its side files. A file another program
  // still holds locked after `busyTimeout` throws std::runtime_error naming the file: that
  // store is fine and must not be replaced. When no file store can be had otherwise
  // (unwritable folder, unreadable disk), the store works from memory only and path() is
  // empty; a warning says why.
  static std::unique_ptr<Prefs> open(const std::filesystem::path& path, Log& log,
                                     std::chrono::milliseconds busyTimeout = kBusyTimeout);
  // $XDG_DATA_HOME/wildscope/<fileName>, falling back to ~/.local/share/wildscope/<fileName>
  static std::filesystem::path defaultPath(std::string_view fileName = "prefs.sqlite");

  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  ~Prefs();

  int getInt(std::string_view key) const;  // 0 when absent
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;
  std::map<std::string, int> all() const;  // every stored key, sorted
  void checkpoint();                       // folds the WAL into the file; call at scene loads only
  const std::filesystem::path& path() const { return path_; }  // empty when not file-backed

 private:
  explicit Prefs(Log* log) : log_(log) {}
  bool attachFile(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout);
  void save(std::string_view key, int value);
  void warnOnce(int failureKind, std::string_view what);

  std::map<std::string, int, std::less<>> values_;
  std::filesystem::path path_;
  Log* log_ = nullptr;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::set<int> warnedKinds_;  // SQLite result codes already reported
};

}  // namespace engine

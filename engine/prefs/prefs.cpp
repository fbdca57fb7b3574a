#include "engine/prefs/prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace engine {
namespace fs = std::filesystem;

namespace {

// IF NOT EXISTS: another process opening the same new file may have created it first.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2";
// How long to sleep between two tries of a step SQLite's busy handler does not wait for.
constexpr std::chrono::milliseconds kRetryPause{10};
// A backstop only: checkpoint() runs at scene loads. This keeps a scene that writes very
// often from growing the WAL without bound (about 40 MB with 4 KB pages).
constexpr int kAutoCheckpointPages = 10000;
// Side files that belong to a database file and must travel with it: a WAL or journal left
// next to a fresh store would be replayed into it.
constexpr std::array<std::string_view, 3> kSideSuffixes{"-wal", "-shm", "-journal"};

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStmt {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

using Clock = std::chrono::steady_clock;

// What a look at a file found. Busy means another program holds the file; Failed says nothing
// about the file (unreadable disk). Neither may ever cost the player their store.
enum class Verdict { Store, NotAStore, Busy, Failed };

struct Finding {
  Verdict verdict = Verdict::Store;
  std::string reason;
  bool hasTable = false;
};

Finding failure(sqlite3* db, int rc) {
  const int kind = rc & 0xff;
  if (kind == SQLITE_NOTADB || kind == SQLITE_CORRUPT) {
    return {Verdict::NotAStore, sqlite3_errmsg(db), false};
  }
  const bool busy = kind == SQLITE_BUSY || kind == SQLITE_LOCKED;
  return {busy ? Verdict::Busy : Verdict::Failed, sqlite3_errmsg(db), false};
}

// What is left of the wait, for SQLite's busy handler: at least 1 ms, so it still tries once.
int msUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 1));
}

int prepare(sqlite3* db, const char* sql, Stmt& stmt) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  stmt.reset(raw);
  return rc;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

bool sameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

// The table this store writes: exactly "key TEXT" as primary key and "value INTEGER".
bool hasRightShape(sqlite3* db, Finding& found) {
  Stmt info;
  if (const int rc = prepare(db, "PRAGMA table_info(prefs)", info); rc != SQLITE_OK) {
    found = failure(db, rc);
    return false;
  }
  int columns = 0;
  bool keyOk = false;
  bool valueOk = false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    ++columns;
    const std::string name = columnText(info.get(), 1);
    const std::string type = columnText(info.get(), 2);
    const bool primary = sqlite3_column_int(info.get(), 5) == 1;
    keyOk = keyOk || (name == "key" && sameNoCase(type, "TEXT") && primary);
    valueOk = valueOk || (name == "value" && sameNoCase(type, "INTEGER") && !primary);
  }
  if (rc != SQLITE_DONE) {
    found = failure(db, rc);
    return false;
  }
  if (columns != 2 || !keyOk || !valueOk) {
    found = {Verdict::NotAStore, "the prefs table has the wrong shape", true};
    return false;
  }
  return true;
}

// An empty database becomes a store; anything else must already hold our table.
Finding examineSchema(sqlite3* db) {
  Stmt count;
  int rc = prepare(db,
                   "SELECT count(*), coalesce(sum(type = 'table' AND name = 'prefs'), 0) "
                   "FROM sqlite_schema",
                   count);
  if (rc != SQLITE_OK) return failure(db, rc);
  if ((rc = sqlite3_step(count.get())) != SQLITE_ROW) return failure(db, rc);
  const int objects = sqlite3_column_int(count.get(), 0);
  const bool hasTable = sqlite3_column_int(count.get(), 1) == 1;
  if (!hasTable) {
    if (objects == 0) return {};
    return {Verdict::NotAStore, "it holds other data and no prefs table", false};
  }
  Finding found;
  if (!hasRightShape(db, found)) return found;
  return {Verdict::Store, "", true};
}

// Loads every well-formed row; a row that is not a 32-bit int is skipped with a warning.
Finding loadRows(sqlite3* db, const fs::path& path, Log& log,
                 std::map<std::string, int, std::less<>>& values) {
  Stmt rows;
  int rc = prepare(db, "SELECT key, value FROM prefs", rows);
  if (rc != SQLITE_OK) return failure(db, rc);
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const std::string key = columnText(rows.get(), 0);
    const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
    const bool isInt = sqlite3_column_type(rows.get(), 1) == SQLITE_INTEGER &&
                       value >= std::numeric_limits<int>::min() &&
                       value <= std::numeric_limits<int>::max();
    if (sqlite3_column_type(rows.get(), 0) == SQLITE_NULL || !isInt) {
      log.warning("prefs: skipped key '" + key + "' in " + path.string() +
                  ": its value is not a 32-bit integer");
      continue;
    }
    values.emplace(key, static_cast<int>(value));
  }
  if (rc != SQLITE_DONE) return failure(db, rc);
  return {Verdict::Store, "", true};
}

// Opens the file and reads it without changing it: no checkpoint on close, so a file that
// turns out not to be ours is moved aside exactly as it was found.
Finding openAndRead(const fs::path& path, Log& log, Db& db,
                    std::map<std::string, int, std::less<>>& values, Clock::time_point deadline) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db.reset(raw);
  if (rc != SQLITE_OK) return failure(db.get(), rc);
  // Before anything reads the file: another process may be creating it right now.
  sqlite3_busy_timeout(db.get(), msUntil(deadline));
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Finding found = examineSchema(db.get());
  if (found.verdict == Verdict::Store && found.hasTable) {
    found = loadRows(db.get(), path, log, values);
  }
  if (found.verdict != Verdict::Store) {
    values.clear();
    db.reset();
  }
  return found;
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  return fs::path(path.native() + std::string(suffix));
}

bool existsAny(const fs::path& base) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(base, ec))) return true;
  for (std::string_view side : kSideSuffixes) {
    if (fs::exists(fs::symlink_status(withSuffix(base, side), ec))) return true;
  }
  return false;
}

// rename(2) would replace an existing target; a moved-aside file must never overwrite one.
// Returns 0 or an errno value (EEXIST when the target is taken).
int moveWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // This file system cannot rename without replacing; link(2) also refuses an existing target.
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  unlink(from.c_str());
  return 0;
}

int moveSideFiles(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  for (std::string_view side : kSideSuffixes) {
    const fs::path sideFile = withSuffix(from, side);
    if (!fs::exists(fs::symlink_status(sideFile, ec))) continue;
    if (const int err = moveWithoutReplacing(sideFile, withSuffix(to, side)); err != 0) {
      error = "moved " + from.string() + " to " + to.string() + " but could not move " +
              sideFile.string() + ": " + std::strerror(err);
      return err;
    }
  }
  return 0;
}

// Moves the file and its side files to "<name>.corrupt-<UTC stamp>[-N]".
std::optional<fs::path> moveAside(const fs::path& path, std::string& error) {
  const std::string base = path.native() + ".corrupt-" + utcStamp();
  for (int n = 1; n <= 1000; ++n) {
    const fs::path target = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (existsAny(target)) continue;
    const int err = moveWithoutReplacing(path, target);
    if (err == EEXIST) continue;
    if (err != 0) {
      error = "could not move it aside: " + std::string(std::strerror(err));
      return std::nullopt;
    }
    if (moveSideFiles(path, target, error) != 0) return std::nullopt;
    return target;
  }
  error = "no free name to move it aside";
  return std::nullopt;
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLITE_OK once the journal is WAL; SQLITE_BUSY or SQLITE_LOCKED when the deadline passed
// with the file still held; anything else when the file cannot keep a WAL (read-only file, a
// file system without shared memory), and play goes on without one.
int switchToWal(sqlite3* db, Clock::time_point deadline) {
  // Changing the journal needs the file to itself, and SQLite's busy handler does not wait
  // for that: another process reading the same new file makes it fail at once.
  for (;;) {
    Stmt mode;
    int rc = prepare(db, "PRAGMA journal_mode=WAL", mode);
    if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
    if (rc == SQLITE_ROW) return sameNoCase(columnText(mode.get(), 0), "wal") ? SQLITE_OK : rc;
    if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) return rc;
    if (Clock::now() >= deadline) return rc;
    std::this_thread::sleep_for(kRetryPause);
  }
}

// Creates the table when the file had none, in one write transaction, and reads whatever
// another process that got there first has written since.
Finding createTable(sqlite3* db, const fs::path& path, Log& log,
                    std::map<std::string, int, std::less<>>& values) {
  if (!exec(db, "BEGIN IMMEDIATE")) return failure(db, sqlite3_errcode(db));
  Finding found =
      exec(db, kCreateTable) ? loadRows(db, path, log, values) : failure(db, sqlite3_errcode(db));
  if (found.verdict == Verdict::Store && !exec(db, "COMMIT")) {
    found = failure(db, sqlite3_errcode(db));
  }
  if (found.verdict != Verdict::Store) exec(db, "ROLLBACK");
  return found;
}

// WAL + synchronous NORMAL: a commit is one append to the WAL, safe against a process crash.
Finding configure(sqlite3* db, bool hasTable, Stmt& upsert, Log& log, const fs::path& path,
                  std::map<std::string, int, std::less<>>& values, Clock::time_point deadline) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (const int rc = switchToWal(db, deadline); rc != SQLITE_OK) {
    if (failure(db, rc).verdict == Verdict::Busy) return failure(db, rc);
    log.warning("prefs: " + path.string() + " could not use a WAL journal: " + sqlite3_errmsg(db));
  }
  sqlite3_wal_autocheckpoint(db, kAutoCheckpointPages);
  if (!exec(db, "PRAGMA synchronous=NORMAL")) return failure(db, sqlite3_errcode(db));
  if (!hasTable) {
    if (Finding created = createTable(db, path, log, values); created.verdict != Verdict::Store) {
      return created;
    }
  }
  if (const int rc = prepare(db, kUpsert, upsert); rc != SQLITE_OK) return failure(db, rc);
  return {Verdict::Store, "", true};
}

// The plain message start-up stops with when another program holds the store.
[[noreturn]] void throwBusy(const fs::path& path, std::chrono::milliseconds waited,
                            const std::string& reason) {
  const auto tenths = (waited.count() + 50) / 100;
  const std::string seconds =
      std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
  throw std::runtime_error("the preference store " + path.string() +
                           " is in use by another program (still locked after " + seconds +
                           " s: " + reason + "); close it and start again");
}

fs::path homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return {};
}

}  // namespace

std::unique_ptr<Prefs> Prefs::inMemory() { return std::unique_ptr<Prefs>(new Prefs(nullptr)); }

std::unique_ptr<Prefs> Prefs::open(const fs::path& path, Log& log,
                                   std::chrono::milliseconds busyTimeout) {
  std::unique_ptr<Prefs> prefs(new Prefs(&log));
  if (!prefs->attachFile(path, busyTimeout)) {
    log.warning("prefs: working from memory only; changes will not be saved this run");
  }
  return prefs;
}

bool Prefs::attachFile(const fs::path& path, std::chrono::milliseconds busyTimeout) {
  // One wait for the whole open, however many steps meet the other program's lock.
  const Clock::time_point deadline = Clock::now() + busyTimeout;
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) {
    log_->warning("prefs: could not create " + path.parent_path().string() + ": " + ec.message());
    return false;
  }
  Db db;
  Finding found = openAndRead(path, *log_, db, values_, deadline);
  if (found.verdict == Verdict::Busy) throwBusy(path, busyTimeout, found.reason);
  if (found.verdict == Verdict::NotAStore) {
    std::string error;
    const std::optional<fs::path> moved = moveAside(path, error);
    if (!moved) {
      log_->warning("prefs: " + path.string() + " is not a readable store (" + found.reason +
                    "); " + error);
      return false;
    }
    log_->warning("prefs: " + path.string() + " is not a readable store (" + found.reason +
                  "); moved it to " + moved->string() + " and started a fresh store");
    found = openAndRead(path, *log_, db, values_, deadline);
    if (found.verdict == Verdict::Busy) throwBusy(path, busyTimeout, found.reason);
  }
  if (found.verdict != Verdict::Store) {
    log_->warning("prefs: could not open " + path.string() + ": " + found.reason);
    return false;
  }
  Stmt upsert;
  found = configure(db.get(), found.hasTable, upsert, *log_, path, values_, deadline);
  if (found.verdict == Verdict::Busy) throwBusy(path, busyTimeout, found.reason);
  if (found.verdict != Verdict::Store) {
    log_->warning("prefs: could not prepare " + path.string() + ": " + found.reason);
    return false;
  }
  // Later writes wait the full time again, not what the open left of it.
  sqlite3_busy_timeout(db.get(), static_cast<int>(busyTimeout.count()));
  db_ = db.release();
  upsert_ = upsert.release();
  path_ = path;
  return true;
}

Prefs::~Prefs() {
  sqlite3_finalize(upsert_);
  sqlite3_close(db_);
}

fs::path Prefs::defaultPath(std::string_view fileName) {
  const fs::path tail = fs::path("wildscope") / fileName;
  // Relative XDG paths are invalid by the XDG rules and are ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / tail;
  }
  return homeDir() / ".local" / "share" / tail;
}

int Prefs::getInt(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::map<std::string, int> Prefs::all() const { return {values_.begin(), values_.end()}; }

void Prefs::setInt(std::string_view key, int value) {
  if (const auto it = values_.find(key); it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  if (upsert_) save(key, value);
}

void Prefs::save(std::string_view key, int value) {
  // A default string_view has no data; SQLite would bind that as NULL, not as "".
  sqlite3_bind_text64(upsert_, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
  sqlite3_bind_int(upsert_, 2, value);
  const int rc = sqlite3_step(upsert_);
  if (rc != SQLITE_DONE) {
    warnOnce(rc, "could not save '" + std::string(key) + "' to " + path_.string() + " (" +
                     sqlite3_errmsg(db_) + "); the value is kept in memory for this run");
  }
  sqlite3_reset(upsert_);
}

void Prefs::checkpoint() {
  if (!db_) return;
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    warnOnce(rc, "checkpoint of " + path_.string() + " failed: " + sqlite3_errmsg(db_));
  }
}

void Prefs::warnOnce(int failureKind, std::string_view what) {
  if (log_ && warnedKinds_.insert(failureKind & 0xff).second) {
    log_->warning("prefs: " + std::string(what));
  }
}

}  // namespace engine

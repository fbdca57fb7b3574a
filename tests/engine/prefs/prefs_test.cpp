/*
 * Exercises the integer store on SQLite from outside: values kept in memory, values that outlive a
 * close or a killed process, damaged and locked files, failing writes, two processes creating one
 * store, and the default path. File tests often prepare the folder with raw bytes or SQL, then
 * open the store and compare its values, the warnings in the log and the files left behind.
 * Writers sit in inner blocks, or are reset, so that the store is closed before another open reads
 * the values back. Cases that must kill or cripple a process run in a forked child, whose only
 * answers are its wait status and the file.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {
namespace fs = std::filesystem;

// Binary mode leaves the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, because the stream iterators meet the end at once.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The folder must exist already, since a stream creates none. The size
// comes from the view, so zero bytes are written too.
void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Works on the file through SQLite directly, so a test can build tables the store itself would not
// make. SQLite creates a missing file, and one call may hold several statements. A failed ASSERT
// leaves only this helper, not the test that called it.
void runSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Runs body in a forked child and returns its wait status. The child ends with _exit, so it
// never runs the parent's teardown.
int runInChild(const std::function<int()>& body) {
  // The child works on copies of all that body captures, so changes it makes to the log or the
  // fixture never reach the parent. Only the low 8 bits of the returned value survive in the exit
  // status, which limits body to 0 to 255.
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(PrefsTest, AbsentKeysReadZeroAndKeysAreCaseSensitive) {
  auto prefs = Prefs::inMemory();
  EXPECT_EQ(prefs->getInt("Coins"), 0);
  EXPECT_FALSE(prefs->hasKey("Coins"));

  // A stored zero and an absent key both read 0, so only hasKey() and all() can tell them apart.
  prefs->setInt("Coins", 0);
  prefs->setInt("coins", 5);
  EXPECT_TRUE(prefs->hasKey("Coins"));
  EXPECT_EQ(prefs->getInt("Coins"), 0);
  EXPECT_EQ(prefs->getInt("coins"), 5);
  EXPECT_FALSE(prefs->hasKey("COINS"));
  EXPECT_EQ(prefs->all(), (std::map<std::string, int>{{"Coins", 0}, {"coins", 5}}));
  EXPECT_TRUE(prefs->path().empty());
}

// A fresh folder per test; the store sits in a subfolder that open() must create.
class PrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so it needs a writable string, and that string
    // holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    log_.setEcho(false);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path storePath() const { return dir_ / "save" / "prefs.sqlite"; }
  std::unique_ptr<Prefs> openStore() { return Prefs::open(storePath(), log_); }

  // Lists the damaged stores that open() renamed. The whole name must match, so a "-wal" file
  // beside a renamed store is not counted. The folder must exist, or the iterator throws.
  std::vector<fs::path> movedAside() const {
    std::vector<fs::path> found;
    const std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    for (const auto& entry : fs::directory_iterator(storePath().parent_path())) {
      if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    return found;
  }

  fs::path dir_;
  // Every openStore() call in a test reports here, so warning counts add up over reopens until
  // clear() is called.
  Log log_;
};

TEST_F(PrefsFileTest, ValuesSurviveCloseAndReopen) {
  // Both ends of the int range are stored, and a zero that has to come back as a present key.
  const std::map<std::string, int> expected{
      {"Coins", 120}, {"Level", 3}, {"Max", INT_MAX}, {"Min", INT_MIN}, {"Zero", 0}};
  {
    auto prefs = openStore();
    EXPECT_EQ(prefs->path(), storePath());
    prefs->setInt("Coins", 5);
    prefs->checkpoint();
    // The size is read while the store is still open, because closing may delete the WAL and
    // file_size throws on a missing file.
    EXPECT_EQ(fs::file_size(storePath().string() + "-wal"), 0u);  // checkpoint folded it in
    // These writes come after the checkpoint, so Coins is 5 in the main file and 120 in the WAL.
    // The reopened store must give the newer 120.
    for (const auto& [key, value] : expected) prefs->setInt(key, value);
  }
  auto prefs = openStore();
  EXPECT_EQ(prefs->all(), expected);
  EXPECT_EQ(log_.count(LogKind::Warning), 0u);
}

TEST_F(PrefsFileTest, WritesSurviveAKilledProcess) {
  constexpr int kKeys = 200;
  // Gives each key its own value, from -7 for key 0 to 6162 for key 199, so swapped or lost rows
  // show.
  auto valueOf = [](int i) { return i * 31 - 7; };
  const int status = runInChild([&] {
    auto prefs = openStore();
    for (int i = 0; i < kKeys; ++i) prefs->setInt("key" + std::to_string(i), valueOf(i));
    raise(SIGKILL);  // right after the last write: no destructor, no checkpoint
    // Reached only if the signal did not end the child. The status then reports a normal exit and
    // the assertion below fails.
    return 1;
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto prefs = openStore();
  ASSERT_EQ(prefs->all().size(), static_cast<std::size_t>(kKeys));
  for (int i = 0; i < kKeys; ++i) EXPECT_EQ(prefs->getInt("key" + std::to_string(i)), valueOf(i));
  EXPECT_EQ(log_.count(LogKind::Warning), 0u);
}

TEST_F(PrefsFileTest, KeysWithQuotesAndSqlRoundTripUnchanged) {
  // Pasted into SQL text, several of these keys would end the literal or run a statement of their
  // own. The empty string counts as an ordinary key, and the wildcard characters must match only
  // themselves.
  const std::vector<std::string> keys{"it's",
                                      "say \"hi\"",
                                      "'; DROP TABLE prefs; --",
                                      "x' OR '1'='1",
                                      "a); DELETE FROM prefs;--",
                                      "",
                                      "%_*?",
                                      "line\nbreak",
                                      "ключ 🦌"};
  std::map<std::string, int> expected;
  {
    auto prefs = openStore();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      prefs->setInt(keys[i], static_cast<int>(i) + 1);
      expected[keys[i]] = static_cast<int>(i) + 1;
    }
  }
  auto prefs = openStore();
  EXPECT_EQ(prefs->all(), expected);
  EXPECT_EQ(log_.count(LogKind::Warning), 0u);
}

struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

TEST_F(PrefsFileTest, UnreadableFilesAreMovedAsideAndPlayGoesOn) {
  const std::vector<UnreadableCase> cases{
      {"garbage bytes",
       [](const fs::path& p) {
         // The explicit length of 14 is needed because the literal contains a zero byte, where a
         // plain string constructor would stop after 11 characters.
         writeBytes(p, std::string("not a store\0\x01\xff", 14) + std::string(5000, 'x'));
       }},
      {"prefs table with other columns",
       [](const fs::path& p) {
         runSql(p, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)");
       }},
      {"prefs table with text values",
       [](const fs::path& p) {
         // The table has the right column names and no rows, so the declared type of the value
         // column is all that sets it apart.
         runSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
       }},
      {"other data, no prefs table",
       [](const fs::path& p) {
         // This is a sound database that belongs to something else, so its contents must be kept
         // and not overwritten.
         runSql(p, "CREATE TABLE scores(x); INSERT INTO scores VALUES(7)");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts in an empty folder, so movedAside() can find only the file of this case and
    // no side file carries over.
    fs::remove_all(storePath().parent_path());
    fs::create_directories(storePath().parent_path());
    c.make(storePath());
    const std::string original = readBytes(storePath());
    log_.clear();

    auto prefs = openStore();
    const auto moved = movedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(readBytes(moved[0]), original);
    ASSERT_EQ(log_.count(LogKind::Warning), 1u);
    // The warning must name both the store and its new place, so that a player can find the old
    // data.
    EXPECT_TRUE(log_.contains(storePath().string(), LogKind::Warning));
    EXPECT_TRUE(log_.contains(moved[0].string(), LogKind::Warning));

    EXPECT_EQ(prefs->path(), storePath());
    EXPECT_TRUE(prefs->all().empty());
    prefs->setInt("Coins", 9);
    // Closes the replacement store before it is opened again. The warning count then stays at 1
    // only if the replacement is itself readable.
    prefs.reset();
    EXPECT_EQ(openStore()->getInt("Coins"), 9);
    EXPECT_EQ(log_.count(LogKind::Warning), 1u);
  }
}

TEST_F(PrefsFileTest, MovedAsideFilesKeepTheirSideFilesAndNeverOverwriteEachOther) {
  fs::create_directories(storePath().parent_path());
  const std::string wal = storePath().string() + "-wal";
  // Both rounds can fall within one second, which the time stamp in the name cannot tell apart.
  // The second file then needs the numbered suffix to leave the first one alone.
  for (const std::string round : {"first", "second"}) {
    writeBytes(storePath(), "garbage " + round);
    writeBytes(wal, "wal " + round);
    // The returned store is a temporary, closed at the end of this statement, so the next round
    // can put garbage over its file.
    openStore();
    EXPECT_NE(readBytes(wal), "wal " + round);  // the fresh store never replays the old WAL
  }
  const auto moved = movedAside();
  ASSERT_EQ(moved.size(), 2u);
  std::set<std::string> contents;
  for (const auto& file : moved) {
    const std::string bytes = readBytes(file);
    contents.insert(bytes);
    // Folder order is unspecified, so the round is taken from the contents: "garbage first" gives
    // "first", and the WAL beside that file must hold "wal first".
    const std::string round = bytes.substr(bytes.find(' ') + 1);
    EXPECT_EQ(readBytes(file.string() + "-wal"), "wal " + round);
  }
  EXPECT_EQ(contents, (std::set<std::string>{"garbage first", "garbage second"}));
}

TEST_F(PrefsFileTest, RowsThatAreNotInt32AreSkippedWithAWarning) {
  fs::create_directories(storePath().parent_path());
  // SQLite integers have 64 bits, so 2147483648, one above INT_MAX, is stored as it is. Column
  // affinity cannot turn 'abc' or 1.5 into an integer without loss, so they stay text and real.
  // The value of 'low' is exactly INT_MIN and must be accepted.
  runSql(storePath(),
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
         "INSERT INTO prefs VALUES('good', 5), ('low', -2147483648), ('big', 2147483648),"
         "('text', 'abc'), ('real', 1.5)");

  auto prefs = openStore();
  EXPECT_EQ(prefs->all(), (std::map<std::string, int>{{"good", 5}, {"low", INT_MIN}}));
  EXPECT_EQ(log_.count(LogKind::Warning), 3u);
  EXPECT_TRUE(log_.contains("'big'", LogKind::Warning));
  // Bad rows alone do not condemn the file: it stays in place and its good rows load.
  EXPECT_TRUE(movedAside().empty());
}

TEST_F(PrefsFileTest, FailedWritesKeepValuesAndWarnOncePerKind) {
  // A file-size limit of 0 makes every write to the store fail, even for root.
  const int status = runInChild([&] {
    // The store is opened before the limit is set, so creating it succeeds and only the later
    // writes fail.
    auto prefs = openStore();
    // By default this signal ends the process. Ignored, it lets the write return an error that the
    // store can handle.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit noGrowth{0, 0};
    setrlimit(RLIMIT_FSIZE, &noGrowth);
    for (int i = 1; i <= 3; ++i) prefs->setInt("key" + std::to_string(i), i);
    const bool kept = prefs->getInt("key1") == 1 && prefs->getInt("key3") == 3;
    // The exit status carries the warning count, with 100 set apart to mean lost values. Three
    // failed writes of one kind must give 1.
    return kept ? static_cast<int>(log_.count(LogKind::Warning)) : 100;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "the writer crashed";
  EXPECT_EQ(WEXITSTATUS(status), 1) << "1 = one warning and values kept; 100 = values lost";
}

// Two games started at once on a store that does not exist yet: both must end up on the file,
// so no write either of them acknowledged is lost.
TEST_F(PrefsFileTest, TwoProcessesCreatingOneNewStoreBothKeepTheirWrites) {
  // The outcome depends on timing, so the race is run many times, each in a folder that does not
  // exist yet.
  constexpr int kTrials = 30;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const fs::path path = dir_ / ("race-" + std::to_string(trial)) / "prefs.sqlite";
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (const char* key : {"first", "second"}) {
      const pid_t pid = fork();
      if (pid == 0) {
        // A read reports the end only when every copy of the write end is closed, so a child that
        // kept its own copy would wait for ever.
        close(gate[1]);
        char byte;
        while (read(gate[0], &byte, 1) > 0) {
        }  // the parent closing the pipe starts both at once
        Log log;
        log.setEcho(false);
        auto prefs = Prefs::open(path, log);
        prefs->setInt(key, 1);
        // A store in memory has an empty path, so comparing the path shows whether this process
        // really got the file.
        const bool onFile = prefs->path() == path && log.count(LogKind::Warning) == 0;
        _exit(onFile ? 0 : 3);
      }
      children.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);
    for (pid_t pid : children) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer fell back to memory";
    }
    auto prefs = Prefs::open(path, log_);
    EXPECT_EQ(prefs->all(), (std::map<std::string, int>{{"first", 1}, {"second", 1}}));
  }
  EXPECT_EQ(log_.count(LogKind::Warning), 0u);
}

// A store another program keeps locked is not a damaged one: start-up stops and names the file,
// and the file is neither moved aside nor replaced by a store in memory.
TEST_F(PrefsFileTest, AStoreLockedLongerThanTheTimeoutStopsTheOpenNamingTheFile) {
  fs::create_directories(storePath().parent_path());
  runSql(storePath(),
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
         " WITHOUT ROWID; INSERT INTO prefs VALUES('Coins', 7)");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(storePath().c_str(), &holder), SQLITE_OK);
  // The exclusive transaction keeps other connections off the file until the COMMIT below.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  std::optional<std::string> error;
  try {
    Prefs::open(storePath(), log_, std::chrono::milliseconds(200));
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  // The lock is released before the assertions, since a failed ASSERT would return with it still
  // held, and the last check needs to open the file.
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  ASSERT_TRUE(error.has_value()) << "the open went on without the file";
  EXPECT_NE(error->find(storePath().string()), std::string::npos) << *error;
  EXPECT_TRUE(movedAside().empty());
  EXPECT_EQ(openStore()->getInt("Coins"), 7);
}

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so the name must outlive this object. The value is
  // copied, because a later setenv may invalidate what getenv returned.
  explicit ScopedEnv(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  // A variable that was absent is removed again, which differs from leaving it set to an empty
  // string.
  ~ScopedEnv() { set(saved_ ? saved_->c_str() : nullptr); }
  void set(const char* value) const {
    if (value) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(PrefsDefaultPathTest, HonoursXdgDataHomeAndFallsBackToHome) {
  struct Case {
    const char* xdg;
    const char* file;  // nullptr: the default name
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset, so those rows expect the folder under
  // HOME.
  const Case cases[] = {
      {"/data", nullptr, "/data/wildscope/prefs.sqlite"},
      {nullptr, nullptr, "/home/hunter/.local/share/wildscope/prefs.sqlite"},
      {"", nullptr, "/home/hunter/.local/share/wildscope/prefs.sqlite"},
      {"relative/data", nullptr, "/home/hunter/.local/share/wildscope/prefs.sqlite"},
      {"/data", "ride.sqlite", "/data/wildscope/ride.sqlite"},
      {nullptr, "classic.sqlite", "/home/hunter/.local/share/wildscope/classic.sqlite"},
  };
  ScopedEnv xdg("XDG_DATA_HOME");
  ScopedEnv home("HOME");
  home.set("/home/hunter");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.file ? c.file : "(default)"));
    xdg.set(c.xdg);
    EXPECT_EQ(c.file ? Prefs::defaultPath(c.file) : Prefs::defaultPath(), fs::path(c.expected));
  }
}

}  // namespace
}  // namespace engine

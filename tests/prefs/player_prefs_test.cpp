/*
 * Drives PlayerPrefs through its public calls and, for the file store, judges it by opening the
 * same path again, so that only what reached the SQLite file counts. The base fixture gives each
 * test a temporary folder of its own; the parameterised one on top repeats the read and write
 * rules in memory and on a file. Later tests work from outside the store: they kill a child
 * process, plant unusable files and hold a lock through a second connection. Changes reach the
 * file by Save() or by closing, so a store is closed before its path is opened again.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "engine/player_prefs.h"
#include "platform/log.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

class PrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/rebus-prefs-XXXXXX";
    // mkdtemp replaces the Xs in place, so pattern has to be a writable array and dir_ is taken
    // from it only after the call.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "prefs.sqlite").string();
    platform::TakeCapturedLog();
  }
  // Runs even when a test stops at a failed ASSERT, so the database and its moved-aside copies go
  // with the folder.
  void TearDown() override { fs::remove_all(dir_); }

  // Copies are recognised by the start of their name alone. Directory order is unspecified, so a
  // caller that uses copies[0] first asserts that there is exactly one.
  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
        found.push_back(entry.path());
    return found;
  }

  // Replaces the whole file. The temporary stream closes at the end of the statement, so the next
  // open sees the bytes.
  void WriteFile(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }

  fs::path dir_;
  std::string path_;
};

// The same reads and writes on the store in memory and on the one backed by a file.
class PrefsSemanticsTest : public PrefsFileTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter comes from the suite instantiation below: true opens the file in the test's
  // folder, false the memory store.
  std::unique_ptr<PlayerPrefs> OpenStore() { return PlayerPrefs::Open(GetParam() ? path_ : ""); }
};

TEST_P(PrefsSemanticsTest, TypedReadsFallBackForAbsentAndOtherTypedKeys) {
  auto prefs = OpenStore();
  prefs->SetInt("money", 100);
  prefs->SetFloat("Volume", 0.5f);
  prefs->SetString("freeHints", "{\"hint1\":3}");

  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
    bool present;
  };
  const Case cases[] = {
      {"money", 100, 0.f, "", true},
      {"Volume", 0, 0.5f, "", true},
      {"freeHints", 0, 0.f, "{\"hint1\":3}", true},
      {"absent", 0, 0.f, "", false},
      {"MONEY", 0, 0.f, "", false},  // keys are case-sensitive
  };
  // A value comes back only through the getter of its own type. "money" holds 100, yet GetFloat
  // gives 0 and not 100.0: nothing is converted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(prefs->HasKey(c.key), c.present);
    EXPECT_EQ(prefs->GetInt(c.key), c.asInt);
    EXPECT_EQ(prefs->GetFloat(c.key), c.asFloat);
    EXPECT_EQ(prefs->GetString(c.key), c.asString);
  }
  EXPECT_EQ(prefs->GetInt("absent", -1), -1);
  // A key of another type counts as absent, so the caller's default is returned: -1 here, not 0
  // taken from 0.5.
  EXPECT_EQ(prefs->GetInt("Volume", -1), -1);
  EXPECT_EQ(prefs->GetString("money", "x"), "x");
}

TEST_P(PrefsSemanticsTest, SetReplacesTypeAndDeletesRemoveKeys) {
  auto prefs = OpenStore();
  prefs->SetInt("k", 7);
  // A key holds one value of one type. The string replaces the 7, so GetInt falls back and All()
  // below counts "k" once.
  prefs->SetString("k", "seven");
  EXPECT_EQ(prefs->GetInt("k"), 0);
  EXPECT_EQ(prefs->GetString("k"), "seven");

  prefs->SetInt("b", 1);
  prefs->SetInt("a", 2);
  auto all = prefs->All();
  ASSERT_EQ(all.size(), 3u);
  // Written in the order k, b, a and listed as a, b, k: All() sorts by key, not by time of
  // writing.
  EXPECT_EQ(all[0].first, "a");
  EXPECT_EQ(all[1].first, "b");
  EXPECT_EQ(all[2].first, "k");
  EXPECT_EQ(std::get<std::string>(all[2].second), "seven");

  prefs->DeleteKey("k");
  // Deleting an absent key changes nothing: the count goes from 3 to 2 for "k" alone.
  prefs->DeleteKey("never-set");
  EXPECT_FALSE(prefs->HasKey("k"));
  EXPECT_EQ(prefs->All().size(), 2u);
  prefs->DeleteAll();
  EXPECT_TRUE(prefs->All().empty());
  prefs->SetInt("money", 750);
  EXPECT_EQ(prefs->GetInt("money"), 750);
}

// The lambda names the two runs File and Memory, so a failure shows which store it came from
// instead of a bare index.
INSTANTIATE_TEST_SUITE_P(MemoryAndFile, PrefsSemanticsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_F(PrefsFileTest, SavedValuesReadBackExactlyAfterReopen) {
  // Pasted into an SQL statement, this text would end the literal and drop the table. As key and
  // as value it must come back as plain data.
  const std::string injected = "x'); DROP TABLE prefs; --";
  {
    auto prefs = PlayerPrefs::Open(path_);
    prefs->SetInt("min", std::numeric_limits<int>::min());
    prefs->SetInt("max", std::numeric_limits<int>::max());
    prefs->SetFloat("CamZoom", 1164.f / 1080.f - 0.04f);
    // Smaller than the smallest normal float, about 1.18e-38, so it is stored as a subnormal. The
    // reads below compare with ==, because saving may not round.
    prefs->SetFloat("tiny", 1e-38f);
    prefs->SetString("empty", "");
    prefs->SetString("ru", "ЁЛКА ёлка");
    prefs->SetString(injected, injected);
    // The explicit length of 3 keeps the zero byte and the b; built from the bare literal, the
    // string would end after the a.
    prefs->SetString("nul", std::string("a\0b", 3));
    prefs->Save();
  }
  auto prefs = PlayerPrefs::Open(path_);
  EXPECT_EQ(prefs->GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs->GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(prefs->GetFloat("CamZoom"), 1164.f / 1080.f - 0.04f);
  EXPECT_EQ(prefs->GetFloat("tiny"), 1e-38f);
  EXPECT_TRUE(prefs->HasKey("empty"));
  EXPECT_EQ(prefs->GetString("ru"), "ЁЛКА ёлка");
  EXPECT_EQ(prefs->GetString(injected), injected);
  EXPECT_EQ(prefs->GetString("nul"), std::string("a\0b", 3));
  EXPECT_EQ(prefs->All().size(), 8u);
  EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(PrefsFileTest, DeletionsReachTheFileOnSave) {
  {
    auto prefs = PlayerPrefs::Open(path_);
    prefs->SetInt("money", 750);
    prefs->SetInt("D", 12);
    prefs->SetInt("LastStage", 4);
    prefs->Save();
    // The first Save() has already put this key in the file, so the second one has to remove it
    // there, not merely leave it out.
    prefs->DeleteKey("LastStage");
    prefs->Save();
  }
  {
    auto prefs = PlayerPrefs::Open(path_);
    EXPECT_FALSE(prefs->HasKey("LastStage"));
    EXPECT_EQ(prefs->GetInt("money"), 750);
    // The reset: everything goes, a few keys come back, one flush.
    prefs->DeleteAll();
    // "money" had the same 750 before the reset and must still be written again, while "D" is not
    // set anew and must be gone: three keys remain.
    prefs->SetInt("money", 750);
    prefs->SetInt("DailyD", 12);
    prefs->SetInt("reset", 1);
    prefs->Save();
  }
  auto prefs = PlayerPrefs::Open(path_);
  auto all = prefs->All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].first, "DailyD");
  EXPECT_EQ(prefs->GetInt("money"), 750);
  EXPECT_EQ(prefs->GetInt("reset"), 1);
}

TEST_F(PrefsFileTest, ClosingTheStoreSavesPendingChanges) {
  // The temporary store dies at the end of this statement, so its destructor has to do the saving
  // before the next line opens the file.
  PlayerPrefs::Open(path_)->SetInt("money", 42);
  EXPECT_EQ(PlayerPrefs::Open(path_)->GetInt("money"), 42);
}

// Runs body in a child process that then kills itself without any clean-up.
void RunAndKill(const std::function<void()>& body) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Expectations that fail in here are recorded in the child's memory only, so the parent judges
    // by the signal and by the file.
    body();
    // SIGKILL cannot be caught, so no destructor or exit handler runs. Should kill() fail, _exit
    // ends the child normally and the WIFSIGNALED check reports it.
    kill(getpid(), SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(PrefsFileTest, KilledProcessLosesOnlyUnsavedChanges) {
  {
    auto prefs = PlayerPrefs::Open(path_);
    prefs->SetInt("money", 100);
    prefs->SetString("NMOpenedBox1", "{\"orderNumber\":1}");
    prefs->Save();
  }
  // The scope above has closed the parent's store: an SQLite connection must not be carried across
  // a fork.
  RunAndKill([&] {
    auto prefs = PlayerPrefs::Open(path_);
    prefs->SetInt("money", 5000);
    prefs->DeleteKey("NMOpenedBox1");
    prefs->SetInt("newKey", 1);
    prefs.release();  // never destroyed: the process dies holding it
  });
  {
    auto prefs = PlayerPrefs::Open(path_);
    EXPECT_EQ(prefs->GetInt("money"), 100);
    EXPECT_EQ(prefs->GetString("NMOpenedBox1"), "{\"orderNumber\":1}");
    EXPECT_FALSE(prefs->HasKey("newKey"));
  }
  RunAndKill([&] {
    auto prefs = PlayerPrefs::Open(path_);
    prefs->SetInt("money", 5000);
    prefs->DeleteKey("NMOpenedBox1");
    prefs->Save();
    // Set after the Save(), so it dies with the process: the file must show 5000, not 9999.
    prefs->SetInt("money", 9999);
    prefs.release();
  });
  auto prefs = PlayerPrefs::Open(path_);
  EXPECT_EQ(prefs->GetInt("money"), 5000);
  EXPECT_FALSE(prefs->HasKey("NMOpenedBox1"));
  EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(PrefsFileTest, InvalidFilesAreMovedAsideAndAFreshStoreIsUsed) {
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  // Builds a valid SQLite database at the store's path and closes it before the store opens it.
  auto makeDb = [&](const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  // Two files that are no database and two that are, but with the wrong tables. The last one has a
  // table called prefs, so finding that name is not enough.
  const Case cases[] = {
      {"garbage bytes", [&] { WriteFile(std::string(4096, '\x5a') + "not a database"); }},
      {"truncated header", [&] { WriteFile("SQLite format 3"); }},
      {"other schema", [&] { makeDb("CREATE TABLE scores(name TEXT, points INTEGER)"); }},
      {"wrong columns", [&] { makeDb("CREATE TABLE prefs(k TEXT, v TEXT)"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    // Read before Open() moves the file away; the copy must match these bytes exactly, so nothing
    // of the player's data is lost.
    std::ifstream original(path_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(original)), {});
    original.close();

    auto prefs = PlayerPrefs::Open(path_);
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(prefs->All().empty());
    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream moved(copies[0], std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(moved)), {}), bytes);

    auto lines = platform::TakeCapturedLog();
    bool named = false;
    for (const auto& line : lines) named |= line.find(copies[0].string()) != std::string::npos;
    EXPECT_TRUE(named) << "no log line names " << copies[0];

    // The fresh store works and persists.
    prefs->SetInt("money", 100);
    prefs->Save();
    prefs.reset();
    EXPECT_EQ(PlayerPrefs::Open(path_)->GetInt("money"), 100);
    // Still one copy: the reopened fresh store was accepted and not moved aside as well.
    EXPECT_EQ(CorruptCopies().size(), 1u);

    // Clears both files, so the next case can again expect exactly one copy.
    fs::remove(copies[0]);
    fs::remove(path_);
  }
}

TEST_F(PrefsFileTest, LockedStoreIsNotMistakenForACorruptOne) {
  {
    auto prefs = PlayerPrefs::Open(path_);
    prefs->SetInt("money", 321);
    prefs->Save();
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // Holds the lock until the COMMIT below, so the store meets a busy database, not a damaged one.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    auto prefs = PlayerPrefs::Open(path_);  // cannot read it: works in memory instead
    EXPECT_FALSE(prefs->HasKey("money"));
    // Must stay in memory even when this store closes: the file has to show 321 at the end, not 1.
    prefs->SetInt("money", 1);
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(CorruptCopies().empty());
  EXPECT_EQ(PlayerPrefs::Open(path_)->GetInt("money"), 321);
}

TEST_F(PrefsFileTest, MissingFolderIsCreated) {
  // Both a and b are missing, so creating only the last folder would not be enough.
  std::string nested = (dir_ / "a" / "b" / "prefs.sqlite").string();
  PlayerPrefs::Open(nested)->SetInt("x", 1);
  EXPECT_EQ(PlayerPrefs::Open(nested)->GetInt("x"), 1);
}

}  // namespace

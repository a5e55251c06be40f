// The on-disk store: persistence, survival of a killed writer, and recovery from damaged files.
#include "platform/store/SqlitePrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder and the path of a database in it. The member order matters: file
// is built from dir.
class SqlitePrefStoreTest : public testing::Test {
protected:
    test::TempDir dir;
    fs::path file = dir / "prefs.db";

    // Files beside `file` named `<file>.corrupt-<stamp>`, with their side files when `withSideFiles`.
    std::vector<fs::path> MovedAside(bool withSideFiles = false) const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            // Side files share the prefix of the main file they moved with, so they are told apart
            // by their ending and counted only on request.
            const std::string name = entry.path().filename().string();
            const bool side = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("prefs.db.corrupt-") && (withSideFiles || !side))
                out.push_back(entry.path());
        }
        // A directory iterator promises no order; sorting puts a main file ahead of its own -shm
        // and -wal, since the shorter name is a prefix of both.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Runs SQL on `path` through a connection of its own, as another program would.
void RawExec(const fs::path& path, const std::string& sql) {
    // The error text belongs to SQLite's allocator and is given back with sqlite3_free, which
    // accepts null when the statement worked.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the bytes are
// in the file before the next step opens it.
void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A generator with a fixed seed gives the same bytes in each run, so a failure can be repeated.
// The unsigned arithmetic wraps by definition, and the top byte of each state is used since the
// low bits repeat quickly.
std::string Garbage(size_t size) {
    std::string bytes(size, '\0');
    uint32_t x = 12345;
    for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    return bytes;
}

// A healthy store with enough entries to span many pages, closed so that all of it is in the main file.
void FillStore(const fs::path& path) {
    // 400 values of 300 bytes are at least 120,000 bytes, about 30 pages of 4096. The store closes
    // on return, so callers can edit the main file directly.
    auto store = SqlitePrefStore::Open(path);
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
}

TEST_F(SqlitePrefStoreTest, EntriesSurviveReopening) {
    {
        auto store = SqlitePrefStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("Coins", 250);
        store->SetString("UserName", "Ada");
        store->SetInt("UserName", 3);  // the type change must persist too
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    // Closing and reopening drops anything held only in memory, so what Keys() gives now came from
    // the file: UserName with its later integer, and no trace of the deleted key.
    auto store = SqlitePrefStore::Open(file);
    const std::vector<std::pair<std::string, PrefValue>> expected = {{"Coins", 250}, {"UserName", 3}};
    EXPECT_EQ(store->Keys(), expected);

    store->DeleteAll();
    store.reset();
    EXPECT_TRUE(SqlitePrefStore::Open(file)->Keys().empty());
}

TEST_F(SqlitePrefStoreTest, KeysAndValuesWithSqlCharactersRoundTrip) {
    const std::vector<std::string> texts = {
        "it's", "\"quoted\"", "'); DROP TABLE prefs; --", "a%b_c", "semi;colon", "?1", "金币", "", "\\n",
    };
    {
        auto store = SqlitePrefStore::Open(file);
        // Each text serves as key and as value, and once more as a key with "n" in front, so the
        // nine texts, the empty one included, make 18 entries.
        for (size_t i = 0; i < texts.size(); ++i) {
            store->SetString(texts[i], texts[i]);
            store->SetInt("n" + texts[i], static_cast<int>(i));
        }
    }
    auto store = SqlitePrefStore::Open(file);
    EXPECT_EQ(store->Keys().size(), texts.size() * 2);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(store->GetString(texts[i], "missing"), texts[i]);
        EXPECT_EQ(store->GetInt("n" + texts[i], -1), static_cast<int>(i));
    }
}

// The child reports a number over a pipe after each pair of sets has returned, the parent kills it
// without warning, and a reopening must then find all that was reported.
TEST_F(SqlitePrefStoreTest, KilledWriterLosesNoCompletedWrite) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Child: write as fast as it can, reporting each write once it has returned.
        close(fds[0]);
        auto store = SqlitePrefStore::Open(file);
        for (int32_t i = 0;; ++i) {
            if (i % 2) {
                store->SetString("s" + std::to_string(i), std::to_string(i));
            } else {
                store->SetInt("i" + std::to_string(i), i);
            }
            store->SetInt("last", i);
            // Sent only after both sets returned, so a number in the pipe stands for writes that
            // must survive. _exit leaves without running the parent's test code in the child.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent must drop its copy of the write end, or read would never report the end once the
    // child is dead.
    close(fds[1]);
    int32_t last = -1;
    bool killed = false;
    char buf[4096];
    size_t pending = 0;  // bytes of a report split across reads
    // Reading goes on after the kill until the pipe is empty, so last also covers reports that
    // were sent but not yet read.
    for (;;) {
        const ssize_t n = read(fds[0], buf + pending, sizeof buf - pending);
        if (n <= 0) break;
        pending += static_cast<size_t>(n);
        // Rounds down to full numbers: with 10 bytes pending whole is 8, last comes from bytes 4
        // to 7 and the remaining 2 move to the front for the next read.
        const size_t whole = pending / sizeof(int32_t) * sizeof(int32_t);
        std::memcpy(&last, buf + whole - sizeof(int32_t), sizeof last);
        std::memmove(buf, buf + whole, pending - whole);
        pending -= whole;
        if (!killed && last >= 300) {
            kill(pid, SIGKILL);  // mid-loop, most likely inside a write
            killed = true;
        }
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child that left on its own, for example after a failed report, would not have tested a
    // sudden death.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_GE(last, 300);

    LogCapture log;
    auto store = SqlitePrefStore::Open(file);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    for (int32_t i = 0; i <= last; ++i) {
        if (i % 2) {
            ASSERT_EQ(store->GetString("s" + std::to_string(i), "lost"), std::to_string(i)) << i;
        } else {
            ASSERT_EQ(store->GetInt("i" + std::to_string(i), -1), i) << i;
        }
    }
    // At least last, not equal to it: the child may have saved the next number and died before
    // reporting it.
    EXPECT_GE(store->GetInt("last", -1), last);
}

TEST_F(SqlitePrefStoreTest, BatchReachesTheDiskWholeOrNotAtAll) {
    // A child opens a batch, writes a price and what it bought, closes `ends` of its `depth` nested
    // batches, reports and is killed: the writes are on disk only when the outermost batch closed.
    struct Case {
        const char* name;
        int depth, ends;
        bool saved;
    } cases[] = {
        {"killed inside the batch", 1, 0, false},
        {"killed after the batch", 1, 1, true},
        {"killed after an inner batch only", 2, 1, false},
        {"killed after both nested batches", 2, 2, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path db = dir / ("batch" + std::to_string(n++) + ".db");
        {
            // Closed before the fork, because a SQLite connection must not be carried into a child
            // process.
            auto store = SqlitePrefStore::Open(db);
            store->SetInt("Coins", 6000);
            store->SetString("UnlockedSkin", "0");
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            auto store = SqlitePrefStore::Open(db);
            // With depth 2 and ends 1 the inner batch closes while the outer one stays open, so
            // the new values must not reach the disk and the parent finds 6000 and "0".
            for (int i = 0; i < c.depth; ++i) store->BeginBatch();
            store->SetInt("Coins", 1000);
            store->SetString("UnlockedSkin", "0|7");
            if (store->GetInt("Coins", 0) != 1000) _exit(2);  // a batch reads its own writes
            for (int i = 0; i < c.ends; ++i) store->EndBatch();
            const char done = 1;
            if (write(fds[1], &done, 1) != 1) _exit(1);
            // Stays alive with the batch state as it is: no destructor runs that could finish the
            // batch before the kill.
            for (;;) pause();
        }
        close(fds[1]);
        char done = 0;
        // If the child left early, read gives 0 and not 1, and the case fails here.
        ASSERT_EQ(read(fds[0], &done, 1), 1) << c.name;
        close(fds[0]);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.name;

        auto store = SqlitePrefStore::Open(db);
        EXPECT_EQ(store->GetInt("Coins", -1), c.saved ? 1000 : 6000) << c.name;
        EXPECT_EQ(store->GetString("UnlockedSkin", ""), c.saved ? "0|7" : "0") << c.name;
    }
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;  // expected in the log line
};

class SqlitePrefStoreDamageTest : public SqlitePrefStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(SqlitePrefStoreDamageTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    GetParam().make(file);
    const std::string before = ReadAll(file);
    {
        LogCapture log;
        auto store = SqlitePrefStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Keys().empty());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(file.string())) << log.Lines()[0];
        EXPECT_TRUE(log.Contains("damaged")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains(GetParam().reason)) << log.Lines()[0];
        store->SetInt("Coins", 5);
    }
    const auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(ReadAll(moved[0]) == before);  // kept byte for byte for whoever wants to look

    LogCapture log;
    EXPECT_EQ(SqlitePrefStore::Open(file)->GetInt("Coins", 0), 5);
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePrefStoreDamageTest,
    testing::Values(
        Damage{"Garbage", [](const fs::path& f) { WriteAll(f, Garbage(8192)); }, "not a database"},
        Damage{
            "OtherProgramsDatabase",
            [](const fs::path& f) { RawExec(f, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1);"); },
            "no prefs table"},
        Damage{"WrongColumns", [](const fs::path& f) { RawExec(f, "CREATE TABLE prefs (name, data);"); },
               "prefs has columns name, data"},
        Damage{"BrokenPages",
               [](const fs::path& f) {
                   FillStore(f);
                   std::string bytes = ReadAll(f);
                   const std::string junk = Garbage(size_t{4096} * 8);
                   // Overwrites bytes 8192 to 40959, eight pages starting with the third, so the
                   // file is still recognised as a database but its contents do not hold together.
                   bytes.replace(size_t{4096} * 2, junk.size(), junk);  // keep the header, break the tree
                   WriteAll(f, bytes);
               },
               "damaged"},
        Damage{"Truncated",
               [](const fs::path& f) {
                   FillStore(f);
                   // Cuts inside the fourth page, at 12,388 bytes, far short of what FillStore
                   // wrote.
                   fs::resize_file(f, 4096 * 3 + 100);
               },
               "damaged"}),
    [](const testing::TestParamInfo<Damage>& p) { return p.param.name; });

TEST_F(SqlitePrefStoreTest, SideFilesMoveWithTheDamagedFile) {
    WriteAll(file, Garbage(4096));
    WriteAll(file.string() + "-wal", "stale wal");
    WriteAll(file.string() + "-shm", "stale shm");
    LogCapture log;
    auto store = SqlitePrefStore::Open(file);
    const auto moved = MovedAside(true);
    ASSERT_EQ(moved.size(), 3u);
    // Sorted: <dest>, <dest>-shm, <dest>-wal. The -shm is only an index SQLite rebuilds, so only
    // the -wal must come through unchanged.
    EXPECT_EQ(moved[1].string(), moved[0].string() + "-shm");
    EXPECT_EQ(ReadAll(moved[2]), "stale wal");
    EXPECT_EQ(moved[2].string(), moved[0].string() + "-wal");
    store->SetInt("k", 1);
    EXPECT_EQ(SqlitePrefStore::Open(file)->GetInt("k", 0), 1);
}

TEST_F(SqlitePrefStoreTest, RepeatedDamageGetsDistinctNames) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        // The three openings follow one another closely; if a name were used twice, an earlier
        // file would be replaced and fewer than three would be left.
        WriteAll(file, Garbage(4096 + i));
        SqlitePrefStore::Open(file);
    }
    EXPECT_EQ(MovedAside().size(), 3u);
}

TEST_F(SqlitePrefStoreTest, FileLockedByAnotherProgramIsLeftAloneAndMemoryIsUsed) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Exclusive locking keeps other connections from reading as well as writing, so the store
    // cannot even look at the entries.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES ('Coins', 900);"
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        auto store = SqlitePrefStore::Open(file);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(log.Contains("cannot open " + file.string())) << log.Lines().at(0);
        store->SetInt("Coins", 1);  // kept for this run only
        EXPECT_EQ(store->GetInt("Coins", 0), 1);
    }
    // Ending the transaction keeps the 900. Finding it below shows that the 1 set meanwhile stayed
    // in memory.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(SqlitePrefStore::Open(file)->GetInt("Coins", 0), 900);
}

// Damaged files made from a good store of 25 entries, one byte each: the store is moved aside and a
// fresh one starts with every entry that still reads, header fields put back where they are the
// damage; the one line says why and how many entries were kept, and the next start is quiet.
TEST_F(SqlitePrefStoreTest, ADamagedStoreIsMovedAsideKeepingEveryEntryThatStillReads) {
    // Offsets count from the start of the file, with the entries' page at 4096. Byte 16 is the
    // high half of the page size: 4096 is stored as 10 00 in hex, and 3 turns it into 768, no
    // power of two. In the last row the page claims another type, so none of the 25 entries can be
    // read.
    const struct {
        const char* what;
        size_t offset;
        char byte;
        const char* reason;
        size_t kept;
    } cases[] = {
        {"write version SQLite does not know", 18, 3, "attempt to write a readonly database", 25},
        {"schema format SQLite does not know", 47, 9, "unsupported file format", 25},
        {"magic text", 0, 'X', "file is not a database", 25},
        {"page size of no power of two", 16, 3, "file is not a database", 25},
        {"payload fraction", 21, 0, "file is not a database", 25},
        {"content area of the entries' page", 4096 + 5, char(0xff), "integrity check failed", 25},
        {"cell pointer of the entries' page", 4096 + 8, char(0xff), "integrity check failed", 25},
        {"type of the entries' page", 4096, 0x0d, "integrity check failed", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's files, or the count of files moved aside would grow with each
        // row.
        for (const auto& p : fs::directory_iterator(dir.path())) fs::remove(p.path());
        {
            auto good = SqlitePrefStore::Open(file);
            // Numbers from 100 give keys of equal length, Key100 to Key124, with values 0 to 888.
            for (int i = 0; i < 25; ++i) good->SetInt("Key" + std::to_string(100 + i), i * 37);
        }
        std::string bytes = ReadAll(file);
        ASSERT_GT(bytes.size(), c.offset);
        bytes[c.offset] = c.byte;
        WriteAll(file, bytes);
        {
            LogCapture log;
            auto store = SqlitePrefStore::Open(file);
            EXPECT_TRUE(store->IsPersistent());
            ASSERT_EQ(log.Lines().size(), 1u);
            const std::string line = log.Lines()[0];
            EXPECT_TRUE(log.Contains("prefs: ")) << line;
            EXPECT_TRUE(log.Contains("damaged")) << line;
            EXPECT_TRUE(log.Contains(c.reason)) << line;
            // A count of 25 expects "with the 25 entries that could still be read"; 0 has a
            // wording of its own.
            EXPECT_TRUE(log.Contains(c.kept ? "with the " + std::to_string(c.kept) +
                                                  " entries that could still be read"
                                            : "none of its entries could be read"))
                << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
            EXPECT_EQ(store->Keys().size(), c.kept);
            if (c.kept) {
                EXPECT_EQ(store->GetInt("Key124", 0), 24 * 37);
            }
            store->SetInt("LevelNum", 4);
            EXPECT_EQ(MovedAside().size(), 1u);
        }
        LogCapture log;
        auto again = SqlitePrefStore::Open(file);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        EXPECT_EQ(again->GetInt("LevelNum", 0), 4) << "saved again";
        // The kept entries plus LevelNum: 26, or 1 when none could be read.
        EXPECT_EQ(again->Keys().size(), c.kept + 1);
    }
}

// The kept remote values use the same store: their lines carry their own prefix.
TEST_F(SqlitePrefStoreTest, AStoreSaysItsOwnSubsystem) {
    { std::ofstream(file) << "not a database at all, but long enough to look like a header......"; }
    LogCapture log;
    // The second argument takes the place of "prefs" at the head of log lines; the damage is here
    // just to make the store write one.
    auto store = SqlitePrefStore::Open(file, "remote-config");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("remote-config: ", 0), 0u) << log.Lines()[0];
}

// A file too short to be a database (cut at its first byte, or emptied) starts fresh, and says so.
TEST_F(SqlitePrefStoreTest, AStoreOfNoneOrOneByteStartsFreshWithALine) {
    for (const std::string& bytes : {std::string(), std::string("S")}) {
        SCOPED_TRACE(bytes.size());
        for (const auto& p : fs::directory_iterator(dir.path())) fs::remove(p.path());
        WriteAll(file, bytes);
        LogCapture log;
        auto store = SqlitePrefStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        ASSERT_EQ(log.Lines().size(), 1u);
        // The text stops at "byte", so it fits both "0 bytes" and "1 byte".
        EXPECT_TRUE(
            log.Contains("prefs: " + file.string() + " holds " + std::to_string(bytes.size()) + " byte"))
            << log.Lines()[0];
        EXPECT_TRUE(log.Contains("started a fresh one")) << log.Lines()[0];
        store->SetInt("Coins", 3);
        EXPECT_EQ(SqlitePrefStore::Open(file)->GetInt("Coins", 0), 3);
    }
}

// Another instance holding the write lock: said once, the entries are still read, and no set waits.
TEST_F(SqlitePrefStoreTest, AStoreAnotherProcessWritesToIsReadAndLeftAlone) {
    SqlitePrefStore::Open(file)->SetInt("Coins", 900);
    // The lock can be there before the store opens or appear later, and both must end the same
    // way.
    for (const bool atOpen : {true, false}) {
        SCOPED_TRACE(atOpen ? "held before the open" : "taken after the open");
        std::unique_ptr<SqlitePrefStore> store;
        if (!atOpen) store = SqlitePrefStore::Open(file);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock but lets others read, so 900 is still found while
        // no set can reach the file.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        {
            LogCapture log;
            if (atOpen) store = SqlitePrefStore::Open(file);
            EXPECT_EQ(store->GetInt("Coins", 0), 900);
            for (int i = 0; i < 40; ++i) store->SetInt("Coins", i);
            EXPECT_FALSE(store->IsPersistent());
            EXPECT_EQ(store->GetInt("Coins", 0), 39) << "kept in memory";
            ASSERT_EQ(log.Lines().size(), 1u) << "said once, not at every set";
            EXPECT_TRUE(log.Contains("another program holds")) << log.Lines()[0];
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // Closed after the lock is gone: the file must still hold 900, so closing may not write
        // the 39 kept in memory.
        store.reset();
        EXPECT_TRUE(MovedAside().empty());
        EXPECT_EQ(SqlitePrefStore::Open(file)->GetInt("Coins", 0), 900);
    }
}

TEST_F(SqlitePrefStoreTest, AStoreInAReadOnlyFolderIsReadAndSaysProgressIsNotSaved) {
    // Folder permissions do not bind root (CI runs as root), so the store is opened by a child
    // process that gives up root first; it answers what it found through its exit code.
    fs::permissions(dir.path(), fs::perms::all);
    SqlitePrefStore::Open(file)->SetInt("LevelNum", 7);
    // The file stays writable for all, so it is the folder alone that keeps the store from saving.
    fs::permissions(file, fs::perms::all);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group goes first, since a process that has given up root may no longer change it.
        // Without root the process stays as it is.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        LogCapture log;
        auto store = SqlitePrefStore::Open(file);
        // Each finding has its own exit code because a failed expectation in the child would not
        // reach the parent's test result.
        if (store->GetInt("LevelNum", 0) != 7) _exit(11);
        if (store->IsPersistent()) _exit(12);
        if (log.Lines().size() != 1) _exit(13);
        if (!log.Contains("the folder is read-only); progress is read from it but will not be saved"))
            _exit(14);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Put back before the checks, so the folder can be emptied again even if one of them returns
    // early.
    fs::permissions(dir.path(), fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "11: progress not read, 12: claims to save, 13/14: not said once";
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(SqlitePrefStoreTest, UnopenablePathFallsBackToMemory) {
    // One path lacks its parent folder, the other is itself a folder; SQLite can create a database
    // at neither.
    for (const fs::path& path : {dir / "missing-folder" / "prefs.db", dir.path()}) {
        LogCapture log;
        auto store = SqlitePrefStore::Open(path);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(log.Contains("cannot open " + path.string())) << path;
        store->SetString("k", "v");
        EXPECT_EQ(store->GetString("k", ""), "v");
    }
}

}  // namespace
}  // namespace pw

// The behaviour every preference store shares, run against the memory store and the SQLite store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/store/MemoryPrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "support/TempDir.h"

namespace pw {
namespace {

// One store to run the whole suite against; make gets the test's folder because the SQLite store
// needs a place for its file.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PrefStore>(const test::TempDir&)> make;
};

class PrefStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    test::TempDir dir;
    // Declared after dir, so the folder exists when make runs and the store is destroyed before
    // the folder.
    std::unique_ptr<PrefStore> store = GetParam().make(dir);
};

TEST_P(PrefStoreTest, MissingKeysGiveTheDefault) {
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("Coins", 200), 200);
    EXPECT_EQ(store->GetString("UserName", "nobody"), "nobody");
    EXPECT_TRUE(store->Keys().empty());
}

TEST_P(PrefStoreTest, EntryHasTheTypeOfItsLastSet) {
    store->SetString("k", "text");
    // Reading with the wrong getter gives the caller's default and neither converts nor fails;
    // even the text "7" below is not read as 7.
    EXPECT_EQ(store->GetInt("k", -1), -1);  // a string entry is not an integer
    EXPECT_EQ(store->GetString("k", ""), "text");

    store->SetInt("k", 7);  // replaces the string
    EXPECT_EQ(store->GetInt("k", -1), 7);
    EXPECT_EQ(store->GetString("k", "def"), "def");

    store->SetString("k", "7");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_TRUE(store->HasKey("k"));
    EXPECT_EQ(store->Keys().size(), 1u);
}

TEST_P(PrefStoreTest, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->DeleteKey("a");
    // Deleting a key that is not there does nothing.
    store->DeleteKey("absent");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->Keys().empty());
}

TEST_P(PrefStoreTest, KeysAreSortedWithTheirValues) {
    // Inserted as b, a, c so that insertion order cannot pass for sorted order.
    store->SetInt("b", 2);
    store->SetString("a", "one");
    store->SetInt("c", -3);
    const std::vector<std::pair<std::string, PrefValue>> expected = {
        {"a", std::string("one")}, {"b", 2}, {"c", -3}};
    EXPECT_EQ(store->Keys(), expected);
}

TEST_P(PrefStoreTest, ExtremeIntegersAndOddTextsRoundTrip) {
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetInt("max", std::numeric_limits<int>::max());
    // The length of 3 keeps the zero byte; without it the string would stop at "a".
    const std::string withNul("a\0b", 3);
    store->SetString("nul", withNul);
    store->SetString("empty", "");
    EXPECT_EQ(store->GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetString("nul", ""), withNul);
    EXPECT_TRUE(store->HasKey("empty"));
    // An empty text is a stored value, so the default is not used.
    EXPECT_EQ(store->GetString("empty", "def"), "");
}

// Every TEST_P above runs once per row, and the last lambda puts the row's name in the test name.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefStoreTest,
    testing::Values(
        StoreKind{"Memory", [](const test::TempDir&) { return std::make_unique<MemoryPrefStore>(); }},
        StoreKind{"Sqlite", [](const test::TempDir& d) { return SqlitePrefStore::Open(d / "prefs.db"); }}),
    [](const testing::TestParamInfo<StoreKind>& p) { return p.param.name; });

}  // namespace
}  // namespace pw

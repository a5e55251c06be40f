// The common behaviour of the persisted single values (integer, flag, text), run over each kind.
#include "framework/AttrValue.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/BoolAttrValue.h"
#include "framework/IntAttrValue.h"
#include "framework/StringAttrValue.h"
#include "platform/core/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefStore.h"
#include "support/PrefEntry.h"

namespace pw {
namespace {

// Per kind: a default, another value, and the entry each is stored as.
template <typename V>
struct Kind;
template <>
struct Kind<IntAttrValue> {
    using T = int;
    // Every kind's default differs from a value-initialised T (0, false, empty text), so the check
    // made before Init can tell an unloaded value from a loaded one.
    static T Default() { return 200; }
    static T Other() { return -7; }
    static PrefValue Stored(T v) { return v; }
};
template <>
struct Kind<BoolAttrValue> {
    using T = bool;
    static T Default() { return true; }
    static T Other() { return false; }
    // A flag is kept as an integer entry: true becomes 1 and false becomes 0.
    static PrefValue Stored(T v) { return v ? 1 : 0; }
};
template <>
struct Kind<StringAttrValue> {
    using T = std::string;
    static T Default() { return "guest"; }
    static T Other() { return "Ada | 'Lovelace'"; }
    static PrefValue Stored(const T& v) { return v; }
};

template <typename V>
class AttrValueTest : public testing::Test {
protected:
    using KindOf = Kind<V>;
    using ValueOf = typename KindOf::T;
    Engine engine;

    std::optional<PrefValue> Entry(const std::string& key) { return test::PrefEntry(engine.prefs(), key); }
    // The address of the vector identifies the listener and the lambda holds a reference to it, so
    // the vector has to outlive the last notification of the value.
    static std::vector<ValueOf>& Spy(V& value, std::vector<ValueOf>& seen) {
        value.onChanged.Add(&seen, [&seen](const ValueOf& v) { seen.push_back(v); });
        return seen;
    }
};

using Kinds = testing::Types<IntAttrValue, BoolAttrValue, StringAttrValue>;
TYPED_TEST_SUITE(AttrValueTest, Kinds);

TYPED_TEST(AttrValueTest, InitOfAnAbsentKeyWritesTheDefaultAndNotifiesOnce) {
    using K = typename TestFixture::KindOf;
    using T = typename TestFixture::ValueOf;
    TypeParam value("key", K::Default());
    EXPECT_EQ(value.Value(), T{});  // empty until Init, store untouched
    EXPECT_FALSE(this->Entry("key"));

    std::vector<T> seen;
    this->Spy(value, seen);
    value.Init();
    EXPECT_EQ(value.Value(), K::Default());
    EXPECT_EQ(this->Entry("key"), K::Stored(K::Default()));
    EXPECT_EQ(seen, std::vector<T>{K::Default()});

    // For integers the store holds 200 and this default is -7; Init has to come back with 200.
    TypeParam again("key", K::Other());  // another default: the stored value wins
    again.Init();
    EXPECT_EQ(again.Value(), K::Default());
}

TYPED_TEST(AttrValueTest, EveryWriteStoresAndNotifiesEvenWhenEqual) {
    using K = typename TestFixture::KindOf;
    using T = typename TestFixture::ValueOf;
    TypeParam value("key", K::Default());
    value.Init();
    std::vector<T> seen;
    this->Spy(value, seen);

    value.SetValue(K::Other());
    EXPECT_EQ(this->Entry("key"), K::Stored(K::Other()));
    // The entry is removed so that only a real second write can bring it back; a skipped write of
    // an equal value would otherwise go unnoticed.
    PlayerPrefs::DeleteKey("key");
    value.SetValue(K::Other());  // equal: still written and told
    EXPECT_EQ(this->Entry("key"), K::Stored(K::Other()));
    EXPECT_EQ(seen, (std::vector<T>{K::Other(), K::Other()}));

    PlayerPrefs::DeleteKey("key");
    // The count goes from two to three while the deleted entry stays absent.
    value.Refresh();  // tells again without touching the store
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(this->Entry("key"));
}

TYPED_TEST(AttrValueTest, SecondInitRereadsTheStore) {
    using K = typename TestFixture::KindOf;
    using T = typename TestFixture::ValueOf;
    TypeParam value("key", K::Default());
    value.Init();
    TypeParam writer("key", K::Default());
    // The writer is never initialised, yet SetValue stores at once. The first object still holds
    // the default until its second Init reads the changed entry, and that Init notifies just once.
    writer.SetValue(K::Other());
    std::vector<T> seen;
    this->Spy(value, seen);
    value.Init();
    EXPECT_EQ(value.Value(), K::Other());
    EXPECT_EQ(seen, std::vector<T>{K::Other()});
}

TEST(BoolAttrValueTest, AnyNonZeroEntryIsTrue) {
    Engine engine;
    struct Case {
        int stored;
        bool expected;
    };
    for (const Case& c : {Case{5, true}, Case{-1, true}, Case{1, true}, Case{0, false}}) {
        PlayerPrefs::SetInt("flag", c.stored);
        // The default is the opposite of the expected result, so an Init that fell back to it
        // would fail the case.
        BoolAttrValue flag("flag", !c.expected);
        flag.Init();
        EXPECT_EQ(flag.Value(), c.expected) << c.stored;
        // An entry of 5 or -1 is normalised to 1 by Init. The fallback of -9 matches neither
        // result, so a lost entry cannot pass.
        EXPECT_EQ(PlayerPrefs::GetInt("flag", -9), c.expected ? 1 : 0) << c.stored;  // rewritten as 1 or 0
    }
}

}  // namespace
}  // namespace pw

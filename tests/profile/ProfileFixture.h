#pragma once
// A fresh engine (empty memory store), and with it a fresh module registry, as at a first start.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "profile/Game.h"
#include "support/PrefEntry.h"

namespace pw::test {

class ProfileFixture : public testing::Test {
protected:
    /// The stored entry under `key`, if any.
    std::optional<PrefValue> Entry(const std::string& key) { return test::PrefEntry(engine.prefs(), key); }

    Engine engine;
};

}  // namespace pw::test

#pragma once
// The analytics catalogue as data: one row per GAWrapper operation, with the event it sends. A row's
// texts (and value) are fixed, or name the operation's arguments in braces: "{L}" the level in
// decimal, "steer_{id}" an id inside a text, "{b?video|no}" one of two texts by a yes/no argument.
// docs/analytics.md shows the same rows in its tables (tests/analytics/EventCatalogueTest.cpp checks
// both ways), with when each is sent.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

struct CatalogueRow {
    enum class Kind { Progression, Design, Resource };
    /// Progression: Start, Complete, Fail; resource: Source (the player gains), Sink (spends).
    enum class Status { None, Start, Complete, Fail, Source, Sink };

    const char* name;    ///< the GAWrapper operation: "PE_VideoReviveClick"
    const char* params;  ///< its arguments, as the texts name them: "b, L"
    Kind kind;
    Status status;
    /// Progression: one to three texts; design: the id; resource: currency, item type, item.
    std::array<const char*, 3> texts;
    const char* value = nullptr;  ///< progression's score or resource's amount; null: none is sent
};

/// Every row, in the order of docs/analytics.md.
std::span<const CatalogueRow> Catalogue();
/// The row of operation `name` taking `arity` arguments (Ad_Inter_Show_Times has two), or null.
const CatalogueRow* FindCatalogueRow(std::string_view name, size_t arity);

/// A row filled in with the call's arguments (in the order of `params`, as text: numbers in decimal,
/// yes/no as "true"/"false").
struct CatalogueEvent {
    std::vector<std::string> texts;
    std::optional<double> value;
};
CatalogueEvent FillCatalogueRow(const CatalogueRow& row, std::span<const std::string> args);

}  // namespace pw

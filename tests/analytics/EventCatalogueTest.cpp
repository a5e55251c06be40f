// The catalogue's rows and docs/analytics.md's tables say the same: every row has its line in the
// doc (operation, kind / status, texts, value) and every line of the doc's tables is a row.
#include "analytics/EventCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace pw {
namespace {

// A text of a row as the doc writes it: "game" literal, *L* an argument, "steer_*id*" an argument
// inside a text, "video" or "no" a choice.
std::string DocText(const std::string& text) {
    static const std::regex whole(R"(\{(\w+)\})"), choice(R"(\{(\w+)\?([^|]*)\|([^}]*)\})");
    std::smatch m;
    if (std::regex_match(text, m, whole)) return "*" + m[1].str() + "*";
    if (std::regex_match(text, m, choice)) return "\"" + m[2].str() + "\" or \"" + m[3].str() + "\"";
    return "\"" + std::regex_replace(text, whole, "*$1*") + "\"";
}

// The first four cells of the row's line in the doc.
std::vector<std::string> DocCells(const CatalogueRow& row) {
    using K = CatalogueRow::Kind;
    constexpr const char* kStatus[] = {"", " Start", " Complete", " Fail", " Source", " Sink"};
    std::string kind = row.kind == K::Progression ? "progression"
                       : row.kind == K::Design    ? "design"
                                                  : "resource";
    kind += kStatus[static_cast<int>(row.status)];
    std::string texts;
    for (const char* t : row.texts)
        if (t) texts += (texts.empty() ? "" : ", ") + DocText(t);
    std::string value = "—";
    if (row.value) {
        value = DocText(row.value);
        if (value.front() == '"') value = value.substr(1, value.size() - 2);
    }
    return {"`" + std::string(row.name) + "(" + row.params + ")`", kind, texts, value};
}

// Every line of the doc's operation tables, by its first cell, with its first four cells.
std::multimap<std::string, std::vector<std::string>> DocLines(const std::string& markdown) {
    std::multimap<std::string, std::vector<std::string>> lines;
    std::istringstream in(markdown);
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("| operation |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (line.rfind('|', 0) != 0) inTable = false;
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        std::vector<std::string> cells;
        std::string rest = line.substr(2);
        for (size_t bar; cells.size() < 4 && (bar = rest.find(" | ")) != std::string::npos;) {
            cells.push_back(rest.substr(0, bar));
            rest = rest.substr(bar + 3);
        }
        if (cells.size() < 4) cells.push_back(rest.substr(0, rest.rfind(" |")));
        lines.emplace(cells.front(), cells);
    }
    return lines;
}

TEST(EventCatalogueTest, DocsTablesAreTheRows) {
    std::ifstream in(std::filesystem::path(PACKWISE_ASSET_DIR).parent_path() / "docs" / "analytics.md");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    auto lines = DocLines(text.str());
    for (const CatalogueRow& row : Catalogue()) {
        const std::vector<std::string> want = DocCells(row);
        const auto [first, last] = lines.equal_range(want.front());
        ASSERT_NE(first, last) << "docs/analytics.md has no line for " << want.front();
        EXPECT_EQ(std::distance(first, last), 1) << "docs/analytics.md lists " << want.front() << " twice";
        EXPECT_EQ(first->second, want) << "docs/analytics.md's line for " << want.front();
        lines.erase(first, last);
    }
    for (const auto& [op, cells] : lines)
        ADD_FAILURE() << "docs/analytics.md lists " << op << ", no row of the catalogue";
}

TEST(EventCatalogueTest, RowsAreFoundByNameAndArity) {
    ASSERT_NE(FindCatalogueRow("Ad_Inter_Show_Times", 1), nullptr);
    ASSERT_NE(FindCatalogueRow("Ad_Inter_Show_Times", 2), nullptr);
    EXPECT_STREQ(FindCatalogueRow("Ad_Inter_Show_Times", 2)->params, "A, L");
    EXPECT_EQ(FindCatalogueRow("PE_StartGameTimes", 2), nullptr);
    EXPECT_EQ(FindCatalogueRow("StartRewardTimer", 1), nullptr);
    // An argument's text is never read as the notation.
    const CatalogueRow* tenjin = FindCatalogueRow("DE_Tenjin", 1);
    ASSERT_NE(tenjin, nullptr);
    const std::string data[] = {"{L}|x"};
    EXPECT_EQ(FillCatalogueRow(*tenjin, data).texts, std::vector<std::string>{"tenjin:{L}|x"});
}

}  // namespace
}  // namespace pw

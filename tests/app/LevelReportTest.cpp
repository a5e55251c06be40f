// The designer's report page: a point per level, a row per level, inline images only.
#include <gtest/gtest.h>

#include "app/LevelReport.h"

using namespace pw;

// A group of one leftover byte ends in "==", two in "=", none in no padding. The last input needs
// its explicit length of 3, since a plain literal would end at the zero byte.
TEST(LevelReportTest, Base64OfEveryTailLength) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\x00\x80", 3), "/wCA"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(LevelReport::Base64(in), out) << in;
}

TEST(LevelReportTest, ThePageHoldsAPointARowAndAnInlineThumbnailPerLevel) {
    std::vector<LevelReport::Row> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[size_t(i)].number = i + 1;
        // Only level 2 is unproven. Scores 0, 10 and 20 rise with levels 1, 2 and 3, so the rank
        // correlation is exactly 1.
        rows[size_t(i)].figures.proven = i != 1;
        rows[size_t(i)].figures.score = 10.0 * i;
    }
    rows[0].thumbnailPng = "PNG";
    const std::string html = LevelReport::Html("a <list> & more", rows);
    EXPECT_NE(html.find("<title>a &lt;list&gt; &amp; more</title>"), std::string::npos);
    size_t points = 0;
    // The class is left without its closing quote so that "pt unproven" matches too. After the
    // first point every circle counts, whatever its class.
    for (size_t at = html.find("<circle class=\"pt"); at != std::string::npos;
         at = html.find("<circle", at + 1))
        ++points;
    EXPECT_EQ(points, 3u);
    EXPECT_NE(html.find("class=\"pt unproven\""), std::string::npos) << "a level not proven stands out";
    EXPECT_NE(html.find("<tr id=\"level-3\">"), std::string::npos);
    // The three bytes of "PNG" encode to "UE5H", with no padding.
    EXPECT_NE(html.find("src=\"data:image/png;base64,UE5H\""), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_NE(html.find("id=\"spearman\">1.000<"), std::string::npos) << html.substr(0, 2000);
}

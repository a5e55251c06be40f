/*
 * Measures the loaded levels, drives the game window through console commands to photograph each
 * one, and writes the results as one HTML page. Run gathers a Row per level, and Html turns the
 * rows into text with Plot for the curve and TableRow for the table. The order in Run matters: the
 * figures are computed for the whole list first and matched to levels by index, and the page is
 * built once the last row is in. A level that can't be shown still gets its row, so a failed
 * thumbnail costs the picture and the exit code but not the page.
 */
#include "app/LevelReport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include <spdlog/fmt/fmt.h>

#include "app/AssetLoader.h"
#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "app/GameWindow.h"
#include "gameplay/AllLevels.h"
#include "gameplay/LevelData.h"

namespace pw {

namespace {

// Looks at each source character once, so the ampersands of the entities it adds are not escaped
// again: "a<b" becomes "a&lt;b".
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The curve: a point per level (its score), the levels along x, 0-100 up.
std::string Plot(const std::vector<LevelReport::Row>& rows) {
    constexpr double kW = 960, kH = 320, kLeft = 44, kRight = 12, kTop = 12, kBottom = 32;
    // The number of gaps between points, held to at least 1 so that a list of one level doesn't
    // divide by zero; its point then sits at the left edge.
    const double n = std::max<double>(double(rows.size()) - 1, 1);
    const auto x = [&](size_t i) { return kLeft + (kW - kLeft - kRight) * double(i) / n; };
    // SVG's y grows downwards, hence 1 - score / 100. With 276 units between the margins, score
    // 100 lands at 12, 50 at 150 and 0 at 288.
    const auto y = [&](double score) { return kTop + (kH - kTop - kBottom) * (1 - score / 100); };
    std::string s = fmt::format(
        "<svg id=\"curve\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 {0} {1}\" width=\"{0}\" "
        "height=\"{1}\" role=\"img\" aria-label=\"difficulty score by level\">\n",
        kW, kH);
    for (int v = 0; v <= 100; v += 25)
        s += fmt::format(
            "<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" class=\"grid\"/><text x=\"{3}\" "
            "y=\"{4:.1f}\" "
            "class=\"axis\" text-anchor=\"end\">{5}</text>\n",
            kLeft, kW - kRight, y(v), kLeft - 6, y(v) + 4, v);
    // Thins the labels on long lists: 60 levels give a step of 6, so rows 0, 6, 12 up to 54 are
    // labelled. Below 10 rows the division gives 0, which would never advance the loop, so the
    // step is at least 1.
    const size_t step = std::max<size_t>(1, rows.size() / 10);
    for (size_t i = 0; i < rows.size(); i += step)
        s += fmt::format("<text x=\"{:.1f}\" y=\"{}\" class=\"axis\" text-anchor=\"middle\">{}</text>\n",
                         x(i), kH - 10, rows[i].number);
    std::string line;
    for (size_t i = 0; i < rows.size(); ++i)
        line += fmt::format("{:.1f},{:.1f} ", x(i), y(rows[i].figures.score));
    s += "<polyline class=\"line\" points=\"" + line + "\"/>\n";
    // The circles follow the polyline because SVG paints in document order, which keeps the points
    // on top of the line.
    for (size_t i = 0; i < rows.size(); ++i)
        s += fmt::format(
            "<circle class=\"pt{}\" cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" data-level=\"{}\"><title>level {}: "
            "score "
            "{:.1f}</title></circle>\n",
            rows[i].figures.proven ? "" : " unproven", x(i), y(rows[i].figures.score), rows[i].number,
            rows[i].number, rows[i].figures.score);
    return s + "</svg>\n";
}

std::string TableRow(const LevelReport::Row& r) {
    const DifficultyFigures& f = r.figures;
    const std::string img = r.thumbnailPng.empty() ? std::string("&mdash;")
                                                   : "<img alt=\"level " + std::to_string(r.number) +
                                                         " at its start\" src=\"data:image/png;base64," +
                                                         LevelReport::Base64(r.thumbnailPng) + "\">";
    return fmt::format(
        "<tr id=\"level-{0}\"><td>{0}</td><td>{1}</td><td>{2}</td><td>{3}</td><td>{4}</td><td>{5:.2f}</td>"
        "<td>{6:.2f} of "
        "{7}</td><td>{8}</td><td>{9:.2f}</td><td>{10:.2f}</td><td>{11:.2f}</td><td>{12:.2f}</td>"
        "<td>{13:.2f}</td><td class=\"score\">{14:.1f}</td><td>{15}</td></tr>\n",
        r.number, r.boxes, r.baskets, r.goods, f.proven ? std::to_string(f.moves) : std::string("not proven"),
        f.fill, f.deadShare, f.firstPlacements,
        f.luck > 0 ? fmt::format("1e{:.1f}", f.orders) : std::string("n/a"), f.luck, f.sim.winRate,
        f.sim.undos, f.sim.noFits, f.sim.starNoWin, f.score, img);
}

}  // namespace

std::string LevelReport::Base64(const std::string& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = std::min<size_t>(3, bytes.size() - i);
        // The cast to uint8_t comes first because char may be signed: a byte such as 0x89, which
        // opens every PNG, would otherwise widen with its high bits set and spoil the digits.
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (left > 1) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (left > 2) v |= uint32_t(uint8_t(bytes[i + 2]));
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        // A short last group is padded to four characters. The single byte "M" (77) gives digits
        // 19 and 16, then two pads: "TQ==".
        out += left > 1 ? kDigits[(v >> 6) & 63] : '=';
        out += left > 2 ? kDigits[v & 63] : '=';
    }
    return out;
}

std::string LevelReport::Html(const std::string& title, const std::vector<Row>& rows) {
    // Parallel lists, one entry per row, since the correlation pairs them by position.
    std::vector<double> numbers, scores;
    for (const Row& r : rows) {
        numbers.push_back(r.number);
        scores.push_back(r.figures.score);
    }
    // The policy admits just what the page uses, data: images and the inline style block. A script
    // or an outside file added later would be blocked by the browser until the policy is changed
    // too.
    std::string s =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; style-src "
        "'unsafe-inline'\">\n<title>" +
        Escape(title) +
        "</title>\n<style>\n"
        "body{font:14px/1.4 sans-serif;margin:24px;color:#222}\n"
        "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:2px 6px;text-align:right}\n"
        "th{background:#f0f0f0;position:sticky;top:0}td img{width:90px;display:block}\n"
        ".grid{stroke:#ddd}.axis{font-size:11px;fill:#666}.line{fill:none;stroke:#4a7fd0;stroke-width:1.5}\n"
        ".pt{fill:#1f4f9a}.pt.unproven{fill:#d03030}.score{font-weight:bold}\n"
        "</style>\n</head>\n<body>\n";
    s += "<h1>" + Escape(title) + "</h1>\n";
    s += fmt::format(
        "<p>{} levels. Rank correlation (Spearman) of level number and difficulty score: <b "
        "id=\"spearman\">{:.3f}"
        "</b>. The figures and the score are explained in docs/levels.md, &ldquo;Difficulty&rdquo;.</p>\n",
        rows.size(), Spearman(numbers, scores));
    s += "<h2>Difficulty curve</h2>\n" + Plot(rows);
    s += "<h2>Levels</h2>\n<table id=\"levels\">\n<thead><tr><th>level</th><th>boxes</th><th>baskets</th>"
         "<th>goods</th><th>moves</th><th>fill</th><th>dead</th><th>orders</th><th>luck</th><th>sim win</th>"
         "<th>undos</th><th>no-fits</th><th>star-not-win</th><th>score</th><th>start</th></tr></"
         "thead>\n<tbody>\n";
    for (const Row& r : rows) s += TableRow(r);
    return s + "</tbody>\n</table>\n</body>\n</html>\n";
}

int LevelReport::Run(GameApp& app, GameWindow& window, const std::string& file, std::ostream& out,
                     std::ostream& err, bool progress) {
    const AllLevels& levels = *app.assets().levels;
    DifficultyOptions options;
    // The default firstStar stays when the config lists no star thresholds; front() on an empty
    // list would be undefined.
    if (!app.assets().config.StarsProgress.empty())
        options.firstStar = app.assets().config.StarsProgress.front();
    const std::vector<DifficultyFigures> figures = MeasureLevels(levels, options);

    // The console keeps working through this host, so the host is declared first and destroyed
    // last.
    GameConsoleHost host([&] { window.Frame(); }, [&](const std::string& f) { return window.Screenshot(f); });
    Console console(host);
    RegisterGameCommands(console, host);
    const std::filesystem::path shot = file + ".thumb.png";
    std::vector<Row> rows;
    int missing = 0;
    for (size_t i = 0; i < levels.Levels.size(); ++i) {
        Row r;
        r.number = int(i) + 1;
        r.figures = figures[i];
        // A level of another type keeps zero counts in its row but is still played and
        // photographed.
        if (const auto* level = dynamic_cast<const LevelData*>(levels.Levels[i].get())) {
            r.boxes = int(level->BoxDatas.size());
            r.baskets = int(level->BasketObjects.size());
            for (const BasketData& b : level->BasketObjects) r.goods += b.CorrespondingObjectLevelCount;
        }
        // The level's start as the player meets it once the fridge is open: the goods settled in
        // their baskets, the boxes on their shelves.
        bool shown = true;
        // The commands build on each other, so the first reply without "ok":true stops the rest
        // from running, and no picture is read for that level.
        for (const std::string& line :
             {fmt::format("play {}", r.number), std::string("frames 45"), std::string("tap door"),
              std::string("frames 60"), "screenshot " + shot.string()})
            shown = shown && console.Execute(line).find("\"ok\":true") != std::string::npos;
        if (shown) {
            std::ifstream png(shot, std::ios::binary);
            std::ostringstream bytes;
            bytes << png.rdbuf();
            r.thumbnailPng = bytes.str();
        }
        if (r.thumbnailPng.empty()) {
            ++missing;
            err << "packwise: --level-report: level " << r.number << ": no thumbnail could be taken\n";
        }
        rows.push_back(std::move(r));
        if (progress)
            err << fmt::format("\rlevel-report: {} of {} levels", rows.size(), levels.Levels.size())
                << std::flush;
    }
    if (progress) err << '\n';
    // One screenshot path serves all levels, so a single removal is enough. The error_code
    // overload keeps a missing file from throwing.
    std::error_code ec;
    std::filesystem::remove(shot, ec);

    // Written beside the target and renamed at the end, so a failed write leaves an earlier report
    // as it was. The inner scope closes the stream before the rename.
    const std::string tmp = file + ".part";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << Html("Packwise levels: difficulty report", rows);
        // One check covers a failed open as well as a failed write, because the stream's error
        // state persists until the flush.
        if (!f.flush()) {
            err << "packwise: --level-report: cannot write " << tmp << '\n';
            std::filesystem::remove(tmp, ec);
            return 2;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        err << "packwise: --level-report: cannot write " << file << ": " << ec.message() << '\n';
        std::filesystem::remove(tmp, ec);
        return 2;
    }
    out << "packwise: wrote " << file << " (" << rows.size() << " levels)\n";
    return missing == 0 ? 0 : 1;
}

}  // namespace pw

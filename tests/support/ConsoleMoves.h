#pragma once
// A level's opening moves as console lines, for tests that play through the console (tests that
// push touches themselves have PlayerHelper's OpenBox and ReadyToDrop).
#include <string>
#include <vector>

namespace pw::test {

/// The fridge door tapped, then box `box` once the door has swung open, then its flight waited out.
inline std::vector<std::string> OpenBoxLines(int box = 0) {
    return {"tap door", "wait 0.6", "tap box:" + std::to_string(box), "wait 0.6"};
}

/// OpenBoxLines(box), then basket `basket` tapped and its rise waited out: the next tap on the box
/// drops that basket's good.
inline std::vector<std::string> ReadyToDropLines(int basket = 0, int box = 0) {
    std::vector<std::string> lines = OpenBoxLines(box);
    lines.push_back("tap basket:" + std::to_string(basket));
    lines.emplace_back("wait 0.3");
    return lines;
}

}  // namespace pw::test

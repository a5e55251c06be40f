#pragma once
// One daily reminder's texts.
#include <string>

namespace pw {

struct MessageContent {
    std::string Title;
    std::string Text;
};

}  // namespace pw

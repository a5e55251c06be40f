/*
 * Sends one text to two independent outputs, the log and a toast, each behind its own switch.
 */
#include "ads/Logger.h"

#include "platform/core/Log.h"
#include "platform/sdk/ToastMessage.h"

namespace pw {

void Logger::Write(int level, const std::string& text) {
    if (Enable) {
        // Any number other than 0 and 1, such as LogError's 2, is logged as an error.
        const spdlog::level::level_enum lv = level == 0   ? spdlog::level::info
                                             : level == 1 ? spdlog::level::warn
                                                          : spdlog::level::err;
        pw::Log().log(lv, "[ads]{}", text);
    }
    if (DEBUG) ToastMessage::showToastOnUiThread(text);
}

}  // namespace pw

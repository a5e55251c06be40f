/*
 * Toast text is written to the log at info level; Init does nothing.
 */
#include "platform/sdk/ToastMessage.h"

#include "platform/core/Log.h"

namespace pw {

void ToastMessage::Init() {}

void ToastMessage::showToastOnUiThread(const std::string& text) { Log().info("toast: {}", text); }

}  // namespace pw

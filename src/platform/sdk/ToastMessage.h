#pragma once
// The phone's short on-screen toast. A desktop has none: the text goes to the debug log instead.
#include <string>

namespace pw {

class ToastMessage {
public:
    /// Fetches what the toast needs from the platform, once at start-up (nothing on a desktop).
    static void Init();
    /// Shows `text` for a short time, raised on the platform's UI thread.
    static void showToastOnUiThread(const std::string& text);
};

}  // namespace pw

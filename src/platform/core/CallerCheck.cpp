/*
 * Reports a broken contract, logging first so the message is written before an assert can abort.
 */
#include "platform/core/CallerCheck.h"

#include <cassert>

#include "platform/core/Log.h"

namespace pw {

bool CallerBug(std::string_view what) {
    Log().error("caller bug: {}", what);
    assert(false && "caller bug (the log line above names it)");
    return false;
}

}  // namespace pw

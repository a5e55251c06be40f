/*
 * Writes one info line to the log when the handler runs.
 */
#include "framework/TestEvent.h"

#include "platform/core/Log.h"

namespace pw {

void TestEvent::Run() { Log().info("test"); }

}  // namespace pw

#pragma once
// Checks for caller bugs: a broken contract of an API, never bad input from outside (that gets a
// clear error of its own). A debug build stops at the assert; a release build logs one error line
// and the caller goes on with a safe default, so a player never meets a crash or a huge allocation.
#include <string_view>

namespace pw {

/// The failed branch of CallerCheck: asserts in debug; in release logs "caller bug: <what>" once
/// per call and returns false.
bool CallerBug(std::string_view what);

/// True when `ok`; otherwise CallerBug(what). Use as `if (!CallerCheck(cond, "...")) return safe;`.
inline bool CallerCheck(bool ok, std::string_view what) { return ok || CallerBug(what); }

}  // namespace pw

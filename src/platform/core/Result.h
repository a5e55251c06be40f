#pragma once
// What a call at the game's edges yields (a file read, a document parsed, a command line): the value,
// or the message saying why there is none. The message names what was wrong, for a person to read.
#include <optional>
#include <string>
#include <utility>

namespace pw {

template <class T>
struct Result {
    std::optional<T> value;
    std::string error;  ///< empty when there is a value

    Result() = default;
    Result(T v) : value(std::move(v)) {}  // NOLINT: a value converts, as std::optional's does
    // `why` is moved below; clang-tidy 14 misses a move into a member of a dependent type.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    static Result Fail(std::string why) {
        Result r;
        r.error = std::move(why);
        return r;
    }
    explicit operator bool() const { return value.has_value(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
};

/// A call with nothing to give back but whether it worked.
template <>
struct Result<void> {
    std::string error;
    bool ok = true;

    static Result Fail(std::string why) {
        Result r;
        r.error = std::move(why);
        r.ok = false;
        return r;
    }
    explicit operator bool() const { return ok; }
};

using Status = Result<void>;

}  // namespace pw

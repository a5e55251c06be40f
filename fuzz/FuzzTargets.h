#pragma once
// Fuzz targets: each takes one input and must end in a clear error or a sound success, never a
// crash, an abort, a hang or undefined behaviour (the sanitizer build checks that). They are run by
// fuzz/FuzzMain.cpp (a bounded mutation loop, in CTest) and are libFuzzer-shaped, so a clang build
// can drive them with -fsanitize=fuzzer as well.
#include <string_view>

namespace pw::fuzz {

/// The hardened JSON reader: a document it accepts must write back and read again unchanged.
void Json(std::string_view input);
/// A level list through the asset loader, over the shipped tuning record and templates.
void Levels(std::string_view input);
/// Console command lines (one per input line) against an empty stage.
void ConsoleLines(std::string_view input);
/// A remote configuration document (key -> value).
void RemoteDocument(std::string_view input);

}  // namespace pw::fuzz

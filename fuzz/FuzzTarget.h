#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

/// libFuzzer's entry point. Every target defines it once: libFuzzer calls it in a fuzz build, and
/// fuzz/ReplayMain.cpp calls it for each corpus file when CTest replays the corpus. It returns 0; a
/// fault ends the process (a sanitizer report, an exception that escapes, or fuzz::Fail).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Ends the run as a crash, so the fuzzer keeps the input: a property that must hold for every input
/// did not.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void Require(bool holds, std::string_view what) {
    if (!holds) Fail(what);
}

}  // namespace fuzz

#pragma once
// One harness per parser of outside input. A harness file defines its entry with
//
//   PLX_FUZZ_TARGET(json) { ... input is a std::string_view ... }
//
// In the fuzz preset (PLX_FUZZ_LIBFUZZER) that is the program's libFuzzer entry; in every other
// build the entries of all harnesses register by name with one replay program, which feeds a
// harness every file of its corpus (fuzz/corpus/NAME). A fault ends the run: a sanitizer
// report, an uncaught exception, or a failed round trip (check, below).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plxfuzz {

using Entry = void (*)(std::string_view input);

// Once per process: the main thread, a manual clock, a sandbox and the framework bundle in a
// scratch folder removed at exit, so a harness touches nothing outside it.
void prepare();
// The scratch folder's path (made by prepare).
const std::string& scratch();
// Runs the main run loop and the stepped queues until nothing is left to do.
void settle();

// A broken promise of the parser (a round trip that does not hold): prints and aborts.
void check(bool holds, std::string_view what);

bool registerTarget(const char* name, Entry entry);

}  // namespace plxfuzz

#ifdef PLX_FUZZ_LIBFUZZER
#define PLX_FUZZ_TARGET(name)                                                                  \
    static void plxFuzzRun_##name(std::string_view input);                                     \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {        \
        plxfuzz::prepare();                                                                    \
        plxFuzzRun_##name(std::string_view(reinterpret_cast<const char*>(data), size));        \
        return 0;                                                                              \
    }                                                                                          \
    static void plxFuzzRun_##name(std::string_view input)
#else
#define PLX_FUZZ_TARGET(name)                                                                  \
    static void plxFuzzRun_##name(std::string_view input);                                     \
    [[maybe_unused]] static const bool plxFuzzRegistered_##name =                              \
        plxfuzz::registerTarget(#name, &plxFuzzRun_##name);                                    \
    static void plxFuzzRun_##name(std::string_view input)
#endif

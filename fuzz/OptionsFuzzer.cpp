// The command line of pulsarion-bench: bytes split at zero bytes into arguments, and the
// whole input as a PULSARION_BENCH_COUNTS text. An accepted command line is consistent.
#include "cli/BenchOptions.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments = {"pulsarion-bench"};
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size() && arguments.size() < 64; i++) {
        if (i == bytes.size() || bytes[i] == '\0') {
            arguments.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    BenchOptions options;
    std::string error;
    const bool graphics = size > 0 && (data[0] & 1);
    if (ParseBenchOptions(static_cast<int>(arguments.size()), argv.data(), graphics, options,
                          error)) {
        if (!options.help && !options.version && !options.list) {
            // Exactly one of a run, --show and --compare.
            const int modes =
                int(!options.show.empty()) + int(options.Runs()) + int(options.compare);
            if (modes != 1 || (options.all && !options.tests.empty()))
                __builtin_trap();
            if (!options.results.empty() && options.results == options.json)
                __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }

    BenchmarkCounts counts;
    if (!ParseBenchCounts(bytes.c_str(), counts, error) && error.empty())
        __builtin_trap();
    return 0;
}

// The command line: NUL-separated arguments. Whatever it accepts must be a value the game can run
// with: counts and sizes in range, a finite screenshot time, no empty names.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
bool Has(const std::vector<std::string>& args, const char* option) {
    for (const auto& a : args)
        if (a == option) return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size && args.size() <= 64; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    const ParseResult r = ParseCommandLine(args);
    if (!r.error.empty()) return 0;
    const GameOptions& o = r.options;
    const bool ok = o.frames >= -1 && o.frames <= 100000000 && std::isfinite(o.screenshotAt) &&
                    o.screenshotAt >= 0 && o.screenshotAt <= kMaxScreenshotAt && o.width >= 64 &&
                    o.width <= 8192 && o.height >= 64 && o.height <= 8192 &&
                    (!Has(args, "--scene") || !o.scene.empty()) &&
                    (!Has(args, "--data-dir") || !o.dataDir.empty()) &&
                    (!Has(args, "--screenshot") || !o.screenshot.empty()) &&
                    (!Has(args, "--at") || !o.screenshot.empty());
    if (!ok) std::abort();
    return 0;
}

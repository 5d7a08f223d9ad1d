#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace {
// long long: a seed up to 2^32 - 1 must fit where long has 32 bits (wasm32).
bool ParseInt(const std::string& s, long long min, long long max, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end || v < min || v > max) return false;
    out = v;
    return true;
}

bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(s.c_str(), &end);
    if (errno || *end || v < 0) return false;
    out = v;
    return true;
}
}  // namespace

std::string UsageText() {
    return "Usage: prankgame [options]\n"
           "  --headless          run without a window, sound device or GPU\n"
           "  --frames N          run N frames, then quit cleanly\n"
           "  --scene NAME        start in this scene (for example \"Chapter 1\")\n"
           "  --seed N            seed the random generator (repeatable games)\n"
           "  --data-dir DIR      where saved settings, analytics and the log go\n"
           "                      (default $XDG_DATA_HOME/prankgame or ~/.local/share/prankgame)\n"
           "  --screenshot FILE   render the frame at --at SECONDS to FILE (PNG) and quit\n"
           "  --at SECONDS        game time of the screenshot (default 0)\n"
           "  --size WxH          window size (default 1280x720)\n"
           "  --dev               developer keys (1 to 0 equip the ten kinds of object)\n"
           "  --help              print this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    GameOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long long n;
            if (!value(v)) return r;
            if (!ParseInt(v, 0, 100000000, n)) return r.error = "--frames needs a whole number >= 0", r;
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return r;
            if (!ParseInt(v, 0, 4294967295LL, n)) return r.error = "--seed needs a whole number >= 0", r;
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--at") {
            if (!value(v)) return r;
            if (!ParseFloat(v, o.screenshotAt)) return r.error = "--at needs a number of seconds >= 0", r;
        } else if (a == "--size") {
            if (!value(v)) return r;
            long long w, h;
            size_t x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 8192, w) ||
                !ParseInt(v.substr(x + 1), 64, 8192, h))
                return r.error = "--size needs WIDTHxHEIGHT, for example 1280x720", r;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            r.error = "unknown option: " + a;
            return r;
        }
    }
    return r;
}

/*
 * Turns the program's arguments into a GameOptions, or into one error message, and holds the help
 * text. The arguments are walked once from left to right: each option name picks a branch, which
 * pulls its value through two small lambdas that share the loop index, checks it and stores it.
 * The first bad argument ends the walk, and the result then still carries the options read before
 * it, so a caller has to look at the error first. Rules that tie two options together wait until
 * the walk is over. Given twice, an option keeps its last value.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
// Digits only: strtoll would also take leading blanks, a sign or "0x". long long: a seed up to
// 2^32 - 1 must fit where long has 32 bits (wasm32).
bool ParseInt(const std::string& s, long long min, long long max, long long& out) {
    // Eighteen digits stay below the long long limit of about 9.2e18, so strtoll cannot overflow
    // and errno needs no look. Leading zeros count towards the eighteen.
    if (s.empty() || s.size() > 18) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v < min || v > max) return false;
    out = v;
    return true;
}

// A plain decimal number of seconds: strtof would also take "nan", "inf" and hexadecimal forms.
bool ParseSeconds(const std::string& s, float max, float& out) {
    if (s.empty() || s.size() > 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return false;
    // The filter above lets signs through for exponents such as 1e-3; a leading one is refused
    // here, so "-0" fails too.
    if (s[0] == '-' || s[0] == '+') return false;
    char* end = nullptr;
    // strtof sets errno on a range error but never clears it, so an old value would look like a
    // failure.
    errno = 0;
    const float v = std::strtof(s.c_str(), &end);
    // A non-zero *end means strtof stopped early: "1.2.3" stops at the second dot, and "."
    // converts nothing at all.
    if (errno || *end || !std::isfinite(v) || v < 0 || v > max) return false;
    out = v;
    return true;
}
}  // namespace

// The defaults and limits here are typed by hand; 1280x720 and 3600 have to follow GameOptions and
// kMaxScreenshotAt when those change.
std::string UsageText() {
    return "Usage: prankgame [options]\n"
           "  --headless          run without a window, sound device or GPU\n"
           "  --frames N          run N frames, then quit cleanly\n"
           "  --scene NAME        start in this scene instead of the boot screen \"Loading\"\n"
           "                      (for example \"MainMenu\", \"Chapter 1\" or \"Boss Fighter 2\")\n"
           "  --seed N            seed the random generator (repeatable games)\n"
           "  --data-dir DIR      where saved settings, analytics and the log go\n"
           "                      (default $XDG_DATA_HOME/prankgame or ~/.local/share/prankgame)\n"
           "  --screenshot FILE   render the frame at --at SECONDS to FILE (PNG) and quit\n"
           "  --at SECONDS        game time of the screenshot (default 0, at most 3600)\n"
           "  --size WxH          window size (default 1280x720)\n"
           "  --dev               developer keys (1 to 0 equip the ten kinds of object)\n"
           "  --ads BACKEND       house[:SETTINGS], vast:URL or off (default: house in a window, off\n"
           "                      headless and for screenshots). SETTINGS, comma separated: fill=0..1,\n"
           "                      latency=SECONDS, hang=FORMATS, showfail=FORMATS, paid=normal|malformed|\n"
           "                      missing, consent=ok|update-error|form-error|accept-all|reject-all\n"
           "                      (FORMATS joined with +). vast:URL: interstitials, rewarded ads and\n"
           "                      the banner come from that VAST ad server (http, https or file)\n"
           "  --remote-config URL where the ad tuning is fetched from (http, https or file;\n"
           "                      default the bundled assets/ads/remote-config.json)\n"
           "  --autoplay[=SKILL]  a bot plays through the game's own input: novice, average\n"
           "                      (the default) or expert; idle only closes popups and keeps\n"
           "                      the report (the classmates alone)\n"
           "  --report FILE       with --autoplay: write what the bot played (JSON) at exit\n"
           "  --help              print this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    GameOptions& o = r.options;
    bool atGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The next argument; an option's name there means the value was left out.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option. The name
            // `a` stays bound to the option's element, so later messages still name the option.
            out = args[++i];
            return true;
        };
        // A name or a path: an empty one would quietly mean the default (or no screenshot at all).
        auto text = [&](std::string& out, const char* what) {
            if (!value(out)) return false;
            if (out.empty() || out.find('\0') != std::string::npos) {
                r.error = a + " needs " + what + ", not an empty value";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument further along still sets the error.
            o.help = true;
        } else if (a == "--frames") {
            long long n;
            if (!value(v)) return r;
            // The comma operator in the return below sets the error first, then yields r. Digits
            // only also means -1, the run-until-closed default, cannot be typed.
            if (!ParseInt(v, 0, 100000000, n))
                return r.error = "--frames needs a whole number from 0 to 100000000", r;
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return r;
            if (!ParseInt(v, 0, 4294967295LL, n))
                return r.error = "--seed needs a whole number from 0 to 4294967295", r;
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--scene") {
            if (!text(o.scene, "a scene name")) return r;
        } else if (a == "--data-dir") {
            if (!text(o.dataDir, "a directory")) return r;
        } else if (a == "--ads") {
            if (!text(o.ads, "a backend")) return r;
            // Five characters are "vast:"; what follows must begin with a lower-case scheme, so a
            // bare "vast:" is refused. Settings after "house:" are not checked here.
            if (o.ads.rfind("vast:", 0) == 0) {
                const std::string url = o.ads.substr(5);
                if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0 && url.rfind("file://", 0) != 0)
                    return r.error = "--ads vast: needs an http, https or file URL", r;
            } else if (o.ads != "off" && o.ads != "house" && o.ads.rfind("house:", 0) != 0) {
                return r.error = "--ads needs house, house:SETTINGS, vast:URL or off", r;
            }
        } else if (a == "--autoplay" || a.starts_with("--autoplay=")) {
            // "--autoplay=" is 11 characters long. With nothing after it the skill is empty and
            // refused below, which keeps an empty string meaning that no bot was asked for. The
            // skill must be joined by the equals sign: in "--autoplay expert" the second word is
            // read as an unknown option.
            o.autoplay = a == "--autoplay" ? std::string("average") : a.substr(11);
            if (o.autoplay != "idle" && o.autoplay != "novice" && o.autoplay != "average" && o.autoplay != "expert")
                return r.error = "--autoplay takes idle, novice, average or expert", r;
        } else if (a == "--report") {
            if (!text(o.report, "a file name")) return r;
        } else if (a == "--remote-config") {
            if (!text(o.remoteConfig, "an address")) return r;
        } else if (a == "--screenshot") {
            if (!text(o.screenshot, "a file name")) return r;
        } else if (a == "--at") {
            if (!value(v)) return r;
            if (!ParseSeconds(v, kMaxScreenshotAt, o.screenshotAt))
                return r.error = "--at needs a number of seconds from 0 to 3600", r;
            // An explicit "--at 0" equals the default, so only this flag can tell that the option
            // was given.
            atGiven = true;
        } else if (a == "--size") {
            if (!value(v)) return r;
            long long w, h;
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
            // "720x2", which ParseInt refuses.
            size_t x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 8192, w) ||
                !ParseInt(v.substr(x + 1), 64, 8192, h))
                return r.error = "--size needs WIDTHxHEIGHT from 64 to 8192, for example 1280x720", r;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            r.error = "unknown option: " + a;
            return r;
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (!o.report.empty() && o.autoplay.empty())
        r.error = "--report writes what the bot played; give --autoplay too";
    if (atGiven && o.screenshot.empty())
        r.error = "--at is the time of a --screenshot; give --screenshot FILE too";
    return r;
}

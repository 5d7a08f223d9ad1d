/*
 * Reads comma-separated key=value text into the settings of the house-ad network. Parse cuts the
 * text into parts, gives numbers to Number and format lists to Formats, and matches the words for
 * paid and consent itself. Both helpers write their result only on success, so a bad part leaves
 * the earlier value standing while the parts around it still apply.
 */
#include "ads/HouseAdSettings.h"

#include <cerrno>
#include <cstdlib>

#include "platform/core/Log.h"

namespace {
// The transparent comparison lets Formats look up a string_view without building a string.
const std::set<std::string, std::less<>> kFormats{"interstitial", "rewarded",     "banner", "appopen",
                                                  "adaptive",     "mrec",         "native", "nativefull",
                                                  "nativebanner", "nativecollap", "all"};

// Accepts the text only when strtod uses all of it and the value lies from min to max, both
// included. For a range of 0 to 1, "0.8" passes while "0.8s" and "1.5" do not.
bool Number(std::string_view text, double min, double max, double& out) {
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // The range test is negated as a whole so that NaN, which fails both comparisons, is refused
    // too.
    if (s.empty() || errno || end != s.c_str() + s.size() || !(v >= min && v <= max)) return false;
    out = v;
    return true;
}

// Splits at plus signs: "rewarded+native" gives two names. One unknown or empty name refuses the
// whole list, and a repeated name counts once.
bool Formats(std::string_view text, std::set<std::string, std::less<>>& out) {
    std::set<std::string, std::less<>> found;
    size_t from = 0;
    // With <= an empty text, or one that ends in a plus, still yields an empty last name, which is
    // then refused.
    while (from <= text.size()) {
        const size_t plus = text.find('+', from);
        const std::string_view f =
            text.substr(from, plus == std::string_view::npos ? std::string_view::npos : plus - from);
        // Standing alone, "none" gives the empty set and so clears an earlier list; joined to
        // other names it is refused as unknown.
        if (f == "none" && found.empty() && plus == std::string_view::npos) break;
        if (!kFormats.count(f)) return false;
        found.emplace(f);
        if (plus == std::string_view::npos) break;
        from = plus + 1;
    }
    out = std::move(found);
    return true;
}
}  // namespace

bool HouseAdSettings::Parse(std::string_view text) {
    bool good = true;
    size_t from = 0;
    while (from < text.size()) {
        size_t comma = text.find(',', from);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view part = text.substr(from, comma - from);
        from = comma + 1;
        // Doubled commas leave empty parts, which are not counted as bad.
        if (part.empty()) continue;
        const size_t eq = part.find('=');
        const std::string_view key = part.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
        bool ok = eq != std::string_view::npos;
        double d = 0;
        if (!ok) {
        } else if (key == "fill") {
            ok = Number(value, 0, 1, fill);
        } else if (key == "latency") {
            ok = Number(value, 0, 3600, latency);
        } else if (key == "lock") {
            ok = Number(value, 0, 600, interstitialLock);
        } else if (key == "reward") {
            ok = Number(value, 0, 600, rewardedLength);
        } else if (key == "revenue") {
            ok = Number(value, 0, 1e12, d);
            // Goes through a double because the target is a whole number; a fraction is cut off,
            // so 12000.9 becomes 12000.
            if (ok) revenueMicros = static_cast<long long>(d);
        } else if (key == "hang") {
            ok = Formats(value, hang);
        } else if (key == "showfail") {
            ok = Formats(value, showFail);
        } else if (key == "paid") {
            ok = value == "normal" || value == "malformed" || value == "missing";
            if (ok)
                paid = value == "normal"      ? Paid::Normal
                       : value == "malformed" ? Paid::Malformed
                                              : Paid::Missing;
        } else if (key == "consent") {
            ok = true;
            if (value == "ok")
                consent = ConsentFault::None;
            else if (value == "update-error")
                consent = ConsentFault::UpdateError;
            else if (value == "form-error")
                consent = ConsentFault::FormError;
            else if (value == "accept-all")
                consent = ConsentFault::AcceptAll;
            else if (value == "reject-all")
                consent = ConsentFault::RejectAll;
            else
                ok = false;
        } else {
            ok = false;
        }
        if (!ok) {
            Log::Warning("House ads: ignoring the setting '" + std::string(part) + "'");
            good = false;
        }
    }
    return good;
}

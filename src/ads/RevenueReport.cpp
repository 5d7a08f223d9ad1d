/*
 * Checks paid figures from three kinds of source and turns them into attribution records and
 * analytics events. Mediation amounts arrive in currency units, network amounts in millionths, and
 * native-ad amounts as text that is parsed first. For mediation and network values the two
 * services have separate functions, and the attribution one gives the warnings, so a caller that
 * uses both gets one warning per bad value. NativePaid feeds both services in a single call.
 */
#include "ads/RevenueReport.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"

namespace RevenueReport {

namespace {
// A mediation revenue worth reporting: negative is "no figure" (silent), NaN and infinities are
// malformed (a warning, once per impression: the attribution side gives it).
// The value's own code: a euro value reported as dollars would be wrong by the exchange rate.
std::string CurrencyOf(const AdValue& v) {
    // Only an empty code becomes "USD"; a malformed one is returned as it is, so that the
    // usability check can refuse it.
    return v.currencyCode.empty() ? std::string("USD") : v.currencyCode;
}

std::string CurrencyOf(const ImpressionRecord& impression) {
    return impression.currency.empty() ? std::string("USD") : impression.currency;
}

bool MediationUsable(const ImpressionRecord* impression, bool warn) {
    // A NaN is not below zero, so it passes this test and is caught by the finiteness check
    // further down.
    if (!impression || impression->revenue < 0) return false;
    // Tests the code after the default is applied: an empty currency passes as "USD", while "usd"
    // is refused.
    if (!IsCurrencyCode(CurrencyOf(*impression))) {
        if (warn) Log::Warning("Ads: a mediation impression paid in '" + impression->currency + "'; not reported");
        return false;
    }
    if (!std::isfinite(impression->revenue)) {
        if (warn) Log::Warning("Ads: a mediation impression paid a revenue that is not a number; not reported");
        return false;
    }
    return true;
}

// A null value is skipped silently, but a negative amount is a warning here, unlike in mediation,
// where it means that there is no figure.
bool NetworkUsable(const AdValue* value, bool warn) {
    if (!value) return false;
    if (value->valueMicros < 0 || !IsCurrencyCode(CurrencyOf(*value))) {
        if (warn)
            Log::Warning("Ads: an ad paid a malformed value (" + std::to_string(value->valueMicros) + " '" +
                         value->currencyCode + "'); not reported");
        return false;
    }
    return true;
}

// Digits first, then only what a decimal number is written with: no sign, spaces, hex, "nan"
// or "inf", all of which strtod would take.
bool DecimalText(std::string_view s) {
    // Demanding a leading digit refuses "-5" and ".5", so a parsed amount cannot be negative.
    // Signs are let through later in the text for exponents such as "1e-3".
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return false;
    return true;
}
}  // namespace

bool IsCurrencyCode(std::string_view code) {
    if (code.size() != 3) return false;
    for (char c : code)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

void MediationToAttribution(const ImpressionRecord* impression) {
    // This call asks for the warnings; MediationToAnalytics checks the same rules quietly.
    if (!MediationUsable(impression, true)) return;
    AdRevenueRecord r;
    r.source = Attribution::kSourceMediation;
    r.revenue = impression->revenue;
    r.currency = CurrencyOf(*impression);
    r.network = impression->networkName;
    r.adUnit = impression->adUnitId;
    r.placement = impression->placement;
    Attribution::Current().TrackAdRevenue(r);
}

void MediationToAnalytics(const ImpressionRecord* impression, const std::string& platformLabel) {
    if (!MediationUsable(impression, false)) return;
    Analytics::Current().LogEvent("ad_impression", {
                                                       {"ad_platform", platformLabel},
                                                       {"ad_source", impression->networkName},
                                                       {"ad_unit_name", impression->adUnitId},
                                                       {"ad_format", impression->adFormat},
                                                       {"currency", CurrencyOf(*impression)},
                                                       {"value", impression->revenue},
                                                   });
}

double NetworkRevenue(const AdValue& value) {
    // The amount becomes a float before it is scaled, so above 16777216 millionths not every whole
    // number survives: 16777217 is reported as 16777216. A small value such as 1500 gives about
    // 0.0015.
    return static_cast<double>(static_cast<float>(value.valueMicros) * 0.000001f);
}

void NetworkToAttribution(const AdValue* value) {
    if (!NetworkUsable(value, true)) return;
    AdRevenueRecord r;
    r.source = Attribution::kSourceAdNetwork;
    r.revenue = NetworkRevenue(*value);
    r.currency = CurrencyOf(*value);
    Attribution::Current().TrackAdRevenue(r);
}

void NetworkToAnalytics(const AdValue* value, const std::string& sourceLabel) {
    if (!NetworkUsable(value, false)) return;
    Analytics::Current().LogEvent("ad_impression", {
                                                       {"ad_source", sourceLabel},
                                                       {"ad_format", "app_open"},
                                                       {"currency", CurrencyOf(*value)},
                                                       {"value", NetworkRevenue(*value)},
                                                   });
}

void MrecToAttribution(const AdValue* value) {
    if (!NetworkUsable(value, true)) return;
    AdRevenueRecord r;
    r.source = Attribution::kSourceAdNetwork;
    // Divides where NetworkRevenue multiplies by a rounded 0.000001f, so the two can differ in the
    // last digits for the same amount.
    r.revenue = static_cast<double>(static_cast<float>(value->valueMicros) / 1000000.f);
    r.currency = CurrencyOf(*value);
    Attribution::Current().TrackAdRevenue(r);
}

// Writes the two results only when the whole message is valid; on failure the caller's variables
// keep their values. "1500|USD" gives 0.0015 and "USD".
bool ParsePaidMessage(std::string_view message, double& revenue, std::string& currency) {
    const size_t bar = message.find('|');
    // Exactly one bar is allowed, so both "1500" and "1500|USD|x" are refused.
    if (bar == std::string_view::npos || message.find('|', bar + 1) != std::string_view::npos) {
        Log::Warning("OnAdPaidEvent received malformed message: " + std::string(message));
        return false;
    }
    // strtod needs null-terminated text, which a string_view does not promise.
    const std::string number(message.substr(0, bar));
    const std::string_view code = message.substr(bar + 1);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an older ERANGE would make a
    // good number look bad.
    errno = 0;
    const double micros = DecimalText(number) ? std::strtod(number.c_str(), &end) : -1;
    // The end pointer must reach the end of the text: "1.2.3" passes the character test, but
    // strtod stops at the second dot. ERANGE catches amounts such as "1e400".
    if (!DecimalText(number) || end != number.c_str() + number.size() || errno == ERANGE ||
        !std::isfinite(micros)) {
        Log::Warning("OnAdPaidEvent received a value that is not a number: " + std::string(message));
        return false;
    }
    if (!IsCurrencyCode(code)) {
        Log::Warning("OnAdPaidEvent received a malformed currency: " + std::string(message));
        return false;
    }
    revenue = micros / 1000000.0;
    currency = std::string(code);
    return true;
}

double NativePaid(std::string_view message) {
    double revenue = 0;
    std::string currency;
    // Refused messages reach neither service. Valid amounts are never negative, so -1 cannot be
    // mistaken for revenue; a paid 0 is reported and returned as 0.
    if (!ParsePaidMessage(message, revenue, currency)) return -1;
    AdRevenueRecord r;
    r.source = Attribution::kSourceAdNetwork;
    r.revenue = revenue;
    r.currency = currency;
    Attribution::Current().TrackAdRevenue(r);
    Analytics::Current().LogEvent("ad_impression",
                                  {{"ad_platform", "nativeAd"}, {"currency", currency}, {"value", revenue}});
    return revenue;
}

}  // namespace RevenueReport

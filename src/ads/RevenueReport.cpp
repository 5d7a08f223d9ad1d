#include "ads/RevenueReport.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"

namespace RevenueReport {

namespace {
// Negative is the SDK's "no figure".
bool MediationUsable(const ImpressionRecord* impression, bool) {
    return impression && !(impression->revenue < 0);
}

// The value's own code: a euro value reported as dollars would be wrong by the exchange rate.
std::string CurrencyOf(const AdValue& v) {
    return v.currencyCode.empty() ? std::string("USD") : v.currencyCode;
}

bool NetworkUsable(const AdValue* value, bool) {
    return value != nullptr;
}

}  // namespace

bool IsCurrencyCode(std::string_view code) {
    if (code.size() != 3) return false;
    for (char c : code)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

void MediationToAttribution(const ImpressionRecord* impression) {
    if (!MediationUsable(impression, true)) return;
    AdRevenueRecord r;
    r.source = Attribution::kSourceMediation;
    r.revenue = impression->revenue;
    r.currency = "USD";  // the mediation SDK reports in dollars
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
                                                       {"currency", "USD"},
                                                       {"value", impression->revenue},
                                                   });
}

double NetworkRevenue(const AdValue& value) {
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
    r.revenue = static_cast<double>(static_cast<float>(value->valueMicros) / 1000000.f);
    r.currency = value->currencyCode;
    Attribution::Current().TrackAdRevenue(r);
}

bool ParsePaidMessage(std::string_view message, double& revenue, std::string& currency) {
    const size_t bar = message.find('|');
    if (bar == std::string_view::npos || message.find('|', bar + 1) != std::string_view::npos) {
        Log::Warning("OnAdPaidEvent received malformed message: " + std::string(message));
        return false;
    }
    const std::string number(message.substr(0, bar));
    char* end = nullptr;
    errno = 0;
    const double micros = std::strtod(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size() || errno == ERANGE) {
        Log::Warning("OnAdPaidEvent received a value that is not a number: " + std::string(message));
        return false;
    }
    revenue = micros / 1000000.0;
    currency = std::string(message.substr(bar + 1));
    return true;
}

double NativePaid(std::string_view message) {
    double revenue = 0;
    std::string currency;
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

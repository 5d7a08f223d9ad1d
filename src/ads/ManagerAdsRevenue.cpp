// Revenue reports of the mediation SDK and of the ad network, to attribution and analytics.
#include "ads/ManagerAds.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"

void ManagerAds::OnMediationRevenuePaid(const std::string& /*adUnitId*/, const ImpressionRecord* impression) {
    SendMediationRevenueToAttribution(impression);
    SendMediationRevenueToAnalytics(impression);
}

void ManagerAds::SendMediationRevenueToAttribution(const ImpressionRecord* impression) {
    if (!impression || impression->revenue < 0) return;
    AdRevenueRecord r;
    r.source = Attribution::kSourceMediation;
    r.revenue = impression->revenue;
    r.currency = impression->currency.empty() ? std::string("USD") : impression->currency;
    r.network = impression->networkName;
    r.adUnit = impression->adUnitId;
    r.placement = impression->placement;
    Attribution::Current().TrackAdRevenue(r);
}

void ManagerAds::SendMediationRevenueToAnalytics(const ImpressionRecord* impression) {
    if (!impression || impression->revenue < 0) return;
    Analytics::Current().LogEvent("ad_impression", {
                                                       {"ad_platform", mediationPlatformLabel},
                                                       {"ad_source", impression->networkName},
                                                       {"ad_unit_name", impression->adUnitId},
                                                       {"ad_format", impression->adFormat},
                                                       {"currency", impression->currency.empty()
                                                                        ? std::string("USD")
                                                                        : impression->currency},
                                                       {"value", impression->revenue},
                                                   });
}

double ManagerAds::NetworkRevenue(const AdValue& value) {
    return static_cast<double>(static_cast<float>(value.valueMicros) * 0.000001f);
}

namespace {
// The value's own code: a euro value reported as dollars would be wrong by the exchange rate.
std::string CurrencyOf(const AdValue& v) {
    return v.currencyCode.empty() ? std::string("USD") : v.currencyCode;
}
}  // namespace

void ManagerAds::SendNetworkRevenueToAttribution(const AdValue* value) {
    if (!value) return;
    AdRevenueRecord r;
    r.source = Attribution::kSourceAdNetwork;
    r.revenue = NetworkRevenue(*value);
    r.currency = CurrencyOf(*value);
    Attribution::Current().TrackAdRevenue(r);
}

void ManagerAds::SendNetworkRevenueToAnalytics(const AdValue* value) {
    if (!value) return;
    Analytics::Current().LogEvent("ad_impression", {
                                                       {"ad_source", adNetworkSourceLabel},
                                                       {"ad_format", "app_open"},
                                                       {"currency", CurrencyOf(*value)},
                                                       {"value", NetworkRevenue(*value)},
                                                   });
}

void ManagerAds::SendNetworkRevenue(const AdValue* value) {
    SendNetworkRevenueToAttribution(value);
    SendNetworkRevenueToAnalytics(value);
}

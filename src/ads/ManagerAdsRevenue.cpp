// Revenue reports of the mediation SDK and of the ad network, to attribution and analytics.
#include "ads/ManagerAds.h"
#include "ads/RevenueReport.h"

// Sends one paid impression to both receivers. The record belongs to the event being handled, so
// the pointer must not be kept after this returns.
void ManagerAds::OnMediationRevenuePaid(const std::string& /*adUnitId*/, const ImpressionRecord* impression) {
    SendMediationRevenueToAttribution(impression);
    SendMediationRevenueToAnalytics(impression);
}

void ManagerAds::SendMediationRevenueToAttribution(const ImpressionRecord* impression) {
    RevenueReport::MediationToAttribution(impression);
}

void ManagerAds::SendMediationRevenueToAnalytics(const ImpressionRecord* impression) {
    RevenueReport::MediationToAnalytics(impression, mediationPlatformLabel);
}

double ManagerAds::NetworkRevenue(const AdValue& value) {
    return RevenueReport::NetworkRevenue(value);
}

void ManagerAds::SendNetworkRevenueToAttribution(const AdValue* value) {
    RevenueReport::NetworkToAttribution(value);
}

void ManagerAds::SendNetworkRevenueToAnalytics(const AdValue* value) {
    RevenueReport::NetworkToAnalytics(value, adNetworkSourceLabel);
}

// Joins the two reports that the banner, native and launch ad handlers send one by one. Adding
// this call to a handler that already sends both would report the same impression twice.
void ManagerAds::SendNetworkRevenue(const AdValue* value) {
    SendNetworkRevenueToAttribution(value);
    SendNetworkRevenueToAnalytics(value);
}

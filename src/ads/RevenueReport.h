#pragma once
// The paid figures of every ad source turned into revenue reports: records for the attribution
// service and "ad_impression" events for analytics. The figures come from outside SDKs, so each
// one is checked first: an amount that is not a finite number of zero or more, or a currency
// that is not three capital letters, is dropped with a warning instead of being reported.
#include <string>
#include <string_view>

#include "platform/services/AdNetworkSdk.h"
#include "platform/services/MediationSdk.h"

namespace RevenueReport {

// A mediation impression (revenue in currency units, always dollars). A negative revenue is the
// SDK's "no figure" and is skipped without a word; a revenue of 0 is reported.
void MediationToAttribution(const ImpressionRecord* impression);
void MediationToAnalytics(const ImpressionRecord* impression, const std::string& platformLabel);

// An ad network value (launch ad, adaptive banner, pooled native ads): millionths converted in
// single precision, reported in the value's own currency ("USD" when it names none).
void NetworkToAttribution(const AdValue* value);
void NetworkToAnalytics(const AdValue* value, const std::string& sourceLabel);
double NetworkRevenue(const AdValue& value);

// The medium-rectangle banner's value: attribution only, divided in single precision.
void MrecToAttribution(const AdValue* value);

// The native-ad library's paid message, "<micros>|<currency>". ParsePaidMessage splits it (false,
// with a warning, when it is malformed); NativePaid reports it and returns the revenue, or -1
// when nothing was reported.
bool ParsePaidMessage(std::string_view message, double& revenue, std::string& currency);
double NativePaid(std::string_view message);

// Three capital letters A to Z, as currency codes are written.
bool IsCurrencyCode(std::string_view code);

}  // namespace RevenueReport

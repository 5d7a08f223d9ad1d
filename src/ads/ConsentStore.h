#pragma once
// The consent answers as the framework's keys in the saved settings: "IABTCF_TCString",
// "IABTCF_gdprApplies" and "IABTCF_AddtlConsent".
#include <array>
#include <string>

namespace ConsentStore {
inline constexpr const char* kTcString = "IABTCF_TCString";
inline constexpr const char* kGdprApplies = "IABTCF_gdprApplies";
inline constexpr const char* kAddtlConsent = "IABTCF_AddtlConsent";
// The additional-consent provider the ads are served through, as listed in the consent string.
inline constexpr const char* kAdProviderId = "2878";
inline constexpr int kPurposes = 10;

std::string AddtlConsent();
std::string TcStringText();
// Stores one answer: purposes by number (1 to kPurposes at [0] to [kPurposes - 1]).
void Save(const std::array<bool, kPurposes>& purposes, long long nowDeciseconds);
// Forgets every answer.
void Reset();
// Storing and personalising information (purposes 1, 3 and 4) all agreed in the stored string.
bool PersonalisedAdsAllowed();
}  // namespace ConsentStore

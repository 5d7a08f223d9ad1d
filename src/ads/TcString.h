#pragma once
// The core segment of a consent string of the IAB Transparency and Consent Framework v2.2: the
// fields packed bit by bit, most significant first, then base64url without padding. Vendors are
// written as a bit field; both bit fields and ranges are read.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TcString {
    int version = 2;
    int64_t created = 0, lastUpdated = 0;  // deciseconds since 1970
    int cmpId = 0, cmpVersion = 1, consentScreen = 1;
    std::string consentLanguage = "EN";  // two letters A to Z
    int vendorListVersion = 1;
    int tcfPolicyVersion = 4;  // the policy of v2.2
    bool isServiceSpecific = true, useNonStandardTexts = false;
    std::array<bool, 12> specialFeatureOptIns{};
    std::array<bool, 24> purposesConsent{};  // purpose n at [n - 1]
    std::array<bool, 24> purposesLITransparency{};
    bool purposeOneTreatment = false;
    std::string publisherCC = "AA";
    std::vector<bool> vendorConsents;  // vendor n at [n - 1]
    std::vector<bool> vendorLegitimateInterests;

    std::string Encode() const;
    // Empty for text that is not a whole core segment of version 2.
    static std::optional<TcString> Decode(std::string_view text);
};

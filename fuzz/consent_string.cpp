// The consent string (IABTCF_TCString in the saved settings, written by any consent tool): any
// text decodes to a whole core segment or to nothing, never a crash. What decodes encodes again
// to a string that decodes to the same answers; and answers built from the fuzzer's bytes, in the
// ranges of their fields, come back from their own string unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ads/TcString.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}

// A vendor list without its trailing refusals: the encoder writes only up to the last yes.
std::vector<bool> Trimmed(std::vector<bool> v) {
    while (!v.empty() && !v.back()) v.pop_back();
    return v;
}

bool Same(const TcString& a, const TcString& b) {
    return a.version == b.version && a.created == b.created && a.lastUpdated == b.lastUpdated &&
           a.cmpId == b.cmpId && a.cmpVersion == b.cmpVersion && a.consentScreen == b.consentScreen &&
           a.consentLanguage == b.consentLanguage && a.vendorListVersion == b.vendorListVersion &&
           a.tcfPolicyVersion == b.tcfPolicyVersion && a.isServiceSpecific == b.isServiceSpecific &&
           a.useNonStandardTexts == b.useNonStandardTexts && a.specialFeatureOptIns == b.specialFeatureOptIns &&
           a.purposesConsent == b.purposesConsent && a.purposesLITransparency == b.purposesLITransparency &&
           a.purposeOneTreatment == b.purposeOneTreatment && a.publisherCC == b.publisherCC &&
           Trimmed(a.vendorConsents) == Trimmed(b.vendorConsents) &&
           Trimmed(a.vendorLegitimateInterests) == Trimmed(b.vendorLegitimateInterests);
}

// Reads the fuzzer's bytes bit by bit; past the end every bit is 0.
class Bits {
public:
    Bits(const uint8_t* data, size_t size) : data_(data), bits_(size * 8) {}
    uint64_t Get(int n) {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i, ++at_) {
            const bool bit = at_ < bits_ && ((data_[at_ / 8] >> (at_ % 8)) & 1u) != 0;
            v = v << 1 | (bit ? 1u : 0u);
        }
        return v;
    }
    bool Bit() { return Get(1) != 0; }

private:
    const uint8_t* data_;
    size_t bits_;
    size_t at_ = 0;
};

std::string Letters(Bits& in) {
    std::string s;
    for (int i = 0; i < 2; ++i) s.push_back(static_cast<char>('A' + in.Get(5) % 26));
    return s;
}

TcString Built(const uint8_t* data, size_t size) {
    Bits in(data, size);
    TcString t;
    t.created = static_cast<int64_t>(in.Get(36));
    t.lastUpdated = static_cast<int64_t>(in.Get(36));
    t.cmpId = static_cast<int>(in.Get(12));
    t.cmpVersion = static_cast<int>(in.Get(12));
    t.consentScreen = static_cast<int>(in.Get(6));
    t.consentLanguage = Letters(in);
    t.vendorListVersion = static_cast<int>(in.Get(12));
    t.tcfPolicyVersion = static_cast<int>(in.Get(6));
    t.isServiceSpecific = in.Bit();
    t.useNonStandardTexts = in.Bit();
    for (auto& b : t.specialFeatureOptIns) b = in.Bit();
    for (auto& b : t.purposesConsent) b = in.Bit();
    for (auto& b : t.purposesLITransparency) b = in.Bit();
    t.purposeOneTreatment = in.Bit();
    t.publisherCC = Letters(in);
    t.vendorConsents.resize(in.Get(7));
    for (size_t i = 0; i < t.vendorConsents.size(); ++i) t.vendorConsents[i] = in.Bit();
    t.vendorLegitimateInterests.resize(in.Get(7));
    for (size_t i = 0; i < t.vendorLegitimateInterests.size(); ++i) t.vendorLegitimateInterests[i] = in.Bit();
    return t;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto decoded = TcString::Decode(text)) {
        const std::string again = decoded->Encode();
        const auto redecoded = TcString::Decode(again);
        Check(redecoded && Same(*decoded, *redecoded));
        Check(redecoded->Encode() == again);
    }
    const TcString built = Built(data, size);
    const auto back = TcString::Decode(built.Encode());
    Check(back && Same(built, *back));
    return 0;
}

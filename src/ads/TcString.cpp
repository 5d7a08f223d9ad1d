/*
 * Packs the consent fields into a bit sequence written as base64url text, and reads such text
 * back. Encode and Decode go through the fields in the same order and with the same widths, so a
 * change to one needs the same change in the other. The reader remembers running out of bits,
 * which lets Decode read many fields before it checks. Vendor lists vary in length and have their
 * own helpers.
 */
#include "ads/TcString.h"

namespace {
// A character's position is its six-bit value: 'A' is 0, 'a' is 26, '0' is 52, '-' is 62 and '_'
// is 63.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// A vendor list longer than this is refused rather than allocated.
constexpr int kMaxVendorId = 4096;

class BitWriter {
public:
    void Put(uint64_t value, int bits) {
        // Highest bit first: the value 2 in 6 bits becomes 000010, which is why version 2 text
        // starts with 'C'.
        for (int i = bits - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1u) != 0);
    }
    void Put(bool b) { bits_.push_back(b); }
    std::string Base64() const {
        std::string out;
        for (size_t i = 0; i < bits_.size(); i += 6) {
            int v = 0;
            // Positions past the end count as zero, so the last character is filled up on the
            // right: the bits 101 become 101000.
            for (size_t j = 0; j < 6; ++j) v = v << 1 | (i + j < bits_.size() && bits_[i + j] ? 1 : 0);
            out.push_back(kAlphabet[v]);
        }
        return out;
    }

private:
    std::vector<bool> bits_;
};

// Reads bits from the front. A read past the end gives zeros and clears ok() for good, so one
// check after several reads is enough.
class BitReader {
public:
    explicit BitReader(std::vector<bool> bits) : bits_(std::move(bits)) {}
    bool ok() const { return ok_; }
    uint64_t Get(int bits) {
        uint64_t v = 0;
        for (int i = 0; i < bits; ++i) v = v << 1 | (Bit() ? 1u : 0u);
        return v;
    }
    bool Bit() {
        if (pos_ >= bits_.size()) {
            ok_ = false;
            return false;
        }
        return bits_[pos_++];
    }

private:
    std::vector<bool> bits_;
    size_t pos_ = 0;
    bool ok_ = true;
};

int Letter(char c) {
    // Lower case is folded to upper case, and anything that is not a letter becomes 0, the code
    // for 'A'.
    return c >= 'A' && c <= 'Z' ? c - 'A' : (c >= 'a' && c <= 'z' ? c - 'a' : 0);
}

void PutLetters(BitWriter& w, const std::string& two) {
    // A missing letter is written as 'A', so the field takes 12 bits whatever the string's length.
    w.Put(static_cast<uint64_t>(Letter(two.size() > 0 ? two[0] : 'A')), 6);
    w.Put(static_cast<uint64_t>(Letter(two.size() > 1 ? two[1] : 'A')), 6);
}

// Two letters A to Z; false for a value past Z, which no encoder writes (and which would come
// back as another letter when the answers are stored again).
bool GetLetters(BitReader& r, std::string& s) {
    s.clear();
    for (int i = 0; i < 2; ++i) {
        const uint64_t v = r.Get(6);
        if (v >= 26) return false;
        s.push_back(static_cast<char>('A' + v));
    }
    return true;
}

void PutVendors(BitWriter& w, const std::vector<bool>& vendors) {
    int max = 0;
    // Finds the highest vendor that is set. Unset vendors after it are not written, so {1,0,1,0}
    // is stored as length 3 and bits 101, and decodes to three entries.
    for (size_t i = 0; i < vendors.size(); ++i)
        if (vendors[i]) max = static_cast<int>(i) + 1;
    w.Put(static_cast<uint64_t>(max), 16);
    w.Put(false);  // a bit field, not ranges
    for (int i = 0; i < max; ++i) w.Put(static_cast<bool>(vendors[static_cast<size_t>(i)]));
}

bool GetVendors(BitReader& r, std::vector<bool>& vendors) {
    const int max = static_cast<int>(r.Get(16));
    const bool ranges = r.Bit();
    // Must come before the list is sized, because the length is still unchecked input of up to
    // 65535.
    if (!r.ok() || max > kMaxVendorId) return false;
    vendors.assign(static_cast<size_t>(max), false);
    if (!ranges) {
        for (int i = 0; i < max; ++i) vendors[static_cast<size_t>(i)] = r.Bit();
        return r.ok();
    }
    const int entries = static_cast<int>(r.Get(12));
    for (int e = 0; e < entries && r.ok(); ++e) {
        const bool isRange = r.Bit();
        const int start = static_cast<int>(r.Get(16));
        // A single vendor is treated as a range of one. Both ends are included, so 3 to 5 sets
        // indexes 2, 3 and 4.
        const int end = isRange ? static_cast<int>(r.Get(16)) : start;
        // Vendor numbers start at 1, and this test keeps the writes below inside the list.
        // Exhausted input reads as start 0 and fails here too.
        if (start < 1 || end < start || end > max) return false;
        for (int v = start; v <= end; ++v) vendors[static_cast<size_t>(v - 1)] = true;
    }
    return r.ok();
}
}  // namespace

// The fields before the vendor lists take 213 bits. With both lists empty (17 bits each) and the
// final 12 bits the total is 259, which makes 44 characters.
std::string TcString::Encode() const {
    BitWriter w;
    w.Put(static_cast<uint64_t>(version), 6);
    w.Put(static_cast<uint64_t>(created), 36);
    w.Put(static_cast<uint64_t>(lastUpdated), 36);
    w.Put(static_cast<uint64_t>(cmpId), 12);
    w.Put(static_cast<uint64_t>(cmpVersion), 12);
    w.Put(static_cast<uint64_t>(consentScreen), 6);
    PutLetters(w, consentLanguage);
    w.Put(static_cast<uint64_t>(vendorListVersion), 12);
    w.Put(static_cast<uint64_t>(tcfPolicyVersion), 6);
    w.Put(isServiceSpecific);
    w.Put(useNonStandardTexts);
    for (bool b : specialFeatureOptIns) w.Put(b);
    for (bool b : purposesConsent) w.Put(b);
    for (bool b : purposesLITransparency) w.Put(b);
    w.Put(purposeOneTreatment);
    PutLetters(w, publisherCC);
    PutVendors(w, vendorConsents);
    PutVendors(w, vendorLegitimateInterests);
    w.Put(0, 12);  // no publisher restrictions
    return w.Base64();
}

std::optional<TcString> TcString::Decode(std::string_view text) {
    // Only the part before the first dot is read; without a dot, substr takes the whole text.
    const std::string_view core = text.substr(0, text.find('.'));
    if (core.empty()) return std::nullopt;
    std::vector<bool> bits;
    bits.reserve(core.size() * 6);
    for (char c : core) {
        int v = -1;
        // Stops at 64 to leave out the alphabet's terminating null. Padding signs and other
        // foreign characters are refused.
        for (int i = 0; i < 64; ++i)
            if (kAlphabet[i] == c) v = i;
        if (v < 0) return std::nullopt;
        for (int j = 5; j >= 0; --j) bits.push_back(((v >> j) & 1) != 0);
    }
    BitReader r(std::move(bits));
    TcString t;
    t.version = static_cast<int>(r.Get(6));
    // The layout read below is that of version 2, so another version is refused before its bits
    // are misread.
    if (t.version != 2) return std::nullopt;
    t.created = static_cast<int64_t>(r.Get(36));
    t.lastUpdated = static_cast<int64_t>(r.Get(36));
    t.cmpId = static_cast<int>(r.Get(12));
    t.cmpVersion = static_cast<int>(r.Get(12));
    t.consentScreen = static_cast<int>(r.Get(6));
    if (!GetLetters(r, t.consentLanguage)) return std::nullopt;
    t.vendorListVersion = static_cast<int>(r.Get(12));
    t.tcfPolicyVersion = static_cast<int>(r.Get(6));
    t.isServiceSpecific = r.Bit();
    t.useNonStandardTexts = r.Bit();
    for (auto& b : t.specialFeatureOptIns) b = r.Bit();
    for (auto& b : t.purposesConsent) b = r.Bit();
    for (auto& b : t.purposesLITransparency) b = r.Bit();
    t.purposeOneTreatment = r.Bit();
    if (!GetLetters(r, t.publisherCC)) return std::nullopt;
    // Checks that the fixed fields were all present before reading the lists. The consent list
    // must be read first, since its length decides where the second one starts.
    if (!r.ok() || !GetVendors(r, t.vendorConsents) || !GetVendors(r, t.vendorLegitimateInterests))
        return std::nullopt;
    return t;
}

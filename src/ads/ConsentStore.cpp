/*
 * Turns the purposes a player agreed to into three stored keys and answers questions from them.
 * Save writes an answer and Reset overwrites it. The readers keep no copy and go back to the store
 * on every call, so a change counts at once.
 */
#include "ads/ConsentStore.h"

#include "ads/TcString.h"
#include "platform/store/KeyValueStore.h"

namespace ConsentStore {

std::string AddtlConsent() {
    return KeyValueStore::Current().GetString(kAddtlConsent);
}
std::string TcStringText() {
    return KeyValueStore::Current().GetString(kTcString);
}

void Save(const std::array<bool, kPurposes>& purposes, long long nowDeciseconds) {
    TcString t;
    t.created = t.lastUpdated = nowDeciseconds;
    t.cmpId = 1;
    bool any = false;
    for (int i = 0; i < kPurposes; ++i) {
        t.purposesConsent[static_cast<size_t>(i)] = purposes[static_cast<size_t>(i)];
        any = any || purposes[static_cast<size_t>(i)];
    }
    // The house network is vendor 1 of this game's list; it gets consent with any purpose.
    t.vendorConsents = {any};
    KeyValueStore& store = KeyValueStore::Current();
    StoreBatch batch(store);
    store.SetString(kTcString, t.Encode());
    store.SetInt(kGdprApplies, 1);
    // Version 2 of the additional-consent format: the providers agreed to, then "~dv.".
    store.SetString(kAddtlConsent, any ? std::string("2~") + kAdProviderId + "~dv." : std::string("2~~dv."));
}

void Reset() {
    KeyValueStore& store = KeyValueStore::Current();
    StoreBatch batch(store);
    store.SetString(kTcString, "");
    store.SetString(kAddtlConsent, "");
    store.SetInt(kGdprApplies, 1);
}

bool PersonalisedAdsAllowed() {
    // Text that does not decode counts as no consent; the indexes below are one less than the
    // purpose numbers.
    const auto t = TcString::Decode(TcStringText());
    if (!t) return false;
    return t->purposesConsent[0] && t->purposesConsent[2] && t->purposesConsent[3];
}

}  // namespace ConsentStore

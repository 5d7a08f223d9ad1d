/*
 * Refuses NaN, leaving the key's earlier value in place, and reads strings with a fallback to the
 * default.
 */
#include "platform/store/MemoryStore.h"

#include <cmath>

#include "platform/core/Log.h"

void MemoryStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("Ignoring NaN for setting '" + std::string(key) + "'");
        return;
    }
    values_.Set(key, value);
}

std::string MemoryStore::GetString(std::string_view key, std::string_view def) const {
    const StoreValue* v = values_.Find(key);
    // get_if gives null for another type, so an int under this key also yields def.
    if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(def);
}

#pragma once
// A store that lives only as long as the process: for tests, and the fallback when no settings
// file can be written (the game keeps playing with what the file held, it just forgets on exit).
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreValues.h"

class MemoryStore final : public KeyValueStore {
public:
    MemoryStore() = default;
    // `readOnly`: these are a copy of settings that cannot be saved (see KeyValueStore::readOnly).
    explicit MemoryStore(StoreValues values, bool readOnly = false)
        : values_(std::move(values)), readOnly_(readOnly) {}

    int GetInt(std::string_view key, int def = 0) const override { return values_.Get(key, def); }
    float GetFloat(std::string_view key, float def = 0) const override { return values_.Get(key, def); }
    std::string GetString(std::string_view key, std::string_view def = "") const override;
    void SetInt(std::string_view key, int value) override { values_.Set(key, value); }
    // Refuses a NaN like the file-backed store does, so tests see what the game will.
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override { values_.Set(key, value); }
    bool HasKey(std::string_view key) const override { return values_.Contains(key); }
    void DeleteAll() override { values_.Clear(); }
    bool readOnly() const override { return readOnly_; }

private:
    StoreValues values_;
    bool readOnly_ = false;
};

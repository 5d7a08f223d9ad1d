#pragma once
// A store that lives only as long as the process: for tests, and the fallback when no settings
// file can be written (the game keeps playing, it just forgets on exit).
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreValues.h"

class MemoryStore final : public KeyValueStore {
public:
    MemoryStore() = default;
    explicit MemoryStore(StoreValues values) : values_(std::move(values)) {}

    int GetInt(std::string_view key, int def = 0) const override { return values_.Get(key, def); }
    float GetFloat(std::string_view key, float def = 0) const override { return values_.Get(key, def); }
    std::string GetString(std::string_view key, std::string_view def = "") const override;
    void SetInt(std::string_view key, int value) override { values_.Set(key, value); }
    // Refuses a NaN like the file-backed store does, so tests see what the game will.
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override { values_.Set(key, value); }
    bool HasKey(std::string_view key) const override { return values_.Contains(key); }
    void DeleteAll() override { values_.Clear(); }

private:
    StoreValues values_;
};

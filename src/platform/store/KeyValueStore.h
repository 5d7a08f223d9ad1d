#pragma once
// Saved settings: string keys holding an int, a float or a string. A key read as another type than
// it holds, or an absent key, gives the caller's default, so a setting that changed type between
// versions of the game falls back instead of misreading.
#include <memory>
#include <string>
#include <string_view>

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;
    // A Set replaces whatever the key held, whatever its type.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteAll() = 0;

    // True when what is set here is not being saved: the settings file could be read but not
    // written (a read-only or full data directory, a read-only file), or the last write to it
    // failed. The game plays on with the values read; a settings screen can say so.
    virtual bool readOnly() const { return false; }

    // Writes between these two are saved together, all or none, at the end: a store that makes each
    // write durable on its own pays that once for the lot. Nested pairs join the outermost. Use
    // StoreBatch rather than calling these by hand.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}

    // The process-wide store the game reads and writes. Until Install is called it is an empty
    // in-memory store. Main thread only.
    static KeyValueStore& Current();
    // Replaces the current store; nullptr goes back to a fresh in-memory one.
    static void Install(std::unique_ptr<KeyValueStore> store);
};

// Groups the writes made during its lifetime into one save (KeyValueStore::BeginBatch).
class StoreBatch {
public:
    explicit StoreBatch(KeyValueStore& store = KeyValueStore::Current()) : store_(store) { store_.BeginBatch(); }
    ~StoreBatch() { store_.EndBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    KeyValueStore& store_;
};

// Saved settings of the wrong type: rows of any key, type column and stored value (integer, real,
// text, blob or NULL) in a settings table. Reading them never crashes and never believes a value
// that is not what its type says; each key then reads as its own type and defaults otherwise.
#include <sqlite3.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzBytes.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SavedRows.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Log::SetConsole(false), true);
    (void)quiet;
    // One in-memory database for the whole run, emptied each time: opening one costs more than the
    // rest of an execution.
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        if (sqlite3_open(":memory:", &d) != SQLITE_OK) std::abort();
        sqlite3_exec(d, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr);
        return d;
    }();
    static sqlite3_stmt* insert = [] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &s, nullptr);
        return s;
    }();
    sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    FuzzBytes in(data, size);
    for (int row = 0; row < 32 && !in.empty(); ++row) {
        const std::string key = in.Text(24);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, static_cast<int8_t>(in.Byte()));
        switch (in.Byte() % 5) {
            case 0:
                sqlite3_bind_int64(insert, 3, in.Raw<int64_t>());
                break;
            case 1:
                sqlite3_bind_double(insert, 3, in.Raw<double>());
                break;
            case 2: {
                const std::string t = in.Text(32);
                sqlite3_bind_text(insert, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case 3: {
                const std::string b = in.Text(32);
                sqlite3_bind_blob(insert, 3, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default:
                sqlite3_bind_null(insert, 3);
                break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }

    StoreValues values;
    Check(LoadSavedRows(db, values) == SQLITE_OK);

    // Every row that loaded reads back as exactly one type; the other two give their defaults.
    sqlite3_stmt* keys = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &keys, nullptr);
    MemoryStore store(std::move(values));
    while (sqlite3_step(keys) == SQLITE_ROW) {
        const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(keys, 0)),
                              static_cast<size_t>(sqlite3_column_bytes(keys, 0)));
        if (!store.HasKey(key)) {
            Check(store.GetInt(key, 7) == 7 && store.GetFloat(key, 7) == 7 &&
                  store.GetString(key, "d") == "d");
            continue;
        }
        const bool isInt = store.GetInt(key, 1) == store.GetInt(key, 2);
        const bool isFloat = store.GetFloat(key, 1) == store.GetFloat(key, 2);
        const bool isString = store.GetString(key, "a") == store.GetString(key, "b");
        Check(isInt + isFloat + isString == 1);
        // A float is the number saved: never NaN, and infinite only when an infinity was saved.
        if (isFloat) {
            const float f = store.GetFloat(key);
            Check(!std::isnan(f) && (!std::isinf(f) || std::isinf(sqlite3_column_double(keys, 1))));
        }
        // A later write of another type replaces the value and its type.
        store.SetString(key, "now text");
        Check(store.GetInt(key, 3) == 3 && store.GetString(key) == "now text");
    }
    sqlite3_finalize(keys);
    return 0;
}

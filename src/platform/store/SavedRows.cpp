/*
 * Copies the prefs table into a StoreValues, one row at a time. ReadRow checks the storage class
 * SQLite reports against the type column and stores only what matches; LoadSavedRows counts the
 * rest and sums them up in a single warning, so a badly damaged file does not flood the log.
 */
#include "platform/store/SavedRows.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace {
constexpr int kNamedRows = 3;

// Stores the row's value when it is what its type says; false when it is not.
bool ReadRow(sqlite3_stmt* s, std::string_view key, StoreValues& values) {
    const int type = sqlite3_column_int(s, 1);
    const int storage = sqlite3_column_type(s, 2);
    if (type == kSavedInt && storage == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(s, 2);
        // Checked before the cast, which would otherwise turn 4294967297 into 1.
        if (v < INT_MIN || v > INT_MAX) return false;
        values.Set(key, static_cast<int>(v));
        return true;
    }
    // A whole number such as 2.0 may be held as an integer, so both numeric storage classes count
    // as a float.
    if (type == kSavedFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        // A finite 1e39 is refused, being above the float maximum of about 3.4e38, while a stored
        // infinity passes unchanged.
        const double v = sqlite3_column_double(s, 2);
        // Past float range it would read as an infinity that was never saved.
        if (std::isnan(v) || (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()))
            return false;
        values.Set(key, static_cast<float>(v));
        return true;
    }
    if (type == kSavedString && storage == SQLITE_TEXT) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        // The explicit length keeps text with embedded NULs whole; it is asked for after
        // sqlite3_column_text, which may convert the value.
        values.Set(key, std::string_view(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 2))));
        return true;
    }
    return false;
}
}  // namespace

int LoadSavedRows(sqlite3* db, StoreValues& values) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(select);
        return rc;
    }
    int unreadable = 0;
    std::string named;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // Points into SQLite's buffer, valid only until the next step, so the name is copied when
        // kept.
        const std::string_view key(keyText ? keyText : "",
                                   static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        if (ReadRow(select, key, values)) continue;
        // Five bad rows give three quoted names here, then ", ..." and the count 5 in the warning.
        if (++unreadable <= kNamedRows) named += (named.empty() ? "'" : ", '") + std::string(key) + "'";
    }
    sqlite3_finalize(select);
    if (unreadable == 1) {
        Log::Warning("Saved setting " + named + " has an unreadable value; using its default");
    } else if (unreadable > 1) {
        Log::Warning(std::to_string(unreadable) + " saved settings have unreadable values (" + named +
                     (unreadable > kNamedRows ? ", ..." : "") + "); using their defaults");
    }
    // The loop ends normally with SQLITE_DONE. On another code the rows read before it stay in
    // `values`.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

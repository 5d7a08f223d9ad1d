#pragma once
// The rows of the settings file as the store reads them: (key, type, value), where the type column
// says what the value is meant to be. The file is outside input (damaged, edited by hand, written
// by another version), so every row is checked against its type before it is believed.
#include "platform/store/StoreValues.h"

struct sqlite3;

// Stored in the type column; never renumber, files on players' phones hold these.
enum SavedType : int { kSavedInt = 0, kSavedFloat = 1, kSavedString = 2 };

// Reads every row of the prefs table of `db` into `values`. A row whose value does not fit its
// type (a float in an int row, an int past 32 bits, a number past float range, a blob, a NULL, an
// unknown type) is skipped and reads as the caller's default; the first few are named in a warning
// and the rest counted. Returns an SQLite result code (SQLITE_OK when the table was read).
int LoadSavedRows(sqlite3* db, StoreValues& values);

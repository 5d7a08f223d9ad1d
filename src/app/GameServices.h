#pragma once
// The outside services the game starts with: the data directory, the log file, saved settings
// and analytics. With an unwritable data directory the saved settings are read and played with,
// nothing is written, and KeyValueStore::Current().readOnly() says so.
#include <string>

// The program's name: its window title and the name of its data directory
// ($XDG_DATA_HOME/prankgame, else ~/.local/share/prankgame).
inline constexpr const char* kGameName = "prankgame";

struct ServiceSetup {
    std::string dataDir;
    bool persistent = false;  // false: nothing is written (the directory could not be written)
};

ServiceSetup StartServices(const std::string& dataDirOption);
// The services of the advertising layer: the attribution file (attribution.jsonl) and the remote
// configuration fetched from `remoteConfigUrl` (empty: the bundled document).
void StartAdServices(const ServiceSetup& setup, const std::string& remoteConfigUrl);
void StopServices();

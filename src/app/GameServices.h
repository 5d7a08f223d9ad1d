#pragma once
// The outside services the game starts with: the data directory, the log file, saved settings
// and analytics. With an unwritable data directory everything stays in memory and the game plays
// on.
#include <string>

// The program's name: its window title and the name of its data directory
// ($XDG_DATA_HOME/prankgame, else ~/.local/share/prankgame).
inline constexpr const char* kGameName = "prankgame";

struct ServiceSetup {
    std::string dataDir;
    bool persistent = false;  // false: memory only (the directory could not be written)
};

ServiceSetup StartServices(const std::string& dataDirOption);
// The services of the advertising layer: the attribution file (attribution.jsonl) and the remote
// configuration fetched from `remoteConfigUrl` (empty: the bundled document).
void StartAdServices(const ServiceSetup& setup, const std::string& remoteConfigUrl);
void StopServices();

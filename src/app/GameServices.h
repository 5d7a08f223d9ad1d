#pragma once
// The outside services the game starts with: the data directory, the log file, saved settings
// and analytics. With an unwritable data directory everything stays in memory and the game plays
// on.
#include <string>

struct ServiceSetup {
    std::string dataDir;
    bool persistent = false;  // false: memory only (the directory could not be written)
};

ServiceSetup StartServices(const std::string& dataDirOption);
void StopServices();

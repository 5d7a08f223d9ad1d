#pragma once
// Where the game keeps the files a player may look at: prefs.sqlite, analytics.jsonl,
// attribution.jsonl and game.log.
#include <string>

namespace DataDirectory {
// The directory given on the command line when non-empty, else $XDG_DATA_HOME/prankgame (an
// absolute XDG_DATA_HOME only, as the XDG rules ask), else $HOME/.local/share/prankgame. Creates it
// with its parents. Does not log a failure to create it: the caller checks IsWritable, reports an
// unwritable directory with an error line and keeps everything in memory.
std::string Resolve(const std::string& fromCommandLine);

// True when a file can really be created in dir (checked by creating and removing one, since
// permission bits say nothing for root or a read-only mount).
bool IsWritable(const std::string& dir);
}  // namespace DataDirectory

#pragma once
// Where a program keeps the files its user may look at (saved settings, logs, analytics).
#include <string>
#include <string_view>

namespace DataDirectory {
// The directory given on the command line when non-empty, else $XDG_DATA_HOME/<appName> (an
// absolute XDG_DATA_HOME only, as the XDG rules ask), else $HOME/.local/share/<appName>. Creates
// it with its parents. appName is one plain path component; anything else is reported and
// replaced by "app". Does not log a failure to create the directory: the caller checks
// IsWritable, reports an unwritable directory with an error line and keeps everything in memory.
std::string Resolve(const std::string& fromCommandLine, std::string_view appName);

// True when a file can really be created in dir (checked by creating and removing one, since
// permission bits say nothing for root or a read-only mount).
bool IsWritable(const std::string& dir);
}  // namespace DataDirectory

#pragma once
// Where the designers' data files (the item catalogue, ...) are read from: the directory named by
// the environment variable PRANK_ASSET_DIR when it is set and not empty, else the assets/ directory
// of the source tree the game was built from.
#include <string>
#include <string_view>

namespace AssetPaths {
std::string Directory();
// Directory() + "/" + name.
std::string File(std::string_view name);
}  // namespace AssetPaths

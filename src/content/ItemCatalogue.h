#pragma once
// The chapter's item catalogue: one record per kind of prank object, in ObjectType order (the
// classmates draw a random position and take the pool of that kind). Read from the designers'
// JSON file; whatever the file lacks or gets wrong is taken from the built-in table with a log
// line, so a broken file never leaves the catalogue short of a kind or the pranks without damage.
#include <string>
#include <string_view>
#include <vector>

#include "shell/ActionItemData.h"

namespace ItemCatalogue {
inline constexpr std::string_view kFileName = "items.json";

// The built-in records, ids 0 to 9, one per kind in ObjectType order.
const std::vector<ActionItemData>& Defaults();
// Ten records in ObjectType order from the parsed `records`: the first record of each kind wins,
// missing kinds come from Defaults(). Every repair is logged with `source` in the line.
std::vector<ActionItemData> Complete(std::vector<ActionItemData> records, std::string_view source);
// Reads and completes the file at `path`; an unreadable or empty file gives Defaults() (and an
// error line).
std::vector<ActionItemData> Load(const std::string& path);
// The catalogue of the asset directory (AssetPaths).
std::vector<ActionItemData> LoadDefaultFile();
}  // namespace ItemCatalogue

// The item catalogue (assets/items.json, edited by designers): any bytes give a list of valid
// records or nothing, with log lines, never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "platform/core/Log.h"
#include "shell/ActionItemDataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Log::SetConsole(false), true);
    (void)quiet;
    const auto items =
        ParseActionItemData(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const ActionItemData& item : items)
        if (!ObjectTypeFromValue(static_cast<int>(item.type))) std::abort();  // only known kinds load
    return 0;
}

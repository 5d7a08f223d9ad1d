/*
 * An environment variable outranks the directory compiled in as a macro, and a slash is added only
 * when the directory lacks one.
 */
#include "content/AssetPaths.h"

#include <cstdlib>

#ifndef PRANK_ASSET_DIR
#define PRANK_ASSET_DIR "assets"
#endif

std::string AssetPaths::Directory() {
    if (const char* dir = std::getenv("PRANK_ASSET_DIR"); dir && *dir) return dir;
    return PRANK_ASSET_DIR;
}

std::string AssetPaths::File(std::string_view name) {
    std::string path = Directory();
    if (!path.empty() && path.back() != '/') path += '/';
    path.append(name);
    return path;
}

/*
 * Keeps textures by name in one process-wide map, where setting a name again replaces its picture.
 */
#include "ads/AdPictures.h"

#include <map>

namespace {
// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, TexturePtr, std::less<>>& Pictures() {
    static std::map<std::string, TexturePtr, std::less<>> pictures;
    return pictures;
}
}  // namespace

void AdPictures::Set(const std::string& name, TexturePtr texture) {
    Pictures()[name] = std::move(texture);
}

void AdPictures::Remove(std::string_view name) {
    auto it = Pictures().find(name);
    if (it != Pictures().end()) Pictures().erase(it);
}

TexturePtr AdPictures::Find(std::string_view name) {
    auto it = Pictures().find(name);
    return it == Pictures().end() ? nullptr : it->second;
}

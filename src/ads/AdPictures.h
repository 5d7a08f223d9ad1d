#pragma once
// Pictures that arrive with ads at run time (a VAST creative), under names the ad screens use
// like the names of the drawn house art. Main thread only.
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace AdPictures {
void Set(const std::string& name, TexturePtr texture);
void Remove(std::string_view name);
// Null for a name that was never set (the house art then draws it).
TexturePtr Find(std::string_view name);
}  // namespace AdPictures

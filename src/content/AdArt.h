#pragma once
// The pictures of the house-ad cards, drawn in code like the HUD's icons: the classroom of each
// chapter, the furious teacher of the boss fight, and the items. Unknown names get a plain card.
#include <string_view>

#include "platform/render/Texture.h"

namespace AdArt {
// A wide picture (3:2) for full-screen ads and native views; made once per name, then kept.
TexturePtr Picture(std::string_view name);
// A square icon for banners and native views.
TexturePtr Icon(std::string_view name);
}  // namespace AdArt

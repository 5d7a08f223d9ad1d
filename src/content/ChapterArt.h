#pragma once
// The chapter pictures of the main menu, painted in code: each chapter's teacher in front of her
// board (chapter 2's is the monkey), on the chapter's wall colour.
#include "platform/render/Texture.h"

namespace ChapterArt {
inline constexpr int kWidth = 320, kHeight = 220;
// chapter 1 to 4; anything else gets chapter 1's.
TexturePtr Picture(int chapter);
}  // namespace ChapterArt

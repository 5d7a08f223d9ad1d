/*
 * Paints one chapter's menu picture on an icon canvas of fixed size and returns it as a texture.
 * Picture brings the chapter number into range, lets LookFor reduce the chapter's look to a few
 * colours and flags, and then paints from back to front: wall, floor, board, chalk, and the
 * teacher last. Later shapes cover earlier ones, so the order of the calls is the depth order.
 */
#include "content/ChapterArt.h"

#include <string>

#include "content/ChapterLook.h"
#include "content/IconArt.h"
#include "content/Palette.h"

namespace {

struct Look {
    Color wall, board, dress, hair, skin;
    bool monkey, glasses;
};

// The picture's colours are the chapter's own: its walls, board and teacher.
Look LookFor(int chapter) {
    const ChapterLook& l = ChapterLook::For(chapter);
    const bool monkey = l.teacher.monkey;
    // The values are matched to Look's fields by position: five colours, then the two flags. The
    // monkey gets a fixed orange dress in place of the look's shirt colour.
    return {l.room.wall,
            l.room.board,
            monkey ? Color(0.95f, 0.55f, 0.2f) : l.teacher.shirt,
            l.teacher.hair,
            l.teacher.skin,
            monkey,
            l.teacher.glasses};
}

void Teacher(IconCanvas& c, const Look& look) {
    const float cx = 200, cy = 120;
    // Body in her dress, then the head.
    c.Rect(cx - 42, cy + 28, cx + 42, 222, 30, look.dress);
    if (look.monkey) {
        const Color fur{0.5f, 0.32f, 0.18f}, face{0.9f, 0.74f, 0.55f};
        // The ears come before the head: they span 24 to 56 from the middle and the head reaches
        // 40, so it covers their inner halves.
        c.Disc(cx - 40, cy - 10, 16, fur);
        c.Disc(cx + 40, cy - 10, 16, fur);
        c.Disc(cx - 40, cy - 10, 9, face);
        c.Disc(cx + 40, cy - 10, 9, face);
        c.Disc(cx, cy - 12, 40, fur);
        c.Ellipse(cx - 13, cy - 20, 14, 15, face);
        c.Ellipse(cx + 13, cy - 20, 14, 15, face);
        c.Ellipse(cx, cy + 4, 26, 18, face);
        c.Disc(cx - 13, cy - 20, 5, Palette::kEye);
        c.Disc(cx + 13, cy - 20, 5, Palette::kEye);
        c.Disc(cx - 6, cy, 3, Color(0.3f, 0.18f, 0.1f));
        c.Disc(cx + 6, cy, 3, Color(0.3f, 0.18f, 0.1f));
        c.Arc(cx, cy + 6, 12, 20, 160, 4, Color(0.35f, 0.15f, 0.1f));
    } else {
        // The hair disc is larger and sits 10 higher than the skin disc, which leaves a rim of
        // hair at the top and sides but a bare chin. The fringe goes on after the skin, to cover
        // the forehead.
        c.Disc(cx, cy - 18, 42, look.hair);
        c.Disc(cx, cy - 8, 36, look.skin);
        c.Rect(cx - 40, cy - 58, cx + 40, cy - 30, 14, look.hair);
        c.Disc(cx - 13, cy - 12, 5, Palette::kEye);
        c.Disc(cx + 13, cy - 12, 5, Palette::kEye);
        // Glasses and a stern mouth.
        if (look.glasses) {
            c.Ring(cx - 13, cy - 12, 11, 3, Color(0.2f, 0.2f, 0.25f));
            c.Ring(cx + 13, cy - 12, 11, 3, Color(0.2f, 0.2f, 0.25f));
        }
        c.Line(cx - 10, cy + 12, cx + 10, cy + 10, 4, Palette::kMouth);
    }
}

}  // namespace

TexturePtr ChapterArt::Picture(int chapter) {
    // Done before the name is formed as well as before the lookup: 9 becomes 1, so the texture is
    // called "Chapter1" like the picture it holds, and ChapterLook::For has nothing to warn about.
    if (chapter < 1 || chapter > 4) chapter = 1;
    const Look look = LookFor(chapter);
    IconCanvas c(kWidth, kHeight);
    c.Rect(0, 0, kWidth, kHeight, 0, look.wall);
    c.Rect(0, 176, kWidth, kHeight, 0, Palette::kFloorA);
    // The board with a few lines of chalk.
    c.Rect(18, 26, 250, 150, 6, Palette::kBoardFrame);
    c.Rect(26, 34, 242, 142, 4, look.board);
    for (int i = 0; i < 3; ++i) {
        const float y = 56 + 26 * static_cast<float>(i);
        // The remainder makes the middle line longer: the lines at y 56, 82 and 108 end at x 120,
        // 150 and 120.
        c.Line(40, y, 120 + 30 * static_cast<float>(i % 2), y, 4, Palette::kChalk);
    }
    c.Line(40, 130, 90, 130, 4, Palette::kChalkYellow);
    Teacher(c, look);
    return c.ToTexture("Chapter" + std::to_string(chapter));
}

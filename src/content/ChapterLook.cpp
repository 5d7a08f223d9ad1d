/*
 * Describes the four chapters as data and hands out references to the finished table. The builder
 * functions start from a default ChapterLook and overwrite what differs, so a field they leave
 * alone, such as chapter 2's floor colours, keeps its default. ChapterLook::For holds the table in
 * a local static, fills it on the first call and turns a chapter number into an index;
 * ClassroomStyle::ForChapter goes through it for the room alone.
 */
#include "content/ChapterLook.h"

#include <array>
#include <string>

#include "content/Teacher.h"
#include "platform/core/Log.h"

namespace {

// The room isn't touched here, so editing the defaults of ClassroomStyle repaints chapter 1, and
// with it whatever the later chapters don't set themselves.
ChapterLook First() {
    ChapterLook l;  // the defaults of ClassroomStyle are chapter 1's room
    l.chapter = 1;
    l.teacher = TeacherLookOf(TeacherLook::Lady);
    l.music = "bgm_game";
    return l;
}

ChapterLook Second() {
    ChapterLook l;
    l.chapter = 2;
    // A reference into l, so what is written through r lands in the look that is returned.
    ClassroomStyle& r = l.room;
    // A jungle-green room for the monkey, in a warm afternoon light.
    r.wall = {0.86f, 0.93f, 0.78f};
    r.wainscot = {0.45f, 0.62f, 0.36f};
    r.board = {0.14f, 0.3f, 0.2f};
    r.dressing = RoomDressing::Jungle;
    // The two lines share the height 1.75 with 1.8 between their positions; the longer word gets
    // the smaller size, 0.24 against 0.3.
    r.boardText = {BoardLine{"BANANA", {-1.6f, 1.75f}, 0.24f, Palette::kChalkYellow},
                   BoardLine{"1+1=2", {0.2f, 1.75f}, 0.3f, Palette::kChalk}};
    // The assignment replaces the posters as a whole, so none of the default colours is mixed in
    // with these five pairs.
    r.posters = {PosterColors{{0.98f, 0.93f, 0.55f}, {0.35f, 0.6f, 0.25f}},
                 PosterColors{{0.8f, 0.95f, 0.75f}, {0.95f, 0.75f, 0.15f}},
                 PosterColors{{0.6f, 0.85f, 0.55f}, {0.5f, 0.32f, 0.18f}},
                 PosterColors{{1.0f, 0.85f, 0.55f}, {0.3f, 0.55f, 0.3f}},
                 PosterColors{{0.9f, 0.95f, 0.7f}, {0.85f, 0.45f, 0.2f}}};
    r.sunEuler = {40, 72, 0};
    r.sunColor = {1.0f, 0.9f, 0.68f};
    r.sunIntensity = 1.1f;
    r.ambient = {0.47f, 0.55f, 0.45f};
    // The monkey's look is taken unchanged, whereas chapters 3 and 4 start from the Lady and alter
    // her.
    l.teacher = TeacherLookOf(TeacherLook::Monkey);
    l.music = "bgm_chapter2";
    return l;
}

ChapterLook Third() {
    ChapterLook l;
    l.chapter = 3;
    ClassroomStyle& r = l.room;
    // The science room on a cool, grey morning.
    r.wall = {0.84f, 0.9f, 0.96f};
    r.wainscot = {0.42f, 0.55f, 0.75f};
    r.floorA = {0.7f, 0.52f, 0.38f};
    r.floorB = {0.64f, 0.47f, 0.34f};
    r.board = {0.16f, 0.2f, 0.28f};
    r.dressing = RoomDressing::Science;
    r.boardText = {BoardLine{"H2O", {-1.45f, 1.75f}, 0.3f, {0.6f, 0.9f, 1.0f}},
                   BoardLine{"7x7=?", {0.05f, 1.75f}, 0.3f, Palette::kChalk}};
    r.posters = {PosterColors{{0.95f, 0.97f, 1.0f}, {0.2f, 0.45f, 0.8f}},
                 PosterColors{{0.9f, 0.98f, 0.9f}, {0.25f, 0.7f, 0.5f}},
                 PosterColors{{0.98f, 0.98f, 0.95f}, {0.85f, 0.35f, 0.3f}},
                 PosterColors{{0.8f, 0.88f, 1.0f}, {0.45f, 0.35f, 0.8f}},
                 PosterColors{{0.95f, 0.95f, 0.85f}, {0.3f, 0.6f, 0.85f}}};
    r.sunEuler = {62, 38, 0};
    r.sunColor = {0.86f, 0.93f, 1.0f};
    r.sunIntensity = 0.95f;
    r.ambient = {0.47f, 0.52f, 0.64f};
    // The assignment happens first and t is then bound to l.teacher, so the lines below change the
    // stored look and not a temporary. Fields not named here, such as the skin, stay the Lady's.
    HumanoidLook& t = l.teacher = TeacherLookOf(TeacherLook::Lady);
    // Long fair hair, a teal blouse under a lab-white collar, no glasses.
    t.hair = {0.86f, 0.7f, 0.38f};
    t.hairStyle = HairStyle::Long;
    t.shirt = {0.2f, 0.58f, 0.6f};
    t.accent = {0.97f, 0.97f, 0.97f};
    t.trousers = {0.28f, 0.3f, 0.34f};
    t.shoes = {0.2f, 0.2f, 0.24f};
    t.glasses = false;
    l.music = "bgm_chapter3";
    return l;
}

ChapterLook Fourth() {
    ChapterLook l;
    l.chapter = 4;
    ClassroomStyle& r = l.room;
    // The last lesson before the holidays: the exam, in the art room's bunting and the low gold
    // of late afternoon.
    r.wall = {0.97f, 0.86f, 0.84f};
    r.wainscot = {0.74f, 0.45f, 0.45f};
    r.floorA = {0.74f, 0.6f, 0.44f};
    r.floorB = {0.69f, 0.55f, 0.4f};
    r.board = {0.22f, 0.22f, 0.2f};
    r.dressing = RoomDressing::Art;
    r.boardText = {BoardLine{"EXAM", {-1.55f, 1.75f}, 0.3f, {1.0f, 0.65f, 0.7f}},
                   BoardLine{"4-1=?", {0.05f, 1.75f}, 0.3f, Palette::kChalkYellow}};
    r.posters = {PosterColors{{1.0f, 0.92f, 0.85f}, {0.2f, 0.45f, 0.85f}},
                 PosterColors{{0.95f, 0.85f, 1.0f}, {0.95f, 0.35f, 0.45f}},
                 PosterColors{{0.6f, 0.82f, 0.95f}, {0.55f, 0.75f, 0.35f}},
                 PosterColors{{1.0f, 0.95f, 0.7f}, {0.95f, 0.5f, 0.15f}},
                 PosterColors{{0.9f, 1.0f, 0.9f}, {0.75f, 0.25f, 0.6f}}};
    r.sunEuler = {30, 84, 0};
    r.sunColor = {1.0f, 0.8f, 0.58f};
    r.sunIntensity = 1.0f;
    r.ambient = {0.54f, 0.47f, 0.5f};
    // Bound to the stored look as in Third. The skin is set as well this time, and the glasses are
    // switched on outright instead of relying on the Lady's default.
    HumanoidLook& t = l.teacher = TeacherLookOf(TeacherLook::Lady);
    // Dark curls, a mustard cardigan over a red collar, and her glasses.
    t.hair = {0.14f, 0.1f, 0.09f};
    t.hairStyle = HairStyle::Curly;
    t.skin = {0.86f, 0.66f, 0.5f};
    t.shirt = {0.88f, 0.66f, 0.2f};
    t.accent = {0.8f, 0.2f, 0.22f};
    t.trousers = {0.3f, 0.2f, 0.32f};
    t.shoes = {0.3f, 0.18f, 0.12f};
    t.glasses = true;
    l.music = "bgm_chapter4";
    return l;
}

}  // namespace

const ChapterLook& ChapterLook::For(int chapter) {
    // Built once, on the first call, and constant from then on, so the returned references stay
    // valid while the program runs. A look's place is its chapter less one, so the four calls must
    // stay in chapter order.
    static const std::array<ChapterLook, 4> looks = {First(), Second(), Third(), Fourth()};
    // Checked before the index is formed: chapter 0 would give -1, which turns into a huge number
    // as a size_t. Both 0 and 5 end up at index 0, chapter 1's look.
    if (chapter < 1 || chapter > static_cast<int>(looks.size())) {
        Log::Warning("ChapterLook: no chapter " + std::to_string(chapter) + "; chapter 1's look instead");
        chapter = 1;
    }
    return looks[static_cast<std::size_t>(chapter - 1)];
}

// Returns a copy, so the caller can alter its room without touching the shared table. A number out
// of range gets the same fallback and warning.
ClassroomStyle ClassroomStyle::ForChapter(int chapter) {
    return ChapterLook::For(chapter).room;
}

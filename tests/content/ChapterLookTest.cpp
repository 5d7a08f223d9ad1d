// Each chapter is a room, a board, a light and a teacher of its own, and its own music: what the
// chapter builder made, read back from the built scene and compared chapter against chapter.
#include <array>
#include <set>
#include <tuple>

#include "ChapterFixture.h"
#include "platform/audio/SoundBank.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace {

using ColorKey = std::tuple<int, int, int>;

// Rounds each channel to its nearest 8-bit step, so 0.5 becomes 127.5 + 0.5 = 128, and drops
// alpha. Whole numbers give the set an exact order, and float noise within a step does not count
// as another colour.
ColorKey Key(const glm::vec4& c) {
    return {static_cast<int>(c.r * 255.f + 0.5f), static_cast<int>(c.g * 255.f + 0.5f),
            static_cast<int>(c.b * 255.f + 0.5f)};
}

// Keeps the distinct vertex colours without their number or place, so two meshes of different
// shape but the same palette compare equal; the vertex counts in Built cover shape.
std::set<ColorKey> ColorsOf(const MeshRenderer& r) {
    std::set<ColorKey> out;
    for (const glm::vec4& c : r.mesh->data().colors) out.insert(Key(c));
    return out;
}

// What one chapter's builder produced.
struct Built {
    // Everything is held by value, since the scene it was read from is replaced when the next
    // chapter loads.
    std::set<ColorKey> shell, fixtures, teacher;
    std::size_t fixtureVertices = 0, furnitureVertices = 0;
    Color sun, ambient;
    Vector3 sunDirection;
    std::string teacherName, music;
};

class ChapterLooks : public ChapterTest {
protected:
    Built Build(int chapter) {
        Built b;
        if (!Load("Chapter " + std::to_string(chapter))) return b;
        Frames(2);
        // The room is reached as the light's parent, so the light must stay a direct child of the
        // object that holds the three named parts.
        Transform* room = engine->FindObjectOfType<Light>(true)->transform().parent();
        for (const char* part : {"Shell", "Fixtures", "Furniture"}) {
            const MeshRenderer* r = room->Find(part)->gameObject().GetComponent<MeshRenderer>();
            if (std::string(part) == "Shell") b.shell = ColorsOf(*r);
            if (std::string(part) == "Fixtures")
                b.fixtures = ColorsOf(*r), b.fixtureVertices = r->mesh->data().positions.size();
            if (std::string(part) == "Furniture") b.furnitureVertices = r->mesh->data().positions.size();
        }
        const Light& sun = *engine->FindObjectOfType<Light>(true);
        b.sun = sun.color;
        b.ambient = sun.ambient;
        b.sunDirection = sun.transform().forward();
        GameObject& teacher = Teacher().gameObject();
        b.teacherName = teacher.name();
        std::vector<MeshRenderer*> parts;
        teacher.GetComponentsInChildren<MeshRenderer>(parts, true);
        // The ruler is skipped so that its colours cannot make two teachers look different.
        for (const MeshRenderer* r : parts)
            if (r->gameObject().name() != "Ruler") b.teacher.merge(ColorsOf(*r));
        // The music is recognised as the looping voice; with several the last one wins, and with
        // none the name stays empty for the test to catch.
        for (const NullAudioBackend::Voice& v : audio().voices())
            if (v.loop) b.music = v.clip->name();
        return b;
    }
    NullAudioBackend& audio() { return static_cast<NullAudioBackend&>(AudioBackend::Current()); }
};

TEST_F(ChapterLooks, EveryChapterHasItsOwnRoomBoardLightTeacherAndMusic) {
    std::array<Built, 4> built;
    for (int c = 1; c <= 4; ++c) built[static_cast<std::size_t>(c - 1)] = Build(c);
    EXPECT_EQ(built[1].teacherName, "MonkeyTeacher") << "chapter 2 keeps the monkey";
    for (int c : {0, 2, 3}) EXPECT_EQ(built[static_cast<std::size_t>(c)].teacherName, "Teacher");
    for (std::size_t a = 0; a < built.size(); ++a) {
        EXPECT_FALSE(built[a].music.empty()) << "chapter " << a + 1 << " plays a track";
        if (!built[a].music.empty()) {
            EXPECT_GE(SoundBank::Get(built[a].music)->length(), 60.0f);
        }
        // Starting at a + 1 compares each of the six pairs once and never a chapter with itself.
        for (std::size_t b = a + 1; b < built.size(); ++b) {
            SCOPED_TRACE("chapters " + std::to_string(a + 1) + " and " + std::to_string(b + 1));
            const Built &x = built[a], &y = built[b];
            EXPECT_NE(x.shell, y.shell) << "wall paint";
            // The board's writing and drawing, the posters and what hangs over the board.
            EXPECT_NE(x.fixtures, y.fixtures);
            EXPECT_NE(x.fixtureVertices, y.fixtureVertices);
            EXPECT_NE(x.furnitureVertices, y.furnitureVertices) << "the corner and desk pieces";
            EXPECT_NE(x.teacher, y.teacher) << "her clothes and hair";
            // The two distances are added, so sun and ambient may share the difference: 0.03 in
            // each makes 0.06 and passes.
            EXPECT_GT(glm::distance(Vector3(x.sun.r, x.sun.g, x.sun.b), Vector3(y.sun.r, y.sun.g, y.sun.b)) +
                          glm::distance(Vector3(x.ambient.r, x.ambient.g, x.ambient.b),
                                        Vector3(y.ambient.r, y.ambient.g, y.ambient.b)),
                      0.05f)
                << "light colour";
            // For unit vectors the dot product is the cosine of the angle between them, so below
            // 0.999 means more than about 2.6 degrees apart.
            EXPECT_LT(glm::dot(x.sunDirection, y.sunDirection), 0.999f) << "the sun's direction";
            EXPECT_NE(x.music, y.music);
        }
    }
    EXPECT_EQ(Errors(), "");
}

}  // namespace

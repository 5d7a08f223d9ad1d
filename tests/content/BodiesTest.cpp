// Bodies keep out of the player's face and out of the floor: over minutes of lessons no classmate
// reaches into the player's view from up close, and the teacher, when the class sits down,
// crouches on her feet, her hips at a seat's height, wherever she stands.
#include <algorithm>
#include <cmath>
#include <string>

#include "ChapterFixture.h"
#include "classroom/BossAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

class Bodies : public ChapterTest {
protected:
    // Calls `visit(world point)` for the vertices of every mesh under `model` (every few of each,
    // enough to follow its shape); stops when it returns true.
    template <class Visit>
    static bool AnyVertex(const GameObject& model, Visit visit) {
        std::vector<MeshRenderer*> parts;
        model.GetComponentsInChildren<MeshRenderer>(parts);
        for (MeshRenderer* r : parts) {
            if (!r->mesh) continue;
            const std::vector<Vector3>& v = r->mesh->data().positions;
            const Matrix4x4& m = r->transform().localToWorldMatrix();
            const size_t stride = std::max<size_t>(1, v.size() / 64);
            for (size_t i = 0; i < v.size(); i += stride)
                if (visit(Vector3(m * Vector4(v[i], 1)), *r)) return true;
        }
        return false;
    }
    static float LowestPoint(const Transform& model) {
        float lowest = 1e9f;
        AnyVertex(model.gameObject(), [&](const Vector3& p, const MeshRenderer&) {
            lowest = std::min(lowest, p.y);
            return false;
        });
        return lowest;
    }
};

// Closer than this, a classmate's hand or head covers a good part of the view.
constexpr float kNearView = 0.85f;
// No part of a seated pupil lies farther than this from its object, a raised hand included.
constexpr float kPupilReach = 1.3f;

TEST_F(Bodies, NoClassmateReachesIntoThePlayersViewFromUpClose) {
    for (uint32_t seed : {20261223u, 7u}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        Load("Chapter 1");
        Frames(1);
        // The player looks at the board the whole time, as at the start of the chapter.
        const Camera& cam = *Camera::main();
        const Matrix4x4 toView = cam.transform().worldToLocalMatrix();
        const float tanY = std::tan(glm::radians(cam.fieldOfView * 0.5f)), tanX = tanY * cam.aspect();
        const Vector3 eye = cam.transform().position();
        std::vector<const Student*> near;
        for (const Ref<Student>& s : Find<StudentManager>()->listStudent)
            if (glm::distance(s->transform().position(), eye) < kNearView + kPupilReach)
                near.push_back(s.get());
        ASSERT_FALSE(near.empty()) << "the desk-mate at least";
        std::string seen;
        int intrusions = 0;
        for (int frame = 0; frame < 60 * 180; ++frame) {
            Frames(1);
            // Keep the lesson going: the class's own pranks would hand over to the boss fight.
            if (GameManager::Instance().currentPoint > 150) GameManager::Instance().SubtractPoint(100);
            if (frame % 4) continue;
            for (const Student* s : near) {
                BossAnimation* model = s->thisAnimation.get();
                if (!model) continue;
                AnyVertex(model->gameObject(), [&](const Vector3& p, const MeshRenderer& part) {
                    const Vector3 v(toView * Vector4(p, 1));
                    if (v.z <= 0 || v.z >= kNearView || std::abs(v.x) > v.z * tanX ||
                        std::abs(v.y) > v.z * tanY)
                        return false;
                    if (intrusions++ < 5) {
                        const Animator* a = model->animator();
                        seen += std::to_string(frame / 60) + " s: " + s->gameObject().name() + "'s " +
                                part.gameObject().name() + " at " + std::to_string(v.z) + " m (" +
                                (a ? a->currentStateName() : std::string("?")) + ")\n";
                    }
                    return true;
                });
            }
        }
        EXPECT_EQ(intrusions, 0) << seen;
    }
}

struct SitCase {
    const char* name;
    const char* scene;
    bool walking;  // on her way across the room to the player when the class sits
};

TEST_F(Bodies, TheTeacherCrouchesOnHerFeetWhenTheClassSitsDown) {
    const SitCase cases[] = {
        {"at the board", "Chapter 1", false},
        {"walking across the room", "Chapter 1", true},
        {"the monkey at the board", "Chapter 2", false},
    };
    for (const SitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.scene);
        QuietClass();
        Frames(30);
        Boss& teacher = Teacher();
        if (c.walking) {
            teacher.bossMovement->target = &ThePlayer();
            teacher.bossBehaviour->ChangeState(BossState::Finding);
            Seconds(1.3f);
            ASSERT_EQ(State(), BossState::Moving);
        }
        const Transform& model = *teacher.model;
        const Transform& hips = *model.Find("Hips");
        Find<StudentManager>()->EveryOneSitDown();
        float lowest = 1e9f, seatedLowest = -1e9f, seatedHipsMin = 1e9f, seatedHipsMax = -1e9f;
        for (int frame = 0; frame < 60 * 4; ++frame) {
            Frames(1);
            const float low = LowestPoint(model);
            lowest = std::min(lowest, low);
            const float t = static_cast<float>(frame) / 60.f;
            if (t > 1.0f && t < 2.9f) {  // down, before the stand-up at 3 s
                seatedLowest = std::max(seatedLowest, low);
                seatedHipsMin = std::min(seatedHipsMin, hips.position().y);
                seatedHipsMax = std::max(seatedHipsMax, hips.position().y);
            }
        }
        EXPECT_GT(lowest, -0.015f) << "no shoe, knee or skirt sinks into the floor, down or up";
        EXPECT_LT(seatedLowest, 0.02f) << "she rests on her feet, not in the air";
        EXPECT_GT(seatedHipsMin, 0.35f) << "hips at a seat's height";
        EXPECT_LT(seatedHipsMax, 0.55f) << "hips at a seat's height";
        EXPECT_GT(hips.position().y, 0.85f) << "up again after the sit";
        if (c.walking) {
            EXPECT_GT(glm::length(teacher.GetComponent<NavMeshAgent>()->velocity()), 0.5f)
                << "and on her way again";
        }
    }
}

}  // namespace

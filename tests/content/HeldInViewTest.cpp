// What the player holds stays out of the way of the view: the held hive's bees are a small swarm
// round it (full size again once it is thrown), and a shooting object's preview is a fine line
// from its muzzle to what the centre of the view rests on, which the shot then follows.
#include "ChapterFixture.h"
#include "content/DeveloperKeys.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Ball.h"
#include "player/LightningBullet.h"
#include "player/Projection.h"

namespace {

class HeldInView : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        Load("Chapter 1");
        QuietClass();
        Frames(10);
    }
    Ball& Hold(ObjectType type) {
        DeveloperKeys::EquipFree(ThePlayer(), static_cast<int>(type));
        Ball* ball = ThePlayer().currentBall.get();
        EXPECT_NE(ball, nullptr);
        return *ball;
    }
    // A point in the camera's own frame: x right, y up, z ahead, in metres.
    static Vector3 InView(const Vector3& world) {
        const Transform& cam = *Camera::mainTransform();
        return glm::inverse(cam.rotation()) * (world - cam.position());
    }
    static std::vector<ParticleDraw> Bees(const Ball& hive) {
        std::vector<ParticleDraw> out;
        const Transform* bees = hive.transform().Find("Bees");
        if (const ParticleSystem* p = bees ? bees->gameObject().GetComponent<ParticleSystem>() : nullptr)
            p->AppendTo(out);
        return out;
    }
    static float Degrees(const Vector3& a, const Vector3& b) {
        return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)));
    }
};

TEST_F(HeldInView, TheHeldHivesBeesAreASmallSwarmRoundItAndFullSizeOnceThrown) {
    Ball& hive = Hold(ObjectType::BeeHive);
    const Vector3 centre = InView(hive.transform().position());
    int seen = 0;
    float farthest = 0, biggest = 0, nearest = 1e9f;
    for (int i = 0; i < 8; ++i) {
        Seconds(0.25f);
        for (const ParticleDraw& bee : Bees(hive)) {
            const Vector3 v = InView(bee.position);
            ++seen;
            nearest = std::min(nearest, v.z);
            // Angles as seen from the eye, in degrees.
            farthest = std::max(farthest, Degrees(v, centre));
            biggest = std::max(biggest, glm::degrees(bee.size / std::max(v.z, 1e-3f)));
        }
    }
    ASSERT_GT(seen, 0) << "the held hive has its bees";
    EXPECT_GT(nearest, 0.3f) << "no bee right at the lens";
    EXPECT_LT(farthest, 18.f) << "the swarm keeps round the hive (its rim some 6 degrees out)";
    EXPECT_LT(biggest, 2.f) << "each bee a small dot";

    ASSERT_TRUE(AimUntilGreen());
    Throw();
    Seconds(0.3f);
    const std::vector<ParticleDraw> flying = Bees(hive);
    ASSERT_FALSE(flying.empty());
    for (const ParticleDraw& bee : flying) EXPECT_GE(bee.size, 0.08f) << "a swarm to be seen across the room";
}

TEST_F(HeldInView, AShotsFineLineRunsFromTheMuzzleToWhereTheViewRestsAndTheShotFollowsIt) {
    struct View {
        const char* name;
        float yawFromTeacher, pitch;
        bool onTeacher;
    };
    const View views[] = {{"at the teacher's chest", 0, 3.5f, true},
                          {"off to the left, upwards", -30, 15, false}};
    for (ObjectType kind : {ObjectType::ElectricGun, ObjectType::PaperClip})
        for (const View& view : views) {
            SCOPED_TRACE(std::string(ObjectTypeName(kind)) + ", " + view.name);
            Ball& gun = Hold(kind);
            Look(YawToTeacher() + view.yawFromTeacher, view.pitch);
            Frames(3);
            const Transform& cam = *Camera::mainTransform();
            RaycastHit rest;
            ASSERT_TRUE(Physics::Raycast(cam.position(), cam.forward(), rest, 20.f));
            if (view.onTeacher) {
                ASSERT_TRUE(rest.transform()->gameObject().CompareTag("Boss"));
            }

            const auto& dots = ThePlayer()._projection->listCircle;
            const Vector3 first = dots.front()->transform().position(),
                          last = dots.back()->transform().position();
            EXPECT_LT(glm::distance(first, gun.spawnBulletPos->position()), 1e-3f) << "from the muzzle";
            const Vector3 line = glm::normalize(last - first);
            EXPECT_LT(Degrees(line, rest.point() - first), 0.5f) << "to where the centre of the view rests";
            // Dots that read as a dotted line, not a stick.
            for (const Ref<SpriteRenderer>& dot : dots)
                EXPECT_LT(glm::degrees(dot->size.x / InView(dot->transform().position()).z), 0.8f);

            Throw();
            Frames(1);
            const Bullet* shot = nullptr;
            for (Bullet* b : FindAll<Bullet>())
                if (b->isFlying && glm::distance(b->transform().position(), first) < 0.5f) shot = b;
            ASSERT_NE(shot, nullptr);
            EXPECT_LT(Degrees(shot->direction, line), 0.5f) << "the shot follows the line";
            Seconds(1.5f);  // out of the way before the next
        }
}

}  // namespace

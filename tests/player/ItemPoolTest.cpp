/*
 * Exercises an item pool through the whole life of its instances: copied from a template,
 * prepared, handed out, returned and handed out again. The fixture places one pool in the scene,
 * with a template that carries a Token, whose counters show how often it was prepared and
 * returned. Tests take instances with Get, return them by hand or by timer, and inspect
 * reusableInstances for what lies idle. Destruction shows after a frame has run, so tests hold a
 * Ref and call Frames before checking it.
 */
#include <cmath>
#include <vector>

#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "player/ItemPoolManager.h"
#include "support/EngineTest.h"

namespace {
class Token : public ItemPool {
public:
    void PrepareToUse() override { ++prepares; }
    void ReturnToPool() override {
        // Counted before forwarding to the base, which does the actual return. Calling the pool's
        // own ReturnToPool directly leaves this counter alone.
        ++returns;
        ItemPool::ReturnToPool();
    }
    int prepares = 0;
    int returns = 0;
};

// Poolable, but not of the pool's type.
class Stranger : public GenericPoolableObject {};

PrefabPtr TokenPrefab(const std::string& name, Vector3 localPos) {
    // The position is captured by value because the builder outlives this call.
    return MakePrefab(name, [localPos](GameObject& root) {
        root.transform().localPosition(localPos);
        root.AddComponent<Token>();
    });
}

class ItemPoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& go = GameObject::Create("PaperBallPool");
        // Away from the origin, so that a local position and a world position cannot be mistaken
        // for each other.
        go.transform().position(Vector3(10, 0, 0));
        pool = &go.AddComponent<ItemPoolManager>();
        pool->prefab = TokenPrefab("PaperBall", Vector3(1, 2, 3));
    }
    // The cast is unchecked: it holds while the template's root carries a Token. The test with a
    // template lacking one calls GetInstance directly.
    Token* Get() { return static_cast<Token*>(pool->GetInstance()); }
    bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; }

    ItemPoolManager* pool = nullptr;
};

TEST_F(ItemPoolTest, NewCopyGoesOutPreparedAndComesBackIdleAtThePool) {
    Token* t = Get();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Orgin(), static_cast<IObjectPool<>*>(pool));
    EXPECT_EQ(t->prepares, 1);
    EXPECT_TRUE(t->gameObject().activeSelf());
    EXPECT_EQ(t->transform().parent(), &pool->transform());
    EXPECT_TRUE(Near(t->transform().localPosition(), Vector3(1, 2, 3)))
        << "a new copy keeps its template's place";

    // The user moves it elsewhere; it comes back with its world rotation, at the pool's origin.
    t->transform().SetParent(nullptr);
    const Quaternion turned = quat::Euler(Vector3(0, 90, 0));
    t->transform().SetPositionAndRotation(Vector3(-4, 1, 7), turned);
    t->ReturnToPool();
    EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_EQ(t->transform().parent(), &pool->transform());
    EXPECT_TRUE(Near(t->transform().localPosition(), Vector3(0)));
    // A quaternion and its negative describe the same rotation, so the dot product may be near 1
    // or -1; abs accepts both.
    EXPECT_GT(std::abs(glm::dot(t->transform().rotation(), turned)), 1 - 1e-5f) << "world rotation kept";
    ASSERT_EQ(pool->reusableInstances.size(), 1u);

    Token* again = Get();
    EXPECT_EQ(again, t) << "an idle instance is reused instead of copying the template";
    EXPECT_TRUE(again->gameObject().activeSelf());
    // A reused instance stays at the pool's origin. The template's offset, which would put it at
    // (11, 2, 3), applies to new copies.
    EXPECT_TRUE(Near(again->transform().position(), Vector3(10, 0, 0)));
    EXPECT_EQ(again->prepares, 2);
    EXPECT_TRUE(pool->reusableInstances.empty());
}

TEST_F(ItemPoolTest, ReturnedInstancesComeBackLastInFirstOut) {
    Token* a = Get();
    Token* b = Get();
    ASSERT_NE(a, b);
    a->ReturnToPool();
    b->ReturnToPool();
    EXPECT_EQ(Get(), b);
    EXPECT_EQ(Get(), a);
}

TEST_F(ItemPoolTest, ReturnPastTheCapDestroysTheReturnedInstance) {
    pool->maxItemInPool = 2;
    Token* a = Get();
    Token* b = Get();
    // The cap of 2 limits idle instances, not those in use, so a third copy is still handed out.
    // It is the third return that finds the pool full.
    Token* c = Get();
    Ref<Token> third(c);
    a->ReturnToPool();
    b->ReturnToPool();
    c->ReturnToPool();
    Frames(1);
    EXPECT_FALSE(third);
    EXPECT_EQ(pool->reusableInstances.size(), 2u);
    EXPECT_EQ(Get(), b);
    EXPECT_EQ(Get(), a);
}

TEST_F(ItemPoolTest, NewTemplateDropsIdleCopiesWhileOutInstancesStillComeHome) {
    Token* out = Get();
    Token* idle = Get();
    Ref<Token> idleRef(idle);
    idle->ReturnToPool();

    const PrefabPtr old = pool->prefab;
    // PrefabPool sets the template and returns the one now in force. Passing null or the current
    // template must also leave the idle copies alone, hence the count of 1 below.
    EXPECT_EQ(pool->PrefabPool(nullptr), old) << "no template given: nothing changes";
    EXPECT_EQ(pool->PrefabPool(old), old);
    EXPECT_EQ(pool->reusableInstances.size(), 1u);

    const PrefabPtr eraser = TokenPrefab("Eraser", Vector3(0));
    EXPECT_EQ(pool->PrefabPool(eraser), eraser);
    EXPECT_TRUE(pool->reusableInstances.empty());
    Frames(1);
    EXPECT_FALSE(idleRef);

    out->ReturnToPool();  // its Orgin is unchanged
    // The idle list holds just this returned instance, so the first Get takes it and the next must
    // copy the new template.
    EXPECT_EQ(Get(), out) << "handed out again although it came from the old template";
    Token* fresh = Get();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->gameObject().name(), "Eraser");
}

TEST_F(ItemPoolTest, AutoReturnWaitsGameTime) {
    Token* t = Get();
    t->AutoReturnToPool(3);
    Time::timeScale(0);
    Seconds(5);
    EXPECT_TRUE(t->gameObject().activeSelf()) << "game time stood still";
    Time::timeScale(1);
    // 2.9 s of running time is just short of the 3 s delay, and 0.2 s more passes it. The 5 s
    // spent at time scale 0 must not count.
    Seconds(2.9f);
    EXPECT_TRUE(t->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_EQ(t->returns, 1) << "the automatic return goes through the virtual ReturnToPool";
    EXPECT_EQ(pool->reusableInstances.size(), 1u);
}

TEST_F(ItemPoolTest, ManualReturnCancelsAPendingAutoReturn) {
    Token* t = Get();
    t->AutoReturnToPool(3);
    Seconds(1);
    t->ReturnToPool();
    EXPECT_EQ(t->returns, 1);
    ASSERT_EQ(Get(), t);  // out in use again
    // The timer was due 2 s after the manual return, so 4 s goes well past it. Were it still
    // running, it would pull back an instance already handed out again.
    Seconds(4);
    EXPECT_TRUE(t->gameObject().activeSelf()) << "the cancelled return must not retire it in use";
    EXPECT_EQ(t->returns, 1);
}

TEST_F(ItemPoolTest, IdleInstanceDestroyedBySomeoneElseIsSkipped) {
    for (bool flushed : {true, false}) {
        Token* t = Get();
        Ref<Token> old(t);
        t->ReturnToPool();
        Destroy(t->gameObject());
        // With a frame run, the idle entry refers to an object that is gone. Without one, the
        // object still exists but is marked for destruction, and handing it out would lose it at
        // the frame's end.
        if (flushed) Frames(1);  // otherwise it is still pending at the hand-out

        Token* next = Get();
        ASSERT_TRUE(next) << flushed;
        EXPECT_NE(next, old.get()) << flushed;
        Ref<Token> kept(next);
        Frames(1);
        EXPECT_FALSE(old) << flushed;
        EXPECT_TRUE(kept) << flushed;
        EXPECT_TRUE(pool->reusableInstances.empty()) << flushed;
        next->ReturnToPool();
        pool->ClearLstPool();
        Frames(1);
    }
}

TEST_F(ItemPoolTest, AbsentDoubleAndForeignReturns) {
    LogCapture log;
    // The casts choose between the two overloads, which a bare nullptr would leave ambiguous.
    pool->ReturnToPool(static_cast<ItemPool*>(nullptr));
    pool->ReturnToPool(static_cast<Object*>(nullptr));

    Token* t = Get();
    t->ReturnToPool();
    // A second idle entry for the same object would let two later calls to Get hand it to two
    // users.
    pool->ReturnToPool(static_cast<ItemPool*>(t));
    EXPECT_EQ(pool->reusableInstances.size(), 1u) << "one object, one idle entry";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "returned twice"));

    // Anything not of the pool's type is destroyed rather than kept.
    Stranger& s = GameObject::Create("stranger").AddComponent<Stranger>();
    Ref<Stranger> stranger(s);
    // Naming the pool as its origin makes the stranger's own ReturnToPool lead there, where its
    // type is turned away.
    s.Orgin(pool);
    s.ReturnToPool();
    GameObject& loose = GameObject::Create("loose");
    Ref<GameObject> looseRef(loose);
    pool->ReturnToPool(static_cast<Object*>(&loose));
    Frames(1);
    EXPECT_FALSE(stranger);
    EXPECT_FALSE(looseRef);
    EXPECT_EQ(pool->reusableInstances.size(), 1u);
}

TEST_F(ItemPoolTest, ObjectWithoutAPoolOnlyStopsItsRoutines) {
    Token& placed = GameObject::Create("placed").AddComponent<Token>();
    EXPECT_EQ(placed.Orgin(), nullptr);
    placed.AutoReturnToPool(1);
    placed.ReturnToPool();
    // Runs past the 1 s delay: a timer still alive would call the override again and raise returns
    // to 2.
    Seconds(2);
    EXPECT_EQ(placed.returns, 1) << "the pending automatic return was stopped";
    EXPECT_TRUE(placed.gameObject().activeSelf());

    // An instance whose pool went with its scene is in the same position.
    Token* t = Get();
    GameObject& holder = GameObject::Create("holder");
    // Moved out from under the pool, or it would be destroyed along with the pool's object.
    t->transform().SetParent(&holder.transform());
    Destroy(pool->gameObject());
    Frames(1);
    EXPECT_EQ(t->Orgin(), nullptr);
    t->ReturnToPool();
    EXPECT_TRUE(t->gameObject().activeSelf());
}

TEST_F(ItemPoolTest, PoolWithoutAUsableTemplateHandsOutNothing) {
    LogCapture log;
    pool->prefab = nullptr;
    EXPECT_EQ(pool->GetInstance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no template"));

    // This template builds an object with no Token, so the copy has nothing the pool can hand out.
    pool->prefab = MakePrefab("Chalk", [](GameObject&) {});
    EXPECT_EQ(pool->GetInstance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Chalk"));
    Frames(1);
    EXPECT_EQ(scene->Find("Chalk"), nullptr) << "the useless copy is not left behind";
}
}  // namespace

// The frame calls each phase only on the components that have it, in creation order, and keeps
// that order while callbacks enable, disable, add and destroy components mid-phase.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "support/EngineTest.h"

namespace {
// Entries land in call order, so comparing the whole vector checks both who was called and in what
// order.
std::vector<std::string> g_log;

// Overrides no phase, so its phase mask is 0 and it joins no phase list; it still waits for Start
// like the others and is counted there.
class DataOnly : public Component {};
class Updater : public Component {
public:
    std::string id = "u";
    void Update() override { g_log.push_back(id); }
};
class LateOnly : public Component {
public:
    void LateUpdate() override { g_log.push_back("late"); }
};
class FixedOnly : public Component {
public:
    void FixedUpdate() override { g_log.push_back("fixed"); }
};
class UpdaterChild : public Updater {};  // inherits its parent's Update
class HiddenUpdater : public Component {
    void Update() override { g_log.push_back("hidden"); }  // private: cannot be seen from outside
};

class PhaseTest : public EngineTest {
protected:
    // The log is a global and outlives a test, so without the clear one test's calls would show up
    // in the next one's expected list.
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
    static size_t Count(const std::string& entry) {
        size_t n = 0;
        // The comparison gives a bool, which adds 1 on a match and 0 otherwise.
        for (auto& e : g_log) n += e == entry;
        return n;
    }
};
}  // namespace

TEST_F(PhaseTest, OnlyTheirOwnPhasesAreCalled) {
    // The mask comes from the type alone, with no object made yet. Testing for equality also
    // catches a type that reports a phase it does not have.
    EXPECT_EQ(Component::PhasesOf<DataOnly>(), 0);
    EXPECT_EQ(Component::PhasesOf<Updater>(), Component::kUpdate);
    EXPECT_EQ(Component::PhasesOf<UpdaterChild>(), Component::kUpdate);
    EXPECT_EQ(Component::PhasesOf<LateOnly>(), Component::kLateUpdate);
    EXPECT_EQ(Component::PhasesOf<FixedOnly>(), Component::kFixedUpdate);
    EXPECT_EQ(Component::PhasesOf<HiddenUpdater>(), Component::kUpdate)
        << "a private Update counts as its own";

    GameObject& go = GameObject::Create("all");
    go.AddComponent<DataOnly>();
    go.AddComponent<Updater>();
    go.AddComponent<UpdaterChild>().id = "child";
    go.AddComponent<LateOnly>();
    go.AddComponent<FixedOnly>();
    go.AddComponent<HiddenUpdater>();
    // All six count, DataOnly included: waiting for Start does not depend on having a phase.
    EXPECT_EQ(engine->startingCount(), 6u);
    Frames(1, 0.02f);  // one fixed step
    EXPECT_EQ(engine->startingCount(), 0u);
    // Updater, UpdaterChild and HiddenUpdater; the inherited and the private override are listed
    // like the plain one.
    EXPECT_EQ(engine->updateCount(), 3u);
    EXPECT_EQ(engine->lateUpdateCount(), 1u);
    EXPECT_EQ(engine->fixedUpdateCount(), 1u);
    // LateOnly was added before HiddenUpdater, yet "late" comes last: creation order holds within
    // a phase, and the whole Update phase runs before LateUpdate.
    EXPECT_EQ(g_log, (std::vector<std::string>{"u", "child", "hidden", "late"}))
        << "fixed steps come before Start, so FixedUpdate begins with the next frame";
    g_log.clear();
    Frames(1, 0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"fixed", "u", "child", "hidden", "late"}));
}

TEST_F(PhaseTest, ListsFollowEnablingActivationAndDestroy) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    // The component sits on the child, so that switching the parent reaches it only through the
    // hierarchy.
    Updater& u = child.AddComponent<Updater>();
    Frames(1);
    ASSERT_EQ(engine->updateCount(), 1u);

    // The count drops at once, without a frame in between.
    u.enabled(false);
    EXPECT_EQ(engine->updateCount(), 0u);
    Frames(1);
    u.enabled(true);
    // The component's own flag is on again here, so the inactive parent alone keeps it off the
    // list.
    parent.SetActive(false);
    EXPECT_EQ(engine->updateCount(), 0u) << "an object inside an inactive parent is not called";
    Frames(1);
    parent.SetActive(true);
    EXPECT_EQ(engine->updateCount(), 1u);
    Frames(1);
    // Four frames have run, but only the first and the last found the component enabled under an
    // active parent.
    EXPECT_EQ(Count("u"), 2u);

    // Made inactive, it waits for Start without being listed; destroyed, it leaves every list.
    parent.SetActive(false);
    child.AddComponent<Updater>();
    EXPECT_EQ(engine->startingCount(), 0u);
    // The object dies while inactive. Activating the parent afterwards must bring back neither the
    // old Updater nor the one still waiting for Start.
    Destroy(child);
    Frames(1);
    parent.SetActive(true);
    EXPECT_EQ(engine->updateCount(), 0u);
    EXPECT_EQ(engine->startingCount(), 0u);
}

namespace {
// On its second frame, enables one earlier and one later component, disables a later one and (the
// first time) adds a new one: the calls must be those of a walk over every component in creation
// order.
class Meddler : public Updater {
public:
    Ref<Updater> earlier, later, disableLater;
    // Counts the Update calls. The test sets it back to 1 to make the next call act as the second
    // frame again.
    int frames = 0;
    void Update() override {
        // Logs its own id before changing anything, so "b" stands ahead of whatever the changes
        // cause.
        Updater::Update();
        if (++frames != 2) return;
        earlier->enabled(true);
        later->enabled(true);
        disableLater->enabled(false);
        // Guarded by madeF because the test replays the second frame; without the guard each
        // replay would add another "f" to the expected order.
        if (!madeF) GameObject::Create("f").AddComponent<Updater>().id = "f";
        madeF = true;
    }
    bool madeF = false;
};
}  // namespace

TEST_F(PhaseTest, ChangesDuringAPhaseKeepCreationOrder) {
    // Gives the object and its component the same name. The id must be replaced before the first
    // frame, or the log would show the default "u".
    auto make = [](const char* id) -> Updater& {
        Updater& u = GameObject::Create(id).AddComponent<Updater>();
        u.id = id;
        return u;
    };
    Updater& a = make("a");
    Meddler& b = GameObject::Create("b").AddComponent<Meddler>();
    b.id = "b";
    Updater& c = make("c");
    Updater& d = make("d");
    make("e");
    // Relative to b, a was created before it, and c and d after it, which is what the three roles
    // need.
    b.earlier = a;
    b.later = d;
    b.disableLater = c;
    // Both are disabled before any frame has run, so neither has been started when b enables them.
    a.enabled(false);
    d.enabled(false);
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b", "c", "e"}));
    g_log.clear();
    Frames(1);
    // f is missing too: created during this phase, it gets its first Update on the next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b", "e"}))
        << "a comes earlier and d was never started: both wait for the next frame; c is skipped";
    g_log.clear();
    Frames(1);
    // c stays disabled from here on, so it is absent from the later lists as well.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b", "d", "e", "f"}));

    // Started components enabled mid-phase, both when their old place is still held and when it
    // has gone: a later one runs in the same phase, an earlier one not.
    for (int gone = 0; gone < 2; ++gone) {
        // By now a and d have both run, unlike d in the first round. That is why d, enabled during
        // b's Update, is called in the same phase this time.
        a.enabled(false);
        d.enabled(false);
        // One frame passes with both disabled, the case where their places have gone; without it
        // they are enabled again straight away.
        if (gone) Frames(1);
        // Must come after the optional frame. Set earlier, that frame would be b's second and
        // would enable a and d too soon.
        b.frames = 1;
        g_log.clear();
        Frames(1);
        EXPECT_EQ(g_log, (std::vector<std::string>{"b", "d", "e", "f"})) << "place gone: " << gone;
    }
}

namespace {
class Recorder : public Component {
public:
    void Awake() override { g_log.push_back(gameObject().name() + ".Awake"); }
    void OnDisable() override { g_log.push_back(gameObject().name() + ".OnDisable"); }
    void OnDestroy() override {
        g_log.push_back(gameObject().name() + ".OnDestroy");
        // Walks of their own while the engine walks the dying subtree.
        if (spawnOnDestroy) spawnOnDestroy->Instantiate();
        if (destroyOnDestroy) Destroy(destroyOnDestroy.get());
    }
    PrefabPtr spawnOnDestroy;
    Ref<GameObject> destroyOnDestroy;
};
}  // namespace

TEST_F(PhaseTest, SubtreesGoParentFirstInSiblingOrderAndCallbacksMayWalkAgain) {
    // Building the prefab logs no Awake: the check after Instantiate finds one entry per object,
    // not two.
    auto tree = MakePrefab("root", [](GameObject& root) {
        root.AddComponent<Recorder>();
        GameObject& c1 = GameObject::Create("c1", &root.transform());
        c1.AddComponent<Recorder>();
        GameObject::Create("c1a", &c1.transform()).AddComponent<Recorder>();
        GameObject::Create("c2", &root.transform()).AddComponent<Recorder>();
    });
    GameObject& root = tree->Instantiate();
    // Depth first: c1a, the child of c1, comes before c1's sibling c2.
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.Awake", "c1.Awake", "c1a.Awake", "c2.Awake"}));

    GameObject& other = GameObject::Create("other");
    other.AddComponent<Recorder>();
    // The spawned root carries no Recorder, so one instance shows up in the log as
    // "spareChild.Awake" alone.
    auto spare = MakePrefab("spare", [](GameObject& r) {
        GameObject::Create("spareChild", &r.transform()).AddComponent<Recorder>();
    });
    root.transform().Find("c1")->gameObject().GetComponent<Recorder>()->spawnOnDestroy = spare;
    root.GetComponent<Recorder>()->destroyOnDestroy = other;
    // Drops the Awake entries, including the one from other, so that the log holds just the
    // destruction.
    g_log.clear();
    Destroy(root);
    Frames(1);
    // Each object gets OnDisable and OnDestroy before its children get theirs. The spawn wakes at
    // once, between c1 and c1a. The object destroyed from root's OnDestroy waits until the whole
    // tree is done, although root was the first to go.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"root.OnDisable", "root.OnDestroy", "c1.OnDisable", "c1.OnDestroy",
                                        "spareChild.Awake", "c1a.OnDisable", "c1a.OnDestroy", "c2.OnDisable",
                                        "c2.OnDestroy", "other.OnDisable", "other.OnDestroy"}));
    // The instance spawned during the walk is not part of the dying tree and outlives it.
    EXPECT_NE(scene->Find("spare"), nullptr);
    EXPECT_EQ(scene->Find("c2"), nullptr);
}

/*
 * Pins down when components get their callbacks and when objects and scenes really come and go.
 * Probes append "id.Callback" to one shared list, so the order of calls can be compared across
 * objects, while Ref handles turn false once their target is gone. Tests advance the engine with
 * Frames, because Start, Update, destruction and scene changes happen only as frames run. Scenes
 * are registered under a name with a function that fills them, before anything loads them by that
 * name.
 */
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "support/EngineTest.h"

namespace {
std::vector<std::string> g_calls;

class Probe : public Component {
public:
    std::string id = "p";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    // Counted, not logged: otherwise updates would bury the sequence, and the last entry after two
    // frames would not be Start.
    void Update() override { ++updates; }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    void OnApplicationQuit() override { g_calls.push_back(id + ".Quit"); }
    int updates = 0;
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is global and would carry entries over from the test before.
        g_calls.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, OrderFromCreationToDestroy) {
    GameObject& go = GameObject::Create("a");
    Probe& p = go.AddComponent<Probe>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    // Awake and OnEnable ran inside AddComponent, but Start waits for the first frame. That frame
    // updates too, hence two updates after two frames.
    Frames(2);
    EXPECT_EQ(g_calls.back(), "p.Start");
    EXPECT_EQ(p.updates, 2);

    Ref<Probe> ref(p);
    Destroy(go);
    EXPECT_TRUE(ref) << "destroy is deferred to the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::vector<std::string>(g_calls.end() - 2, g_calls.end()),
              (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

// A child's own flag stays true under an inactive parent; what counts for its callbacks is the
// state of the whole chain above it.
TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndStopsUpdating) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    Probe& p = child.AddComponent<Probe>();
    EXPECT_TRUE(g_calls.empty()) << "no Awake while inactive in the hierarchy";
    Frames(3);
    EXPECT_EQ(p.updates, 0);
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Frames(1);
    EXPECT_EQ(p.updates, 1);
    parent.SetActive(false);
    EXPECT_EQ(g_calls.back(), "p.OnDisable");
    // Switched off while the parent is inactive. The last entry is still OnDisable after the
    // parent returns, so reactivation logged nothing behind it.
    p.enabled(false);
    parent.SetActive(true);
    EXPECT_EQ(g_calls.back(), "p.OnDisable") << "a disabled component gets no OnEnable";
}

TEST_F(LifecycleTest, PrefabWiresBeforeAwakeAndKeepsInactiveTemplates) {
    auto prefab = MakePrefab("Thing", [](GameObject& root) {
        auto& p = root.AddComponent<Probe>();
        // On a live object Awake runs inside AddComponent, before the id could be set. Seeing
        // "wired.Awake" instead of "p.Awake" proves that a prefab holds Awake back until its
        // function is done.
        p.id = "wired";
    });
    prefab->Instantiate();
    EXPECT_EQ(g_calls.front(), "wired.Awake");
    g_calls.clear();
    // The final false makes the template inactive, so its instance gets no Awake yet.
    auto hidden = MakePrefab("Hidden", [](GameObject& root) { root.AddComponent<Probe>(); }, false);
    GameObject& h = hidden->Instantiate();
    EXPECT_FALSE(h.activeSelf());
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, SceneLoadReplacesSceneKeepsPersistentAndQuitReachesAll) {
    engine->RegisterScene("Next", [](Scene& s) {
        GameObject& go = s.CreateGameObject("n");
        go.AddComponent<Probe>().id = "next";
    });
    GameObject& keep = GameObject::Create("keeper");
    keep.AddComponent<Probe>().id = "keep";
    DontDestroyOnLoad(keep);
    GameObject& gone = GameObject::Create("gone");
    gone.AddComponent<Probe>().id = "gone";
    Ref<GameObject> goneRef(gone), keepRef(keep);

    auto op = engine->LoadSceneAsync("Next");
    ASSERT_TRUE(op);
    // Holds the finished load back: progress stops at 0.9 and the old scene stays alive, however
    // many frames pass, until activation is allowed.
    op->allowSceneActivation = false;
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(goneRef);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(engine->activeScene()->name(), "Next");
    EXPECT_NE(engine->FindObjectOfType<Probe>(), nullptr);

    // Emptied so that the entries found below can only come from Quit.
    g_calls.clear();
    engine->Quit();
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "keep.Quit"), g_calls.end());
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "keep.OnDestroy"), g_calls.end());
    EXPECT_FALSE(keepRef);
}

TEST_F(LifecycleTest, UnknownSceneLogsAndReturnsNothing) {
    LogCapture cap;
    EXPECT_EQ(engine->LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Nowhere"));
}

// SendMessage returns whether an operation was registered under the name; an unknown name gives
// false and runs nothing.
TEST_F(LifecycleTest, MessagesReachRegisteredOperations) {
    GameObject& go = GameObject::Create("a");
    int hits = 0;
    go.AddComponent<Probe>().RegisterMessage("OnAttackComplete", [&] { ++hits; });
    EXPECT_TRUE(go.SendMessage("OnAttackComplete"));
    EXPECT_FALSE(go.SendMessage("Nothing"));
    EXPECT_EQ(hits, 1);
}

namespace {
// A global, because the switcher itself is destroyed before the test can read the result.
bool g_extraStillLoaded = false;

class SceneSwitcher : public Component {
public:
    void Update() override {
        if (done) return;
        done = true;
        Engine::Get().UnloadScene(*Engine::Get().sceneByName("Extra"));
        Engine::Get().LoadSceneNow("Next");
        // Read right after both requests, within the same Update: still finding the scene shows
        // that they were only queued.
        g_extraStillLoaded = Engine::Get().sceneByName("Extra") != nullptr;
    }
    bool done = false;
};
}  // namespace

TEST_F(LifecycleTest, SceneChangesAskedDuringAFrameWaitForItsEnd) {
    engine->RegisterScene("Next", [](Scene&) {});
    Scene& extra = engine->CreateScene("Extra", true);
    extra.CreateGameObject("thing");
    // Created in the active scene, so loading "Next" takes the switcher away too; one frame is
    // enough for both requests.
    Ref<SceneSwitcher> sw(GameObject::Create("switcher").AddComponent<SceneSwitcher>());
    Frames(1);
    EXPECT_TRUE(g_extraStillLoaded) << "no scene goes while the frame still runs";
    EXPECT_FALSE(sw) << "the switcher's scene was replaced at the end of the frame";
    EXPECT_EQ(engine->sceneByName("Extra"), nullptr);
    EXPECT_EQ(engine->activeScene()->name(), "Next");
}

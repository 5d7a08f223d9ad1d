/*
 * Tests how a one-of-a-kind component is found, created, replaced and destroyed across scene
 * loads, run-time creation and engine shutdown. Three singleton types take part: a per-scene data
 * holder, the persistent message bus, and a probe that can be either and counts its creation
 * steps. Scenes are registered as builder functions and then loaded, which gives control over what
 * exists before a creation step runs. Checks on destroyed objects go through Ref handles, which
 * turn false once their target is gone, and usually follow one frame.
 */
#include <string>
#include <vector>

#include "ShellTest.h"
#include "platform/core/SceneManager.h"
#include "shell/DataContainer.h"
#include "shell/GameSingleton.h"
#include "shell/Observer.h"

namespace probes {
// Named inside a namespace so the object's name shows the namespace is dropped.
class SoundProbe : public GameSingleton<SoundProbe> {
public:
    // The flag is copied before the base step runs, so that step already sees whether this copy
    // should outlive its scene.
    void Awake() override {
        dontDestroyOnLoad = persistent;
        ++awakes;
        GameSingleton::Awake();
    }
    // Has an effect only if set before Awake, which in practice means while a scene is still being
    // built.
    bool persistent = false;
    int awakes = 0;
};
}  // namespace probes
using probes::SoundProbe;

namespace {
class Listener : public Component {
public:
    void OnPost() { ++posts; }
    int posts = 0;
};

using SingletonTest = ShellTest;

TEST_F(SingletonTest, SecondCopyInOneSceneDestroysItsWholeObject) {
    engine->RegisterScene("Two", [](Scene& s) {
        s.CreateGameObject("first").AddComponent<DataContainer>();
        GameObject& second = s.CreateGameObject("second");
        second.AddComponent<DataContainer>();
        // An unrelated component on the same object, there to show that the whole object goes and
        // not just the duplicate singleton.
        second.AddComponent<Listener>();
    });
    engine->LoadSceneNow("Two");
    GameObject* first = SceneManager::GetActiveScene()->Find("first");
    // Held through a Ref because the object is about to be destroyed. The plain pointer to first
    // is fine, since that object survives.
    Ref<GameObject> second(SceneManager::GetActiveScene()->Find("second"));
    ASSERT_TRUE(first && second);

    EXPECT_EQ(&DataContainer::Instance(), first->GetComponent<DataContainer>());
    Frames(1);
    EXPECT_FALSE(second) << "the later copy takes its object and every component on it along";
    EXPECT_EQ(&DataContainer::Instance(), first->GetComponent<DataContainer>());

    // The same at run time, outside a scene build.
    GameObject& third = GameObject::Create("third");
    // The handle watches the component, not its object, and the object is made directly in the
    // running scene with no builder involved.
    Ref<DataContainer> late(third.AddComponent<DataContainer>());
    Frames(1);
    EXPECT_FALSE(late);
}

TEST_F(SingletonTest, InstanceFindsAnActiveCopyOrMakesANamedObject) {
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    // Added after the object is switched off, so its Awake does not run and it never claims the
    // instance.
    hidden.AddComponent<SoundProbe>();  // inactive: never created, never found

    SoundProbe& made = SoundProbe::Instance();
    EXPECT_NE(&made.gameObject(), &hidden);
    EXPECT_EQ(made.gameObject().name(), "SoundProbe");
    EXPECT_EQ(&made.gameObject().scene(), SceneManager::GetActiveScene());
    EXPECT_EQ(made.awakes, 1) << "the creation step runs inside Instance";
    // A second request returns the same object, so the name lookup below finds the one that was
    // made rather than a further copy.
    EXPECT_EQ(&SoundProbe::Instance(), &made);
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("SoundProbe"), &made.gameObject());

    // A copy already in the scene is found rather than replaced.
    engine->RegisterScene("Placed",
                          [](Scene& s) { s.CreateGameObject("placed").AddComponent<SoundProbe>(); });
    // Loading drops the old scene together with the object made there, so the next request has to
    // search again and meets the placed one.
    engine->LoadSceneNow("Placed");
    EXPECT_EQ(SoundProbe::Instance().gameObject().name(), "placed");
}

TEST_F(SingletonTest, PerSceneCopyIsClearedWithItsScene) {
    engine->RegisterScene("A", [](Scene& s) {
        s.CreateGameObject("data").AddComponent<DataContainer>().Items.push_back(ActionItemData{.id = 1});
    });
    engine->RegisterScene("B", [](Scene& s) {
        s.CreateGameObject("data").AddComponent<DataContainer>().Items.push_back(ActionItemData{.id = 2});
    });
    engine->LoadSceneNow("A");
    // Survives the load as a handle only: it reads false once scene A and its data are gone.
    Ref<DataContainer> a(DataContainer::Instance());
    ASSERT_EQ(a->Items.at(0).id, 1);

    engine->LoadSceneNow("B");
    EXPECT_FALSE(a);
    EXPECT_EQ(DataContainer::Instance().Items.at(0).id, 2);

    engine->LoadSceneNow("Test");  // no copy of its own
    // The request creates a new, empty holder. Finding id 2 here would mean that scene B's data
    // had leaked through.
    EXPECT_TRUE(DataContainer::Instance().Items.empty());
    EXPECT_EQ(DataContainer::Instance().gameObject().name(), "DataContainer");
}

TEST_F(SingletonTest, PersistentBusSurvivesALoadThatBringsItsOwnCopy) {
    Observer& bus = Observer::Instance();
    EXPECT_EQ(&bus.gameObject().scene(), &engine->persistentScene());
    GameObject& keeper = GameObject::Create("keeper");
    // Without this the listener would be destroyed with its scene, and the post at the end could
    // not show that the registration was kept.
    DontDestroyOnLoad(keeper);
    Listener& l = keeper.AddComponent<Listener>();
    bus.AddObserver("Topic", {l, &Listener::OnPost});

    engine->RegisterScene("WithBus",
                          [](Scene& s) { s.CreateGameObject("newcomer").AddComponent<Observer>(); });
    engine->LoadSceneNow("WithBus");
    Ref<GameObject> newcomer(SceneManager::GetActiveScene()->Find("newcomer"));
    // Right after the load the newcomer still exists; it disappears only during the following
    // frame.
    ASSERT_TRUE(newcomer);
    Frames(1);

    EXPECT_FALSE(newcomer);
    EXPECT_EQ(&Observer::Instance(), &bus);
    Observer::Instance().Notify("Topic");
    EXPECT_EQ(l.posts, 1) << "the persistent copy kept its registrations";
}

TEST_F(SingletonTest, PersistentFlagSetDuringASceneBuildStillMovesTheCopy) {
    // Instance() may be asked while the scene holding the copy is still being built, before the
    // copy's creation step has run.
    Ref<SoundProbe> found;
    engine->RegisterScene("Early", [&](Scene& s) {
        // Awake waits until the build ends, so persistent can still be set after AddComponent
        // returns.
        s.CreateGameObject("probe").AddComponent<SoundProbe>().persistent = true;
        found = &SoundProbe::Instance();
    });
    engine->LoadSceneNow("Early");
    ASSERT_TRUE(found);
    // A count of 2 would mean that the early request and the end of the build each ran the
    // creation step.
    EXPECT_EQ(found->awakes, 1);
    EXPECT_EQ(&found->gameObject().scene(), &engine->persistentScene());
    engine->LoadSceneNow("Test");
    // A probe left in the "Early" scene would be gone after this second load.
    EXPECT_TRUE(found);
}

TEST_F(SingletonTest, QuitDestroysTheLiveCopyAndClearsIt) {
    Ref<Observer> bus(Observer::Instance());
    engine->Quit();
    EXPECT_FALSE(bus);
    // Asks through Existing, because Instance would make a new copy and hide whether the old one
    // was cleared.
    EXPECT_EQ(Observer::Existing(), nullptr);
}
}  // namespace

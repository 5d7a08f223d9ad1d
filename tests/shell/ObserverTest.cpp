/*
 * Exercises the topic-based message bus: registering, posting, removing and what happens when
 * receivers die or change the list mid-post. Receivers append "id.method" to one shared log, so a
 * single comparison checks who was called, how often and in which order. The fixture empties that
 * log before each test and builds every receiver on its own game object. Some tests also look
 * straight into the bus's dictionary, because the length of a topic's list cannot be seen from the
 * calls alone.
 */
#include <any>
#include <string>
#include <vector>

#include "ShellTest.h"
#include "shell/Observer.h"

namespace {
// Lives as long as the program, so entries would leak from one test into the next if SetUp did not
// clear it.
std::vector<std::string> g_calls;

class Receiver : public Component {
public:
    std::string id = "r";
    void OnMoney() { g_calls.push_back(id + ".money"); }
    void OnOther() { g_calls.push_back(id + ".other"); }
    // Keeps a copy of the data, so a test can inspect it after the post has ended. An empty
    // std::any overwrites an earlier value.
    void OnData(const std::any& data) {
        g_calls.push_back(id + ".data");
        lastData = data;
    }
    std::any lastData;
};

// A callback that changes the list it is being called from.
class Meddler : public Component {
public:
    // Must be set before the first post, because OnPost dereferences it without a check.
    Receiver* late = nullptr;
    // Removes its own record and appends one for late while the bus is still inside Notify, which
    // covers both shrinking and growing the list under the walk.
    void OnPost() {
        ++posts;
        auto& bus = Observer::Instance();
        bus.RemoveObserver("Topic", {*this, &Meddler::OnPost});
        bus.AddObserver("Topic", {*late, &Receiver::OnMoney});
    }
    int posts = 0;
};

class ObserverTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g_calls.clear();
    }
    // The id is assigned after the component is added, so the default "r" shows up in the log only
    // for receivers made some other way.
    Receiver& MakeReceiver(const std::string& id) {
        Receiver& r = GameObject::Create(id).AddComponent<Receiver>();
        r.id = id;
        return r;
    }
};

TEST_F(ObserverTest, PostCallsEveryRecordOfTheTopicInOrderWithTheData) {
    Observer& bus = Observer::Instance();
    Receiver& a = MakeReceiver("a");
    Receiver& b = MakeReceiver("b");
    bus.AddObserver(ObserverKey::MoneyChange, {b, &Receiver::OnMoney});
    // Registered after b although a was created first, so the expected log proves registration
    // order rather than creation order. The callback taking data and the one taking none share a
    // topic.
    bus.AddObserver(ObserverKey::MoneyChange, {a, &Receiver::OnData});
    bus.AddObserver(ObserverKey::SensitivityChange, {a, &Receiver::OnOther});

    bus.Notify(ObserverKey::MoneyChange, std::any(42));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.money", "a.data"}));
    ASSERT_TRUE(a.lastData.has_value());
    EXPECT_EQ(std::any_cast<int>(a.lastData), 42);

    // lastData still holds 42 from the first post, so finding it empty afterwards shows that the
    // callback ran again with empty data.
    bus.Notify(ObserverKey::MoneyChange);
    EXPECT_FALSE(a.lastData.has_value()) << "a post without data passes empty data";
}

TEST_F(ObserverTest, PostOnANewTopicCallsNothingAndCreatesItsList) {
    Observer& bus = Observer::Instance();
    bus.AddObserver("Known", {MakeReceiver("a"), &Receiver::OnMoney});
    ASSERT_EQ(bus.dictObserver.count("Fresh"), 0u);
    bus.Notify("Fresh");
    EXPECT_TRUE(g_calls.empty());
    ASSERT_EQ(bus.dictObserver.count("Fresh"), 1u);
    EXPECT_TRUE(bus.dictObserver.at("Fresh").empty());
    // Differs from the registered "Known" only in its first letter, so a lookup ignoring case
    // would log "a.money".
    bus.Notify("known");
    EXPECT_TRUE(g_calls.empty()) << "topics match case-sensitively";
}

TEST_F(ObserverTest, RecordsAreEqualOnlyForTheSameReceiverAndOperation) {
    Receiver& a = MakeReceiver("a");
    Receiver& b = MakeReceiver("b");
    const CallBackObserver base(a, &Receiver::OnMoney);
    EXPECT_TRUE(base == CallBackObserver(a, &Receiver::OnMoney));
    EXPECT_FALSE(base == CallBackObserver(a, &Receiver::OnOther));
    EXPECT_FALSE(base == CallBackObserver(b, &Receiver::OnMoney));
    // The operation here has another signature as well as another name, so comparing records must
    // cope with both callback forms.
    EXPECT_FALSE(base == CallBackObserver(a, &Receiver::OnData));
}

TEST_F(ObserverTest, RemovalWorksWithAFreshRecordAndTakesOneCopyAtATime) {
    Observer& bus = Observer::Instance();
    Receiver& a = MakeReceiver("a");
    Receiver& b = MakeReceiver("b");
    bus.AddObserver("T", {a, &Receiver::OnMoney});
    bus.AddObserver("T", {b, &Receiver::OnMoney});
    bus.AddObserver("T", {a, &Receiver::OnMoney});  // registered twice: called twice

    bus.Notify("T");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.money", "b.money", "a.money"}));

    g_calls.clear();
    // The list is a, b, a. Dropping the first a leaves b, a, which the next log tells apart from
    // the a, b that dropping the last would leave.
    bus.RemoveObserver("T", CallBackObserver(a, &Receiver::OnMoney));
    bus.Notify("T");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.money", "a.money"})) << "the first equal record goes";

    g_calls.clear();
    bus.RemoveObserver("T", {a, &Receiver::OnMoney});
    bus.RemoveObserver("T", {a, &Receiver::OnMoney});  // nothing left to remove: no effect
    bus.RemoveObserver("Unknown", {a, &Receiver::OnMoney});
    bus.Notify("T");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.money"}));
}

TEST_F(ObserverTest, ReceiverDestroyedWithoutUnregisteringIsSkipped) {
    Observer& bus = Observer::Instance();
    Receiver& gone = MakeReceiver("gone");
    Receiver& stays = MakeReceiver("stays");
    bus.AddObserver("T", {gone, &Receiver::OnMoney});
    bus.AddObserver("T", {stays, &Receiver::OnMoney});
    // The record for gone stays on the list on purpose. The frame lets the destruction take effect
    // before the post.
    Destroy(gone.gameObject());
    Frames(1);

    bus.Notify("T");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"stays.money"}));
    // The list holds one dead and one live record. Adding a third gives 2 only if the dead one is
    // dropped in the same call; otherwise it would be 3.
    bus.AddObserver("T", {stays, &Receiver::OnOther});
    EXPECT_EQ(bus.dictObserver.at("T").size(), 2u) << "the dead record is dropped on the next registration";
}

TEST_F(ObserverTest, CallbackChangingItsOwnTopicDuringAPostIsSafe) {
    Observer& bus = Observer::Instance();
    Meddler& m = GameObject::Create("m").AddComponent<Meddler>();
    Receiver& after = MakeReceiver("after");
    m.late = &MakeReceiver("late");
    bus.AddObserver("Topic", {m, &Meddler::OnPost});
    bus.AddObserver("Topic", {after, &Receiver::OnMoney});

    // The list starts as m, after and ends as after, late. The late receiver is absent from this
    // first log because it joined during the walk.
    bus.Notify("Topic");
    EXPECT_EQ(m.posts, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"after.money"}))
        << "the post walks the records it started with";

    g_calls.clear();
    bus.Notify("Topic");
    EXPECT_EQ(m.posts, 1) << "it removed itself";
    EXPECT_EQ(g_calls, (std::vector<std::string>{"after.money", "late.money"}));
}
}  // namespace

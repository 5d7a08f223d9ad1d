/*
 * Checks a pool that parks components instead of destroying them and hands them out again by
 * run-time type. createPooling uses its argument only to find the type's list, and returns null
 * when nothing is waiting there. DestroyPooling parks only once that list exists, so a type has to
 * be asked for before its objects can be reused.
 */
#include "player/PoolingObject.h"
#include "support/EngineTest.h"

namespace {
class Spark : public Component {};
class BigSpark : public Spark {};

class PoolingObjectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The dictionary is static and outlives a test; a leftover type would make the
        // unregistered case fail.
        PoolingObject::dic_PoolingObject.clear();
    }
    void TearDown() override {
        PoolingObject::dic_PoolingObject.clear();
        EngineTest::TearDown();
    }
    Spark& Make(const char* name) { return GameObject::Create(name).AddComponent<Spark>(); }
};

TEST_F(PoolingObjectTest, UnregisteredTypeIsDestroyedThenRegisteredOnFirstAsk) {
    Spark& early = Make("early");
    Ref<Spark> earlyRef(early);
    PoolingObject::DestroyPooling(&early);
    Frames(1);
    EXPECT_FALSE(earlyRef) << "no list for the type yet: it is destroyed";

    Spark& proto = Make("proto");
    EXPECT_EQ(PoolingObject::createPooling(&proto), nullptr);
    EXPECT_EQ(PoolingObject::dic_PoolingObject.count("Spark"), 1u) << "the first ask registers the type";
    EXPECT_EQ(PoolingObject::createPooling(&proto), nullptr) << "registered but empty";
}

TEST_F(PoolingObjectTest, ParkedComponentsComeBackOldestFirstAndActive) {
    Spark& proto = Make("proto");
    PoolingObject::createPooling(&proto);
    Spark& a = Make("a");
    Spark& b = Make("b");
    PoolingObject::DestroyPooling(&a);
    PoolingObject::DestroyPooling(&b);
    EXPECT_FALSE(a.gameObject().activeSelf());

    Spark* first = PoolingObject::createPooling(&proto);
    EXPECT_EQ(first, &a);
    EXPECT_TRUE(a.gameObject().activeSelf());

    Destroy(b.gameObject());  // someone else destroys the waiting one
    Frames(1);
    // The first spark is already out and the second is gone, so the pool must skip the dead entry.
    EXPECT_EQ(PoolingObject::createPooling(&proto), nullptr);

    // The key is the run-time type: a BigSpark seen as a Spark has its own list.
    Spark& big = GameObject::Create("big").AddComponent<BigSpark>();
    EXPECT_EQ(PoolingObject::createPooling(&big), nullptr);
    EXPECT_EQ(PoolingObject::dic_PoolingObject.count("BigSpark"), 1u);
    // A null pointer carries no type, so the template argument is spelled out.
    EXPECT_EQ(PoolingObject::createPooling<Spark>(nullptr), nullptr);
}
}  // namespace

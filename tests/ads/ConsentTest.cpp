// Consent at start: who is asked, what the answers store and tell the SDKs, and that no answer,
// an error or a refusal never counts as a yes while the game still plays with ads.
#include <random>

#include "AdsFixture.h"
#include "ads/ConsentForm.h"
#include "ads/TcString.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "screens/BasePanel.h"

namespace {

// Each test starts the service over a store it has prepared, plays a few frames and reads the
// outcome in three places: the form and the time scale, the network's consent flags, and the keys
// left in the store. Table tests call TearDown and SetUp for each row, so a row starts from a
// fresh game, and the framework's own TearDown ends the last one. The TcStringCoding tests below
// need no game: they drive the coder alone, with random input from fixed seeds that repeats from
// run to run.
class Consent : public AdsTest {
protected:
    // The stored answer has to be in place before Build, and Build gets false so that the fixture
    // does not write its own full consent over it. An empty string leaves the key unset, as on a
    // first start.
    void Start(const std::string& stored, const char* house = "latency=0.2") {
        if (!stored.empty()) KeyValueStore::Current().SetString(ConsentStore::kAddtlConsent, stored);
        Build(house, false);
        Load("Chapter 9");
        Frames(3);
    }
    ConsentForm& Form() { return *Net().consentForm; }
};

// What counts as an answer is at least one id after the first tilde: "1~" and "2~~" hold none and
// are asked again, while "1~12" and "2~2878~dv." each hold one.
TEST_F(Consent, WhoIsAsked) {
    struct Case {
        const char* stored;
        bool asked;
    };
    for (const Case c : {Case{"", true}, Case{"1~", true}, Case{"2~~", true}, Case{"1~12", false},
                         Case{"2~2878~dv.", false}}) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        Start(c.stored);
        EXPECT_EQ(Form().isOpen(), c.asked);
        EXPECT_EQ(Ads().consentPending, c.asked);
        EXPECT_EQ(Time::timeScale(), c.asked ? 0.f : 1.f) << "the form pauses the game";
        // The open form holds the time scale at 0, so it is answered before the next row begins.
        if (c.asked) Form().RejectAll();
    }
}

// Saving the choices with nothing ticked has to come out the same as a refusal, so the last two
// rows expect identical results.
TEST_F(Consent, AnswersStoreTheKeysAndSetPersonalisation) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop body give all three answers through the form's own
        // methods.
        void (ConsentForm::*answer)();
        bool consent;
    };
    for (const Case c :
         {Case{"accept", &ConsentForm::AcceptAll, true}, Case{"reject", &ConsentForm::RejectAll, false},
          Case{"manage, none chosen", &ConsentForm::SaveChoices, false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start("");
        ASSERT_TRUE(Form().isOpen());
        (Form().*c.answer)();
        Frames(2);
        EXPECT_FALSE(Form().isOpen());
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(Net().hasUserConsent, c.consent);
        EXPECT_EQ(Net().nonPersonalized, !c.consent);
        KeyValueStore& store = KeyValueStore::Current();
        EXPECT_EQ(store.GetInt(ConsentStore::kGdprApplies), 1);
        const auto tc = TcString::Decode(store.GetString(ConsentStore::kTcString));
        ASSERT_TRUE(tc.has_value());
        EXPECT_EQ(tc->purposesConsent[0], c.consent);
        // The id 2878 is written only with a yes, so its absence shows that a refusal does not
        // list it.
        EXPECT_EQ(store.GetString(ConsentStore::kAddtlConsent).find("2878") != std::string::npos, c.consent);
        // One second is well past the 0.2 second latency of the house network.
        Seconds(1);
        EXPECT_TRUE(Ads().IsInterReady) << "ads load either way";
        // Next start: answered, so not asked again, and the same answer holds.
        const std::string tcText = store.GetString(ConsentStore::kTcString);
        // Only these two strings are carried into the next run, so the earlier answer has to be
        // recoverable from them alone.
        const std::string addtl = store.GetString(ConsentStore::kAddtlConsent);
        TearDown();
        SetUp();
        KeyValueStore::Current().SetString(ConsentStore::kTcString, tcText);
        KeyValueStore::Current().SetString(ConsentStore::kAddtlConsent, addtl);
        // With true here Build would save a full consent, and the rejected rows would come back as
        // a yes.
        Build("latency=0.2", false);
        Load("Chapter 9");
        Frames(3);
        EXPECT_FALSE(Form().isOpen());
        EXPECT_EQ(Net().hasUserConsent, c.consent);
    }
}

// The two settings fail at different steps, the update of the consent state and the form itself.
// Both have to end with the game running, no consent and an error in the log.
TEST_F(Consent, ErrorsAreNoConsentButAdsStillLoad) {
    for (const char* house : {"latency=0.2,consent=update-error", "latency=0.2,consent=form-error"}) {
        SCOPED_TRACE(house);
        TearDown();
        SetUp();
        Start("", house);
        Frames(3);
        EXPECT_FALSE(Form().isOpen());
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(Net().hasUserConsent);
        EXPECT_TRUE(Net().nonPersonalized);
        EXPECT_TRUE(capture->Contains(LogLevel::Error, "could not"));
        Seconds(1);
        EXPECT_TRUE(Ads().IsInterReady);
        EXPECT_TRUE(Ads().IsRewardedAdReady());
    }
}

// Consent is on record here, so the form stays shut until the button is pressed. Chapter 1 is used
// because the small "Chapter 9" scene sets no popupSetting.
TEST_F(Consent, ThePrivacyButtonOfTheSettingsAsksAgain) {
    Build("latency=0.2");
    Load("Chapter 1");
    Frames(3);
    ASSERT_FALSE(Form().isOpen());
    UIManager& ui = *Find<UIManager>();
    ui.popupSetting->gameObject().SetActive(true);
    Frames(2);
    Transform* privacy = ui.popupSetting->main->Find("Privacy");
    ASSERT_NE(privacy, nullptr);
    privacy->gameObject().GetComponent<Button>()->Press();
    Frames(3);
    EXPECT_TRUE(Form().isOpen());
    Form().RejectAll();
    Frames(2);
    EXPECT_FALSE(Net().hasUserConsent);
    // Two things hold the pause at this point. Closing the form may not set the time scale back to
    // 1 while the popup is still open; only closing the popup does.
    EXPECT_EQ(Time::timeScale(), 0) << "the settings popup still holds the game";
    ui.popupSetting->OnCloseButtonClick();
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST(TcStringCoding, RoundTripsRandomAnswers) {
    std::mt19937 rng(5);
    for (int i = 0; i < 300; ++i) {
        TcString t;
        t.created = rng() % (1ll << 35);
        t.lastUpdated = t.created + rng() % 1000;
        // Both numbers take 12 bits in the string, so 4095 is the largest that survives the round
        // trip.
        t.cmpId = static_cast<int>(rng() % 4096);
        t.vendorListVersion = static_cast<int>(rng() % 4096);
        for (auto& b : t.purposesConsent) b = rng() & 1;
        for (auto& b : t.specialFeatureOptIns) b = rng() & 1;
        // Sizes run from 0 to 39, so the empty list is covered too.
        t.vendorConsents.resize(rng() % 40);
        for (size_t v = 0; v < t.vendorConsents.size(); ++v) t.vendorConsents[v] = rng() & 1;
        const auto back = TcString::Decode(t.Encode());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->created, t.created);
        EXPECT_EQ(back->cmpId, t.cmpId);
        EXPECT_EQ(back->purposesConsent, t.purposesConsent);
        EXPECT_EQ(back->specialFeatureOptIns, t.specialFeatureOptIns);
        // Trailing refusals are not written: the decoded list stops at the last yes.
        for (size_t v = 0; v < t.vendorConsents.size(); ++v)
            EXPECT_EQ(v < back->vendorConsents.size() && back->vendorConsents[v],
                      static_cast<bool>(t.vendorConsents[v]));
    }
}

TEST(TcStringCoding, RefusesGarbageWithoutCrashing) {
    std::mt19937 rng(9);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~!";
    int decoded = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string s(rng() % 80, 'A');
        for (char& ch : s) ch = alphabet[rng() % alphabet.size()];
        // A random first letter is C only about once in 67, too seldom to bring much random data
        // to the fields behind the version.
        if (i % 3 == 0) s = "C" + s;  // version 2 in its first six bits
        decoded += TcString::Decode(s).has_value();
    }
    EXPECT_FALSE(TcString::Decode("").has_value());
    EXPECT_FALSE(TcString::Decode("*not base64*").has_value());
    // Four letters carry 24 bits: 6 for the version, then only 18 of the 36 bits of the creation
    // time.
    EXPECT_FALSE(TcString::Decode("CAAA").has_value()) << "cut short";
    // Some random strings may decode by chance, so the bound only asks that not all do. The main
    // point is that the loop finishes.
    EXPECT_LT(decoded, 3000);
}

TEST(TcStringCoding, ALetterPastZIsRefusedRatherThanChanged) {
    // A publisher country of value 62 read as "?A" and was stored again as "AA".
    EXPECT_FALSE(TcString::Decode("CQaGGGGGzJoAQczJoAABABBENABEgAP___wAAAAAAACAoAALAARYAA").has_value());
    // Letters are stored as 6-bit numbers from A as 0, so Z is 25, the highest that has to be
    // accepted.
    TcString t;
    t.consentLanguage = "DE";
    t.publisherCC = "ZZ";
    const auto back = TcString::Decode(t.Encode());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->consentLanguage, "DE");
    EXPECT_EQ(back->publisherCC, "ZZ");
}

}  // namespace

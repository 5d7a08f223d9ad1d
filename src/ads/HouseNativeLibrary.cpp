// The house-ad network playing the native-ad library: objects made by class name, called by
// method name, answering through callbacks sent by name to the bridge's object.
#include "ads/HouseAdNetwork.h"
#include "ads/HouseBannerSlot.h"
#include "platform/core/Log.h"

namespace {

// One native ad, made by class name for the bridge. Call turns a method name into a load, a show
// or a hide, and the answers go to the object named in the latest load or show call that carried a
// name. loaded and card carry a fill from Load to the show that uses it.
class HouseNativeObject final : public NativeObject {
public:
    enum class Placement { Full, Banner, Collapse };
    HouseNativeObject(HouseAdNetwork& n, Placement p) : network(&n), placement(p) {}

    // Tested before use, so calls that come after the network is gone do nothing.
    Ref<HouseAdNetwork> network;
    Placement placement;
    bool loaded = false, loading = false;
    HouseCreative card;
    std::string objectName;
    // Lets late callbacks find out that the bridge dropped this object.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // A pending load holds its own share of this flag, so it can still read it after the object is
    // gone.
    ~HouseNativeObject() override { *alive = false; }

    const char* FormatName() const {
        return placement == Placement::Full     ? "nativefull"
               : placement == Placement::Banner ? "nativebanner"
                                                : "nativecollap";
    }
    // A missing argument or one of another type reads as an empty string; Flag does the same with
    // false.
    static std::string Text(std::span<const NativeArg> args, size_t i) {
        return i < args.size() && std::holds_alternative<std::string>(args[i])
                   ? std::get<std::string>(args[i])
                   : std::string();
    }
    static bool Flag(std::span<const NativeArg> args, size_t i) {
        return i < args.size() && std::holds_alternative<bool>(args[i]) && std::get<bool>(args[i]);
    }
    // Hands the callback to the network's After with no delay instead of sending it from here. The
    // closure owns copies of the name and argument, so it needs neither this object nor an
    // unchanged objectName. The method pointer is not copied, so it must stay valid until then;
    // the callers pass string literals.
    void Send(const char* method, std::string arg = {}) {
        HouseAdNetwork* n = network.get();
        if (!n) return;
        n->After(
            0, [name = objectName, method, arg = std::move(arg)] { NativeBridge::Send(name, method, arg); });
    }

    // Reports onAdLoading, then success or failure once the latency has passed. A format that is
    // set to hang gets onAdLoading and nothing more.
    void Load(const std::string& name) {
        HouseAdNetwork* n = network.get();
        if (!n) return;
        objectName = name;
        Send("onAdLoading");
        if (n->Hangs(FormatName())) return;
        n->After(n->settings.latency, [this, n, alive = alive] {
            // Must come before anything else here: this may already be destroyed, and only the
            // captured flag can tell.
            if (!*alive) return;
            if (n->Fills()) {
                loaded = true;
                // The card is picked when the load fills, so a later show displays what was
                // loaded.
                card = n->NextCard();
                NativeBridge::Send(objectName, "onLoadSuccess");
            } else {
                loaded = false;
                NativeBridge::Send(objectName, "onLoadFail");
            }
        });
    }

    // Does nothing without a fill. loaded stays true, unlike in the full-screen show, so
    // activeNativeBanner can bring the same card back after inactiveNativeBanner. Passing this as
    // the owner keeps one native object from hiding the card of another.
    void ShowInSlot() {
        HouseAdNetwork* n = network.get();
        if (!n || !loaded) return;
        if (HouseBannerSlot* slot = n->Slot(false)) slot->Show(this, card);
        Send("OnAdPaidEvent", n->PaidMessage());
    }

    void Call(std::string_view method, std::span<const NativeArg> args) override {
        HouseAdNetwork* n = network.get();
        if (!n) return;
        if (method == "setupNativeKey") {
            n->nativeKeys = Text(args, 1);
        } else if (method == "loadNativeFull" || method == "loadNativeBanner" || method == "loadCollapse") {
            Load(Text(args, 0));
        } else if (method == "showNativeFull") {
            objectName = Text(args, 0);
            // The fill is used up before the failure test, so a show that fails needs a new load
            // just as one that succeeds does.
            const bool ready = loaded;
            loaded = false;
            if (!ready || n->settings.ShowFails("nativefull")) {
                Send("onAdShowFailed");
                return;
            }
            Send("OnAdPaidEvent", n->PaidMessage());
            // The card cannot be closed until interstitialLock seconds have passed, since the
            // screen lets only rewarded ads close early. The closing callback holds just the name,
            // so onAdClosed is sent even if the bridge has dropped this object by then.
            n->PlayFullScreen(
                HouseAdScreen::Kind::NativeFull, card, n->settings.interstitialLock,
                [name = objectName](HouseAdScreen::Outcome) { NativeBridge::Send(name, "onAdClosed"); });
        } else if (method == "showNativeBanner" || method == "showCollapse") {
            objectName = Text(args, 0);
            ShowInSlot();
        } else if (method == "activeNativeBanner") {
            ShowInSlot();
        } else if (method == "inactiveNativeBanner") {
            // Only takes the card off the screen; the fill is kept, while the hide calls below
            // throw it away and so require a new load.
            if (HouseBannerSlot* slot = n->Slot(false)) slot->Hide(this);
        } else if (method == "hideNativeBanner" || method == "hideNativeCollapse") {
            if (HouseBannerSlot* slot = n->Slot(false)) slot->Hide(this);
            loaded = false;
        } else if (method == "setAutoReload") {
            n->autoReload = Flag(args, 0);
        } else if (method == "setTimeReload") {
        } else if (method == "setControlParams") {
            n->v1 = Flag(args, 0);
            n->v2 = Flag(args, 1);
            n->v3 = Flag(args, 2);
            n->ctaPos = Text(args, 3);
        } else if (method == "setCloseButtonSize") {
            n->closeButtonSize = Text(args, 0);
        } else {
            Log::Warning("Native library: no method " + std::string(method));
        }
    }

    // The three questions share one answer because an object has a single placement and a single
    // fill. An unknown name gives false.
    bool CallBool(std::string_view method) override {
        if (method == "isNativeFullLoaded" || method == "isNativeBannerLoaded" ||
            method == "isNativeCollapseLoaded")
            return loaded;
        return false;
    }
};

}  // namespace

void HouseAdNetwork::InstallNativeLibrary() {
    // The bridge calls this factory for each class name it wants an object for. It holds a Ref, so
    // after the network is gone it returns null, as it does for an unknown class.
    NativeBridge::InstallLibrary(
        [self = Ref<HouseAdNetwork>(this)](std::string_view cls) -> std::unique_ptr<NativeObject> {
            HouseAdNetwork* n = self.get();
            if (!n) return nullptr;
            using P = HouseNativeObject::Placement;
            if (cls == "NativeFullAds") return std::make_unique<HouseNativeObject>(*n, P::Full);
            if (cls == "NativeBannerAds") return std::make_unique<HouseNativeObject>(*n, P::Banner);
            if (cls == "NativeCollapseAds") return std::make_unique<HouseNativeObject>(*n, P::Collapse);
            return nullptr;
        });
}

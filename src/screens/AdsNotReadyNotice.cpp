#include "screens/AdsNotReadyNotice.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "shell/Observer.h"

std::vector<AdsNotReadyNotice*>& AdsNotReadyNotice::registry() {
    // Room for every notice a scene shows at once, so opening a popup does not grow it.
    static std::vector<AdsNotReadyNotice*> r = [] {
        std::vector<AdsNotReadyNotice*> v;
        v.reserve(16);
        return v;
    }();
    return r;
}

AdsNotReadyNotice::~AdsNotReadyNotice() {
    Unregister();
}

void AdsNotReadyNotice::Unregister() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void AdsNotReadyNotice::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    registry();  // made now, not when the first notice shows
    Observer::Instance().AddObserver(ObserverKey::AdsNotReady, {*this, &AdsNotReadyNotice::OnAdsNotReady});
}

void AdsNotReadyNotice::Awake() {
    if (!label && transform().childCount() > 0) label = &transform().GetChild(0)->gameObject();
    if (GameObject* l = label.get()) l->SetActive(false);
    Subscribe();
}

void AdsNotReadyNotice::OnEnable() {
    Unregister();
    registry().push_back(this);
}

void AdsNotReadyNotice::OnDisable() {
    Unregister();
    left_ = 0;
    if (GameObject* l = label.get()) l->SetActive(false);
}

void AdsNotReadyNotice::OnDestroy() {
    subscribed_ = false;
    if (Observer* bus = Observer::Existing())
        bus->RemoveObserver(ObserverKey::AdsNotReady, {*this, &AdsNotReadyNotice::OnAdsNotReady});
}

void AdsNotReadyNotice::OnAdsNotReady() {
    // Only the screen in front tells.
    const auto& r = registry();
    if (r.empty() || r.back() != this || !isActiveAndEnabled()) return;
    left_ = kShowTime;
    if (GameObject* l = label.get()) l->SetActive(true);
}

void AdsNotReadyNotice::Update() {
    if (left_ <= 0) return;
    left_ -= Time::unscaledDeltaTime();  // popups pause the game while it shows
    if (left_ > 0) return;
    if (GameObject* l = label.get()) l->SetActive(false);
}

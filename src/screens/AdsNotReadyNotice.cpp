#include "screens/AdsNotReadyNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "shell/Observer.h"

void AdsNotReadyNotice::Awake() {
    if (!label && transform().childCount() > 0) label = &transform().GetChild(0)->gameObject();
    if (GameObject* l = label.get()) l->SetActive(false);
    Observer::Instance().AddObserver(ObserverKey::AdsNotReady, {*this, &AdsNotReadyNotice::OnAdsNotReady});
}

void AdsNotReadyNotice::OnDestroy() {
    if (Observer* bus = Observer::Existing())
        bus->RemoveObserver(ObserverKey::AdsNotReady, {*this, &AdsNotReadyNotice::OnAdsNotReady});
}

void AdsNotReadyNotice::OnAdsNotReady() {
    // Only the screen in front tells: a notice under a closed popup stays quiet.
    if (!gameObject().activeInHierarchy()) return;
    left_ = kShowTime;
    if (GameObject* l = label.get()) l->SetActive(true);
}

void AdsNotReadyNotice::Update() {
    if (left_ <= 0) return;
    left_ -= Time::unscaledDeltaTime();  // popups pause the game while it shows
    if (left_ > 0) return;
    if (GameObject* l = label.get()) l->SetActive(false);
}

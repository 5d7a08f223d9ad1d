/*
 * Shows the consent form and turns each answer into a stored record and one callback. Open keeps
 * the callback and clears the toggles; the three answer paths build an array of purposes and meet
 * in Answer, which saves it, hides the form and then calls back. Manage only reveals a panel and
 * stores nothing.
 */
#include "ads/ConsentForm.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace {
long long NowDeciseconds() {
    using namespace std::chrono;
    // Milliseconds divided by 100 give tenths of a second, rounded down: 12,345 ms becomes 123.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 100;
}
}  // namespace

void ConsentForm::Awake() {
    auto wire = [this](Ref<Button>& b, void (ConsentForm::*op)()) {
        if (Button* button = b.get())
            button->onClick.AddListener([self = Ref<ConsentForm>(this), op] {
                if (ConsentForm* f = self.get()) (f->*op)();
            });
    };
    wire(acceptAllButton, &ConsentForm::AcceptAll);
    wire(rejectAllButton, &ConsentForm::RejectAll);
    wire(manageButton, &ConsentForm::Manage);
    wire(saveButton, &ConsentForm::SaveChoices);
    if (GameObject* r = root.get()) r->SetActive(false);
}

void ConsentForm::Open(std::function<void()> done) {
    done_ = std::move(done);
    if (GameObject* m = managePanel.get()) m->SetActive(false);
    for (auto& t : purposeToggles)
        if (Toggle* toggle = t.get()) toggle->isOn(false);  // nothing is agreed to before the player says so
    if (GameObject* r = root.get()) r->SetActive(true);
}

bool ConsentForm::isOpen() const {
    const GameObject* r = root.get();
    return r && r->activeSelf();
}

void ConsentForm::AcceptAll() {
    std::array<bool, ConsentStore::kPurposes> all;
    all.fill(true);
    Answer(all);
}

void ConsentForm::RejectAll() {
    Answer({});
}

void ConsentForm::Manage() {
    if (GameObject* m = managePanel.get()) m->SetActive(true);
}

void ConsentForm::SaveChoices() {
    std::array<bool, ConsentStore::kPurposes> chosen{};
    for (size_t i = 0; i < chosen.size(); ++i)
        if (Toggle* t = purposeToggles[i].get()) chosen[i] = t->isOn();
    Answer(chosen);
}

void ConsentForm::Answer(const std::array<bool, ConsentStore::kPurposes>& purposes) {
    ConsentStore::Save(purposes, NowDeciseconds());
    Log::Info("Consent: answer stored");
    if (GameObject* r = root.get()) r->SetActive(false);
    // The callback is moved out and the field cleared before the call, so a callback that opens
    // the form again keeps the new one it sets.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done();
}

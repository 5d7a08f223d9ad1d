#pragma once
// The game's own consent form: what the ads would use the player's data for, and three answers:
// accept all, reject all, or choose purpose by purpose ("Manage", then "Save"). The answer is
// stored in the framework's keys (ConsentStore); the form works while the game is paused.
#include <array>
#include <functional>

#include "ads/ConsentStore.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Button;
class Toggle;

class ConsentForm : public Component {
public:
    // The purposes shown, by number (1 to 10 of the framework), with their texts.
    static constexpr std::array<const char*, ConsentStore::kPurposes> kPurposeTexts{{
        "Store and read information on this device",
        "Use limited data to select ads",
        "Build a profile for personalised ads",
        "Use profiles to select personalised ads",
        "Build a profile for personalised content",
        "Use profiles to select personalised content",
        "Measure ad performance",
        "Measure content performance",
        "Understand audiences through statistics",
        "Develop and improve services",
    }};

    Ref<GameObject> root, managePanel;
    Ref<Button> acceptAllButton, rejectAllButton, manageButton, saveButton;
    std::array<Ref<Toggle>, ConsentStore::kPurposes> purposeToggles;

    void Awake() override;
    // Opens the form; done runs once with the stored answer.
    void Open(std::function<void()> done);
    bool isOpen() const;

    void AcceptAll();
    void RejectAll();
    void Manage();
    void SaveChoices();

private:
    void Answer(const std::array<bool, ConsentStore::kPurposes>& purposes);
    std::function<void()> done_;
};

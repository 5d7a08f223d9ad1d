/*
 * Reads and writes the saved settings through the store that is current at each call, keeping no
 * copy of a value here. Booleans pass through one integer convention, and item values get keys
 * built on the stack. The balance and sensitivity setters store first and post second, so a
 * listener that reads the setting back gets the new value.
 */
#include "shell/Prefs.h"

#include <charconv>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "shell/Observer.h"
#include "shell/StringConst.h"

namespace {
KeyValueStore& Store() {
    return KeyValueStore::Current();
}

void Post(std::string_view topic) {
    // Without a running engine there is no bus and nobody to hear it.
    if (Engine::Exists()) Observer::Instance().Notify(topic);
}

// The item key ("Save.Item." and the id) built on the stack rather than in a new string.
class ItemKeyBuffer {
public:
    explicit ItemKeyBuffer(int id) {
        const auto prefix = StringConst::SAVE_ITEM_;
        prefix.copy(buf_, prefix.size());
        // Ten prefix characters and at most eleven for an int ("-2147483648") make 21, so the
        // conversion fits the 32 bytes and its error result needs no check.
        const auto r = std::to_chars(buf_ + prefix.size(), buf_ + sizeof(buf_), id);
        len_ = static_cast<size_t>(r.ptr - buf_);
    }
    // Points into this object and has no terminating zero. Taken from a temporary, it is valid
    // only until the end of that full expression.
    std::string_view view() const { return {buf_, len_}; }

private:
    char buf_[32];
    size_t len_ = 0;
};
}  // namespace

int Prefs::SAVE_MONEY() {
    return Store().GetInt(StringConst::SAVE_MONEY, 0);
}

void Prefs::SAVE_MONEY(int value) {
    Store().SetInt(StringConst::SAVE_MONEY, value);
    Post(ObserverKey::MoneyChange);
}

float Prefs::SAVE_SETTING_SENSITIVITY() {
    const float v = Store().GetFloat(StringConst::SAVE_SETTING_SENSITIVITY, kDefaultSensitivity);
    // Only the returned value is replaced: the store keeps the bad one, so each read warns until a
    // finite value is written.
    if (!std::isfinite(v)) {
        Log::Warning("Saved look sensitivity is not a number; using the default");
        return kDefaultSensitivity;
    }
    return v;
}

void Prefs::SAVE_SETTING_SENSITIVITY(float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Ignoring a look sensitivity that is not a finite number");
        return;
    }
    Store().SetFloat(StringConst::SAVE_SETTING_SENSITIVITY, value);
    Post(ObserverKey::SensitivityChange);
}

bool Prefs::Save_Complete_Tutorial() {
    return GetBool(StringConst::SAVE_COMPLETE_TUTORIAL);
}
void Prefs::Save_Complete_Tutorial(bool value) {
    SetBool(StringConst::SAVE_COMPLETE_TUTORIAL, value);
}

int Prefs::Get_Item(int id) {
    return Store().GetInt(ItemKeyBuffer(id).view(), 0);
}
void Prefs::Set_Item(int id, int value) {
    Store().SetInt(ItemKeyBuffer(id).view(), value);
}

std::string Prefs::ItemKey(int id) {
    return std::string(ItemKeyBuffer(id).view());
}

void Prefs::UseMoney(int amount, const std::function<void()>& successAction,
                     const std::function<void()>& failAction) {
    if (amount < 0) {
        // A negative price would pay the player; treat it as a purchase that cannot go through.
        Log::Warning("UseMoney called with a negative amount " + std::to_string(amount) + "; nothing spent");
        if (failAction) failAction();
        return;
    }
    const int balance = SAVE_MONEY();
    if (balance >= amount) {
        // Since 0 <= amount <= balance, the subtraction cannot overflow or go negative: 50 less 30
        // stores 20. Listeners hear of the new balance before successAction runs.
        SAVE_MONEY(balance - amount);
        if (successAction) successAction();
    } else if (failAction) {
        failAction();
    }
}

bool Prefs::GetBool(std::string_view key, bool def) {
    return Store().GetInt(key, def ? 1 : 0) == 1;
}
void Prefs::SetBool(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

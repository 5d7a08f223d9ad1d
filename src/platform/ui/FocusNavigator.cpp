#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {
constexpr float kStickPress = 0.5f;    // the stick counts as a press past this
constexpr float kStickRelease = 0.3f;  // and is ready for the next one back under this

Vector2 Centre(const Rect& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// The frame whose key press a navigator has taken, so no other one takes it too.
constexpr uint64_t kNoFrame = static_cast<uint64_t>(-1);
struct FocusState {
    uint64_t handledFrame = kNoFrame;
};
uint64_t& HandledFrame() {
    return ProcessState::Part<FocusState>().handledFrame;
}
}  // namespace

std::vector<FocusNavigator*>& FocusNavigator::registry() {
    // Room for a deep stack of screens, so opening one mid-game does not grow it.
    static std::vector<FocusNavigator*> r = [] {
        std::vector<FocusNavigator*> v;
        v.reserve(16);
        return v;
    }();
    return r;
}

FocusNavigator::~FocusNavigator() {
    Unregister();
}

void FocusNavigator::Unregister() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void FocusNavigator::OnEnable() {
    // A screen opened from the keys or the pad shows where its focus is straight away.
    const FocusNavigator* before = top();
    focusVisible_ = before && before != this && before->focusVisible_;
    Unregister();
    registry().push_back(this);
}

void FocusNavigator::OnDisable() {
    Unregister();
    stickHeld_ = false;
    // A navigator switched off on an object that stays up (a panel sliding away) leaves no frame.
    HideFrame();
}

void FocusNavigator::HideFrame() {
    if (RectTransform* f = frame_.get(); f && f->gameObject().activeSelf()) f->gameObject().SetActive(false);
}

FocusNavigator* FocusNavigator::top() {
    const auto& r = registry();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

void FocusNavigator::Candidates(std::vector<Selectable*>& out) const {
    out.clear();
    if (selectables.empty()) {
        gameObject().GetComponentsInChildren<Selectable>(out);
    } else {
        for (const Ref<Selectable>& s : selectables)
            if (Selectable* sel = s.get()) out.push_back(sel);
    }
    std::erase_if(out, [](const Selectable* s) { return !Reachable(*s); });
}

bool FocusNavigator::Reachable(const Selectable& s) {
    if (!s.IsInteractable()) return false;
    const RectTransform* rt = s.GetComponent<RectTransform>();
    if (!rt) return false;
    const Rect r = rt->GetScreenRect();
    if (r.w <= 0 || r.h <= 0) return false;
    const EventSystem* events = EventSystem::current();
    if (!events) return true;  // nothing decides what a touch reaches; take the control as it is
    const GameObject* hit = events->RaycastTopmost(r.center());
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t == &s.transform()) return true;
    return false;
}

Selectable* FocusNavigator::current() {
    if (Selectable* s = current_.get(); s && Reachable(*s)) {
        lastCentre_ = Centre(s->GetComponent<RectTransform>()->GetScreenRect());
        hadFocus_ = true;
        return s;
    }
    if (hadFocus_) {
        Candidates(scratch_);
        Selectable* nearest = nullptr;
        float best = 0;
        for (Selectable* s : scratch_) {
            const Vector2 d = Centre(s->GetComponent<RectTransform>()->GetScreenRect()) - lastCentre_;
            const float dist = glm::dot(d, d);
            if (!nearest || dist < best) {
                nearest = s;
                best = dist;
            }
        }
        if (nearest) {
            current_ = nearest;
            return nearest;
        }
    }
    if (Selectable* s = firstSelected.get(); s && Reachable(*s)) return s;
    Candidates(scratch_);
    return scratch_.empty() ? nullptr : scratch_.front();
}

void FocusNavigator::Select(Selectable* selectable) {
    current_ = selectable;
    hadFocus_ = false;  // null starts over from the first control
}

void FocusNavigator::Move(Vector2 direction) {
    Selectable* from = current();
    if (!from) return;
    if (!focusVisible_) {
        // The first press only shows where the focus is.
        current_ = from;
        ShowFocus();
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(from); slider && std::abs(direction.x) > std::abs(direction.y)) {
        const float range = slider->maxValue() - slider->minValue();
        slider->value(slider->value() + (direction.x > 0 ? 1.f : -1.f) * sliderStep * range);
        return;
    }
    const Vector2 c = Centre(from->GetComponent<RectTransform>()->GetScreenRect());
    const Vector2 dir = glm::normalize(direction);
    Candidates(scratch_);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : scratch_) {
        if (s == from) continue;
        const Vector2 d = Centre(s->GetComponent<RectTransform>()->GetScreenRect()) - c;
        const float along = glm::dot(d, dir);
        if (along <= 1.f) continue;
        // Straight ahead wins over nearer but off to the side.
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        const float score = along + 2.f * across;
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    if (best) current_ = best;
    ShowFocus();
}

void FocusNavigator::Submit() {
    Selectable* s = current();
    if (!s) return;
    current_ = s;
    if (auto* button = dynamic_cast<Button*>(s)) {
        button->Press();
    } else if (auto* toggle = dynamic_cast<Toggle*>(s)) {
        toggle->isOn(!toggle->isOn());
    }
    // What Enter pressed shows, unless the press closed this screen.
    if (isActiveAndEnabled()) ShowFocus();
}

void FocusNavigator::Back() {
    onBack.Invoke();
}

void FocusNavigator::Update() {
    if (Input::touchCount() > 0 || Input::GetMouseButtonDown(0)) focusVisible_ = false;
    if (top() != this || HandledFrame() == Time::frameCount()) return;

    Vector2 move{0, 0};
    const bool arrows = arrowsAndStick;
    auto pressed = [arrows](Key key, GamepadButton pad) {
        return (arrows && Input::GetKeyDown(key)) || Input::GetButtonDown(pad);
    };
    if (pressed(Key::UpArrow, GamepadButton::DPadUp)) move = {0, 1};
    if (pressed(Key::DownArrow, GamepadButton::DPadDown)) move = {0, -1};
    if (pressed(Key::LeftArrow, GamepadButton::DPadLeft)) move = {-1, 0};
    if (pressed(Key::RightArrow, GamepadButton::DPadRight)) move = {1, 0};
    // The stick goes through the axes, which also carry the arrow keys; only a real push counts.
    const float h = Input::GetAxisRaw("Horizontal"), v = Input::GetAxisRaw("Vertical");
    const bool keysHeld = Input::GetKey(Key::UpArrow) || Input::GetKey(Key::DownArrow) ||
                          Input::GetKey(Key::LeftArrow) || Input::GetKey(Key::RightArrow) ||
                          Input::GetKey(Key::W) || Input::GetKey(Key::A) || Input::GetKey(Key::S) ||
                          Input::GetKey(Key::D);
    const float push = std::max(std::abs(h), std::abs(v));
    if (arrows && !keysHeld) {
        if (!stickHeld_ && push >= kStickPress) {
            stickHeld_ = true;
            move = std::abs(h) > std::abs(v) ? Vector2(h > 0 ? 1 : -1, 0) : Vector2(0, v > 0 ? 1 : -1);
        } else if (stickHeld_ && push < kStickRelease) {
            stickHeld_ = false;
        }
    }

    if (move != Vector2(0, 0)) {
        HandledFrame() = Time::frameCount();
        Move(move);
    } else if (Input::GetKeyDown(Key::Return) || Input::GetButtonDown(GamepadButton::A)) {
        HandledFrame() = Time::frameCount();
        Submit();
    } else if (Input::GetKeyDown(Key::Escape) || Input::GetButtonDown(GamepadButton::B)) {
        HandledFrame() = Time::frameCount();
        Back();
    }
}

void FocusNavigator::ShowFocus() {
    if (!frame_) MakeFrame();
    if (RectTransform* f = frame_.get()) {
        f->transform().SetAsLastSibling();  // over the controls built after it
        f->gameObject().SetActive(true);
    }
    focusVisible_ = true;
    PlaceFrame();
}

void FocusNavigator::MakeFrame() {
    GameObject& go = GameObject::Create("FocusFrame", &transform());
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.anchorMin({0, 0});
    rt.anchorMax({0, 0});
    rt.pivot({0, 0});
    // Four bars round the control, so it stays readable under the frame.
    const Vector2 anchors[4][2] = {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
    for (const auto& a : anchors) {
        GameObject& bar = GameObject::Create("Edge", &go.transform());
        RectTransform& b = bar.AddComponent<RectTransform>();
        b.anchorMin(a[0]);
        b.anchorMax(a[1]);
        b.pivot({0.5f, 0.5f});
        b.anchoredPosition({0, 0});
        // Along its side it spans the control plus a corner; across, the frame's width.
        b.sizeDelta({frameWidth, frameWidth});
        Image& img = bar.AddComponent<Image>();
        img.color(frameColor);
        img.raycastTarget = false;
    }
    frame_ = &rt;
}

void FocusNavigator::PlaceFrame() {
    RectTransform* f = frame_.get();
    if (!f) return;
    // A screen under a popup does not take the keys, so it shows no focus either.
    Selectable* s = focusVisible_ && top() == this ? current() : nullptr;
    const RectTransform* target = s ? s->GetComponent<RectTransform>() : nullptr;
    const RectTransform* own = GetComponent<RectTransform>();
    if (!target || !own) {
        if (f->gameObject().activeSelf()) f->gameObject().SetActive(false);
        return;
    }
    if (!f->gameObject().activeSelf()) f->gameObject().SetActive(true);
    const Rect r = target->GetCanvasRect(), base = own->GetCanvasRect();
    f->anchoredPosition({r.x - base.x - framePadding, r.y - base.y - framePadding});
    f->sizeDelta({r.w + 2 * framePadding, r.h + 2 * framePadding});
}

void FocusNavigator::LateUpdate() {
    if (focusVisible_ && !frame_ && top() == this) MakeFrame();
    if (frame_) PlaceFrame();
}

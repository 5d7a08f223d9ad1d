#pragma once
// A handle to a running tween. Safe to keep after the tween ended: every call on a handle whose
// tween is gone (finished, killed, its target destroyed, the engine shut down) does nothing, and
// IsActive() reads false. Setters return the handle, so calls chain:
//
//   Tweens::Move(t, target, 0.5f).SetEase(Ease::OutSine).OnComplete([] { ... });
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

enum class LoopType {
    Restart,      // every loop starts over from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the last ended (moves and float tweens)
};

enum class PathType { Linear, CatmullRom };

struct TweenRecord;

class Tween {
public:
    Tween() = default;

    Tween SetEase(Ease ease) const;
    // True: runs on unscaled time (keeps going while the time scale is 0).
    Tween SetUpdate(bool unscaled) const;
    Tween SetDelay(float seconds) const;
    // loops: how many times it plays in all; -1 repeats until killed.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Runs once, after the final value was applied. May start or kill tweens.
    Tween OnComplete(std::function<void()> fn) const;
    // Runs after every applied value.
    Tween OnUpdate(std::function<void()> fn) const;

    // Stops it; with complete, jumps to the final value and runs OnComplete first.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    float duration() const;
    // Seconds played in the current loop (0 during the delay).
    float elapsed() const;

private:
    friend class TweenManager;
    Tween(uint32_t index, uint64_t id) : index_(index), id_(id) {}
    TweenRecord* record() const;

    uint32_t index_ = 0;
    uint64_t id_ = 0;  // unique over the whole run, so a reused slot never answers an old handle
};

#pragma once
// A backend without a device: it keeps a virtual clock advanced by Update(dt), knows which voices
// would still be sounding (a one-shot ends after its clip's length, a loop never ends) and
// records every play and every effective stop, so tests can assert what the player would hear.
// The record list keeps the latest kMaxRecords entries, so a headless run of any length stays the
// same size; play counts cover every play.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

class NullAudioBackend final : public AudioBackend {
public:
    struct Record {
        enum class Kind { Play, Stop };
        Kind kind;
        VoiceId voice;
        std::string clip;  // clip name
        float volume;      // at play; the last volume set, at stop
        bool loop;
        double time;  // the backend's clock, seconds
    };
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        float volume;
        bool loop;
        double start;
    };

    // Once the list holds this many, the older half is dropped.
    static constexpr size_t kMaxRecords = 4096;

    NullAudioBackend();

    VoiceId PlayVoice(const AudioClipPtr& clip, float volume, bool loop) override;
    void StopVoice(VoiceId id) override;
    void SetVoiceVolume(VoiceId id, float volume) override;
    bool IsVoicePlaying(VoiceId id) const override;
    void StopAllVoices() override;
    void Update(float dt) override;

    double time() const { return clock_; }
    // The latest plays and stops, oldest first (at most kMaxRecords).
    const std::vector<Record>& records() const { return records_; }
    void ClearRecords();
    // A long headless run can switch recording off; voices are still tracked.
    void SetRecording(bool on) { recording_ = on; }

    // Voices still sounding, in start order.
    std::span<const Voice> voices() const { return voices_; }
    std::optional<float> VoiceVolume(VoiceId id) const;
    // How many times a clip of this name was started since the last ClearRecords() (while
    // recording), however long ago.
    int PlayCount(std::string_view clip) const;
    // Whether some voice of this clip name is sounding now.
    bool IsClipPlaying(std::string_view clip) const;

private:
    void Remember(Record::Kind kind, const Voice& v, float volume);
    const Voice* Find(VoiceId id) const;

    double clock_ = 0.0;
    bool recording_ = true;
    std::vector<Voice> voices_;
    std::vector<Record> records_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> playCounts_;
};

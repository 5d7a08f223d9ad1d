#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "platform/audio/synth/Recipes.h"
#include "platform/core/Log.h"

namespace {

using Recipe = synth::Buffer (*)();

struct Entry {
    std::string_view name;
    Recipe build;
    bool loop;
};

// Names are the game's asset names, spelled as the game spells them ("sutdent_cry").
constexpr std::array kEntries = {
    Entry{"MouseClick", synth::MouseClick, false},
    Entry{"teacher_threaten1", [] { return synth::TeacherThreaten(1); }, false},
    Entry{"teacher_threaten2", [] { return synth::TeacherThreaten(2); }, false},
    Entry{"teacher_angry", synth::TeacherAngry, false},
    Entry{"teacher_insane", synth::TeacherInsane, false},
    Entry{"teacher_scold", synth::TeacherScold, false},
    Entry{"teacher_damage", synth::TeacherDamage, false},
    Entry{"teacher_caught", synth::TeacherCaught, false},
    Entry{"Scream-Long", synth::ScreamLong, false},
    Entry{"teacher_fire", synth::TeacherFire, false},
    Entry{"teacher_zap", synth::TeacherZap, false},
    Entry{"teacher_vommit", synth::TeacherVomit, false},
    Entry{"teacher_slap", synth::Slap, false},
    Entry{"student_laugh1", [] { return synth::StudentLaugh(1); }, false},
    Entry{"student_laugh2", [] { return synth::StudentLaugh(2); }, false},
    Entry{"student_laugh3", [] { return synth::StudentLaugh(3); }, false},
    Entry{"student_hello_1", [] { return synth::StudentHello(1); }, false},
    Entry{"student_hello_2", [] { return synth::StudentHello(2); }, false},
    Entry{"student_hello_3", [] { return synth::StudentHello(3); }, false},
    Entry{"student_scared", synth::StudentScared, false},
    Entry{"sutdent_cry", synth::StudentCry, false},
    Entry{"VaultDoor", synth::HitThunk, false},
    Entry{"FireToonish", synth::FireWhoosh, false},
    Entry{"electric", synth::ElectricBuzz, false},
    Entry{"ThrowItem", synth::ThrowWhoosh, false},
    Entry{"bee_hive", synth::BeeSwarm, false},
    Entry{"win", synth::Win, false},
    Entry{"lose", synth::Lose, false},
    Entry{"bgm_game", synth::GameMusic, true},
    Entry{"BGM", synth::MenuMusic, true},
    Entry{"coin_get", synth::CoinGet, false},
    Entry{"cashout", synth::CashOut, false},
    Entry{"monkey_scream_short", synth::MonkeyScreamShort, false},
    Entry{"monkey_scream_long", synth::MonkeyScreamLong, false},
    Entry{"monkey_slap", synth::MonkeySlap, false},
    Entry{"monkey_scold1", [] { return synth::MonkeyScold(1); }, false},
    Entry{"monkey_scold2", [] { return synth::MonkeyScold(2); }, false},
    Entry{"monkey_trolled", synth::MonkeyTrolled, false},
    Entry{"monkey_throw_banana", synth::MonkeyThrowBanana, false},
    Entry{"monkey_die", synth::MonkeyDie, false},
    Entry{"monkey_attack", synth::MonkeyAttack, false},
    Entry{"monkey_hurt1", [] { return synth::MonkeyHurt(1); }, false},
    Entry{"monkey_hurt2", [] { return synth::MonkeyHurt(2); }, false},
    Entry{"bgm_boss", synth::BossMusic, true},
    Entry{"boss_taunt_1", [] { return synth::BossTaunt(1); }, false},
    Entry{"boss_taunt_2", [] { return synth::BossTaunt(2); }, false},
    Entry{"boss_die", synth::BossDie, false},
    Entry{"cast_aoe", synth::CastAoe, false},
    Entry{"hit_aoe", synth::HitAoe, false},
    Entry{"walk_1", [] { return synth::Footstep(1); }, false},
    Entry{"walk_2", [] { return synth::Footstep(2); }, false},
    Entry{"player_hurt_1", [] { return synth::PlayerHurt(1); }, false},
    Entry{"player_hurt_2", [] { return synth::PlayerHurt(2); }, false},
    Entry{"student_die", synth::StudentDie, false},
    Entry{"revive", synth::Revive, false},
};

const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : kEntries)
        if (e.name == name) return &e;
    return nullptr;
}

// One slot per clip, each built at most once; different clips may build on different threads.
struct Cache {
    std::array<std::once_flag, kEntries.size()> once;
    std::array<std::shared_ptr<const AudioClip>, kEntries.size()> clips;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::shared_ptr<const AudioClip> Cached(std::size_t index) {
    Cache& cache = TheCache();
    std::call_once(cache.once[index], [&] {
        const Entry& e = kEntries[index];
        cache.clips[index] = std::make_shared<const AudioClip>(std::string(e.name), e.build());
    });
    return cache.clips[index];
}

}  // namespace

const std::vector<std::string_view>& SoundBank::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const Entry& e : kEntries) v.push_back(e.name);
        return v;
    }();
    return names;
}

bool SoundBank::Has(std::string_view name) {
    return FindEntry(name) != nullptr;
}

bool SoundBank::IsLoop(std::string_view name) {
    const Entry* e = FindEntry(name);
    return e && e->loop;
}

std::shared_ptr<const AudioClip> SoundBank::Synthesize(std::string_view name) {
    const Entry* e = FindEntry(name);
    if (!e) {
        Log::Warning("SoundBank: no sound named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return Cached(static_cast<std::size_t>(e - kEntries.data()));
}

std::vector<std::shared_ptr<const AudioClip>> SoundBank::SynthesizeAll() {
    // The music loops take most of the time; a few workers pulling clips from a shared counter
    // build the bank in a fraction of the wall time.
    // Loops go first so the long jobs do not end up last on one worker.
    static const std::vector<std::size_t> order = [] {
        std::vector<std::size_t> v;
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < kEntries.size(); ++i)
                if (kEntries[i].loop == (pass == 0)) v.push_back(i);
        return v;
    }();
    std::atomic<std::size_t> next{0};
    auto work = [&next] {
        for (std::size_t k; (k = next.fetch_add(1)) < order.size();) Cached(order[k]);
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1;
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads: the calling thread does the rest
        }
    }
    work();
    for (std::thread& t : threads) t.join();

    std::vector<std::shared_ptr<const AudioClip>> all;
    all.reserve(kEntries.size());
    for (std::size_t i = 0; i < kEntries.size(); ++i) all.push_back(Cached(i));
    return all;
}

std::shared_ptr<AudioClip> SoundBank::Render(std::string_view name) {
    const Entry* e = FindEntry(name);
    if (!e) {
        Log::Warning("SoundBank: no sound named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::string(e->name), e->build());
}

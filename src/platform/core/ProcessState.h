#pragma once
// What the engine keeps for the whole process lives here: the clock, the random generator, the
// routine pools, the log's outputs, the object table, and what the other modules keep (physics
// settings, layer names, the application, screen and canvas sizes, input, the current engine and
// systems, the installed services). Each module keeps its share as one part, a plain struct whose
// default value is how a fresh process has it, and reaches it through Part<T>(). Reset puts every
// part back to that default in one call, so no module writes a reset of its own and the tests,
// which call it after every case, never see another case's leftovers.
//
// A part that says `static constexpr bool kKeptOnReset = true;` stays as it is: the object table
// and the transform versions only ever grow, so a handle or a version kept from before never
// matches something new. Parts live until the process ends (never destroyed at exit, so a late
// static destructor still finds the log).
#include <cstddef>
#include <new>

class ProcessState {
public:
    // The module's part, made at its first use. Its address never changes, not even across Reset.
    template <class T>
    static T& Part();

    // Refused, with an error line, while an engine exists: its objects still use the state.
    static void Reset();

private:
    struct Kind {
        size_t size;
        size_t align;
        void (*make)(void*);
        void (*unmake)(void*);
        bool keptOnReset;
    };
    static void* Adopt(const Kind& kind);
};

template <class T>
T& ProcessState::Part() {
    static constexpr Kind kind{sizeof(T), alignof(T), [](void* p) { ::new (p) T(); },
                               [](void* p) { static_cast<T*>(p)->~T(); },
                               requires { requires T::kKeptOnReset; }};
    static T* const part = static_cast<T*>(Adopt(kind));
    return *part;
}

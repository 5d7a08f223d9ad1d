#pragma once
// What the engine keeps process-wide, put back as a fresh process has it in one call: the clock,
// the random generator, the routine pools, the log's outputs, and what the other modules hook in
// (physics settings, layer names, the application, screen and canvas sizes, input, the installed
// services). The tests call it after every case, so no case sees another's leftovers.
//
// Two things stay on purpose: the object table and the transform versions, which only ever grow,
// so a handle or a version kept from before never matches something new. The current engine and
// the current systems are set and cleared by their owners.
class ProcessState {
public:
    // Refused, with an error line, while an engine exists: its objects still use the state.
    static void Reset();
    // Hooks a module's reset in. Call it from a namespace-scope initializer in the source that
    // owns the state, so whatever links the state links its reset too. Returns true.
    static bool OnReset(void (*reset)());
};

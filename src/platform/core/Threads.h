#pragma once
// Whether this build can start threads at all. A browser page without cross-origin isolation has
// none (the browser build is made without them), and std::thread would only throw there; code
// with a worker asks this first and does the work in place instead.
namespace Threads {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kAvailable = false;
#else
inline constexpr bool kAvailable = true;
#endif
}  // namespace Threads

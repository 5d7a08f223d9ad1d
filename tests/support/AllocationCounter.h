#pragma once
// Counts every heap allocation of the program that links it: malloc, calloc, realloc, the aligned
// forms and operator new, whoever calls them (Bullet's and Detour's allocators end up in malloc).
// A plain build puts its own malloc family in front of the C library's; a sanitizer build, whose
// runtime owns malloc, counts through the sanitizer's allocation hook instead.
namespace alloc_counter {
// False where no counting mechanism could be installed; tests should skip rather than pass.
bool Available();
void Begin();
long End();    // allocations since Begin
long Total();  // every allocation of the program so far (benchmarks divide it by iterations)
// Only the program's operator new calls so far: for frames that go through a GPU driver, whose own
// heap use is not the game's.
long OperatorNewTotal();
// While on, every allocation writes its call stack to stderr (to find where a frame allocates).
void ReportCallers(bool on);
}  // namespace alloc_counter

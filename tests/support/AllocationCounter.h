#pragma once
// Counts calls of the global operator new (replaced in AllocationCounter.cpp) between Begin and End.
namespace alloc_counter {
void Begin();
long End();  // allocations since Begin
long Total();  // every allocation of the program so far (benchmarks divide it by iterations)
}  // namespace alloc_counter

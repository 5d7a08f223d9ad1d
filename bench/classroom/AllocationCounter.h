#pragma once
// Heap allocations made by this benchmark program so far: global new/delete are replaced with
// counting versions (AllocationCounter.cpp) so a frame's heap traffic shows up.
long AllocationCount();

#pragma once

// Heap allocations made by this test program so far (operator new is replaced to count them).
long allocationCount();

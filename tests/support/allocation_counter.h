// Counts heap allocations made through operator new, for the tests and benchmarks that hold a
// hot path to "allocates nothing once warm". Linking allocation_counter.cpp replaces the global
// operator new and delete of the whole program with counting ones (a relaxed atomic increment in
// front of malloc), so only programs that ask for the count pay for it.
//
//     const auto before = testing_support::AllocationCount();
//     world.Overlap(...);
//     EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
#pragma once

#include <cstdint>

namespace testing_support {

// Allocations through any form of operator new since the program started, on every thread.
std::uint64_t AllocationCount();

}  // namespace testing_support

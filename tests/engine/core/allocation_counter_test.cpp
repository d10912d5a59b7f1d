// The counter behind every "allocates nothing" test and benchmark: each form of the global
// operator new counts once, so an over-aligned table (the tween records, the physics proxies,
// the component blocks) cannot grow in play unseen.

#include "support/allocation_counter.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct alignas(64) CacheLine {
  char bytes[64];
};

// Every block is handed out of the test through here, so the optimiser cannot drop a new and
// its delete as a pair.
void* volatile g_escaped = nullptr;

template <class T>
void One() {
  g_escaped = new T;
  delete static_cast<T*>(g_escaped);
}
template <class T>
void Array() {
  g_escaped = new T[3];
  delete[] static_cast<T*>(g_escaped);
}
template <class T>
void NoThrow() {
  g_escaped = new (std::nothrow) T;
  delete static_cast<T*>(g_escaped);
}

struct Form {
  std::string name;
  std::function<void()> allocateOnce;
};

// Printed by its name in a failure, not as the bytes of its callable.
void PrintTo(const Form& form, std::ostream* out) { *out << form.name; }

class AllocationCounterTest : public testing::TestWithParam<Form> {};

TEST_P(AllocationCounterTest, CountsEachFormOfNewOnce) {
  EXPECT_EQ(Testing::AllocationsDuring(GetParam().allocateOnce), 1u);
}

INSTANTIATE_TEST_SUITE_P(Forms, AllocationCounterTest,
                         testing::Values(Form{"Plain", One<int>}, Form{"Array", Array<int>},
                                         Form{"NoThrow", NoThrow<int>},
                                         Form{"OverAligned", One<CacheLine>},
                                         Form{"OverAlignedArray", Array<CacheLine>},
                                         Form{"OverAlignedNoThrow", NoThrow<CacheLine>},
                                         Form{"OverAlignedVector",
                                              [] {
                                                std::vector<CacheLine> records(5);
                                                g_escaped = records.data();
                                              }}),
                         Tests::ByCaseName());

}  // namespace

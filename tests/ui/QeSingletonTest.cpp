/*
 * Checks that each type deriving from QeSingleton has its own instance, made on first use and made
 * anew after a reset.
 */
#include "core/QeSingleton.h"

#include <gtest/gtest.h>

namespace
{
struct CounterA : QeSingleton<CounterA>
{
    static inline int constructed = 0;
    CounterA() { ++constructed; }
    int value = 0;
};

struct CounterB : QeSingleton<CounterB>
{
    int value = 0;
};
} // namespace

TEST(QeSingleton, OneInstancePerTypeMadeOnFirstUse)
{
    // Reset before zeroing the count, so that the first Instance() below has to construct.
    CounterA::ResetInstanceForTests();
    CounterA::constructed = 0;

    CounterA::Instance().value = 7;
    EXPECT_EQ(&CounterA::Instance(), &CounterA::Instance());
    EXPECT_EQ(CounterA::Instance().value, 7);
    EXPECT_EQ(CounterA::constructed, 1);

    CounterB::Instance().value = 3;
    EXPECT_NE(static_cast<void*>(&CounterA::Instance()), static_cast<void*>(&CounterB::Instance()));
    EXPECT_EQ(CounterA::Instance().value, 7);

    // Drops the instance holding 7; the next Instance() constructs a second one, with value 0.
    CounterA::ResetInstanceForTests();
    EXPECT_EQ(CounterA::Instance().value, 0);
    EXPECT_EQ(CounterA::constructed, 2);
}

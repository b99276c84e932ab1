#include "engine/reflect/Enum.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace enumtest
{

VH_ENUM(Repeated, int32_t, NONE = 0, FIRST = 1, ALIAS = 1, BIG = 300030, NEGATIVE = -1, LAST)

enum PlainColour
{
    Red,
    Green = 5,
    Blue
};
VH_ENUM_TABLE(PlainColour, Red, Green = 5, Blue)

VH_ENUM(Wide, uint64_t, Zero = 0, Huge = 0xFFFFFFFFFFFFFFF0ull, Middle = 1ull << 40)

VH_ENUM(Tiny, int8_t, Low = -128, High = 127)

struct Holder
{
    VH_NESTED_ENUM(Type, int32_t, server = 0, http = 1, exception = 2)
};

} // namespace enumtest

using engine::Enum;
using enumtest::Repeated;

TEST(EnumTable, EntriesKeepDeclarationOrderAndNames)
{
    static_assert(Enum<Repeated>::Count() == 6);
    static_assert(Enum<Repeated>::TypeName() == "Repeated");
    auto entries = Enum<Repeated>::Entries();
    const char* expected[] = {"NONE", "FIRST", "ALIAS", "BIG", "NEGATIVE", "LAST"};
    ASSERT_EQ(entries.size(), 6u);
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].name, expected[i]);
    // LAST follows NEGATIVE (-1), so the compiler numbers it 0.
    EXPECT_EQ(Enum<Repeated>::ToUnderlying(Repeated::LAST), 0);
    EXPECT_EQ(Enum<Repeated>::Values(),
              (std::vector<Repeated>{Repeated::NONE, Repeated::FIRST, Repeated::ALIAS, Repeated::BIG,
                                     Repeated::NEGATIVE, Repeated::LAST}));
}

TEST(EnumTable, RepeatedValueGivesFirstDeclaredName)
{
    EXPECT_EQ(Enum<Repeated>::Name(Repeated::ALIAS), "FIRST");
    EXPECT_EQ(Enum<Repeated>::Name(Repeated::LAST), "NONE");
    EXPECT_EQ(Enum<Repeated>::FromName("ALIAS"), Repeated::FIRST);
    static_assert(Enum<Repeated>::Name(Repeated::ALIAS) == "FIRST");
}

TEST(EnumTable, LargeNegativeAndUnknownValues)
{
    EXPECT_EQ(Enum<Repeated>::Name(Repeated::BIG), "BIG");
    EXPECT_EQ(Enum<Repeated>::Name(Repeated::NEGATIVE), "NEGATIVE");
    EXPECT_EQ(Enum<Repeated>::FromNumber(300030), Repeated::BIG);
    EXPECT_EQ(Enum<Repeated>::FromNumber(-1), Repeated::NEGATIVE);
    EXPECT_FALSE(Enum<Repeated>::FromNumber(7).has_value());
    EXPECT_FALSE(Enum<Repeated>::FromNumber(int64_t{1} << 40).has_value());
    EXPECT_FALSE(Enum<Repeated>::IsDefined(static_cast<Repeated>(7)));
    EXPECT_FALSE(Enum<Repeated>::NameOf(static_cast<Repeated>(7)).has_value());
    EXPECT_EQ(Enum<Repeated>::Name(static_cast<Repeated>(7), "?"), "?");
    EXPECT_TRUE(Enum<Repeated>::IsDefined(Repeated::BIG));
}

TEST(EnumTable, NameLookupIsExact)
{
    EXPECT_EQ(Enum<Repeated>::FromName("BIG"), Repeated::BIG);
    EXPECT_FALSE(Enum<Repeated>::FromName("big").has_value());
    EXPECT_FALSE(Enum<Repeated>::FromName("").has_value());
    EXPECT_FALSE(Enum<Repeated>::FromName("BIG ").has_value());
    EXPECT_TRUE(Enum<Repeated>::IsDefined("NEGATIVE"));
    EXPECT_FALSE(Enum<Repeated>::IsDefined("MISSING"));
}

TEST(EnumTable, SortedUnsignedPutsNegativeLastAndKeepsRepeats)
{
    EXPECT_EQ(Enum<Repeated>::ValuesSortedUnsigned(),
              (std::vector<Repeated>{Repeated::NONE, Repeated::LAST, Repeated::FIRST, Repeated::ALIAS,
                                     Repeated::BIG, Repeated::NEGATIVE}));
}

TEST(EnumTable, PlainWideTinyAndNestedEnumerations)
{
    using enumtest::PlainColour;
    EXPECT_EQ(Enum<PlainColour>::FromName("Blue"), enumtest::Blue);
    EXPECT_EQ(Enum<PlainColour>::ToUnderlying(enumtest::Blue), 6);
    EXPECT_EQ(Enum<PlainColour>::Name(enumtest::Green), "Green");

    using enumtest::Wide;
    EXPECT_EQ(Enum<Wide>::Name(Wide::Huge), "Huge");
    EXPECT_EQ(Enum<Wide>::FromNumber(0xFFFFFFFFFFFFFFF0ull), Wide::Huge);
    EXPECT_FALSE(Enum<Wide>::FromNumber(-1).has_value());
    EXPECT_EQ(Enum<Wide>::ValuesSortedUnsigned(), (std::vector<Wide>{Wide::Zero, Wide::Middle, Wide::Huge}));

    using enumtest::Tiny;
    EXPECT_EQ(Enum<Tiny>::FromNumber(-128), Tiny::Low);
    EXPECT_FALSE(Enum<Tiny>::FromNumber(128).has_value());
    EXPECT_EQ(Enum<Tiny>::ValuesSortedUnsigned(), (std::vector<Tiny>{Tiny::High, Tiny::Low}));

    using Type = enumtest::Holder::Type;
    EXPECT_EQ(Enum<Type>::TypeName(), "Type");
    EXPECT_EQ(Enum<Type>::Name(Type::exception), "exception");
    EXPECT_EQ(Enum<Type>::FromName("http"), Type::http);
}

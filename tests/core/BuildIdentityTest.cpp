/*
 * Checks that the platform helpers report the default build identity and follow a newly set one,
 * and that ReflectionBuilder prints the small records declared here, inherited fields included.
 */
#include "core/QeBuildIdentity.h"
#include "core/ReflectionBuilder.h"

#include <gtest/gtest.h>

namespace
{
struct Item
{
    std::optional<std::string> code;
    int32_t amount = 0;
};
VH_JSON_RECORD(Item, (code, "c"), (amount, "a"))

struct OwnedItem : Item
{
    std::vector<int32_t> slots;
    std::string note;
};
VH_JSON_RECORD_DERIVED(OwnedItem, Item, (slots, "s"), (note))

struct Empty
{
};
VH_JSON_RECORD(Empty)
} // namespace

TEST(BuildIdentity, DefaultsNameALinuxDesktopBuildOfTheStandardEditionAndAreSettings)
{
    EXPECT_EQ(OsTypeHelper::GetOsType(), OsType::ETC);
    EXPECT_EQ(QeBuildPlatformExtension::GetBuildPlatform(), BuildPlatform::PELLOMAR);
    // The identity is shared by the whole process, so it is saved before the change and set back
    // afterwards; otherwise later tests would see ANDROID and HALVANE.
    const QeBuildIdentity saved = QeBuildIdentity::Current();
    QeBuildIdentity::Set({OsType::ANDROID, BuildPlatform::HALVANE});
    EXPECT_EQ(OsTypeHelper::GetOsType(), OsType::ANDROID);
    EXPECT_EQ(QeBuildPlatformExtension::GetBuildPlatform(), BuildPlatform::HALVANE);
    QeBuildIdentity::Set(saved);
    EXPECT_EQ(engine::Enum<OsType>::ToUnderlying(OsType::ETC), 99);
}

TEST(ReflectionBuilder, DumpsTheFieldsOfARecordBaseFirst)
{
    OwnedItem item;
    item.amount = 3;
    item.slots = {1, 2};
    item.note = "kept";
    // The dump shows member names, not the short keys given to the macros, and prints an unset
    // optional as null.
    EXPECT_EQ(ReflectionBuilder::ToString(item),
              "OwnedItem{\n\tcode: null\n\tamount: 3\n\tslots: [1,2]\n\tnote: kept\n}");
    item.code = "G1";
    // The static type picks the record: seen as an Item, the same object loses its slots and note.
    EXPECT_EQ(ReflectionBuilder::ToString(static_cast<const Item&>(item)),
              "Item{\n\tcode: G1\n\tamount: 3\n}");
    EXPECT_EQ(ReflectionBuilder::ToString(Empty{}), "Empty{\n\n}");
}

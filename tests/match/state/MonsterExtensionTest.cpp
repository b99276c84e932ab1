/*
 * Checks the log notice chosen when an animal appears: the kind of animal picks a group of text
 * rows, and a random draw picks the variant. The draw is forced to its lowest or highest end, so
 * both variants are reached without relying on chance.
 */
#include "match/state/MonsterExtension.h"

#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "support/ScopedDraw.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using Varnholt::Model::Monster;

class MonsterExtensionTest : public engine::EngineFixture
{
protected:
    engine::ScopedFakeServices services;
    // The rows are listed by key, with variants numbered from 1.
    ScopedTextRows texts{{"actionlog/notice/wild_animal_appearance/birds_1", "새 떼가 날아오른다"},
                         {"actionlog/notice/wild_animal_appearance/birds_2", "머리 위로 날개 소리가 난다"},
                         {"actionlog/notice/wild_animal_appearance/mammals_1", "짐승의 발자국이 보인다"},
                         {"actionlog/notice/wild_animal_appearance/mammals_2", "낮은 울음소리가 들린다"}};
};

// Birds and mammals each have two variants, drawn with equal chance; the other animals (and none)
// have no notice.
TEST_F(MonsterExtensionTest, TheNoticeOfAnAnimalIsAVariantOfItsKind)
{
    const struct Case
    {
        Monster monster;
        const char* first;
        const char* second;
    } cases[] = {
        {Monster::CROW, "새 떼가 날아오른다", "머리 위로 날개 소리가 난다"},
        {Monster::BAT, "새 떼가 날아오른다", "머리 위로 날개 소리가 난다"},
        {Monster::HUNTING_DOG, "짐승의 발자국이 보인다", "낮은 울음소리가 들린다"},
        {Monster::BEAR, "짐승의 발자국이 보인다", "낮은 울음소리가 들린다"},
        {Monster::REDEDODOD, "", ""},
        {Monster::MAGE, "", ""},
        {Monster::NONE, "", ""},
    };
    for (const Case& c : cases)
    {
        // Names the animal in a failure message, since several rows share the same texts.
        SCOPED_TRACE(std::string(engine::Enum<Monster>::Name(c.monster)));
        {
            // The inner block ends the low draw before the high one is set up. The lowest end
            // gives variant 1, the highest variant 2.
            const ScopedDraw low(ScopedDraw::End::Lowest);
            EXPECT_EQ(MonsterExtension::GetMonsterGenActionLog(c.monster), c.first);
        }
        const ScopedDraw high(ScopedDraw::End::Highest);
        EXPECT_EQ(MonsterExtension::GetMonsterGenActionLog(c.monster), c.second);
    }
}

TEST_F(MonsterExtensionTest, AVariantTheTableLacksGivesNoNotice)
{
    // With birds_2 absent, the high draw finds no text and must not fall back to birds_1. Mammals
    // have no row here at all.
    const ScopedTextRows onlyFirst{{"actionlog/notice/wild_animal_appearance/birds_1", "새 떼가 날아오른다"}};
    const ScopedDraw high(ScopedDraw::End::Highest);
    EXPECT_EQ(MonsterExtension::GetMonsterGenActionLog(Monster::OSPREY), "");
    EXPECT_EQ(MonsterExtension::GetMonsterGenActionLog(Monster::GORILLA), "");
}

} // namespace

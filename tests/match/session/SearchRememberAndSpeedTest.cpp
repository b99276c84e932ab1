#include "SearchFixture.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/Object.h"

#include <gtest/gtest.h>

namespace
{

using match_test::SearchFixture;
namespace M = Varnholt::Model;
using nlohmann::json;

class SearchRememberAndSpeedTest : public SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        savedSkills = GameDB::skill;
    }
    void TearDown() override
    {
        GameDB::skill = savedSkills;
        SearchFixture::TearDown();
    }
    static std::vector<M::FieldItem> Remembered(int count)
    {
        std::vector<M::FieldItem> items;
        for (int index = 0; index < count; ++index)
        {
            M::FieldItem item;
            item.item = 21001 + index;
            item.fieldItemCode = "r-" + std::to_string(index);
            items.push_back(item);
        }
        return items;
    }
    static void UseEffectRows(std::initializer_list<int32_t> ids)
    {
        auto skills = std::make_shared<SkillDB>();
        for (int32_t id : ids)
        {
            SkillData row;
            row.id = id;
            row.skillId = id;
            row.skillType = SkillType::EFFECT;
            skills->skillData.push_back(row);
        }
        GameDB::skill = skills;
    }
    void StartEffect(int32_t id) { player().UpdateEffectContext(M::StatusEffect(id, 1, 1, 30.0f, true)); }

    std::shared_ptr<const SkillDB> savedSkills;
};

// The list drives the HUD's button: enabled with the whole count, at most four slots shown.
TEST_F(SearchRememberAndSpeedTest, TheRememberButtonFollowsTheLastList)
{
    remember->SetRememberBox(Remembered(6));
    EXPECT_TRUE(basic->p_rememberEnabled());
    EXPECT_EQ(basic->p_rememberCount(), 6);
    EXPECT_EQ(remember->GetRememberCount(), 6);
    EXPECT_EQ(remember->p_items().size(), 4u);
    remember->SetRememberBox({});
    EXPECT_FALSE(basic->p_rememberEnabled());
    remember->SetRememberBox(Remembered(2));
    remember->ClearRememberBox();
    EXPECT_FALSE(basic->p_rememberEnabled());
    EXPECT_EQ(basic->p_rememberCount(), 0);
    EXPECT_EQ(remember->GetRememberCount(), 0);
}

// A tap on a remembered item searches for exactly that item and closes the panel; a tap that
// names no item, or one in the prisoner camp, searches nothing.
TEST_F(SearchRememberAndSpeedTest, ATapOnARememberedItemSearchesForIt)
{
    ScenarioFile("search-item.json");
    remember->SetRememberBox(Remembered(2));
    for (int32_t index : {-1, 2, 4})
    {
        remember->openPopup();
        remember->OnClickRememberItem(index);
        Advance(0.2);
        EXPECT_FALSE(remember->IsOpened());
    }
    player().currentFieldType = Ingame_RememberBox::kPowCampField;
    remember->OnClickRememberItem(0);
    EXPECT_TRUE(ActionLogHas("빨리 이곳을 빠져나가자"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ParamsOf("search").empty());
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::None);

    player().currentFieldType = kStartArea;
    remember->openPopup();
    remember->OnClickRememberItem(1);
    EXPECT_TRUE(remember->IsFading()) << "closing";
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::Searching);
    ASSERT_TRUE(Settle());
    const std::vector<json> sent = ParamsOf("search");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("itemCode", 0), 21002);
    EXPECT_EQ(sent[0].value("fieldItemCode", ""), "r-1");
}

// Two slowing effects: the walk slows while either runs; the speeds return (both to the mode's
// 0.9) only when the last one ends. Other effects change nothing.
TEST_F(SearchRememberAndSpeedTest, SlowingEffectsSlowTheWalkUntilTheLastEnds)
{
    UseEffectRows({SearchManager::kSlowedEffect, SearchManager::kSlowedEffect2, 12011});
    const float slowWalk = search->p_modeSearchTimeScale() * SearchManager::kSlowSearchFactor;
    const float slowLantern = search->p_modeSearchTimeScale() * SearchManager::kSlowLanternFactor;
    EXPECT_FLOAT_EQ(search->p_searchTimeScale(), 0.9f);
    EXPECT_FLOAT_EQ(search->p_lanternTimeScale(), 1.0f);

    StartEffect(12011);
    EXPECT_FLOAT_EQ(search->p_searchTimeScale(), 0.9f);
    StartEffect(SearchManager::kSlowedEffect);
    StartEffect(SearchManager::kSlowedEffect2);
    EXPECT_FLOAT_EQ(search->p_searchTimeScale(), slowWalk);
    EXPECT_FLOAT_EQ(search->p_lanternTimeScale(), slowLantern);

    Ingame::inst->eventManager().StatusEffectDeactivated(SearchManager::kSlowedEffect);
    EXPECT_FLOAT_EQ(search->p_searchTimeScale(), slowWalk) << "the second still slows";
    Ingame::inst->eventManager().StatusEffectDeactivated(12011);
    EXPECT_FLOAT_EQ(search->p_searchTimeScale(), slowWalk);
    Ingame::inst->eventManager().StatusEffectDeactivated(SearchManager::kSlowedEffect2);
    EXPECT_FLOAT_EQ(search->p_searchTimeScale(), 0.9f);
    EXPECT_FLOAT_EQ(search->p_lanternTimeScale(), 0.9f);
}

// A search manager made while the player is already slowed starts slowed, and the walk it starts
// runs at the slowed length.
TEST_F(SearchRememberAndSpeedTest, AManagerMadeWhileSlowedStartsSlowed)
{
    UseEffectRows({SearchManager::kSlowedEffect2});
    StartEffect(SearchManager::kSlowedEffect2);
    engine::DestroyImmediate(search);
    search = engine::SceneObject::Create("Search2")->AddComponent<SearchManager>();
    EXPECT_FLOAT_EQ(search->p_searchTimeScale(),
                    search->p_modeSearchTimeScale() * SearchManager::kSlowSearchFactor);

    ScenarioFile("search-nothing.json");
    search->Search();
    ASSERT_TRUE(Settle());
    // The mode's walk hands over at about 1.3 s; slowed by 1.15 it has not yet.
    Advance(1.4);
    EXPECT_EQ(background->p_handOverCount(), 0);
    Advance(0.3);
    EXPECT_EQ(background->p_handOverCount(), 1);
}

} // namespace

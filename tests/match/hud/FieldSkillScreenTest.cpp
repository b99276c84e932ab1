// The field-skill panel on the match screen itself: the HUD's field-skill command binds a panel
// skill to the frame the screen made from its template, and the frame opens that skill's
// sub-panel.
#include "../session/MatchStartFixture.h"

#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "match/Ingame.h"
#include "match/hud/FieldSkillPanel.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/RobotSubPanel.h"
#include "match/hud/RobotSubPanelItem.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"

#include <gtest/gtest.h>

namespace
{

namespace M = Varnholt::Model;

// Uses the real lobby and match scene from the base fixture, so the frame under test is the one
// the screen made, not one instantiated by the test.
class FieldSkillScreen : public match_test::MatchStartFixture
{
protected:
    void TearDown() override
    {
        // The skill table is a global that this test replaces; dropping it here keeps its single
        // row out of later tests.
        GameDB::skill.reset();
        match_test::MatchStartFixture::TearDown();
    }
};

TEST_F(FieldSkillScreen, TheHudsFieldSkillOpensTheTurretsSubPanel)
{
    EnterLobby();
    EnterMatchScene();
    ASSERT_NE(Ingame_Basic::Instance(), nullptr);
    FieldSkillPanel* panel = FieldSkillPanel::Instance();
    ASSERT_NE(panel, nullptr);

    // The table holds just this one row. It has to be installed before the skill context and the
    // HUD look up 2013 in it.
    SkillDB::Model skills;
    SkillData turret;
    turret.id = 2013;
    turret.skillId = 2013;
    turret.skillType = SkillType::FIELD;
    skills.skillData = {turret};
    GameDB::skill = std::make_shared<const SkillDB>(std::move(skills));
    M::MyInfoData data;
    data.mode = static_cast<int32_t>(PlayMode::NORMAL);
    data.fieldType = 1;
    Ingame::Init(data);
    Ingame::inst->game().gameStatus = IngameStatus::Idle;
    Ingame::inst->player().currentFieldType = 1;
    (void)Ingame::inst->player().AddSkillContext(*GameDB::skill->Find(2013));

    Ingame_Basic* hud = Ingame_Basic::Instance();
    hud->fieldSkillData = GameDB::skill->Find(2013);
    hud->ActiveSearchCollider(true);
    hud->OnUseFieldSkill();
    // Long enough for the frame's fade-in, after which an opening that cannot be served would have
    // closed again.
    RunFor(0.3);

    EXPECT_TRUE(panel->IsOpened());
    auto* robot = dynamic_cast<RobotSubPanel*>(panel->p_currentOpenSubPanel());
    ASSERT_NE(robot, nullptr) << logs->Text();
    EXPECT_TRUE(robot->Owner()->ActiveInHierarchy());
    EXPECT_EQ(robot->Owner()->Parent(), panel->Owner()->Find("Anchor"));
    EXPECT_EQ(robot->p_items().size(), 4u);
    // The four entries exist even though the test gives the player no items, and with nothing
    // chosen the confirm button stays unusable.
    EXPECT_FALSE(robot->p_confirmUsable());
}

} // namespace

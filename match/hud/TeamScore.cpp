/*
 * Shows both teams' scores, the goal and the team colours, and keeps the numbers current from the
 * match's score event. Init sets the fixed parts and passes the starting scores to UpdateScore,
 * which the event also calls. Both bind the child widgets on demand, so neither depends on Awake
 * having run.
 */
#include "match/hud/TeamScore.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/WidgetRefs.h"
#include "match/state/IngameEventManager.h"
#include "model/records/MatchEnumExtensions.h"

#include <string>

namespace
{
using hud_refs::ChildOf;

void Write(const engine::Ref<engine::ui::UILabel>& label, int32_t value)
{
    if (engine::ui::UILabel* live = label.Get())
        live->SetText(std::to_string(value));
}

void Mark(const engine::Ref<engine::ui::UISprite>& sprite, int32_t team)
{
    // The packed RGBA mark colour of the team is converted to the engine's colour type.
    if (engine::ui::UISprite* live = sprite.Get())
        live->SetColor(engine::Color::FromRgba32(TeamNumberExtension::GetColorMark(static_cast<TeamNumber>(team))));
}
} // namespace

void TeamScore::Awake()
{
    if (!_bound)
        Bind();
}

void TeamScore::Bind()
{
    _bound = true;
    engine::SceneObject* root = Owner();
    goalScore = ChildOf<engine::ui::UILabel>(root, "GoalScore");
    myTeamScore = ChildOf<engine::ui::UILabel>(root, "MyTeamScore");
    otherTeamScore = ChildOf<engine::ui::UILabel>(root, "OtherTeamScore");
    myTeamMark = ChildOf<engine::ui::UISprite>(root, "MyTeamMark");
    otherTeamMark = ChildOf<engine::ui::UISprite>(root, "OtherTeamMark");
}

void TeamScore::OnEnable()
{
    // Without a match instance nothing is subscribed, and only direct calls change the scores
    // until the board is next enabled.
    if (Ingame::inst == nullptr)
        return;
    // The handler holds a Ref instead of a bare this, so an event that arrives after the board is
    // gone does nothing.
    engine::Ref<TeamScore> self(this);
    _scores = Ingame::inst->eventManager().OnUpdateTeamScore.Subscribe([self](int32_t mine, int32_t other) {
        if (TeamScore* board = self.Get())
            board->UpdateScore(mine, other);
    });
}

void TeamScore::OnDisable()
{
    _scores = {};
}

void TeamScore::Init(int32_t myTeam, int32_t otherTeam, int32_t goal, int32_t myScore, int32_t otherScore)
{
    if (!_bound)
        Bind();
    _myTeam = myTeam;
    _otherTeam = otherTeam;
    _goalScore = goal;
    Mark(myTeamMark, myTeam);
    Mark(otherTeamMark, otherTeam);
    Write(goalScore, goal);
    UpdateScore(myScore, otherScore);
}

void TeamScore::UpdateScore(int32_t mine, int32_t other)
{
    if (!_bound)
        Bind();
    // Stored before the labels are written, so the getters are right even when a label is missing.
    _myScore = mine;
    _otherScore = other;
    Write(myTeamScore, mine);
    Write(otherTeamScore, other);
}

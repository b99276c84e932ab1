/*
 * Gathers what an end panel needs from the match and the data tables and puts it on the panel's
 * widgets. Bind comes first, since the Show methods work only on the references it stores and skip
 * those that are empty. Portraits are built apart from the widgets, as a picture with a code, so a
 * panel can keep the code for itself before showing it. HandOverToResult is the way out, from the
 * ending to the result screen.
 */
#include "match/presentation/ending/EndPanelParts.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/MonsterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TextureAsset.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIBasicSprite.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/IngamePanelManager.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/result/Ingame_Result.h"
#include "resources/sound/QeSoundManager.h"
#include "match/presentation/ending/EndGameAnimation.h"
#include "match/presentation/ending/EndGameTypewriter.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/DeadReasonResult.h"

namespace M = Varnholt::Model;

namespace ending
{

namespace
{

constexpr const char* kUnknownCode = "???";

std::string ClassCodeOfSkin(int32_t skin)
{
    if (GameDB::character == nullptr)
        return kUnknownCode;
    const CharacterClassData* data = GameDB::character->FindClassDataBySkinType(skin, false);
    return data != nullptr ? data->Code() : kUnknownCode;
}

// Null without a match, outside team modes, and when the running game's state is not a team state.
// A result that is not null therefore also proves that Ingame::inst is set, which ShowTeamMates
// relies on.
TeamGameContext* TeamContext()
{
    if (Ingame::inst == nullptr || !Ingame_Socket::isTeamMode())
        return nullptr;
    // The cast goes through the address because a failed pointer cast yields null, while a failed
    // reference cast would throw.
    return dynamic_cast<TeamGameContext*>(&Ingame::inst->game());
}

// Sets the picture of a portrait slot: a texture takes it, a sprite keeps its own.
void SetPicture(engine::ui::UIBasicSprite* slot, std::shared_ptr<const engine::TextureAsset> picture)
{
    if (auto* texture = dynamic_cast<engine::ui::UITexture*>(slot))
        texture->SetMainTexture(std::move(picture));
}

} // namespace

Portrait PlayerPortrait()
{
    // Without a match the skin falls back to 0 and the lookups still run.
    const int32_t skin = Ingame::inst != nullptr ? Ingame::inst->player().SkinType() : 0;
    return Portrait{CharacterDB::GetSkinProfileTexture(skin), ClassCodeOfSkin(skin)};
}

Portrait KillerPortrait(const M::DeadReasonResult& reason)
{
    using Type = M::DeadReasonResult::Type;
    // These two kinds of death are decided before any nickname is looked at, so a nickname in the
    // record has no effect on them.
    if (reason.type == Type::Monster || reason.type == Type::NoAction)
    {
        if (GameDB::monster == nullptr)
            return Portrait{nullptr, kUnknownCode};
        return Portrait{GameDB::monster->GetProfileTexture(reason.killerMonsterClass),
                        GameDB::monster->GetName(reason.killerMonsterClass)};
    }
    const std::string me = Ingame::inst != nullptr ? Ingame::inst->player().GetMyNickname() : std::string();
    // A death without a named killer and one whose killer carries the player's own nickname both
    // show the player. Without a match `me` is empty, so a named killer passes this test and gets
    // skin 0 below.
    if (reason.killerNickName.empty() || reason.killerNickName == me)
        return PlayerPortrait();
    const int32_t skin = Ingame::inst != nullptr ? Ingame::inst->game().GetEnemySkinType(reason.killerNickName) : 0;
    return Portrait{CharacterDB::GetSkinProfileTexture(skin), ClassCodeOfSkin(skin)};
}

// With a key ending in "_{0:00}" and a `last` of 7, a draw of 3 looks up the key ending in "_03".
// The text table needs a row for every number up to `last`, because any of them can be drawn.
std::string NumberedLine(std::string_view key, int32_t last)
{
    const int32_t n = engine::Services::Random()->RangeInclusive(1, last);
    return LocalizationDB::Dynamic(engine::Format(key, n));
}

engine::ui::UILabel* FindLabel(engine::SceneObject& root, const char* path, const char* owner)
{
    engine::SceneObject* object = root.Find(path);
    engine::ui::UILabel* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
    if (label == nullptr)
        QeLogger::LogWarning("[{0}] no label {1}", owner, path);
    return label;
}

// Accepts the null that FindLabel returns for a missing label. A typewriter types its own stored
// text whenever its object is shown, so text set straight on such a label would be replaced; that
// is why the line goes to the typewriter first.
void SetLine(engine::ui::UILabel* label, const std::string& text)
{
    if (label == nullptr)
        return;
    if (auto* typing = label->Owner()->GetComponent<EndGameTypewriter>())
        typing->SetFullText(text);
    else
        label->SetText(text);
}

bool HasTeamContext()
{
    return TeamContext() != nullptr;
}

// The voice needs the running match for skin and voice name and is left out without one; the rest
// of the handover happens regardless.
void HandOverToResult(Ingame_PanelBase& ending, QeE_CHARACTER_SITUATION situation)
{
    if (Ingame::inst != nullptr)
    {
        const PlayerContext& player = Ingame::inst->player();
        QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, player.SkinType(), situation,
                                             player.voiceName(), false);
    }
    // Comes before the result screen opens, so that this sweep cannot close the screen it makes
    // room for.
    IngamePanelManager::Instance().closeAll();
    if (Ingame_Result* screen = Ingame_Result::Instance())
    {
        screen->open();
        screen->Show();
    }
    ending.close();
    if (BattleManager* battle = BattleManager::Instance())
        battle->ForceEndBattle();
}

void EndPanelParts::Bind(engine::SceneObject& root, const char* owner)
{
    anim = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
    endGameAnimation = engine::Ref<EndGameAnimation>(root.GetComponent<EndGameAnimation>());
    if (!anim || !endGameAnimation)
        QeLogger::LogWarning("[{0}] no end animation on {1}", owner, root.Name());
    engine::SceneObject* picture = root.Find(kPicture);
    pic = engine::Ref<engine::ui::UIBasicSprite>(picture != nullptr ? picture->GetComponent<engine::ui::UIBasicSprite>()
                                                                   : nullptr);
    if (!pic)
        QeLogger::LogWarning("[{0}] no portrait {1}", owner, kPicture);
    char_subjecCode = engine::Ref<engine::ui::UILabel>(FindLabel(root, kCode, owner));
    button = engine::Ref<engine::SceneObject>(root.Find(kButton));
    team = engine::Ref<engine::SceneObject>(root.Find(kTeam));
    // Emptied first so that binding again does not list the slots twice.
    team_pics.clear();
    if (engine::SceneObject* group = team.Get())
    {
        // Children without a sprite are passed over, so an index in team_pics counts the usable
        // slots and may differ from the child index.
        for (size_t i = 0; i < group->ChildCount(); ++i)
            if (auto* slot = group->Child(i)->GetComponent<engine::ui::UIBasicSprite>())
                team_pics.emplace_back(slot);
        group->SetActive(Ingame_Socket::isTeamMode());
    }
}

void EndPanelParts::ShowPortrait(const Portrait& portrait)
{
    if (engine::ui::UIBasicSprite* picture = pic.Get())
    {
        SetPicture(picture, portrait.picture);
        picture->SetFillAmount(0.0f);
    }
    // The code is set even when the portrait widget is missing.
    SetLine(char_subjecCode.Get(), portrait.code);
}

// With five slots and three team-mates, slots 0 to 2 are shown and filled and slots 3 and 4 are
// hidden. Team-mates beyond the last slot are not shown.
void EndPanelParts::ShowTeamMates()
{
    std::vector<const TeamPlayer*> mates;
    if (const TeamGameContext* context = TeamContext())
    {
        const std::string me = Ingame::inst->player().GetMyNickname();
        // The team list can hold the player too, who is recognised by nickname and left out.
        // Outside a team match `mates` stays empty, which hides every slot below.
        for (const TeamPlayer* mate : context->GetTeamPlayers())
            if (mate != nullptr && mate->nickName != me)
                mates.push_back(mate);
    }
    for (size_t i = 0; i < team_pics.size(); ++i)
    {
        engine::ui::UIBasicSprite* slot = team_pics[i].Get();
        if (slot == nullptr)
            continue;
        const bool filled = i < mates.size();
        slot->Owner()->SetActive(filled);
        if (filled)
            SetPicture(slot, CharacterDB::GetSkinProfileTexture(mates[i]->activeSkinType));
    }
}

bool EndPanelParts::EnabledButton() const
{
    // Reads the button object's own active flag; a missing button counts as not enabled.
    const engine::SceneObject* object = button.Get();
    return object != nullptr && object->ActiveSelf();
}

} // namespace ending

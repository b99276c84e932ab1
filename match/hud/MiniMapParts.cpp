/*
 * Fills three small parts of the match map: the line that counts reopenings of restricted areas,
 * the marker of team-mates in an area, and the skill icon on an area's name plate. Each component
 * looks its widgets up by child name, keeps references to them and skips labels or sprites that
 * are not there. The icon's Init methods share one path: choose a sprite name, set it, then let
 * Finish apply depth, size and object name. The components hold no match data; callers pass it in
 * with each update.
 */
#include "match/hud/MiniMapParts.h"

#include "data/lookups/TeamPlayerLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ChildLookup.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "model/records/TeamPlayer.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{
using engine::ChildComponent;
using engine::Show;

constexpr float kIconScale = 0.8f;
} // namespace

// ---- MiniMapDesc ----

void MiniMapDesc::Awake()
{
    (void)p_desc();
}

engine::ui::UILabel* MiniMapDesc::p_desc() const
{
    // Looked up at first use and again as long as no label is held, so SetRestrictionStep also
    // works before Awake. The reference is mutable because this const getter fills it.
    if (!desc)
    {
        engine::ui::UILabel* label = ChildComponent<engine::ui::UILabel>(Owner(), "Label");
        if (label == nullptr && Owner() != nullptr)
            label = Owner()->GetComponent<engine::ui::UILabel>();
        desc = engine::Ref<engine::ui::UILabel>(label);
    }
    return desc.Get();
}

void MiniMapDesc::SetRestrictionStep(int32_t currentStep, int32_t reopenableStep)
{
    engine::ui::UILabel* label = p_desc();
    if (label == nullptr)
        return;
    // With reopenableStep 6, steps 0 and 1 show (0/4), step 3 shows (2/4), step 5 shows (4/4), and
    // from step 6 on the closing sentence replaces the count. The total is thus reached at the
    // last step before that sentence.
    if (currentStep >= reopenableStep)
    {
        label->SetText(LocalizationDB::Dynamic("금지구역이 이제 재개방 되지 않습니다."));
        return;
    }
    // The first restriction is step 1 and uses no reopening; before it (step 0) none is used
    // either, so the count never goes below 0.
    label->SetText(engine::Format("{0} ({1}/{2})", LocalizationDB::Dynamic("금지구역 재개방"),
                                  std::max(currentStep - 1, 0), reopenableStep - 2));
}

// ---- MiniMapTeamCountView ----

void MiniMapTeamCountView::Bind()
{
    // Runs once, from Awake or from the first SetTeamPlayers, whichever comes first. A child that
    // is absent at that moment is not looked for again.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    if (root == nullptr)
        return;
    teamPlayerAlone = engine::Ref<engine::SceneObject>(root->Find("Alone"));
    teamPlayers = engine::Ref<engine::SceneObject>(root->Find("Players"));
    aloneTexture = engine::Ref<engine::ui::UITexture>(ChildComponent<engine::ui::UITexture>(root, "Alone/Face"));
    deadMark = engine::Ref<engine::SceneObject>(root->Find("DeadMark"));
    playersCount = engine::Ref<engine::ui::UILabel>(ChildComponent<engine::ui::UILabel>(root, "Players/Label_Count"));
}

void MiniMapTeamCountView::SetTeamPlayers(const std::vector<const TeamPlayer*>& teamPlayers_, bool isMyPlace)
{
    Bind();
    const size_t n = teamPlayers_.size();
    Show(deadMark.Get(), false);
    // True for two or more team-mates, or for one who shares the area with the player. A single
    // team-mate without the player falls through to the face below.
    if (n >= 1 && (n != 1 || isMyPlace))
    {
        Show(teamPlayerAlone.Get(), false);
        Show(teamPlayers.Get(), true);
        // The list leaves the player out, so the player is added here: one team-mate in the
        // player's own area gives 2, three team-mates elsewhere give 3.
        if (engine::ui::UILabel* label = playersCount.Get())
            label->SetText(LocalizationDB::StringFormat("팀{0}", static_cast<int32_t>(isMyPlace ? n + 1 : n)));
        return;
    }
    if (n == 1)
    {
        // An empty face clears the one a former team-mate left.
        if (engine::ui::UITexture* face = aloneTexture.Get())
            face->SetMainTexture(teamPlayers_.front() != nullptr ? TeamPlayerLookups::eventTexture(*teamPlayers_.front()) : nullptr);
        Show(teamPlayerAlone.Get(), true);
        Show(teamPlayers.Get(), false);
        return;
    }
    // No team-mates here: the player alone shows the count group with a plain 1, and an area
    // without either hides both groups.
    Show(teamPlayerAlone.Get(), false);
    if (isMyPlace)
    {
        Show(teamPlayers.Get(), true);
        if (engine::ui::UILabel* label = playersCount.Get())
            label->SetText("1");
    }
    else
        Show(teamPlayers.Get(), false);
}

// ---- FieldMapSkillIcon ----

engine::ui::UISprite* FieldMapSkillIcon::SkillIcon() const
{
    // The object's own sprite wins over the child's. Nothing found means a new search at the next
    // call, and the callers test for null.
    if (!_skillIcon && Owner() != nullptr)
    {
        engine::ui::UISprite* sprite = Owner()->GetComponent<engine::ui::UISprite>();
        if (sprite == nullptr)
            sprite = ChildComponent<engine::ui::UISprite>(Owner(), "Icon");
        _skillIcon = engine::Ref<engine::ui::UISprite>(sprite);
    }
    return _skillIcon.Get();
}

// The number mob matters for SuperEye alone and is padded to three digits: 7 gives
// "Ingame_Mob_Abil_Icon_007", while 0 gives an empty name. TEAM_Monster has no case here, as
// InitMonsterIconByTeam takes its sprite from the team's number instead.
std::string FieldMapSkillIcon::SpriteOf(MapIconType type, int32_t mob)
{
    switch (type)
    {
    case MapIconType::Azael: return "Ingame_Char_Abil_Icon_001";
    case MapIconType::Azael_Team: return "Ingame_Char_Abil_Icon_010";
    case MapIconType::PeaceZone: return "Ingame_Char_Abil_Icon_004";
    case MapIconType::NoItemSearchZone: return "Ingame_Char_Abil_Icon_005";
    case MapIconType::BurnZone: return "Ingame_Char_Abil_Icon_006";
    case MapIconType::HieAndSeek: return "Ingame_Char_Abil_Icon_003";
    case MapIconType::SuperEye: return mob != 0 ? engine::Format("Ingame_Mob_Abil_Icon_{0:000}", mob) : std::string();
    case MapIconType::Torso: return "Ingame_Char_Abil_Icon_011";
    case MapIconType::Octagon: return "Ingame_Char_Abil_Icon_012";
    case MapIconType::Marionette: return "Ingame_Char_Abil_Icon_013";
    case MapIconType::RandomBox: return "Ingame_Abil_Icon_skill_backlight";
    default: return {};
    }
}

std::string FieldMapSkillIcon::SpriteOf(M::TimeTrailStatus status)
{
    switch (status)
    {
    case M::TimeTrailStatus::FILMING: return "Ingame_Char_Abil_Icon_007";
    case M::TimeTrailStatus::FILMING_READY: return "Ingame_Char_Abil_Icon_008";
    case M::TimeTrailStatus::FILMING_COMPLETE: return "Ingame_Char_Abil_Icon_009";
    default: return {};
    }
}

// Call this after the sprite name is set, since MakePixelPerfect sizes the widget from the sprite
// it shows at that moment. The object is renamed even when no sprite was found.
void FieldMapSkillIcon::Finish(int32_t depth)
{
    if (engine::ui::UISprite* sprite = SkillIcon())
    {
        sprite->SetDepth(depth);
        sprite->MakePixelPerfect();
    }
    if (Owner() != nullptr)
        Owner()->SetName(std::to_string(depth));
}

void FieldMapSkillIcon::Init(MapIconType type, int32_t mob)
{
    const std::string sprite = SpriteOf(type, mob);
    if (engine::ui::UISprite* icon = SkillIcon(); icon != nullptr && !sprite.empty())
        icon->SetSpriteName(sprite);
    // The depth comes from the enumerator's numeric value, so renumbering MapIconType changes both
    // how icons stack and what their objects are called. Icons of one type share a depth and a
    // name.
    Finish(static_cast<int32_t>(type) + 15);
    if (type != MapIconType::HieAndSeek && Owner() != nullptr)
        Owner()->SetLocalScale({kIconScale, kIconScale, kIconScale});
}

// A status without a sprite keeps the current picture, but Finish still sets the depth and the
// name "25".
void FieldMapSkillIcon::Init_TimeTrail(M::TimeTrailStatus status)
{
    const std::string sprite = SpriteOf(status);
    if (engine::ui::UISprite* icon = SkillIcon(); icon != nullptr && !sprite.empty())
        icon->SetSpriteName(sprite);
    Finish(25);
}

void FieldMapSkillIcon::InitMonsterIconByTeam(int32_t mob_team)
{
    if (engine::ui::UISprite* icon = SkillIcon())
        icon->SetSpriteName(engine::Format("Ingame_Mob_Abil_Icon_{0:000}", mob_team));
    // The depth is fixed because this method receives no MapIconType to derive it from.
    Finish(16);
    if (Owner() != nullptr)
        Owner()->SetLocalScale({kIconScale, kIconScale, kIconScale});
}

void FieldMapSkillIcon::SetGrayScale(bool gray)
{
    if (engine::ui::UISprite* icon = SkillIcon())
        icon->SetGrey(gray);
}

// A type that is not listed counts as not public, so a new enumerator stays private until it is
// added here.
bool MapIconTypeExtension::IsPublic(MapIconType type)
{
    switch (type)
    {
    case MapIconType::TEAM_Monster:
    case MapIconType::PeaceZone:
    case MapIconType::NoItemSearchZone:
    case MapIconType::BurnZone:
    case MapIconType::Octagon: return true;
    default: return false;
    }
}

void RegisterMiniMapComponents()
{
    // The pointer argument only tells the compiler which T to register; it is null and never read.
    // The Contains test makes a repeated call skip names that are already known.
    const auto once = []<class T>(const char* name, T*)
    {
        if (!engine::ComponentFactory::Contains(name))
            (void)engine::ComponentFactory::Register<T>(name);
    };
    once("MiniMapDesc", static_cast<MiniMapDesc*>(nullptr));
    once("MiniMapTeamCountView", static_cast<MiniMapTeamCountView*>(nullptr));
    once("FieldMapSkillIcon", static_cast<FieldMapSkillIcon*>(nullptr));
}

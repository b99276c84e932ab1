/*
 * Turns the replayed actions of a match into log lines with pictures and passes what they change
 * on to the overview map. On waking, the panel finds its children and subscribes to the session's
 * events. A received action goes through ReceiveMessage to UpdateLog, which picks the text key,
 * fills it with names and hands the result to the log panel through Write; deaths, noises and
 * field effects also reach the map. The name and picture helpers are static and read the current
 * session and the game tables, so an unknown unit gives an empty name and a null picture rather
 * than an error.
 */
#include "observer/screens/OverviewPanel.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/SkillColorExtension.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/KoreanParticles.h"
#include "match/hud/HudChildren.h"
#include "model/records/BattleActionSet.h"
#include "model/records/DeadReasonResult.h"
#include "observer/screens/AreaFieldEffect.h"
#include "observer/screens/OverviewMap.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "resources/QeResourceManager.h"
#include "resources/TessSprite.h"
#include "ui/kit/TessTweenButton.h"

namespace M = Varnholt::Model;
namespace S = Varnholt::Model::Spectator;

namespace
{
// With no session the mode is taken as NONE, so a monster lookup still has a map type to search
// with.
MapType SessionMap()
{
    return PlayModeExtension::GetMapType(Spectator::inst != nullptr ? Spectator::inst->p_PlayMode()
                                                                    : PlayMode::NONE);
}

// Null without a context; GetName and GetTexture then try the unit as a monster.
const SpectatorPlayer* PlayerOf(const S::UnitInfo& unit)
{
    const SpectatorContext* context = Spectator::Context();
    return context != nullptr ? context->GetPlayerInfo(unit.userNum) : nullptr;
}

// Empty names leave no stray comma: "A", "" and "B" give "A, B", and a list of empty names gives
// an empty string.
std::string Join(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
    {
        if (name.empty())
            continue;
        // Tests the text so far, not the position, so a skipped first name doesn't leave a leading
        // comma.
        if (!joined.empty())
            joined += ", ";
        joined += name;
    }
    return joined;
}

// The key's text with the words, its Korean particles fitted to them, and fitted once more.
template <class... Args> std::string Line(const std::string& key, const Args&... words)
{
    return engine::FixKoreanParticles(LocalizationDB::StringFormat(key, words...));
}
} // namespace

void SpectatorDefaultPanel::_Awake()
{
    SetOption(PanelOptions::Closable);
    const hud_children::Binder parts(*this, "SpectatorDefaultPanel");
    minimap = parts.Get<Spectator_Minimap>("Minimap");
    logPanel = parts.Get<SpectateLogPanel>("LogPanel");
    // The callbacks below capture this Ref instead of the bare pointer and ask it again on each
    // call; when it yields null they do nothing.
    engine::Ref<SpectatorDefaultPanel> self(this);
    const auto bind = [&](std::string_view path, void (SpectatorDefaultPanel::*action)())
    {
        // A button missing from the layout is passed over, and the others still get their actions.
        if (TessTweenButton* button = parts.Get<TessTweenButton>(path))
            button->SetClickCallback(
                [self, action]
                {
                    if (SpectatorDefaultPanel* panel = self.Get())
                        (panel->*action)();
                });
    };
    bind("Btn_Corpse", &SpectatorDefaultPanel::OnClickCorpseButton);
    bind("Btn_Trap", &SpectatorDefaultPanel::OnClickTrapButton);
    bind("Btn_Mob", &SpectatorDefaultPanel::OnClickMobButton);
    // The event manager has to exist before this panel wakes: the subscriptions are made here and
    // OnOpen doesn't try again.
    if (SpectateEventManager* events = Spectator::Events())
    {
        _subscriptions.push_back(events->OnUpdate.Subscribe(
            [self]
            {
                SpectatorDefaultPanel* panel = self.Get();
                if (panel != nullptr && panel->minimap.Get() != nullptr)
                    panel->minimap->UpdateStatus();
            }));
        _subscriptions.push_back(events->OnReceiveLog.Subscribe(
            [self](const S::BattleActionSet& set)
            {
                if (SpectatorDefaultPanel* panel = self.Get())
                    panel->ReceiveMessage(set);
            }));
    }
    // Loaded once here and shared by the lines of the kills that have both a killer and victims.
    killTex = QeResourceManager::Instance().LoadTexture2D("Ingame_Kill_Icon", false);
    if (Spectator_Minimap* map = minimap.Get())
        map->Init();
}

void SpectatorDefaultPanel::_OnDestroy()
{
    // The subscriptions are held from _Awake to this point, not just while the panel is open, so
    // lines keep being written behind another view.
    _subscriptions.clear();
}

void SpectatorDefaultPanel::OnOpen()
{
    // Reset goes before UpdateStatus; in the opposite order it would act on the state just filled
    // in.
    if (Spectator_Minimap* map = minimap.Get())
    {
        map->Reset();
        map->UpdateStatus();
    }
    if (SpectateLogPanel* log = logPanel.Get())
        log->StartRefresh();
    if (Spectator::inst != nullptr)
        Spectator::inst->SceneType = SpectatorSceneType::MinimapView;
}

void SpectatorDefaultPanel::OnClickCorpseButton()
{
    if (minimap.Get() != nullptr)
        minimap->ShowDeadPlayers(true);
}

void SpectatorDefaultPanel::OnClickMobButton()
{
    if (minimap.Get() != nullptr)
        minimap->ShowMonster(true);
}

void SpectatorDefaultPanel::OnClickTrapButton()
{
    if (minimap.Get() != nullptr)
        minimap->ShowTrap(true);
}

// Writes the log line first, then marks the deaths on the map. A missing map doesn't hold back the
// line.
void SpectatorDefaultPanel::ReceiveMessage(const S::BattleActionSet& set)
{
    UpdateLog(set);
    // A target with user number 0 is not a player and gets no death mark: victims 7 and 0 report
    // just 7. Killed monsters have their own action type and don't come through here.
    if (set.battleActionType == S::BattleActionType::KILL_CHARACTER && minimap.Get() != nullptr)
        for (const S::UnitInfo& victim : set.Targets())
            if (victim.userNum != 0)
                minimap->PlayerIsDead(victim.userNum);
}

// ---- Names and pictures ----

std::string SpectatorDefaultPanel::GetName(const S::UnitInfo& unit)
{
    // The player is tried first and the monster class second. Monsters are looked up by class
    // together with the session's map type. A unit that is neither gets an empty name, which Join
    // later drops.
    if (const SpectatorPlayer* player = PlayerOf(unit))
        return player->info.userNickname;
    if (unit.monsterClass != 0)
        if (const MonsterData* monster =
                GameDB::TableOf(GameDB::monster).Find(unit.monsterClass, SessionMap()))
            return monster->GetName();
    return {};
}

std::string SpectatorDefaultPanel::GetNames(const std::vector<S::UnitInfo>& units)
{
    std::vector<std::string> names;
    for (const S::UnitInfo& unit : units)
        names.push_back(GetName(unit));
    return Join(names);
}

// Follows the same order as GetName, player before monster, so that a line's name and picture
// describe the same unit.
LogPicture SpectatorDefaultPanel::GetTexture(const S::UnitInfo& unit)
{
    if (const SpectatorPlayer* player = PlayerOf(unit))
        return CharacterDB::GetEventStatTexture(player->info.skinType);
    if (unit.monsterClass != 0)
        if (const MonsterData* monster =
                GameDB::TableOf(GameDB::monster).Find(unit.monsterClass, SessionMap()))
            return monster->GetEventStatTexture();
    return nullptr;
}

// Null pictures are left out, so the result can be shorter than the input and its positions need
// not match: three units with one unknown give two pictures.
std::vector<LogPicture> SpectatorDefaultPanel::GetTextures(const std::vector<S::UnitInfo>& units)
{
    std::vector<LogPicture> pictures;
    for (const S::UnitInfo& unit : units)
        if (LogPicture picture = GetTexture(unit))
            pictures.push_back(std::move(picture));
    return pictures;
}

std::string SpectatorDefaultPanel::GetMonsterNames(const std::vector<int32_t>& monsters)
{
    std::vector<std::string> names;
    // The class is wrapped in a unit with user number 0 so that GetName can serve here too. This
    // relies on no player having the number 0, since a player would win over the monster.
    for (int32_t monster : monsters)
        names.push_back(GetName(S::UnitInfo{0, monster}));
    return Join(names);
}

std::vector<LogPicture> SpectatorDefaultPanel::GetMonsterTextures(const std::vector<int32_t>& monsters)
{
    std::vector<LogPicture> pictures;
    for (int32_t monster : monsters)
        if (LogPicture picture = GetTexture(S::UnitInfo{0, monster}))
            pictures.push_back(std::move(picture));
    return pictures;
}

// An unknown area gives null. Otherwise the sprite's name is "MapOpen_" followed by the area's map
// code, taken from the MiniMap atlas.
LogPicture SpectatorDefaultPanel::GetAreaPicture(int32_t fieldType)
{
    const FieldTypeData* row = GameDB::TableOf(GameDB::fieldType).Find(fieldType);
    if (row == nullptr)
        return nullptr;
    return std::make_shared<TessSprite>(QeResourceManager::Instance().LoadAtlas(QeE_ATLAS_TYPE::MiniMap),
                                        "MapOpen_" + row->MapCode());
}

std::string SpectatorDefaultPanel::GetAreaName(int32_t fieldType)
{
    return GameDB::TableOf(GameDB::fieldType).GetFieldName(fieldType);
}

// ---- The lines ----

void SpectatorDefaultPanel::Write(int64_t time, std::string text, std::vector<LogPicture> pictures)
{
    // Without a log panel the line is dropped, not kept for later.
    if (SpectateLogPanel* log = logPanel.Get())
        log->UpdateLog(time, std::move(text), std::move(pictures));
}

void SpectatorDefaultPanel::UpdateLog(const S::BattleActionSet& set)
{
    const bool hasActor = set.myInfo.has_value();
    // An empty unit stands in when the action has no actor; the cases below read it only after
    // checking hasActor.
    const S::UnitInfo actor = hasActor ? *set.myInfo : S::UnitInfo{};
    switch (set.battleActionType)
    {
    case S::BattleActionType::GAME_START:
        Write(set.time, LocalizationDB::Dynamic("observer_log_013"), {});
        break;
    case S::BattleActionType::HACKING:
        // Pictures listed in braces are not filtered as in GetTextures: one that isn't found stays
        // in the list as null.
        if (hasActor)
            Write(set.time, Line("observer_log_008", GetName(actor), GetAreaName(set.fieldType)),
                  {GetTexture(actor), GetAreaPicture(set.fieldType)});
        break;
    case S::BattleActionType::UNLOCK_MAP:
        if (hasActor)
            Write(set.time, Line("observer_log_009", GetName(actor)), {GetTexture(actor)});
        break;
    case S::BattleActionType::KILL_CHARACTER:
    case S::BattleActionType::KILL_MONSTER:
    {
        // Tells whether a target list was sent, not whether it has entries. Together with hasActor
        // it picks the form of the line: killer and victims, the actor alone, or one line per
        // victim.
        const bool hasTargets = set.enemyInfoList.has_value();
        // The first parameter is the reason of death. An empty key means that no line is written
        // in the two forms that use it; the form with killer and victims ignores it.
        const std::string causeKey =
            M::DeadReasonResult::GetDeadReasonObserver(static_cast<M::DeadReasonResult::Type>(set.Param1()));
        if (hasActor && hasTargets)
        {
            // The order reads as a sentence: killer, kill icon, then the victims.
            std::vector<LogPicture> pictures{GetTexture(actor), killTex};
            for (LogPicture& picture : GetTextures(set.Targets()))
                pictures.push_back(std::move(picture));
            Write(set.time, Line("observer_log_005", GetName(actor), GetNames(set.Targets())),
                  std::move(pictures));
        }
        else if (hasActor)
        {
            if (!causeKey.empty())
                Write(set.time, Line(causeKey, GetName(actor)), {GetTexture(actor)});
        }
        else if (hasTargets && !causeKey.empty())
        {
            // The pictures gather line after line: each line carries the victims so far.
            std::vector<LogPicture> pictures;
            for (const S::UnitInfo& unit : set.Targets())
            {
                if (LogPicture picture = GetTexture(unit))
                    pictures.push_back(std::move(picture));
                // The list is copied, not moved, because the next round adds to it: with pictures
                // for victims A and B, the first line gets one and the second gets two.
                Write(set.time, Line(causeKey, GetName(unit)), pictures);
            }
        }
        break;
    }
    case S::BattleActionType::MONSTER_APPEAR:
        if (set.monsterFieldTypeMap.has_value() && !set.monsterFieldTypeMap->Empty())
        {
            std::vector<int32_t> monsters;
            // Just the monster classes are taken; the areas they appeared in are not part of the
            // line. One line covers the whole group.
            for (const auto& [monster, field] : *set.monsterFieldTypeMap)
                monsters.push_back(monster);
            Write(set.time, Line("observer_log_014", GetMonsterNames(monsters)),
                  GetMonsterTextures(monsters));
        }
        break;
    case S::BattleActionType::ITEM_USE:
        if (hasActor)
        {
            // This table returns a reference, so an unknown item shows as code 0 instead of null.
            const ItemData& item = GameDB::TableOf(GameDB::item).Find(set.Param1());
            // Traps are the one item type that leaves a line; other uses pass silently.
            if (item.code != 0 && item.itemType() == ItemType::TRAP)
                Write(set.time,
                      Line("observer_log_007", GetName(actor), GetAreaName(set.fieldType),
                           item.GetItemColorName()),
                      {GetTexture(actor), GetAreaPicture(set.fieldType), item.GetIconTexture()});
        }
        break;
    case S::BattleActionType::FIELD_SOUND:
    {
        const auto kind = static_cast<S::FieldSoundType>(set.Param1());
        Write(set.time,
              Line(S::FieldSoundTypeExtension::GetLocalizationKey(kind), GetAreaName(set.fieldType)),
              {GetAreaPicture(set.fieldType)});
        // The parameter goes to the map as the raw number, while the text above needs it as the
        // enum.
        if (minimap.Get() != nullptr)
            minimap->PlayFieldSound(set.fieldType, set.Param1());
        break;
    }
    case S::BattleActionType::FIELD_EFFECT:
    {
        const SkillData* skill = GameDB::TableOf(GameDB::skill).Find(set.skillId);
        const float seconds = set.Param1Float();
        // The line needs an actor, but the map and the area effect below don't: an effect with no
        // actor still shows there.
        if (hasActor)
        {
            const std::string skillName =
                skill != nullptr ? SkillHolderExtionsion::GetColor(skill->holder, skill->GetName())
                                 : std::string();
            std::vector<LogPicture> pictures{GetAreaPicture(set.fieldType)};
            // With an unknown skill the line is still written, with an empty skill name and the
            // area picture alone.
            if (skill != nullptr)
                pictures.push_back(std::make_shared<TessSprite>(
                    QeResourceManager::Instance().LoadAtlas(QeE_ATLAS_TYPE::EffectTotal),
                    skill->GetFieldEffectIcon()));
            Write(set.time, Line("observer_log_006", GetName(actor), skillName), std::move(pictures));
        }
        if (minimap.Get() != nullptr)
            minimap->PlayFieldStatusEffect(set.fieldType, set.skillId, seconds);
        // Gets the same duration as the map icon, so both start from the same time left. Without
        // an instance this step is skipped.
        if (SpectatorFieldEffect* effects = SpectatorFieldEffect::Instance())
            effects->AddEffect(set.fieldType, set.skillId, seconds);
        break;
    }
    default:
        break;
    }
}

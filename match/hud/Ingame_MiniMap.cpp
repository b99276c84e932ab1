/*
 * Keeps the areas of the match map in step with the game context and turns a tap on an area into a
 * move there. CurrentFieldStatus holds one FieldObject per area code. UpdateFields builds these
 * entries while the map is empty and on later calls refreshes their status look and player counts.
 * The events subscribed in _Awake drive those refreshes. A tap runs through OnClickPlace to
 * MoveMap, which either refuses and leaves the map open, or starts the move and closes it.
 */
#include "match/hud/Ingame_MiniMap.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/ChildLookup.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/MiniMapParts.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/presentation/MoveMapEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/PlayMode.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessTweenButton.h"

#include <cmath>

namespace M = Varnholt::Model;

namespace
{
using engine::ChildComponent;
using engine::Show;
// Shows or hides the object that carries the component, not the component alone; an empty Ref does
// nothing.
template <class T> void Show(const engine::Ref<T>& part, bool shown)
{
    if (T* component = part.Get())
        Show(component->Owner(), shown);
}
// A SceneObject is the target itself and needs no step to an owner, hence this overload. Being no
// template, it is preferred over the one above for such a Ref.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    Show(object.Get(), shown);
}

// Channels from 0 to 255 become 0 to 1: 51 gives 0.2 and 255 gives 1. Values outside that range
// are not clamped.
engine::Color Rgba(int r, int g, int b, int a)
{
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

bool IsTeamMatch()
{
    return Ingame::inst != nullptr && PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode());
}

// The team-mates in an area; none outside a team game context.
std::vector<const TeamPlayer*> TeamPlayersIn(int32_t area)
{
    if (Ingame::inst == nullptr)
        return {};
    // The cast gives null when the match runs on another kind of context. Callers then get an
    // empty list, just as for an area without team-mates.
    const auto* team = dynamic_cast<const TeamGameContext*>(&Ingame::inst->game());
    return team != nullptr ? team->getTeamPlayerInField(area) : std::vector<const TeamPlayer*>{};
}

constexpr const char* kEnemyMark = "Ingame_Map_Icon_Enemy";
constexpr const char* kMyMark = "Ingame_Map_Icon_Me";
constexpr const char* kIconTemplate = "FieldMapSkillIcon";
} // namespace

// ---- One area ----

Ingame_MiniMap::FieldObject::FieldObject(engine::SceneObject* node, int32_t code_) : code(code_)
{
    // The node is used without a test, so the caller must pass an object it has found;
    // BuildEntries skips areas that have none.
    gameObj = engine::Ref<engine::SceneObject>(node);
    MapImg = engine::Ref<engine::ui::UISprite>(node->GetComponent<engine::ui::UISprite>());
    Warning = engine::Ref<engine::SceneObject>(node->Find("Spr_Warning"));
    Ban = engine::Ref<engine::SceneObject>(node->Find("Spr_Ban"));
    WarningTransform = engine::Ref<engine::SceneObject>(node->Find("Spr_Warning/Spr_WarningIcon"));
    PositionMark = engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(node, "Position"));
    UserCount = engine::Ref<engine::ui::UILabel>(ChildComponent<engine::ui::UILabel>(node, "Position/Label_Count"));
    skillGrid = engine::Ref<engine::ui::UIGrid>(ChildComponent<engine::ui::UIGrid>(node, "Nameback/MapSkill"));
    mapName = engine::Ref<engine::ui::UILabel>(ChildComponent<engine::ui::UILabel>(node, "Nameback/Label_MapName"));
    hoverAnimation = engine::Ref<engine::ui::UIButtonScale>(node->GetComponent<engine::ui::UIButtonScale>());
    nameback = engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(node, "Nameback"));
    warningback = engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(node, "Spr_Warning"));
    redEffect = engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(node, "Spr_Warning/Sprite"));
    SafetyEffect = engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(node, "SafetyEffect"));
    SafetyTweenAlpha = engine::Ref<engine::TweenAlpha>(ChildComponent<engine::TweenAlpha>(node, "SafetyEffect"));
    if (GameDB::fieldType != nullptr)
        if (const FieldTypeData* row = GameDB::fieldType->Find(code))
            name = row->Name();

    Show(PositionMark, false);
    // This writes the area's name into the label, so it has to come after the name lookup and
    // before the printed width is measured below.
    SetupMapStatus(M::FieldStatus::Normal, false);

    if (engine::ui::UILabel* label = mapName.Get())
    {
        label->SetEffect(engine::ui::LabelEffect::Outline8);
        // The plate fits names up to 100 units; a longer one widens it on both sides and pushes
        // the ban mark and the warning icon out with it.
        const float extent = label->PrintedSize().x * 0.5f;
        if (extent > 50.0f)
        {
            // A name 130 units wide has an extent of 65, so panelAppend is 25: the plate grows by
            // 50 and the two marks move 25 to the left. A name of exactly 100 units is not over
            // the limit and takes the fixed 24, with the plate left as it is.
            panelAppend = static_cast<int32_t>(extent) - 40;
            namePosition = label->Owner()->LocalPosition();
            if (engine::ui::UISprite* plate = nameback.Get())
            {
                plate->SetWidth(plate->Width() + 2 * panelAppend);
                // Both warning sprites copy the plate's size, so this has to follow the widening.
                for (const auto* part : {&warningback, &redEffect})
                    if (engine::ui::UISprite* sprite = part->Get())
                        sprite->SetDimensions(plate->Width(), plate->Height());
            }
            for (const auto* part : {&Ban, &WarningTransform})
                if (engine::SceneObject* object = part->Get())
                {
                    const engine::Vector3 at = object->LocalPosition();
                    object->SetLocalPosition({at.x - static_cast<float>(panelAppend), at.y, 0.0f});
                }
        }
        else
            panelAppend = 24;
    }

    if (engine::SceneObject* view = node->Find("teamPlayer"))
    {
        teamCountView = engine::Ref<MiniMapTeamCountView>(view->GetComponent<MiniMapTeamCountView>());
        // The team count view shows only on the ROVEV map and stays hidden without a running
        // match.
        Show(view, Ingame::inst != nullptr && Ingame::inst->game().GetMapType() == MapType::ROVEV);
    }
}

void Ingame_MiniMap::FieldObject::SetFieldObject(const M::MiniMapData& data)
{
    SetupMapStatus(data.status, data.IsForeverRestriction());
}

void Ingame_MiniMap::FieldObject::SetupMapStatus(M::FieldStatus status, bool isForeverRestriction)
{
    // Each status update switches the glow's sprite off, and SetSafety switches it on again. The
    // Show at the end is a second switch for the whole object: outside Normal the glow stays
    // hidden even if SetSafety enables its sprite.
    if (engine::ui::UISprite* safety = SafetyEffect.Get())
        safety->SetEnabled(false);
    engine::ui::UILabel* label = mapName.Get();
    if (label != nullptr)
        label->SetText(name);

    // Looks with a warning icon or ban mark use this place, 0.3 of panelAppend further right: 7.5
    // units for a panelAppend of 25, 7.2 for the 24 of a short name. Looks without a mark use
    // namePosition.
    const engine::Vector3 shifted{namePosition.x + 0.3f * static_cast<float>(panelAppend), namePosition.y, 0.0f};
    // Each status fills in a complete look, so nothing of the previous status is left over. The
    // braced lists below go by position: a field added or moved here has to be matched in each of
    // them.
    struct Look
    {
        bool hover;
        engine::Color picture;
        bool grey;
        bool warning;
        bool ban;
        engine::Color nameColor;
        engine::Vector3 namePlace;
        bool safety;
    };
    Look look{};
    switch (status)
    {
    case M::FieldStatus::Normal:
        look = {true, engine::Color::White(), false, false, false, Rgba(252, 255, 255, 255), namePosition, true};
        break;
    case M::FieldStatus::PreBan:
        look = {true, engine::Color::White(), false, true, false, Rgba(252, 175, 42, 220), shifted, false};
        break;
    case M::FieldStatus::Ban:
        // A permanent restriction darkens the picture and shows the ban mark; a temporary one
        // greys the picture without a mark. Both dim the name and stop the hover animation.
        look = isForeverRestriction
                   ? Look{false, Rgba(70, 70, 70, 255), true, false, true, Rgba(120, 114, 114, 255), shifted, false}
                   : Look{false, engine::Color::White(), true, false, false, Rgba(120, 114, 114, 255), namePosition,
                          false};
        break;
    // Another status keeps the look it had, apart from the name text and the glow's sprite, which
    // are already set above.
    default: return;
    }
    if (engine::ui::UIButtonScale* hover = hoverAnimation.Get())
        hover->SetEnabled(look.hover);
    if (engine::ui::UISprite* picture = MapImg.Get())
    {
        picture->SetColor(look.picture);
        picture->SetGrey(look.grey);
    }
    Show(Warning, look.warning);
    Show(Ban, look.ban);
    if (label != nullptr)
    {
        label->SetColor(look.nameColor);
        label->Owner()->SetLocalPosition(look.namePlace);
    }
    Show(SafetyEffect, look.safety);
}

void Ingame_MiniMap::FieldObject::SetupUserCount(int32_t count, bool isMyPlace, bool isRader)
{
    // The player's own area shows its count without the radar, other areas only with it. A count
    // of 0 hides the mark in either case.
    Show(PositionMark, !(count == 0 || (!isMyPlace && !isRader)));
    // `count` includes the player in their own area, because UpdateFields added them. With 3
    // others there it is 4: the radar takes the player off again and shows 3, while without the
    // radar the label reads 4.
    if (engine::ui::UILabel* label = UserCount.Get())
        label->SetText(std::to_string(isMyPlace && isRader ? count - 1 : count));
    if (engine::ui::UISprite* mark = PositionMark.Get())
    {
        // The own mark is set second on purpose of order: with the radar on in the player's own
        // area both tests hold, and the later write wins.
        if (isRader)
            mark->SetSpriteName(kEnemyMark);
        if (isMyPlace)
            mark->SetSpriteName(kMyMark);
    }
}

void Ingame_MiniMap::FieldObject::SetTeamPlayerCount(const std::vector<const TeamPlayer*>& teamPlayers, int32_t count,
                                                     bool isMyPlace, bool isRader)
{
    // The team view is refreshed whether or not the radar is on; only the enemy mark below depends
    // on it.
    if (MiniMapTeamCountView* view = teamCountView.Get())
        view->SetTeamPlayers(teamPlayers, isMyPlace);
    Show(PositionMark, false);
    // In the player's own area one is taken off the count: 3 shows as 2, and 1 hides the mark
    // because nobody else is there. Elsewhere a count of 1 is shown as 1. Without the radar the
    // mark stays hidden.
    if (count >= 1 && isRader)
    {
        Show(PositionMark, !(count == 1 && isMyPlace));
        if (engine::ui::UILabel* label = UserCount.Get())
            label->SetText(std::to_string(isMyPlace ? count - 1 : count));
        if (engine::ui::UISprite* mark = PositionMark.Get())
            mark->SetSpriteName(kEnemyMark);
    }
}

void Ingame_MiniMap::FieldObject::SetSafety(int32_t timeForSec)
{
    engine::ui::UISprite* safety = SafetyEffect.Get();
    if (safety == nullptr)
        return;
    // The glow belongs to the last ten seconds: 11 switches it off, while 10 and less, 0 included,
    // switch it on.
    if (timeForSec > 10)
    {
        safety->SetEnabled(false);
        return;
    }
    safety->SetEnabled(true);
    // The colour goes back to white with full alpha before the blink restarts. Each call within
    // the ten seconds starts the blink from its beginning.
    safety->SetColor(engine::Color::White());
    if (engine::TweenAlpha* blink = SafetyTweenAlpha.Get())
    {
        blink->SetEnabled(true);
        blink->ResetToBeginning();
        blink->PlayForward();
    }
}

// ---- The panel ----

Ingame_MiniMap::Ingame_MiniMap() = default;
Ingame_MiniMap::~Ingame_MiniMap() = default;

void Ingame_MiniMap::_Awake()
{
    SetOption(PanelOptions::Closable);
    CurrentFieldStatus.clear();
    SkillObjects.clear();
    if (engine::SceneObject* line = Owner()->Find("Desc"))
        desc = engine::Ref<MiniMapDesc>(line->GetComponent<MiniMapDesc>());
    skillObj = QeResourceManager::Instance().LoadPrefab(kIconTemplate, QeE_PRELOAD_TYPE::None);
    if (Ingame::inst != nullptr)
    {
        IngameEventManager& bus = Ingame::inst->eventManager();
        // The handlers capture this panel, so their subscriptions are kept in _subscriptions and
        // dropped in _OnDestroy. Without a match there is nothing to subscribe to, and the
        // UpdateFields below returns at once.
        _subscriptions.push_back(bus.OnFieldUpdate.Subscribe([this] { UpdateFields(); }));
        _subscriptions.push_back(bus.OnFieldUpdateIcons.Subscribe([this](float duration) { UpdateMinimapIcons(duration); }));
        _subscriptions.push_back(bus.OnUpdateAllTeamPlayers.Subscribe([this] { UpdateAllTeamPlayers(); }));
    }
    // The entries were just cleared, so within a match this call only builds them; a later one,
    // such as that in OnInit, applies status and counts.
    UpdateFields();
}

void Ingame_MiniMap::_OnDestroy()
{
    _subscriptions.clear();
}

void Ingame_MiniMap::OnInit()
{
    // Scripted play runs without a socket, so a missing one is an error only outside it.
    if (Ingame_Socket::Instance() == nullptr && !GuidedMatch::isScripted)
    {
        QeLogger::LogError("[Ingame_MiniMap.Start] socket is null");
        return;
    }
    UpdateFields();
}

void Ingame_MiniMap::UpdateFields()
{
    if (Ingame::inst == nullptr)
        return;
    GameContext& game = Ingame::inst->game();
    if (MiniMapDesc* line = desc.Get())
        line->SetRestrictionStep(game.GetRestrictionFieldStep(), game.GetReopenFieldStep());
    // Building returns without a refresh, so new entries keep the Normal look from their
    // constructor until the next call. If no area was found in the layout, the build is tried
    // again each time.
    if (CurrentFieldStatus.empty())
    {
        BuildEntries();
        return;
    }
    const int32_t mine = Ingame::inst->player().currentFieldType;
    const bool radar = game.fieldInformation.isRader();
    const bool team = IsTeamMatch();
    for (auto& [code, entry] : CurrentFieldStatus)
    {
        // The game context holds every area of the map; an entry without information keeps its look.
        const M::MiniMapData* data = game.GetFieldData(code);
        if (data == nullptr)
            continue;
        entry.SetFieldObject(*data);
        // The player is added to the count of their own area here. The team branch passes the
        // count on unchanged, and SetTeamPlayerCount takes one off for that area.
        if (!team)
            entry.SetupUserCount(data->userCount + (code == mine ? 1 : 0), code == mine, radar);
        else
            entry.SetTeamPlayerCount(TeamPlayersIn(code), data->userCount, code == mine, radar);
    }
}

void Ingame_MiniMap::BuildEntries()
{
    engine::SceneObject* owner = Owner();
    for (const FieldTypeData* row : MatchAreas())
    {
        // The map type of the row picks the root, and the area's node is the child named by its
        // code: code 12 looks for "12". An area whose root or node is absent gets no entry and
        // cannot be tapped.
        const char* rootName = row->mapType == MapType::ROVEV ? "Map_Rovev" : "Map";
        engine::SceneObject* root = owner->Find(rootName);
        if (root == nullptr)
            continue;
        Show(root, true);
        engine::SceneObject* node = root->Find(std::to_string(row->code));
        if (node == nullptr)
            continue;
        // try_emplace runs the constructor only for a new code. That matters because the
        // constructor widens the name plate and moves the marks, and a second run on the same node
        // would add to the first. A repeated code keeps its first entry and callback.
        auto [at, added] = CurrentFieldStatus.try_emplace(row->code, node, row->code);
        if (!added)
            continue;
        if (auto* button = node->GetComponent<TessTweenButton>())
        {
            // The button's property is held as a Ref and tested at the tap, so a button without
            // one does nothing when tapped.
            engine::Ref<ButtonProperty> property(node->GetComponent<ButtonProperty>());
            button->SetClickCallback(
                [this, property]
                {
                    if (const ButtonProperty* tapped = property.Get())
                        OnClickPlace(*tapped);
                });
        }
    }
}

void Ingame_MiniMap::UpdateAllTeamPlayers()
{
    if (Ingame::inst == nullptr)
        return;
    const GameContext& game = Ingame::inst->game();
    const int32_t mine = Ingame::inst->player().currentFieldType;
    const bool radar = game.fieldInformation.isRader();
    for (auto& [code, entry] : CurrentFieldStatus)
    {
        // An area without information counts as 0 here, which hides its enemy mark, whereas
        // UpdateFields leaves such an entry untouched. The status look is not changed by this
        // update.
        const M::MiniMapData* data = game.GetFieldData(code);
        entry.SetTeamPlayerCount(TeamPlayersIn(code), data != nullptr ? data->userCount : 0, code == mine, radar);
    }
}

void Ingame_MiniMap::SetSafetyEffect(int32_t timeForSec)
{
    _safetySeconds = timeForSec;
    for (auto& [code, entry] : CurrentFieldStatus)
        entry.SetSafety(timeForSec);
}

void Ingame_MiniMap::OnClickPlace(const ButtonProperty& property)
{
    // optionNumber of the tapped button is used as the area code. A missing table and an unknown
    // code end the same way, with an error in the log and no move.
    const FieldTypeData* row = GameDB::fieldType != nullptr ? GameDB::fieldType->Find(property.optionNumber) : nullptr;
    if (row == nullptr)
    {
        QeLogger::LogError("[Ingame_MiniMap.OnClickPalce] fieldData is Null  / optionNumber = {0}", property.optionNumber);
        return;
    }
    MoveMap(row);
}

// The refusals come first and return with the map still open: no area, a match that has ended,
// MAP_NONE, a restricted area. Only past them are the tooltip and warning message removed, the
// move started and the map closed.
void Ingame_MiniMap::MoveMap(const FieldTypeData* fieldType)
{
    if (fieldType == nullptr)
    {
        QeLogger::LogWarning("[Ingame_MiniMap.MoveMap] no such area");
        return;
    }
    if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND)
    {
        QeLogger::Log("[Ingame_MiniMap.MoveMap] QeGameManager.Instance.p_modeStatus = PALYEND");
        return;
    }
    if (fieldType->code == MAP_NONE)
    {
        QeLogger::Log("[Ingame_MiniMap.MoveMap] fieldType = {0}", fieldType->code);
        return;
    }
    // A restricted area is refused without a word to the player; the map stays open. The server's
    // restricted list counts too, for an area the map information does not hold.
    if (Ingame::inst != nullptr && (Ingame::inst->game().IsSameFieldStatus(fieldType->code, M::FieldStatus::Ban) ||
                                    Ingame::inst->game().IsRestrictedField(fieldType->code)))
    {
        QeLogger::Log("[Ingame_MiniMap.MoveMap] area {0} is restricted", fieldType->code);
        return;
    }
    if (IngameUIManager* overlays = IngameUIManager::Instance())
        overlays->HideTooltip();
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
    {
        basic->RemoveWarnningMsg();
        basic->SetActiveFieldBtn(0);
    }
    const int32_t code = fieldType->code;
    // With a socket the move is handed over to it and the player's current area is not changed
    // here. Without one, the branch below makes the whole move locally.
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->StartMoveMap(code);
    else if (Ingame::inst != nullptr)
    {
        // Scripted play has no server to end a rest with: the rest ends here.
        if (CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->GetRestStatus(false))
            casting->OnEventEndRest();
        // Choosing the area the player is already in starts no move or effect in scripted play,
        // but the map still closes.
        if (code != Ingame::inst->player().currentFieldType)
        {
            // Set before the navigator is told to update its current map, so that it can find the
            // new area in the player's state.
            Ingame::inst->player().SetCurrentFieldType(code);
            if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance())
                navigator->UpdateCurrentMap();
            if (MoveMapEffect* effect = MoveMapEffect::Instance())
                effect->OnStartMoveEffect(code, nullptr);
        }
    }
    close();
}

void Ingame_MiniMap::OnClose()
{
    if (Ingame::inst != nullptr)
    {
        // Radar and map skill are ended with the map, so they do not carry over to the next time
        // it opens.
        Ingame::inst->game().UseFieldRader(nullptr);
        Ingame::inst->game().RemoveMapskill();
    }
    // Closing takes the icons of these three kinds off the areas.
    for (MapIconType type : {MapIconType::HieAndSeek, MapIconType::Azael, MapIconType::TEAM_Monster})
        RemoveSkillIconAll(type);
}

const Ingame_MiniMap::FieldObject* Ingame_MiniMap::p_entry(int32_t code) const
{
    // Null for a code without an entry. The pointer leads into the map itself, so it must not be
    // kept beyond a clear of CurrentFieldStatus.
    const auto found = CurrentFieldStatus.find(code);
    return found != CurrentFieldStatus.end() ? &found->second : nullptr;
}

const Ingame_MiniMap::MinimapIcons* Ingame_MiniMap::p_icons(int32_t code) const
{
    // Null for an area that has no icon record; as with p_entry, the pointer leads into the
    // container.
    const auto found = SkillObjects.find(code);
    return found != SkillObjects.end() ? &found->second : nullptr;
}

// The mini-map's reveal icons on the area name plates and the faces of lone enemies.
#include "match/hud/Ingame_MiniMap.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/MiniMapParts.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/PlayMode.h"
#include "resources/QeResourceManager.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{
// The icon types one update walks through. An area's list keeps its icons in the order they were
// made, so this order also decides how icons made within the same update follow each other.
// UpdateMinimapIcons takes its types from nowhere else: a type missing here gets no icon from it,
// and its existing icons are not removed by it either.
constexpr MapIconType kAllTypes[] = {
    MapIconType::None,       MapIconType::TEAM_Monster,      MapIconType::Azael,     MapIconType::Azael_Team,
    MapIconType::PeaceZone,  MapIconType::NoItemSearchZone,  MapIconType::BurnZone,  MapIconType::HieAndSeek,
    MapIconType::SuperEye,   MapIconType::Observer_Wickline, MapIconType::TimeTrail, MapIconType::Torso,
    MapIconType::Octagon,    MapIconType::Marionette,        MapIconType::RandomBox};

constexpr const char* kMarkAtlas = "IngameUI_2nd";
constexpr const char* kAiMarkSprite = "Ingame_tutorial_Mark_AI";

bool Contains(const std::vector<int32_t>& list, int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

// ---- One icon and one area's icons ----

void Ingame_MiniMap::MinimapIcon::ChangeIcon_TimeTrail(M::TimeTrailStatus status)
{
    FieldMapSkillIcon* shown = icon.Get();
    if (shown == nullptr)
    {
        QeLogger::LogError("MinimapIcon.ChangeIcon :: FieldMapSkillIcon is null");
        return;
    }
    // NONE keeps the current picture, and so does the status already shown, so repeated updates
    // with an unchanged state do not set the icon up again.
    if (status == M::TimeTrailStatus::NONE || status == timeTrailStatus)
        return;
    shown->Init_TimeTrail(status);
    // What the icon shows now: a later return to the first state must switch the picture back.
    timeTrailStatus = status;
}

void Ingame_MiniMap::MinimapIcon::GrayScaleIcon(bool gray)
{
    if (FieldMapSkillIcon* shown = icon.Get())
        shown->SetGrayScale(gray);
}

// Destroys the icon's whole scene object, not just the component, and then drops the reference.
// The list entry stays behind, so the caller has to erase it, as both Remove overloads do. A
// second call on the same entry does nothing.
void Ingame_MiniMap::MinimapIcon::RemoveIcon()
{
    if (FieldMapSkillIcon* shown = icon.Get())
        engine::Destroy(shown->Owner());
    icon.Reset();
}

// The first icon of the type in making order, or null. The pointer leads into the vector, so it
// must not be kept across Add or Remove, which can move or erase the elements. The same holds for
// the pointers from FindAll.
Ingame_MiniMap::MinimapIcon* Ingame_MiniMap::MinimapIcons::Find(MapIconType type)
{
    for (MinimapIcon& entry : icons)
        if (entry.skilltype == type)
            return &entry;
    return nullptr;
}

std::vector<Ingame_MiniMap::MinimapIcon*> Ingame_MiniMap::MinimapIcons::FindAll(MapIconType type)
{
    std::vector<MinimapIcon*> found;
    for (MinimapIcon& entry : icons)
        if (entry.skilltype == type)
            found.push_back(&entry);
    return found;
}

bool Ingame_MiniMap::MinimapIcons::Exists(MapIconType type) const
{
    return std::any_of(icons.begin(), icons.end(), [&](const MinimapIcon& entry) { return entry.skilltype == type; });
}

// Answers false unless the list belongs to the area asked about. A fresh list has fieldType 0,
// which is why ViewIconBySkill writes the area code into it before asking.
bool Ingame_MiniMap::MinimapIcons::ExistsMonsterClass(int32_t fieldtype, int32_t monsterClass) const
{
    if (fieldtype != fieldType)
        return false;
    return std::any_of(icons.begin(), icons.end(),
                       [&](const MinimapIcon& entry) { return entry.monsterClass == monsterClass; });
}

// Does not look for duplicates: ViewIconBySkill checks the list before it makes an icon.
void Ingame_MiniMap::MinimapIcons::Add(MapIconType type, FieldMapSkillIcon* icon, M::TimeTrailStatus timeTrailStatus,
                                       int32_t monsterClass)
{
    MinimapIcon& entry = icons.emplace_back();
    entry.skilltype = type;
    entry.icon = engine::Ref<FieldMapSkillIcon>(icon);
    entry.timeTrailStatus = timeTrailStatus;
    entry.monsterClass = monsterClass;
}

void Ingame_MiniMap::MinimapIcons::Remove(MapIconType type)
{
    if (!Exists(type))
        return;
    // The scene objects go first, because erasing discards the entries that lead to them.
    for (MinimapIcon& entry : icons)
        if (entry.skilltype == type)
            entry.RemoveIcon();
    std::erase_if(icons, [&](const MinimapIcon& entry) { return entry.skilltype == type; });
}

void Ingame_MiniMap::MinimapIcons::Remove(MapIconType type, int32_t monsterClass)
{
    if (!Exists(type))
        return;
    // Both the destroying loop and the erase use this one test, so exactly the destroyed icons
    // leave the list. With SuperEye icons of classes 2 and 5, removing SuperEye with class 5
    // leaves the icon of class 2.
    const auto matches = [&](const MinimapIcon& entry)
    { return entry.skilltype == type && entry.monsterClass == monsterClass; };
    for (MinimapIcon& entry : icons)
        if (matches(entry))
            entry.RemoveIcon();
    std::erase_if(icons, matches);
}

// ---- Bringing the icons in line ----

void Ingame_MiniMap::UpdateMinimapIcons(float duration)
{
    for (MapIconType type : kAllTypes)
        ViewIconBySkill(type, duration);
}

// Compares what the game context reveals in each area with the icons already listed there, then
// removes or makes only the difference. Calling it again with unchanged data therefore adds no
// second icon. Three types have their own rules (team monsters, SuperEye, TimeTrail); the others
// get one icon per area.
void Ingame_MiniMap::ViewIconBySkill(MapIconType type, float /*duration*/)
{
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogError("Ingame_MiniMap.ViewIconBySkill:: Ingame.instance is null");
        return;
    }
    const GameContext& game = Ingame::inst->game();
    const bool team = PlayModeExtension::IsTeamMode(game.p_PlayMode());
    for (const auto& info : game.fieldInformation.fieldInfos())
    {
        const int32_t code = info.first;
        const M::MiniMapData& data = info.second;
        if (code == MAP_NONE || code == MAP_GATE)
            continue;
        // Creates an empty list on the area's first visit. The reference stays good through the
        // RemoveSkillIcon calls below, since they empty the list but leave it in the map.
        MinimapIcons& list = SkillObjects[code];
        list.fieldType = code;
        if (data.IsEmpty() || !game.IsEnableIcon(type, &data))
        {
            RemoveSkillIcon(code, type);
            continue;
        }
        const auto entryAt = CurrentFieldStatus.find(code);
        FieldObject* entry = entryAt != CurrentFieldStatus.end() ? &entryAt->second : nullptr;
        // Runs the given creator on the area's entry, or returns null when there is none. Icons
        // are made only through this helper, so the missing entry is handled in one place, and the
        // set keeps the warning to one per area although every type comes by.
        const auto make = [&](auto&& create) -> FieldMapSkillIcon*
        {
            if (entry == nullptr)
            {
                // The layout has no node for this area: nothing to hang an icon on.
                if (_loggedMissingEntries.insert(code).second)
                    QeLogger::LogWarning("[Ingame_MiniMap.ViewIconBySkill] area {0} has no entry on the map", code);
                return nullptr;
            }
            return create(*entry);
        };

        if (type == MapIconType::TEAM_Monster && team)
        {
            if (list.ExistsMonsterClass(code, data.mob_team))
                continue;
            // Success ends this area's turn. When no team icon can be made, control drops to the
            // general step below, which tries an ordinary icon of the same type.
            if (FieldMapSkillIcon* icon =
                    make([&](FieldObject& at) { return CreateMonsterIconByTeam(at, data.mob_team); }))
            {
                list.Add(MapIconType::TEAM_Monster, icon, M::TimeTrailStatus::NONE, data.mob_team);
                continue;
            }
        }
        else if (type == MapIconType::SuperEye)
        {
            // SuperEye shows one icon per monster class. The outdated classes are collected first,
            // because RemoveSkillIcon erases from the very vector this loop walks. With classes 2
            // and 5 shown and data.mob holding 5 and 7, class 2 is removed, 5 stays and 7 is made.
            std::vector<int32_t> gone;
            for (const MinimapIcon& shown : list.icons)
                if (shown.skilltype == MapIconType::SuperEye && !Contains(data.mob, shown.monsterClass))
                    gone.push_back(shown.monsterClass);
            for (int32_t monsterClass : gone)
                RemoveSkillIcon(code, MapIconType::SuperEye, monsterClass);
            for (int32_t monsterClass : data.mob)
            {
                // Class 0 is what icons without a monster are stored with, so it gets no SuperEye
                // icon. A class listed twice in data.mob still yields one icon, as the second pass
                // finds the one just added.
                if (monsterClass == 0 || list.ExistsMonsterClass(code, monsterClass))
                    continue;
                if (FieldMapSkillIcon* icon = make([&](FieldObject& at)
                                                   { return CreateSkillIcon(at, type, monsterClass, data.trailStatus); }))
                    list.Add(MapIconType::SuperEye, icon, data.trailStatus, monsterClass);
            }
            continue;
        }
        else if (type == MapIconType::TimeTrail)
        {
            // An existing icon is switched in place instead of being made anew; without one, the
            // general step below makes it.
            if (MinimapIcon* shown = list.Find(MapIconType::TimeTrail))
            {
                shown->ChangeIcon_TimeTrail(data.trailStatus);
                continue;
            }
        }
        if (list.Exists(type))
            continue;
        if (FieldMapSkillIcon* icon =
                make([&](FieldObject& at) { return CreateSkillIcon(at, type, 0, data.trailStatus); }))
            list.Add(type, icon, data.trailStatus, 0);
    }
}

FieldMapSkillIcon* Ingame_MiniMap::InstantiateIcon(FieldObject& entry, const char* caller)
{
    // Without a template or a grid there is nothing to build from or hang the icon on, and the
    // result is null without a log line.
    engine::ui::UIGrid* grid = entry.skillGrid.Get();
    if (skillObj == nullptr || grid == nullptr)
        return nullptr;
    engine::SceneObject* made = skillObj->Instantiate(grid->Owner());
    FieldMapSkillIcon* icon = made != nullptr ? made->GetComponent<FieldMapSkillIcon>() : nullptr;
    if (icon == nullptr)
    {
        // An instance without the component would otherwise stay in the grid with no list entry to
        // remove it by.
        if (made != nullptr)
            engine::Destroy(made);
        QeLogger::LogError(std::string("[Ingame_MiniMap.") + caller + "] the icon template has no FieldMapSkillIcon");
    }
    return icon;
}

FieldMapSkillIcon* Ingame_MiniMap::CreateSkillIcon(FieldObject& entry, MapIconType type, int32_t mob,
                                                   M::TimeTrailStatus trail)
{
    FieldMapSkillIcon* icon = InstantiateIcon(entry, "CreateSkillIcon");
    if (icon == nullptr)
        return nullptr;
    // A TimeTrail icon with status NONE gets the ordinary look. NONE is then recorded in the list,
    // so the first real status later differs from it and ChangeIcon_TimeTrail switches the
    // picture.
    if (type == MapIconType::TimeTrail && trail != M::TimeTrailStatus::NONE)
        icon->Init_TimeTrail(trail);
    else
        icon->Init(type, mob);
    // The grid has to lay out its children again to give the new one its place. It cannot be null
    // here, since InstantiateIcon returned an icon.
    entry.skillGrid.Get()->Reposition();
    return icon;
}

FieldMapSkillIcon* Ingame_MiniMap::CreateMonsterIconByTeam(FieldObject& entry, int32_t mob_team)
{
    FieldMapSkillIcon* icon = InstantiateIcon(entry, "CreateMonsterIconByTeam");
    if (icon == nullptr)
        return nullptr;
    icon->InitMonsterIconByTeam(mob_team);
    entry.skillGrid.Get()->Reposition();
    return icon;
}

void Ingame_MiniMap::RemoveSkillIcon(int32_t key, MapIconType type)
{
    if (const auto found = SkillObjects.find(key); found != SkillObjects.end())
        found->second.Remove(type);
}

void Ingame_MiniMap::RemoveSkillIcon(int32_t key, MapIconType type, int32_t mob)
{
    if (const auto found = SkillObjects.find(key); found != SkillObjects.end())
        found->second.Remove(type, mob);
}

void Ingame_MiniMap::RemoveSkillIconAll(MapIconType type)
{
    for (auto& [code, list] : SkillObjects)
        list.Remove(type);
}

void Ingame_MiniMap::SetGrayScaleDeadMonster(const std::vector<int32_t>& aliveMonsterMap)
{
    _aliveMonsterMap = aliveMonsterMap;
    // Also undoes the grey: with 4 as the only living area, the monster icon of area 4 is set to
    // colour and that of area 9 to grey.
    for (auto& [code, list] : SkillObjects)
        if (MinimapIcon* monster = list.Find(MapIconType::SuperEye))
            monster->GrayScaleIcon(!Contains(aliveMonsterMap, code));
}

// ---- The faces of lone enemies ----

void Ingame_MiniMap::CreateUserMark()
{
    // The marks are built once and reused. If the match's areas are not available yet, the list
    // stays empty and the next call tries again.
    if (aiCharacters.empty())
    {
        std::shared_ptr<const engine::ui::UIAtlas> atlas;
        if (IAtlas* holder = QeResourceManager::Instance().LoadAtlas(kMarkAtlas))
            atlas = holder->Atlas();
        // Both maps place the marks under "Map", as the areas of the first map are laid out.
        engine::SceneObject* map = Owner()->Find("Map");
        const size_t count = MatchAreas().size();
        for (size_t i = 1; i <= count; ++i)
        {
            engine::SceneObject* area = map != nullptr ? map->Find(std::to_string(i)) : nullptr;
            if (area == nullptr)
            {
                // The list keeps its index = area code - 1: a hole stays empty.
                aiCharacters.emplace_back();
                QeLogger::LogWarning("[Ingame_MiniMap.CreateUserMark] no node Map/{0}: no mark there", i);
                continue;
            }
            engine::SceneObject* mark = engine::SceneObject::Create("ai", area);
            mark->SetLayer(area->Layer());
            mark->SetLocalScale({1.0f, 1.0f, 1.0f});
            // The mark sits 20 units above the area's "Position" node, or above the area's own
            // origin when that node is missing.
            engine::Vector3 at{};
            if (engine::SceneObject* position = area->Find("Position"))
                at = position->LocalPosition();
            mark->SetLocalPosition({at.x, at.y + 20.0f, 0.0f});
            auto* sprite = mark->AddComponent<engine::ui::UISprite>();
            if (atlas != nullptr)
                sprite->SetAtlas(atlas);
            else
                sprite->SetAtlasName(kMarkAtlas);
            sprite->SetSpriteName(kAiMarkSprite);
            sprite->SetDimensions(106, 120);
            sprite->SetDepth(27);
            sprite->SetAlpha(0.0f);
            engine::SceneObject* face = engine::SceneObject::Create("face", mark);
            face->SetLayer(area->Layer());
            face->SetLocalScale({1.0f, 1.0f, 1.0f});
            face->SetLocalPosition({0.0f, 7.0f, 0.0f});
            auto* texture = face->AddComponent<engine::ui::UITexture>();
            texture->SetDimensions(110, 110);
            texture->SetDepth(28);
            aiCharacters.emplace_back(sprite);
        }
    }
    // Each call starts with every mark hidden, so faces from the previous enemy list do not
    // linger.
    for (const auto& mark : aiCharacters)
        if (engine::ui::UISprite* sprite = mark.Get())
            sprite->SetAlpha(0.0f);
}

// Empty when the area table or the match is missing; CreateUserMark then builds no marks.
std::vector<const FieldTypeData*> Ingame_MiniMap::MatchAreas()
{
    if (GameDB::fieldType == nullptr || Ingame::inst == nullptr)
        return {};
    return GameDB::fieldType->FindAll(Ingame::inst->game().GetMapType(), true);
}

void Ingame_MiniMap::SetAiPosition(const std::vector<M::EnemyInfomation>& enemyInformations)
{
    _aiPositions = enemyInformations;
    CreateUserMark();
    const int32_t count = static_cast<int32_t>(aiCharacters.size());
    // Valid only for areas 1 to count: area 1 is index 0. Both loops below check the range before
    // calling it. The result is null for an area without a node.
    const auto markOf = [&](int32_t area) -> engine::ui::UISprite*
    { return aiCharacters[static_cast<size_t>(area - 1)].Get(); };
    engine::OrderedMap<int32_t, int32_t> counts;
    const auto add = [&](int32_t area) { ++counts[area]; };
    for (const M::EnemyInfomation& enemy : enemyInformations)
    {
        const int32_t area = enemy.lastEncounteredFieldType;
        if (area < 1 || area > count)
            continue;
        // The face is set before it is known whether the enemy is alone. With several enemies in
        // one area the last one's face remains, but that mark stays hidden.
        if (engine::ui::UISprite* mark = markOf(area))
            if (engine::SceneObject* face = mark->Owner()->Find("face"))
                if (auto* texture = face->GetComponent<engine::ui::UITexture>())
                    texture->SetMainTexture(CharacterDB::GetEventStatTexture(enemy.activeCharacterSkinType));
        add(area);
    }
    if (Ingame::inst == nullptr)
        return;
    // The player counts as well, so an enemy in the player's own area makes 2 there and shows no
    // face.
    add(Ingame::inst->player().currentFieldType);
    for (const M::EnemyInfomation& enemy : enemyInformations)
    {
        const int32_t area = enemy.lastEncounteredFieldType;
        const int32_t* seen = counts.Find(area);
        if (area == MAP_GATE || area < 1 || area > count || seen == nullptr)
            continue;
        engine::ui::UISprite* mark = markOf(area);
        // A lone enemy is shown by face and taken out of the counts, so the radar does not report
        // it too. With enemies in areas 3, 5 and 5 and the player in 7, the counts are 3:1, 5:2
        // and 7:1; area 3 shows a face, and the radar receives 5:2 and 7:1.
        if (*seen == 1)
        {
            if (mark != nullptr)
                mark->SetAlpha(1.0f);
            counts.Erase(area);
        }
        else if (mark != nullptr)
            mark->SetAlpha(0.0f);
    }
    Ingame::inst->game().UseFieldRader(counts);
}

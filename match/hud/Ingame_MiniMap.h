#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
#include "match/state/MapIconType.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MapRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ButtonProperty;
class FieldMapSkillIcon;
class FieldTypeData;
class MiniMapDesc;
class MiniMapTeamCountView;
struct TeamPlayer;
namespace engine
{
class ObjectTemplate;
class TweenAlpha;
namespace ui
{
class UIButtonScale;
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// The match's map popup: every area of the match map with its name and restriction state, the
// player's own position, other players' counts when the radar is on, team-mates in team matches,
// the line about how often restricted areas still reopen and the safety blink of the last ten
// seconds before a restriction. A tap on an area asks the match server to move there. Each area's
// name plate carries a row of reveal icons (corpses, monsters, zones, ...), brought in line with
// the game context on every icon update, and the panel places the faces of lone enemies.
//
// The area entries are built once, from the layout's nodes "Map/{code}" (TARSK) or
// "Map_Rovev/{code}" (ROVEV), on the first refresh; that refresh shows no state. While closed the
// panel still follows the match bus, so it is current when opened. Main thread only.
class Ingame_MiniMap : public Ingame_Panel<Ingame_MiniMap>
{
public:
    static constexpr int32_t MAP_NONE = 0;
    static constexpr int32_t MAP_GATE = 23;
    static constexpr int32_t safeEffectActiveTime = 11;

    // One area: its node and the parts the state display touches. Parts missing from the layout
    // stay null and are skipped.
    class FieldObject
    {
    public:
        FieldObject() = default;
        FieldObject(engine::SceneObject* node, int32_t code);

        engine::Ref<engine::ui::UISprite> MapImg;
        engine::Ref<engine::SceneObject> gameObj;
        engine::Ref<engine::SceneObject> Warning;
        engine::Ref<engine::SceneObject> Ban;
        engine::Ref<engine::SceneObject> WarningTransform;
        engine::Ref<engine::ui::UISprite> PositionMark;
        engine::Ref<engine::ui::UILabel> UserCount;
        engine::Ref<engine::ui::UIGrid> skillGrid;
        engine::Ref<engine::ui::UILabel> mapName;
        std::string name;
        engine::Ref<engine::ui::UIButtonScale> hoverAnimation;
        engine::Ref<engine::ui::UISprite> nameback;
        engine::Ref<engine::ui::UISprite> warningback;
        engine::Ref<engine::ui::UISprite> redEffect;
        engine::Ref<engine::ui::UISprite> SafetyEffect;
        engine::Ref<engine::TweenAlpha> SafetyTweenAlpha;
        engine::Vector3 namePosition{};
        int32_t panelAppend = 24;
        engine::Ref<MiniMapTeamCountView> teamCountView;

        int32_t code = 0;

        void SetFieldObject(const Varnholt::Model::MiniMapData& data);
        void SetupMapStatus(Varnholt::Model::FieldStatus status, bool isForeverRestriction);
        void SetupUserCount(int32_t count, bool isMyPlace, bool isRader);
        void SetTeamPlayerCount(const std::vector<const TeamPlayer*>& teamPlayers, int32_t count, bool isMyPlace,
                                bool isRader);
        // The blink of the last seconds: on (restarted) at 10 s or less, off above.
        void SetSafety(int32_t timeForSec);
    };

    // One icon on a name plate, with what it was made for.
    class MinimapIcon
    {
    public:
        MapIconType skilltype = MapIconType::None;
        Varnholt::Model::TimeTrailStatus timeTrailStatus = Varnholt::Model::TimeTrailStatus::NONE;
        int32_t monsterClass = 0;
        engine::Ref<FieldMapSkillIcon> icon;

        // Re-applies the filming look when the state differs from the one recorded at making.
        void ChangeIcon_TimeTrail(Varnholt::Model::TimeTrailStatus status);
        void GrayScaleIcon(bool gray);
        void RemoveIcon();
    };

    // The icons of one area, in the order they were made.
    class MinimapIcons
    {
    public:
        int32_t fieldType = 0;
        std::vector<MinimapIcon> icons;

        [[nodiscard]] MinimapIcon* Find(MapIconType type);
        [[nodiscard]] std::vector<MinimapIcon*> FindAll(MapIconType type);
        [[nodiscard]] bool Exists(MapIconType type) const;
        [[nodiscard]] bool ExistsMonsterClass(int32_t fieldtype, int32_t monsterClass) const;
        void Add(MapIconType type, FieldMapSkillIcon* icon, Varnholt::Model::TimeTrailStatus timeTrailStatus,
                 int32_t monsterClass);
        void Remove(MapIconType type);
        void Remove(MapIconType type, int32_t monsterClass);
        void RemoveAllIcon(MapIconType type) { Remove(type); }
        void RemoveAllIcon(MapIconType type, int32_t monsterClass) { Remove(type, monsterClass); }
    };

    Ingame_MiniMap();
    ~Ingame_MiniMap() override;

    // ---- Areas and movement ----

    // Builds the entries on its first call; refreshes states and counts on every later one.
    void UpdateFields();
    // Refreshes the team-mate markers and counts of every entry.
    void UpdateAllTeamPlayers();
    void Time(int32_t secondsLeft) { _time = secondsLeft; }
    [[nodiscard]] int32_t p_time() const { return _time; }
    // The safety blink of the normal areas: every entry's highlight blinks at 10 s or less.
    void SetSafetyEffect(int32_t timeForSec);
    [[nodiscard]] int32_t p_safetySeconds() const { return _safetySeconds; }
    // An area button's tap; the button carries the area code in its optionNumber.
    virtual void OnClickPlace(const ButtonProperty& property);
    // Enters the area: refused (logged) after the player's match has ended, for no row and code
    // 0; a restricted area is refused silently and the map stays open. Otherwise the match socket
    // starts the move, or scripted play moves at once, and the map closes.
    void MoveMap(const FieldTypeData* fieldType);

    // ---- Marks and field objects ----

    // Brings every icon type in line with the game context's area information.
    void UpdateMinimapIcons(float duration);
    void ViewIconBySkill(MapIconType type, float duration);
    void RemoveSkillIcon(int32_t key, MapIconType type);
    void RemoveSkillIcon(int32_t key, MapIconType type, int32_t mob);
    void RemoveSkillIconAll(MapIconType type);
    // The areas that still hold living monsters after a monster observation; the first monster
    // icon of every other area is greyed.
    void SetGrayScaleDeadMonster(const std::vector<int32_t>& aliveMonsterMap);
    // The faces of enemies last met alone in an area; every other count goes to the radar.
    void SetAiPosition(const std::vector<Varnholt::Model::EnemyInfomation>& enemyInformations);
    void CreateUserMark();
    FieldMapSkillIcon* CreateSkillIcon(FieldObject& entry, MapIconType type, int32_t mob,
                                       Varnholt::Model::TimeTrailStatus trail);
    FieldMapSkillIcon* CreateMonsterIconByTeam(FieldObject& entry, int32_t mob_team);
    // A new icon from the icon template in the entry's grid, not yet set up; null (with an error line
    // naming `caller` when the template lacks its component) when it cannot be made.
    FieldMapSkillIcon* InstantiateIcon(FieldObject& entry, const char* caller);

    // ---- What tests and the dump read ----

    [[nodiscard]] const std::map<int32_t, FieldObject>& p_CurrentFieldStatus() const { return CurrentFieldStatus; }
    [[nodiscard]] const FieldObject* p_entry(int32_t code) const;
    [[nodiscard]] const std::map<int32_t, MinimapIcons>& p_SkillObjects() const { return SkillObjects; }
    [[nodiscard]] const MinimapIcons* p_icons(int32_t code) const;
    [[nodiscard]] const std::vector<engine::Ref<engine::ui::UISprite>>& p_aiCharacters() const { return aiCharacters; }
    [[nodiscard]] MiniMapDesc* p_desc() const { return desc.Get(); }
    // The last lists given; none before the first.
    [[nodiscard]] const std::optional<std::vector<Varnholt::Model::EnemyInfomation>>& p_aiPositions() const
    {
        return _aiPositions;
    }
    [[nodiscard]] const std::optional<std::vector<int32_t>>& p_aliveMonsterMap() const { return _aliveMonsterMap; }

protected:
    void _Awake() override;
    void _OnDestroy() override;
    void OnInit() override;
    void OnClose() override;

private:
    void BuildEntries();
    // The areas of the match's map, in table order, without the POW camp.
    static std::vector<const FieldTypeData*> MatchAreas();

    std::map<int32_t, FieldObject> CurrentFieldStatus;
    std::map<int32_t, MinimapIcons> SkillObjects;
    engine::Ref<MiniMapDesc> desc;
    std::shared_ptr<engine::ObjectTemplate> skillObj;
    std::vector<engine::Ref<engine::ui::UISprite>> aiCharacters;
    std::vector<engine::Subscription> _subscriptions;
    int32_t _time = -1;
    int32_t _safetySeconds = -1;
    std::optional<std::vector<Varnholt::Model::EnemyInfomation>> _aiPositions;
    std::optional<std::vector<int32_t>> _aliveMonsterMap;
    // The areas an icon update found without an entry, each logged once.
    std::set<int32_t> _loggedMissingEntries;
};

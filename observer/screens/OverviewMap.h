#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "observer/session/AllMapInformation.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TessTweenButton;
struct SpectatorPlayer;
namespace engine
{
class Animator;
class SceneObject;
class TweenAlpha;
namespace ui
{
class UIGrid;
class UILabel;
class UIPanel;
class UISprite;
class UITexture;
class UIWidget;
} // namespace ui
} // namespace engine

// The overview map's widgets of one area (the zone's "Zone" and "MapIcons" parts). They hold
// presentation state only; the zone tells them what to show. Main thread only.

// The area's picture with its name plate and restriction marks. Children: its tween button, the
// picture (its own UISprite), "Nameback" with "Nameback/Label_MapName", "Spr_Warning" (with
// "Spr_WarningIcon" and "Sprite"), "Spr_Ban", "SafetyEffect".
class MapFieldObject : public engine::Component
{
public:
    enum class Phase : int32_t
    {
        WHITE = 0,
        RED = 1,
    };

    void _Awake();
    void SetupMapStatus(FieldStatus type);
    // The first set-up: works on the area picture instead of the button.
    void SetupMapStatus(FieldStatus type, bool isForeverRestriction);
    // The picture pulses red once a second while enabled; stopping leaves it white.
    void EnableColorTween(bool enabled);
    [[nodiscard]] bool p_startTween() const { return startTween; }
    [[nodiscard]] bool p_warningShown() const;
    [[nodiscard]] bool p_banShown() const;
    [[nodiscard]] engine::ui::UILabel* p_mapName() const { return mapName.Get(); }

protected:
    void Update() override;

private:
    void ShowMarks(bool warning, bool ban, const engine::Color& nameColor, bool shifted, bool glow);

    engine::Ref<TessTweenButton> button;
    engine::Ref<engine::ui::UISprite> MapImg;
    engine::Ref<engine::ui::UILabel> mapName;
    engine::Ref<engine::ui::UIWidget> nameback;
    engine::Ref<engine::SceneObject> Warning;
    engine::Ref<engine::SceneObject> Ban;
    engine::Ref<engine::SceneObject> SafetyEffect;
    engine::Vector3 namePosition{};
    int32_t panelAppend = 24;
    Phase phase = Phase::WHITE;
    float tick = 0.0f;
    bool startTween = false;
    bool _awoken = false;
};

// The marks of a noise heard in the area ("Noisy", "Scream", "Gun", each with an animator
// playing "Situation"), shown for a second.
class MapFieldSound : public engine::Component
{
public:
    static constexpr float kShownSeconds = 1.0f;
    void _Awake();
    void Play(int32_t fieldSoundType);
    void Reset();
    [[nodiscard]] int32_t p_shown() const { return _shown; }

protected:
    void Update() override;

private:
    std::vector<engine::Ref<engine::SceneObject>> _marks;
    int32_t _shown = 0;
    float _hideIn = 0.0f;
};

// One field-effect icon of an area, counted down on the frame time until it frees itself.
class FieldStatusIcon
{
public:
    explicit FieldStatusIcon(engine::ui::UISprite* sprite);
    void Init(int32_t id, const std::string& spriteName, float leftTime, int32_t depth,
              std::function<void()> callback);
    void UpdateProgress(float leftTime) { this->leftTime = leftTime; }
    void UpdateTime(float leftTime) { this->leftTime = leftTime; }
    void Progress(float tick);
    [[nodiscard]] bool Free() const { return isFree; }
    [[nodiscard]] int32_t p_id() const { return id; }
    [[nodiscard]] float p_leftTime() const { return leftTime; }
    [[nodiscard]] engine::ui::UISprite* p_sprite() const { return sprite.Get(); }

private:
    int32_t id = 0;
    engine::Ref<engine::ui::UISprite> sprite;
    float leftTime = 0.0f;
    bool isFree = true;
    std::function<void()> callback;
};

// The icons of the field effects laid on the area: four positions around its centre.
class MapFieldStatusEffect : public engine::Component
{
public:
    static constexpr int32_t kDepth = 200;
    void AddIcon(int32_t skillId, float leftTime, std::function<void()> callback);
    int32_t GetIndex();
    [[nodiscard]] const std::vector<FieldStatusIcon>& p_icons() const { return icons; }

protected:
    void Update() override;

private:
    std::vector<FieldStatusIcon> icons;
    int32_t idx = 0;
};

// The icons of the monsters present: "Ingame_Mob_Abil_Icon_{class:000}" in its slots, in order.
class MobFieldObject : public engine::Component
{
public:
    void _Awake();
    void UpdateMonster(const std::vector<int32_t>* monsters);

private:
    std::vector<engine::Ref<engine::ui::UISprite>> mobIcons;
    engine::Ref<engine::ui::UIGrid> grid;
};

class PlayerMapMark;

// The death animation's end: an animation event calls EndEffect.
class PlayerDeadEffect : public engine::Component
{
public:
    void Initialize(PlayerMapMark* playerIcon) { this->playerIcon = engine::Ref<PlayerMapMark>(playerIcon); }
    void EndEffect();
    const engine::NamedCallTable* NamedCalls() const override;

private:
    engine::Ref<PlayerMapMark> playerIcon;
};

// Who stands in the area (a face, or a count) and who died there (grey, shown during a reveal).
class PlayerMapMark : public engine::Component
{
public:
    static constexpr float TWEEN_TIME = 3.0f;
    static constexpr int32_t TWEEN_COUNT = 3;

    void _Awake();
    void ShowDeadPlayers(bool isActive);
    void SetMark(const std::vector<const SpectatorPlayer*>& players);
    void StartDeadEffect(int32_t skinCode);
    void SetDeadPlayer(const std::vector<const SpectatorPlayer*>* players);
    void EndEffect();
    [[nodiscard]] bool ExistDeadCharacter() const { return existDeadCharacter; }
    [[nodiscard]] bool p_corpseShown() const;
    [[nodiscard]] engine::SceneObject* p_onePlayer() const { return player_frame.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_playersLabel() const { return players_label.Get(); }

protected:
    void Update() override;

private:
    engine::Ref<engine::SceneObject> player_frame;
    engine::Ref<engine::ui::UITexture> player_image;
    engine::Ref<engine::SceneObject> players_frame;
    engine::Ref<engine::ui::UILabel> players_label;
    engine::Ref<engine::ui::UIPanel> corpse;
    engine::Ref<engine::SceneObject> deadplayer_frame;
    engine::Ref<engine::ui::UITexture> deadplayer_image;
    engine::Ref<engine::SceneObject> deadplayers_frame;
    engine::Ref<engine::ui::UILabel> deadplayers_label;
    engine::Ref<engine::SceneObject> deadEffect;
    bool existDeadCharacter = false;
    float _playerTwTime = 0.0f;
    // The death mark's blink: seconds to the next step, and the step (0 none, 1 hide, 2 show).
    float _blinkIn = 0.0f;
    int32_t _blinkStep = 0;
    int32_t _blinkSkin = 0;
};

// The trap, the monsters, the noises and the field effects of the area ("Trap" with "TrapIcon",
// "Monster", "Fx", "FieldStatusEffect").
class MiniMapIconZone : public engine::Component
{
public:
    static constexpr float TWEEN_TIME = 3.0f;
    static constexpr int32_t TWEEN_COUNT = 3;

    void _Awake();
    void ShowMonster(bool isActive);
    void ShowTrap(bool isActive);
    void Reset();
    void SetFieldStatusEffect(int32_t skillId, float leftTime, std::function<void()> callback);
    void ShowFieldSound(int32_t type);
    void UpdateMonster(const std::vector<int32_t>* mobs);
    void SetTrap(int32_t itemCode);
    [[nodiscard]] bool p_trapShown() const;
    [[nodiscard]] bool p_monsterShown() const;
    [[nodiscard]] MapFieldSound* p_fieldSound() const { return fieldSound.Get(); }
    [[nodiscard]] MapFieldStatusEffect* p_fieldStatusIcon() const { return fieldStatusIcon.Get(); }

protected:
    void Update() override;

private:
    engine::Ref<engine::SceneObject> trapObject;
    engine::Ref<engine::ui::UITexture> trapTexture;
    engine::Ref<engine::SceneObject> monObject;
    engine::Ref<MobFieldObject> mobIconZone;
    engine::Ref<MapFieldSound> fieldSound;
    engine::Ref<MapFieldStatusEffect> fieldStatusIcon;
    bool isExistTrap = false;
    bool isShowingTrap = false;
    float _monTwTime = 0.0f;
    float _trapTwTime = 0.0f;
};

// One area of the overview map: "PlayerMark", "Zone" (the area code is its ButtonProperty's
// optionNumber) and "MapIcons". A tap in the overview watches one of its living players.
class SpectateMapZone : public engine::Component
{
public:
    void _Awake();
    void Reset();
    void UpdatePlayer(const std::vector<const SpectatorPlayer*>& players);
    void UpdateMapField(const MapInformation* information);
    void UpdateTrap(int32_t itemCode);
    void StartDeadEffect(int32_t skinCode);
    void ShowDeadPlayer(bool active);
    void ShowTrap(bool active);
    void ShowMonster(bool active);
    void PlayFieldSound(int32_t type);
    void PlayFieldStatusEffect(int32_t skillId, float leftTime);
    void OnClick();
    [[nodiscard]] int32_t FieldType() const { return fieldType; }
    [[nodiscard]] PlayerMapMark* p_playerIcon() const { return playerIcon.Get(); }
    [[nodiscard]] MapFieldObject* p_mapFieldObject() const { return mapFieldObject.Get(); }
    [[nodiscard]] MiniMapIconZone* p_mapIconZone() const { return mapIconZone.Get(); }

private:
    int32_t fieldType = 0;
    engine::Ref<PlayerMapMark> playerIcon;
    engine::Ref<MapFieldObject> mapFieldObject;
    engine::Ref<MiniMapIconZone> mapIconZone;
    std::vector<int64_t> cachePlayers;
    // The living and the dead of the last update, kept for their room: the map updates every
    // zone on every status change.
    std::vector<const SpectatorPlayer*> _living;
    std::vector<const SpectatorPlayer*> _dead;
};

// The overview's map: one zone per area under "Map_Tarsk", the three reveals (corpses, traps,
// monsters: nine seconds each press) and the deaths, noises and field effects of the log.
class Spectator_Minimap : public engine::Component
{
public:
    void Init();
    void Reset();
    void UpdateStatus();
    void PlayerIsDead(int64_t userNum);
    void PlayFieldSound(int32_t fieldType, int32_t type);
    void PlayFieldStatusEffect(int32_t fieldType, int32_t skillId, float leftTime);
    void ShowDeadPlayers(bool click);
    void ShowTrap(bool click);
    void ShowMonster(bool click);
    [[nodiscard]] SpectateMapZone* Zone(int32_t fieldType) const;
    [[nodiscard]] const std::vector<engine::Ref<SpectateMapZone>>& p_zones() const { return tarskMaps; }
    [[nodiscard]] bool p_showTrap() const { return isShowTrap; }
    [[nodiscard]] bool p_showMob() const { return isShowMob; }
    [[nodiscard]] bool p_showCorpse() const { return IsShowCorpse; }

private:
    void Message(const char* key) const;

    engine::Ref<engine::SceneObject> tarsk;
    std::vector<engine::Ref<SpectateMapZone>> tarskMaps;
    // The players of one zone, kept for its room from zone to zone.
    std::vector<const SpectatorPlayer*> _zonePlayers;
    bool IsShowCorpse = false;
    bool isShowTrap = false;
    bool isShowMob = false;
};

#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_AliveList.h"
#include "match/presentation/RestrictionAlertControl.h"
#include "observer/session/AllMapInformation.h"

#include <cstdint>
#include <string>
#include <vector>

class TessTweenButton;
struct SpectatorPlayer;
namespace engine
{
class Animator;
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
} // namespace ui
} // namespace engine
namespace Varnholt::Model::Spectator
{
struct BattleActionSet;
}

// The match's alive list as the observer opens it over either view: every player of the watched
// match, the living first, and the survivors counted, refilled on each session update while open.
// No reconnaissance and no team header. Its own backdrop ("Back") closes it, and only it: the views
// behind are panels that close too, and a shared backdrop would take them along. Main thread only.
class Spectator_AliveList : public Ingame_AliveList
{
public:
    // Without a session or context the rows stay as they are.
    void AutoUpdateUI() override;
    // Sorts a copy (the living first) and shows one player per row; the rows left over hide, the
    // players past the last row are not shown.
    void SetAllPlayer(std::vector<const SpectatorPlayer*> players);
    // Negative puts x first: the living before the dead, no other order.
    [[nodiscard]] static int ComparePlayer(const SpectatorPlayer& x, const SpectatorPlayer& y);

protected:
    void _Awake() override;
    void _OnDestroy() override;
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    engine::Subscription _updates;
    engine::Subscription _backdrop;
};

// The frame's restriction countdown, with the watched player's area and its alert in the
// one-player view. Children: the alert's "BG" and "Label_Desc", "Label_Place", "Label_Time", "Siren".
// The countdown runs whenever time is left (also in the overview). Main thread only.
class RestrictionTimeLabel : public RestrictionAlertControl
{
public:
    // Seconds below 1 read "0:00"; otherwise minutes and seconds ("1:02").
    static std::string TimeText(int32_t seconds);

    void UpdatePlaceLabel();
    // A log entry with a restriction time left above 0 resets the countdown.
    void SyncTime(const Varnholt::Model::Spectator::BattleActionSet& set);
    // A time of 0 or more becomes the countdown; a negative one is ignored.
    void StartTime(float seconds);
    void SetPlaceLabel(const std::string& label);
    void Default();
    void SetRestrictionAlert(FieldStatus fieldStatus, bool willForever);
    void ShowTime(int32_t seconds);

    [[nodiscard]] float p_remainSec() const { return m_fieldRestrictRemainSec; }
    [[nodiscard]] engine::ui::UILabel* p_placeLabel() const { return placeLabel.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_timeLabel() const { return timeLabel.Get(); }
    [[nodiscard]] bool p_sirenShown() const;

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    [[nodiscard]] bool IsFast() const override;

private:
    engine::Ref<engine::ui::UILabel> placeLabel;
    engine::Ref<engine::ui::UILabel> timeLabel;
    engine::Ref<engine::SceneObject> sirenObject;
    float m_fieldRestrictRemainSec = 0.0f;
    std::vector<engine::Subscription> _subscriptions;
};

// One face of the one-player view's row: health left, whether it is watched and whether it stands
// in the watched player's area, and the damage it deals to the watched player or takes; a tap
// watches it. Children: "Frame/ActiveFrame", "Frame/HpStatus", "Frame/Skin", "Frame/Nickname",
// "Damage" (label with an animator: "Text_Damage", "Text_Critical"), "Frame/Target"; its own
// button and animator ("Attack", "Damage"). Main thread only.
class PlayerIcon : public engine::Component
{
public:
    void Init(const SpectatorPlayer* information);
    void SetStatus(const SpectatorPlayer* info);
    void TargetFieldMatch();
    void ChangeTarget();
    void OnClick();
    void ReceiveMessage(const Varnholt::Model::Spectator::BattleActionSet& set);
    void Attack(int32_t damage, bool isCritical);
    void Damaged(int32_t damage);

    [[nodiscard]] int64_t p_userNum() const { return userNum; }
    [[nodiscard]] bool IsTarget() const;
    [[nodiscard]] const SpectatorPlayer* userInfo() const;
    [[nodiscard]] engine::ui::UILabel* p_damageLabel() const { return damageUILabel.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_nameLabel() const { return nameLabel.Get(); }
    [[nodiscard]] engine::ui::UITexture* p_hpStatus() const { return hpStatus.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The label shows whole damage of 1 or more; false when it stays empty.
    bool ShowDamage(int32_t damage);

    engine::Ref<engine::ui::UIWidget> widget;
    engine::Ref<engine::SceneObject> activeFrame;
    engine::Ref<engine::ui::UITexture> hpStatus;
    engine::Ref<engine::ui::UITexture> skinTexture;
    engine::Ref<engine::ui::UILabel> nameLabel;
    engine::Ref<engine::ui::UILabel> damageUILabel;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<TessTweenButton> button;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animator> damageAnimator;
    int64_t userNum = 0;
    engine::Subscription _log;
};

#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Color.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class SceneObject;
class TextureAsset;
namespace ui
{
class UILabel;
class UIProgressBar;
class UISpriteAnimation;
class UITexture;
} // namespace ui
} // namespace engine

namespace Varnholt::Model
{
struct Equipments;
} // namespace Varnholt::Model

class PanelTooltip;
class TeamPlayerEquipments;
class TeamReviveView;

// One team-mate on a team view: picture "Profile", "NickName", "Level", "TopMastery", the slayer
// tag "TagSlayer" and the equipment row "Equipments" (all children of the entry; "KillDeath" is
// bound but not written). Keyed by the team-mate's nickname. Main thread only.
class TeamPlayerViewParent : public engine::Component
{
public:
    void Init(int64_t userNumber, const std::string& nickName, std::shared_ptr<const engine::TextureAsset> profile,
              int32_t level, int32_t weaponType, VeteranGrade veteranGrade, bool isSlayer,
              const std::optional<Varnholt::Model::Equipments>& equipments);
    // "Lv.{0}"; any level below 2 shows as 1.
    void SetLevel(int32_t level);
    void UpdateMastery(int32_t weaponType, VeteranGrade veteranGrade);
    void UpdateEquipments(int32_t weaponType, const std::optional<Varnholt::Model::Equipments>& equipments);
    void SetSlayer(bool isOn);
    // The kill count is not shown; only the slayer tag follows.
    void UpdateKillCount(int32_t kill, bool isSlayer);
    // Forgets the team-mate and hides the entry.
    virtual void Clear();
    [[nodiscard]] bool IsSamePlayer(std::string_view nickName) const { return userNickName == nickName; }

    [[nodiscard]] bool p_isdirty() const { return isdirty; }
    [[nodiscard]] const std::string& p_userNickName() const { return userNickName; }
    [[nodiscard]] int64_t p_userNumber() const { return userNumber; }
    [[nodiscard]] engine::ui::UITexture* p_profile() const;
    [[nodiscard]] engine::ui::UILabel* p_level() const;
    [[nodiscard]] engine::ui::UILabel* p_topMastery() const;
    [[nodiscard]] engine::SceneObject* p_tagSlayer() const;
    [[nodiscard]] TeamPlayerEquipments* p_equipments() const;

protected:
    void Awake() override;
    virtual void Bind();

    bool isdirty = false;
    std::string userNickName;
    int64_t userNumber = 0;
    bool _bound = false;
    engine::Ref<engine::SceneObject> tagSlayer;
    engine::Ref<engine::ui::UITexture> profile;
    engine::Ref<engine::ui::UILabel> nickName;
    engine::Ref<engine::ui::UILabel> level;
    engine::Ref<engine::ui::UILabel> killDeath;
    engine::Ref<engine::ui::UILabel> topMastery;
    engine::Ref<TeamPlayerEquipments> equipments;
};

// A team-mate on the status strip: adds the area "FieldName", the health bar "HP" (its
// foreground takes the bar's colours), the death animation "AnimationDead" and the low-health
// flicker, which runs on fixed steps while the health ratio is at most 0.3.
class TeamPlayerStatusViewEntry : public TeamPlayerViewParent
{
public:
    static constexpr float kFlickerRatio = 0.3f;
    static constexpr engine::Color targetColor{1.0f, 0.0f, 0.0f, 200.0f / 255.0f};
    static constexpr engine::Color blankColor{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr engine::Color safeColor{13.0f / 255.0f, 174.0f / 255.0f, 0.0f, 1.0f};
    static constexpr engine::Color kBarDim{1.0f, 0.0f, 0.0f, 100.0f / 255.0f};
    static constexpr engine::Color kBarRed{1.0f, 0.0f, 0.0f, 1.0f};

    // A maximum of 0 or less reads as no health at all: the ratio is 0, never NaN.
    void UpdateStatus(float currentHP, float maxHP, int32_t level, int32_t fieldType, int32_t weaponType,
                      VeteranGrade veteranGrade, const std::optional<Varnholt::Model::Equipments>& equipments);
    // The area's name, green when it is the player's own.
    void UpdateSameField(int32_t myFieldType);
    void StartFlickering();
    void StopFlickering();
    void ShowDeadAnimation();
    void DamagedEffect();
    void SetProfile(int64_t userNumber, const std::string& nickName, std::shared_ptr<const engine::TextureAsset> profile,
                    int32_t level, int32_t fieldType, int32_t weaponType, VeteranGrade veteranGrade, float currentHP,
                    float maxHP, bool isSlayer, const std::optional<Varnholt::Model::Equipments>& equipments);

    void SetLastHP(float hp) { lastHP = hp; }
    [[nodiscard]] float p_lastHP() const { return lastHP; }
    [[nodiscard]] float p_currentHP() const { return currentHP; }
    [[nodiscard]] int32_t p_fieldType() const { return fieldType; }
    [[nodiscard]] bool p_isPlaying() const { return isPlaying; }
    [[nodiscard]] engine::ui::UILabel* p_fieldName() const;
    [[nodiscard]] engine::ui::UIProgressBar* p_hp() const;

    float durationRed = 0.05f;
    float durationOriginal = 1.5f;
    float durationWaitAtRed = 0.5f;
    float durationWaitAtWhite = 0.5f;

protected:
    void Bind() override;
    void OnDisable() override;

    int32_t fieldType = 0;

private:
    engine::Routine Flickering();
    void SetPictureColor(const engine::Color& color);
    void SetBarColor(const engine::Color& color);

    engine::Ref<engine::ui::UILabel> fieldName;
    engine::Ref<engine::ui::UIProgressBar> hp;
    engine::Ref<engine::ui::UISpriteAnimation> animationDead;
    engine::Color originColor = engine::Color::White();
    engine::Routine coFlickering;
    bool isPlaying = false;
    float lastHP = 0.0f;
    float currentHP = 0.0f;
};

// A team-mate on the team panel: adds the revive countdown "ReviveView" and the tap "BtnMove"
// that moves the player to the team-mate's area.
class TeamPlayerViewEntry : public TeamPlayerStatusViewEntry
{
public:
    void SetItemTooltip(PanelTooltip* tooltip);
    // A countdown of that many seconds; nothing for a time that is not a finite number above or
    // at zero.
    void ShowReviveTime(float seconds);
    void OnClickMoveMap();

    [[nodiscard]] TeamReviveView* p_reviveView() const;

protected:
    void Bind() override;

private:
    engine::Ref<TeamReviveView> reviveView;
    engine::Ref<engine::ui::UILabel> reviveDesc;
    engine::Ref<PanelTooltip> itemToolTip;
};

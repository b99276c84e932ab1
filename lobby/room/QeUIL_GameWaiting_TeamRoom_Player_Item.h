#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class SkillData;

namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui

// One team slot of the team character pick ("Player_01" to "Player_03" of its layout): the player's
// nickname, the picture of the character they enter with and its name, the potential skill, the
// main perk and the ready mark. The local player's slot shows the full picture, the potential and
// perk names and the two loadout buttons; a team-mate's slot shows the profile picture and the two
// icons only. The slot only shows what the pick part hands it. Main thread only.
class QeUIL_GameWaiting_TeamRoom_Player_Item : public engine::Component
{
public:
    // What a slot shows.
    struct PlayerData
    {
        int64_t userNumber = 0;
        int32_t skinType = 0;
        // The character's name.
        std::string skinName;
        std::string nickname;
        // The potential skill's row; it holds its table, so it stays valid across a table reload.
        std::shared_ptr<const SkillData> potentialData;
        std::string perkIconName;
        std::string perkName;
        int32_t titleId = 0;
    };

    // Finds the slot's widgets; runs when the slot is first active, and earlier when the pick part
    // asks (a part is filled before it is first shown). Repeated calls find them again.
    void Init();
    // Clears the slot, then (with data) keeps it and shows it; see the .cpp for the local slot.
    void SetData(const std::optional<PlayerData>& data);
    [[nodiscard]] bool IsDirty() const { return _isDirty; }
    [[nodiscard]] bool IsSamePlayer(int64_t userNumber) const
    {
        return _playerData.has_value() && _playerData->userNumber == userNumber;
    }
    // The local player's slot shows the full picture, a team-mate's the profile picture.
    void SetCharacterTexture(int32_t skin);
    void SetSkinName(const std::string& name);
    void SetNickName(const std::string& name);
    // The icon; the name when the slot has its name label (the local slot).
    void SetPotential(const std::string& spriteName, const std::string& name);
    // An empty icon name hides the perk; otherwise the icon and, when the slot has its name
    // label, the name.
    void SetPerk(const std::string& iconName, const std::string& name);
    void ActivePerk(bool isActive);
    // Slots show no title.
    void SetTitle(int32_t title) { (void)title; }
    void ActiveReady(bool isActive);
    // Names emptied, ready mark hidden, data dropped. The picture, potential and perk stay as
    // they were until the slot is filled again.
    void Clear();

    // The local player's loadout buttons.
    void OnClick_Btn_Potential();
    void OnClick_Btn_Perk();

    [[nodiscard]] const std::optional<PlayerData>& p_playerData() const { return _playerData; }
    [[nodiscard]] bool p_isReadyShown() const;
    [[nodiscard]] bool p_isPerkShown() const;
    // Whether the slot shows the local player's full picture (else the profile picture).
    [[nodiscard]] bool p_isFullPicture() const { return _isFullPicture; }
    [[nodiscard]] engine::ui::UITexture* p_chracterTexture() const { return _chracterTexture.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_nickNameLabel() const { return _nickNameLabel.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_characterNameLabel() const { return _characterNameLabel.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_potentialIconSprite() const { return _potentialIconSprite.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_potentialNameLabel() const { return _potentialNameLabel.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_perkIconSprite() const { return _perkIconSprite.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_perkNameLabel() const { return _perkNameLabel.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_GameWaiting_TeamRoom_Player_Item>(*this);
    }

protected:
    void Awake() override { Init(); }

private:
    // The buttons, headings and name labels of the local player's slot.
    void SetUpLocalSlot();
    // Whether the pick the slot belongs to takes loadout taps now (logged when it does not exist).
    [[nodiscard]] bool IsLoadoutOpen() const;

    engine::Ref<engine::ui::UILabel> _nickNameLabel;
    engine::Ref<engine::ui::UITexture> _chracterTexture;
    engine::Ref<engine::ui::UILabel> _characterNameLabel;
    engine::Ref<engine::ui::UISprite> _potentialIconSprite;
    engine::Ref<engine::ui::UILabel> _potentialNameLabel;
    engine::Ref<engine::ui::UISprite> _perkIconSprite;
    engine::Ref<engine::ui::UILabel> _perkNameLabel;
    engine::Ref<engine::SceneObject> _readyObj;
    bool _isDirty = false;
    bool _isFullPicture = false;
    std::optional<PlayerData> _playerData;
};

#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_VibratingPanel.h"
#include "engine/ui/Color.h"
#include "model/records/ItemKinds.h"
#include "model/records/MatchEnums.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ButtonProperty;
class CharInfoEquipItem;
class Ingame_CharInfo_Research;
class Ingame_CharInfo_Stat;
class MasteryUI;
class SkinRenderer;
class TessTweenButton;
namespace Varnholt::Model
{
struct Equipments;
struct FieldCharacter;
struct FieldItem;
} // namespace Varnholt::Model
namespace engine::ui
{
class UILabel;
class UIProgressBar;
class UISprite;
} // namespace engine::ui

// The character panel: the player's own character drawn large with nickname and level, attack,
// defence and stance, the mastery grade of every weapon kind with the one in use highlighted, the
// mastery box of the weapon in use, the stat list, the research perks, the six equipment slots
// and the give-up button. A closable popup; it reads the player context when it opens and follows
// the event bus while open (the familiarity of the weapon in use for its whole life).
//
// Layout (template "UIB_CharInfo"): "Label_Title", "SkinRenderer", "Info" with the paths the
// binding in Ingame_CharInfo.cpp lists, "Info/Equip_1" to "Info/Equip_6" (the slots, each a
// button with its option number), "Info/AbilityInfo" (the stat list), a research component among
// the children, "Btn_GiveUp" and "Btn_BlockGiveUp". Main thread only.
class Ingame_CharInfo : public Ingame_VibratingPanel<Ingame_CharInfo>
{
public:
    static constexpr int32_t kMasteryRows = 7;
    static constexpr int32_t kSlotCount = 6;
    static constexpr engine::Color kRowGrey{0.71f, 0.68f, 0.63f, 1.0f};

    // The row of a weapon kind among the seven, -1 for a kind without one (NONE, BLADE_STAB,
    // Random).
    [[nodiscard]] static int32_t MasteryRowOf(QeE_WEAPON_TYPE weaponType);
    // Slot option numbers 1 to 6 and their item types; NONE / 0 outside them.
    [[nodiscard]] static ItemType SlotItemType(int32_t select);
    [[nodiscard]] static int32_t SlotOf(ItemType type);
    // The key binding's node names ("weapon", "arm", "trinket", "head", "cloth", "leg") as slots;
    // 0 for any other node.
    [[nodiscard]] static int32_t SlotOfKeyNode(std::string_view node);
    // The component kinds of the panel's template.
    static void RegisterComponents();

    void SetCharInfo(const Varnholt::Model::FieldCharacter* character);
    void SetVeteran(QeE_WEAPON_TYPE weaponType);
    void SetColorEquipedFamiliarityText();
    void SetAtkValue(float value);
    void SetDfnValue(float value);
    void SetCharacterLevel(int32_t level);
    void SetStance(CharacterStance stance);
    void SetStatus(Varnholt::Model::HealthStatus healthStatus);
    void PlayMotion(const std::string& stateName);
    void PlayTrigger(const std::string& triggerName);

    void OnClickGiveUp();
    void OnClickVeteranTooltip();
    void OnClickBackKey();

    // ---- Slots ----
    void EquipItemUpdate(const Varnholt::Model::Equipments* equipments, bool update);
    void SetItemEquip(const Varnholt::Model::FieldItem& item, ItemType itemType, bool update);
    void ClearEquipments();
    void OnClickEquipedItem(const ButtonProperty* property);
    void OnClickReleaseItem(const ButtonProperty* property);
    // Takes off the item of slot `select` (1 to 6): the unequip request with a socket, the
    // scripted context's take-off (and the panel closes) without one.
    void ReleaseItem(int32_t select);
    // The key binding's take-off: the slot of the node the cursor stands on; nothing for others.
    void ReleaseItemByKeyNode(std::string_view node);
    void Unload();

    [[nodiscard]] CharInfoEquipItem* p_slot(ItemType type) const;
    [[nodiscard]] Ingame_CharInfo_Stat* p_stat() const { return stat.Get(); }
    [[nodiscard]] Ingame_CharInfo_Research* p_research() const { return research.Get(); }
    [[nodiscard]] std::string p_title() const;
    [[nodiscard]] std::string p_text(std::string_view what) const;
    [[nodiscard]] engine::Color p_rowColor(int32_t row) const;
    [[nodiscard]] float p_progress() const;
    [[nodiscard]] MasteryUI* p_currentMastery() const { return currnetMastery.Get(); }
    [[nodiscard]] MasteryUI* p_nextMastery() const { return nextMastery.Get(); }
    [[nodiscard]] bool p_tooltipShown() const;
    [[nodiscard]] TessTweenButton* p_giveupButton() const { return giveupButton.Get(); }
    [[nodiscard]] bool p_blockShown() const;
    [[nodiscard]] bool p_isInitSkin() const { return isInitSkin; }
    [[nodiscard]] SkinRenderer* p_renderer() const { return FullCharacter.Get(); }

protected:
    void _Awake() override;
    void _OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    VibrationStyle GetVibrationStyle() const override { return VibrationStyle::Red(); }
    engine::ui::UILabel* VibrationTitle() override { return labelTitle.Get(); }

private:
    void BindParts();
    void BindSlots();
    void BindButtons();
    void SubscribeOpenHandlers();
    void OnEquipmentsUpdated(const Varnholt::Model::Equipments* equipments);
    void OnFamiliarityUpdated(QeE_WEAPON_TYPE weaponType, float value);
    void SetTooltipShown(bool shown);

    engine::Ref<engine::ui::UILabel> labelTitle;
    engine::Ref<SkinRenderer> FullCharacter;
    engine::Ref<engine::SceneObject> info;
    engine::Ref<engine::ui::UILabel> NickName;
    engine::Ref<engine::ui::UILabel> Level;
    engine::Ref<engine::ui::UILabel> AttackValue;
    engine::Ref<engine::ui::UILabel> DefenseValue;
    engine::Ref<engine::ui::UILabel> Stance;
    engine::Ref<engine::ui::UISprite> StanceIcon;
    engine::Ref<engine::SceneObject> tooltipVeteran;
    engine::Ref<engine::SceneObject> mastery;
    engine::Ref<engine::ui::UILabel> veteran;
    engine::Ref<engine::ui::UISprite> sprFamiliarityType;
    engine::Ref<engine::ui::UIProgressBar> masteryExpProgress;
    engine::Ref<MasteryUI> currnetMastery;
    engine::Ref<engine::ui::UILabel> lbCurrentMasteryOption;
    engine::Ref<MasteryUI> nextMastery;
    engine::Ref<engine::ui::UILabel> lbNextMasteryOption;
    std::array<engine::Ref<engine::ui::UILabel>, kMasteryRows> arrLabel_FamiliarityValue;
    std::array<engine::Ref<engine::ui::UILabel>, kMasteryRows> arrLabel_FamiliarityType;
    engine::Ref<Ingame_CharInfo_Stat> stat;
    std::map<ItemType, engine::Ref<CharInfoEquipItem>> Equipitems;
    engine::Ref<Ingame_CharInfo_Research> research;
    engine::Ref<TessTweenButton> giveupButton;
    engine::Ref<engine::ui::UILabel> giveupLabel;
    engine::Ref<engine::SceneObject> blockTooltipButton;
    bool isInitSkin = false;

    engine::Subscription _familiarity;
    std::vector<engine::Subscription> _openHandlers;
};

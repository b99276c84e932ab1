#pragma once

#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class StartWeaponView;

// The starting-weapon choice. A tooltip near the inventory names the crude weapon the character
// was given and, when the character's best weapon type is another, recommends that type; its
// button opens this panel, which offers the other crude weapons (greyed while the character's
// familiarity with their type is 49 or less, highlighted from the veteran grade D on). Picking
// one asks the server to exchange the starting weapon ("changeStartWeapon"). The views are the
// StartWeaponView components below the panel; each view's TessTweenButton picks it. Main thread
// only.
class PanelStartWeapon : public Ingame_Panel<PanelStartWeapon>
{
public:
    struct StartWeapon
    {
        int32_t itemCode = 0;
        int32_t sortingOrder = 0;
        QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
    };

    static constexpr const char* kGivenKey = "시작아이템 지급";
    static constexpr const char* kRecommendKey = "시작아이템 추천";
    static constexpr const char* kAlreadyGivenKey = "이미 시작 아이템을 지급 받았어";
    static constexpr float kToolTipX = -286.7f;
    static constexpr float kToolTipY = -107.9f;
    static constexpr float kToolTipSeconds = 60.0f;
    // A familiarity at or below this shows the weapon in grey.
    static constexpr float kGrayFamiliarity = 49.0f;

    // The seven crude weapons, in the table's order.
    [[nodiscard]] static const std::vector<StartWeapon>& StartWeapons();
    // The text of the tooltip for that weapon (or none) and best weapon type.
    [[nodiscard]] static std::string ToolTipText(const Varnholt::Model::FieldItem* equipWeapon,
                                                 QeE_WEAPON_TYPE topFamiliarity);

    // `equipWeapon` may be null (no weapon equipped); `TopFamiliarity` is a QeE_WEAPON_TYPE.
    void ShowToolTip(const Varnholt::Model::FieldItem* equipWeapon, int32_t TopFamiliarity);
    // Fills the views with the weapons of every other type, best sorting order first.
    void SortWeapons(QeE_WEAPON_TYPE currentWeapon);
    // Every highlight off; every used view emptied.
    void Clear();
    // A view's tap: the exchange for its weapon, unless the player holds that weapon already.
    void OnClickStartWeapon(StartWeaponView* view);

    // The views in the order they are filled (descending position).
    [[nodiscard]] std::vector<StartWeaponView*> p_views();
    [[nodiscard]] const std::optional<Varnholt::Model::FieldItem>& p_equipWeapon() const
    {
        return _equipWeapon;
    }
    [[nodiscard]] int32_t p_topFamiliarity() const { return _topFamiliarity; }
    // The best weapon type is known and is not the weapon's own.
    [[nodiscard]] bool p_recommendsOther() const { return _recommendsOther; }
    [[nodiscard]] const std::string& p_toolTipText() const { return _toolTipText; }
    [[nodiscard]] int32_t p_showCount() const { return _showCount; }

protected:
    void _Awake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void BindViews();
    std::vector<StartWeaponView*> SortedViews();

    std::vector<engine::Ref<StartWeaponView>> weaponItemViews;
    bool _viewsBound = false;
    std::optional<Varnholt::Model::FieldItem> _equipWeapon;
    int32_t _topFamiliarity = 0;
    bool _recommendsOther = false;
    std::string _toolTipText;
    int32_t _showCount = 0;
};

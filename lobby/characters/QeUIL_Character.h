#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Character.h"
#include "model/records/MatchEnums.h"
#include "model/records/Product.h"
#include "ui/screens/QeUIScene.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QeUIScrollView;

// One cell of the roster: a character and the promotion of its product, if any.
struct QeCharacterRosterData
{
    Varnholt::Model::Character character;
    std::optional<Varnholt::Model::Promotion> promotion;
};

// The roster (L_Character): every character of the account as a cell of one pooled list, filtered
// by the main weapon type a row of eight tabs chooses (one part per tab), in a fixed order: owned,
// then trial, then the rest; then the new, easy and updated tags, a promotion, grade, ranked
// games and class. A cell opens the character detail screen. Main thread only.
class QeUIL_Character : public QeUIScene
{
public:
    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override {}
    bool _OnBack() override { return false; }

    // Fills the list for the weapon type (NONE: every character).
    void UpdateData(QeE_WEAPON_TYPE weaponType);
    // The characters of the weapon type in the roster's order; for NONE the account's own list,
    // sorted in place. Empty without an account list.
    std::vector<Varnholt::Model::Character> SortCharacterList(QeE_WEAPON_TYPE weaponType);
    void OnClick_Tab(QeE_WEAPON_TYPE weaponType);

    // The tab's part and object name of each weapon type, in tab order.
    static QeE_UI_PART PartOf(QeE_WEAPON_TYPE weaponType);
    static std::string TabName(QeE_WEAPON_TYPE weaponType);

    const std::vector<QeCharacterRosterData>& p_cells() const { return *_cells; }

private:
    engine::Ref<QeUIScrollView> _scrollView;
    std::map<int, Varnholt::Model::Promotion> _promotionInfoDic;
    std::shared_ptr<std::vector<QeCharacterRosterData>> _cells =
        std::make_shared<std::vector<QeCharacterRosterData>>();
    bool _started = false;
};

#pragma once

#include "engine/runtime/Ref.h"
#include "match/hud/ConsecrationSubPanelItem.h"
#include "match/hud/FieldSkillSubPanel.h"

#include <memory>
#include <vector>

class QeUIButton;
class QeUIScrollView;

// The consecration's sub-panel: the bag's weapons and protectors, one row each; the player marks
// one and confirms, which spends it for the skill ("selectUseItemForSkill") and leaves the item's
// top category as the skill's integer option. The list is built only while the match is idle.
// Main thread only.
class ConsecrationSubPanel : public FieldSkillSubPanel
{
public:
    static constexpr int32_t kBlessOfFather = 13533;
    static constexpr int32_t kBlessOfSpirit = 13534;

    void OnClickItem(ConsecrationSubPanelItem& row);
    void OnClickConfirmButton();

    [[nodiscard]] std::vector<ConsecrationSubPanelItem*> p_rows() const;
    [[nodiscard]] ConsecrationSubPanelItem* p_selectItem() const { return _selectItem.Get(); }
    [[nodiscard]] bool p_confirmUsable() const;
    [[nodiscard]] QeUIButton* p_confirmButton() const { return _confirmButton.Get(); }

protected:
    void OnInit() override;
    void SetData() override;

private:
    // Lists the bag's weapons and protectors afresh, nothing chosen.
    void BuildList();

    std::shared_ptr<std::vector<ConsecrationSubPanelItemInfo>> _infoList;
    engine::Ref<ConsecrationSubPanelItem> _selectItem;
    engine::Ref<QeUIScrollView> _scrollView;
    engine::Ref<QeUIButton> _confirmButton;
    bool _usable = false;
};

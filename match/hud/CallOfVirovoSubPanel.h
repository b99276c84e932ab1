#pragma once

#include "engine/runtime/Ref.h"
#include "match/hud/FieldSkillSubPanel.h"

#include <vector>

class CallOfVirovoSubPanelItem;
namespace engine::ui
{
class UITable;
}

// The call of Virovo's sub-panel: the evolution targets of the equipped weapon, one entry each (at
// most MAX_CHILD_ITEM). Choosing a target leaves its code as the choice's text option, closes the
// frame and asks the server to evolve the weapon ("evolutionFieldItem"). Entries are the layout's,
// under "Table". Hiding the sub-panel closes the frame. Main thread only.
class CallOfVirovoSubPanel : public FieldSkillSubPanel
{
public:
    static constexpr int MAX_CHILD_ITEM = 2;

    [[nodiscard]] std::vector<CallOfVirovoSubPanelItem*> p_itemList() const;

protected:
    void Awake() override;
    void OnInit() override {}
    void SetData() override;
    void Reset() override;
    LabelSet GetLabelSet(const CharacterSkillContext* ctx) const override;

private:
    engine::Ref<engine::ui::UITable> itemTable;
    std::vector<engine::Ref<CallOfVirovoSubPanelItem>> itemList;
    LabelSet labelSet;
};

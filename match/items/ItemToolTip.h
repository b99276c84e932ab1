#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <string>

class ItemData;
namespace engine::ui
{
class UILabel;
} // namespace engine::ui

// A small tooltip naming an item and its main figure, placed under the entry that was tapped in
// a team view, which closes itself 3 s after each opening. Binds the labels "Name" and "Desc"
// below its object. Main thread only.
class ItemToolTip : public engine::Component
{
public:
    static constexpr double AUTO_CLOSE_SECONDS = 3.0;

    // Places the tooltip at the anchor and shows the item (restarting the 3 s); item code 0
    // hides it. A null anchor leaves the position alone.
    void Open(int32_t itemCode, const engine::SceneObject* transSelectedItem);
    // At the anchor's position, moved by `adjustedPositionY` on the local y.
    void SetPosition(const engine::SceneObject* transSelectedItem, float adjustedPositionY);
    // The item's coloured name and its main figure by the kind of item.
    void SetDesc(const ItemData& itemData);
    // Hides the tooltip after `waitTime` seconds if it is still shown.
    engine::Routine WaitAutoClose(float waitTime);
    // Asks the team for the item shown (team modes only; the socket decides).
    void OnClickRequestItem();

    float adjustedPositionY = -55.0f;

    [[nodiscard]] int32_t p_selectedItemCode() const { return selectedItemCode; }
    [[nodiscard]] std::string p_name() const;
    [[nodiscard]] std::string p_desc() const;

protected:
    void Awake() override;

private:
    void Bind();

    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<engine::ui::UILabel> _desc;
    engine::Routine coWait;
    int32_t selectedItemCode = 0;
    bool _bound = false;
};

#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/Goods.h"

#include <optional>

class QeUIL_EventPopup_FirstInapp;

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
}
} // namespace engine

// One character of the first-purchase event's tab: its name, title line and normal gem price, a
// free claim button (or its greyed stand-by) and a detail button. The claim goes to the server
// and announces what was granted. Main thread only.
class QeUIL_EventPopup_FirstInapp_Item : public engine::Component
{
public:
    // Without goods the three texts are emptied and the buttons stay as they are.
    void SetData(const std::optional<Varnholt::Model::Goods>& goods, bool isGetRewardable);
    void OnClick_Btn_Detail();
    void OnClick_Btn_Get();

    // The panel refilled once a claim's reward popup has closed.
    void SetPanel(QeUIL_EventPopup_FirstInapp* panel);
    [[nodiscard]] const std::optional<Varnholt::Model::Goods>& p_goods() const { return _goods; }
    [[nodiscard]] bool IsClaimShown() const;

protected:
    void Awake() override { Bind(); }

private:
    void Bind();

    bool _bound = false;
    engine::Ref<engine::ui::UILabel> _characterNameLabel;
    engine::Ref<engine::ui::UILabel> _characterDialogueLabel;
    engine::Ref<engine::ui::UILabel> _gemLabel;
    engine::Ref<engine::SceneObject> _getBtnObj;
    engine::Ref<engine::SceneObject> _dimmedBtnObj;
    engine::Ref<QeUIL_EventPopup_FirstInapp> _panel;
    std::optional<Varnholt::Model::Goods> _goods;
};

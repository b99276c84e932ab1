#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIPopup.h"

#include <vector>

enum class QeE_TOURNAMENT_MODE : int32_t;
namespace engine::ui
{
class UILabel;
}

// One mode of the mode popup: title, reward and price, and the weekend badge. Filled once, when
// the popup is made.
class QeUIL_Tournament_SelectMode_Item : public engine::Component
{
public:
    void Init();
    void SetData(QeE_TOURNAMENT_MODE mode);
    void UpdateTitle();
    void UpdateDesc();
    void OnClick_Btn();
    [[nodiscard]] QeE_TOURNAMENT_MODE p_mode() const { return _mode; }

private:
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<engine::SceneObject> _eventObj;
    QeE_TOURNAMENT_MODE _mode{};
};

// Popup 37: the four modes side by side and the marker over the chosen one. Only the tournament
// screen opens it, during the entry window of the first stage.
class QeUIL_Tournament_SelectMode_Popup : public QeUIPopup
{
public:
    void _Awake() override;
    bool _OnBack() override { return false; }
    // The argument is not read: the marker moves to the manager's chosen mode.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_Tournament_SelectMode_Item>>& p_modeItems() const
    {
        return _modeItems;
    }

private:
    engine::Ref<engine::SceneObject> _selectTr;
    std::vector<engine::Ref<QeUIL_Tournament_SelectMode_Item>> _modeItems;
};

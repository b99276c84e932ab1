#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIPopup.h"

#include <any>
#include <cstdint>
#include <vector>

class QeUIL_SettingBase;

// The lobby's settings popup (template "UIL_SettingPopup"): a row of tab buttons over three pages.
// The popup only switches pages, routes the back key and tells the shown page when it closes;
// every setting is read and written by its page. Made once by the popup manager (p_setting) and
// reused. Main thread only.
class QeUIL_SettingPopup : public QeUIPopup
{
public:
    VH_NESTED_ENUM(QeE_SettingType, int32_t, Basic = 0, Game = 1, Steam = 2)

    void _Awake() override;
    // Asks the pages in list order; the first that uses the key keeps the popup open.
    bool _OnBack() override;
    // Every opening starts on the basic page; the data is not read.
    void _SetData(const std::any& data) override;
    void _Close() override;

    void OnClick_Btn_Basic();
    void OnClick_Btn_Game();
    void OnClick_Btn_Steam();
    // Shows the page of the type and hides the others; the PC page is reached only through here.
    void SetTabUI(QeE_SettingType type);

    // The pages in the order they stand in the popup's tree.
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_SettingBase>>& p_listTabUI() const { return _listTabUI; }

private:
    std::vector<engine::Ref<QeUIL_SettingBase>> _listTabUI;
};

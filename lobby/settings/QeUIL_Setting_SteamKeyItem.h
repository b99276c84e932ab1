#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui
{
class UILabel;
}

// One key row of the PC settings page: the action's title ("Label_Title"), its key ("Label_Key", red
// while unassigned) and the selection frame ("Sprite_Frame") that asks for a key while the row waits
// for one. Its button "Btn_Edit" toggles the selection through the page. Made by cloning the page's
// row template. Main thread only.
class QeUIL_Setting_SteamKeyItem : public engine::Component
{
public:
    using Callback = std::function<void(QeUIL_Setting_SteamKeyItem*)>;

    // Keeps the category and the click callback, shows the title, then the key.
    void SetData(const std::string& catagory, const std::string& title, const std::string& code,
                 Callback call);
    void SetKey(const std::string& key);
    void Selected(bool isSelected);
    [[nodiscard]] bool isSelected() const;
    // A selected row lets go of its selection; an unselected one asks the page (which selects it
    // only when no other row is selected).
    void OnClick_Btn_Edit();
    // Colours the key label and gives the text to show for a key-code name: the digit of "Alpha1" and
    // the like, the name itself otherwise.
    std::string RenameKeyCode(const std::string& code);

    [[nodiscard]] const std::string& p_catagory() const { return _catagory; }
    [[nodiscard]] engine::ui::UILabel* p_lblKey() const { return _lblKey.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Setting_SteamKeyItem>(*this);
    }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UILabel> _lblKey;
    engine::Ref<engine::SceneObject> _goFrame;
    Callback _call;
    std::string _catagory;
};

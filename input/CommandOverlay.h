#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "input/IngameState.h"
#include "input/TessActionCode.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine::ui
{
class UILabel;
class UIPanel;
class UISprite;
} // namespace engine::ui

// The key hints over the match panels: small labels that show which key (keyboard) or button
// (gamepad, with a coloured frame) triggers each action, filled from the key bindings; the hints
// of the current match UI state; and the frame that marks the inventory slot under the cursor.
//
// It keeps what its own object holds, by name, when it wakes: every label by its object's name,
// every UI panel by its object's name, and the popups of the states as children named
// "Popup_<STATE>" (for example "Popup_BATTLE"). Found in the scene, never created. Main thread.
class CommandOverlay : public SceneObjectInstance<CommandOverlay>
{
public:
    using ApplyDelegate = std::function<void(engine::ui::UILabel* label, int inputType)>;

    static constexpr float StandardAlphaValue = 0.9f;
    static constexpr int joystickStartIndex = 330;
    static constexpr int inputTypeCount = 2;

    [[nodiscard]] bool IsUsingPad() const { return isUsingPad; }
    [[nodiscard]] engine::ui::UILabel* GetLabel(std::string_view key) const;
    [[nodiscard]] engine::ui::UIPanel* GetPanel(std::string_view key) const;

    // The hint of an action for input type 0 (keyboard) or 1 (gamepad): the last bound name that
    // fits the type; empty when none does.
    [[nodiscard]] std::string GetKeycode(TessActionCode action, int inputType) const;
    [[nodiscard]] static std::string RenameKeyCode(std::string_view keyCode);
    [[nodiscard]] static std::string RenameCustomKeyCode(TessActionCode action);

    // Fills both hint tables from the bindings (again after the bindings change: they start empty).
    void CachedKeyCode();
    void CachedColor();
    // Fills every label for an input type (0 keyboard, 1 gamepad).
    void Apply(int useJoystick);
    void ApplyLabel(engine::ui::UILabel* label, int type, TessActionCode actionCode,
                    const ApplyDelegate& callback);
    void ApplyFrameColor(engine::ui::UILabel* label, int type);
    void ResetLabel();
    void ResetLabel(engine::ui::UILabel* label);

    void SelectInputType(IngameState state);
    void SetActivePopup(IngameState state);
    void CastingLabel(bool isOpen);
    void SetInvenFramePosition(const engine::Vector3& position);
    void SetInvenFrameAlpha(float alpha);
    // Shows or hides the overlay's three hint panels.
    void SetOverlay(bool value);
    // Moves the hints that belong inside the match panels into them.
    void SetParent();

    bool isUsingPad = false;
    bool isVisible = true;

    [[nodiscard]] const std::map<TessActionCode, std::string>& p_keyCode(int type) const
    {
        return keyCode[static_cast<size_t>(type)];
    }
    [[nodiscard]] float p_invenFrameAlpha() const;

protected:
    void _Awake() override;

private:
    void Show(engine::SceneObject* object, bool shown);
    void ShowLabelObject(std::string_view key, bool shown);

    engine::Ref<engine::SceneObject> popupMutiItem, popupSingleItem, itemFrameBasic, fieldCommand,
        popupCharItem, popupCasting, smartCommand, popup;
    engine::Ref<engine::ui::UIPanel> panelPopup;
    engine::Ref<engine::SceneObject> invenFrame;
    std::map<std::string, engine::Ref<engine::ui::UIPanel>, std::less<>> panelList;
    std::map<std::string, engine::Ref<engine::ui::UILabel>, std::less<>> labelList;
    std::map<IngameState, engine::Ref<engine::SceneObject>> popupList;
    std::map<std::string, engine::Color, std::less<>> cachedColor;
    std::array<std::map<TessActionCode, std::string>, inputTypeCount> keyCode;
};

#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/settings/QeUIL_SettingBase.h"

#include <functional>
#include <optional>
#include <string>

class QeUIToggleOnOff;

namespace engine::ui
{
class UIInput;
} // namespace engine::ui

// The game page of the settings popup (template "UIL_Setting_Game"): five on/off options kept on
// the device (QeUserConfig, on until the player turns them off), read by the lobby's character
// pictures, the match's effects, the matching indicator, the match's item popup and its
// inventory view; and the editor of the player's two battle lines, the greeting said in battle
// (watchword) and the last words (lastword), which live on the server's user record.
//
// Layout (child names, found when the page first becomes active): the toggles "Toggle_Live2d",
// "Toggle_SkillEffect", "Toggle_MatchingVibration", "Toggle_VeteranAlert",
// "Toggle_InvenTypeAutoChange" (QeUIToggleOnOff); the text fields "Input_WatchWord" and
// "Input_LastWord", each with its caption label "Label_Caption"; the title "Label_Speech"; the
// send buttons "Btn_WatchWord" and "Btn_LastWord". Main thread only.
class QeUIL_Setting_Game : public QeUIL_SettingBase
{
public:
    using Callback = std::function<void()>;

    [[nodiscard]] QeUIL_SettingPopup::QeE_SettingType GetSettingType() const override
    {
        return QeUIL_SettingPopup::QeE_SettingType::Game;
    }
    // Shows the player's current lines as the fields' placeholders and empties what was typed.
    void Show() override;
    // Nothing to put away: every change is stored when it is made.
    void Close() override {}

    // Each flips its stored option, moves its toggle and shows the option's message.
    void OnClick_Btn_Live2D();
    void OnClick_Btn_SkillEffect();
    void OnClick_Btn_MatchingVibration();
    void OnClick_Btn_VeteranAlert();
    void OnClick_Btn_TypeAutoChange();

    // Sends the typed battle line (last words) with the other line unchanged, when it differs
    // from the current one and passes CheckWord.
    void OnClick_Btn_WatchWord();
    void OnClick_Btn_LastWord();

    void SetWord();
    // The text may be sent: not empty (refused without a message), no character outside the
    // allowed set, no banned word (each refused with its box).
    [[nodiscard]] bool CheckWord(const std::string& text) const;
    // POST "/users/{0}" with the user record's settings and both lines; on success the record
    // takes the lines the server answered, the page shows them and `call` runs. On an error the
    // message is logged and nothing changes (the central handling may show its own box).
    void ReqeustWord(const std::optional<std::string>& watchWord, const std::optional<std::string>& lastWord,
                     Callback call);

    [[nodiscard]] QeUIToggleOnOff* p_toggleLive2D() const { return _toggleLive2D.Get(); }
    [[nodiscard]] QeUIToggleOnOff* p_toggleSkillEffect() const { return _toggleSkillEffect.Get(); }
    [[nodiscard]] QeUIToggleOnOff* p_toggleMatchingVibration() const { return _toggleMatchingVibration.Get(); }
    [[nodiscard]] QeUIToggleOnOff* p_toggleVeteranAlert() const { return _toggleVeteranAlert.Get(); }
    [[nodiscard]] QeUIToggleOnOff* p_toggleInvenTypeAutoChange() const { return _toggleInvenTypeAutoChange.Get(); }
    [[nodiscard]] engine::ui::UIInput* p_inputWatchWord() const { return _inputWatchWord.Get(); }
    [[nodiscard]] engine::ui::UIInput* p_inputLastWord() const { return _inputLastWord.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void FindControls();
    // One option's road: read and flip, store, move the toggle, show the message (with the
    // handler, when given, run as the box closes).
    void ChangeOption(bool (*get)(), void (*set)(bool), QeUIToggleOnOff* toggle, const std::string& messageKey,
                      Callback onClosed = nullptr);

    bool _isFound = false;
    bool _isFilled = false;
    engine::Ref<QeUIToggleOnOff> _toggleLive2D;
    engine::Ref<QeUIToggleOnOff> _toggleSkillEffect;
    engine::Ref<QeUIToggleOnOff> _toggleMatchingVibration;
    engine::Ref<QeUIToggleOnOff> _toggleVeteranAlert;
    engine::Ref<QeUIToggleOnOff> _toggleInvenTypeAutoChange;
    engine::Ref<engine::ui::UIInput> _inputWatchWord;
    engine::Ref<engine::ui::UIInput> _inputLastWord;
};

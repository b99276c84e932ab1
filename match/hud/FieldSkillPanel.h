#pragma once

#include "core/Skill.h"
#include "engine/runtime/Ref.h"
#include "match/hud/FieldSkillSubPanel.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TessTooltip;
namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
}
} // namespace engine

// The field-skill panel: the frame a skill's choice is made in. It keeps the options the choice
// produced, which the skill's field effect reads later: the text options and the integer option per
// skill belong to the current choice (cleared each time a sub-panel is opened), the yes/no option
// per skill lives for the whole match.
//
// The skill decides the sub-panel: after the fade-in the frame asks the attribute registry for the
// template of the bound skill's sub-panel class, creates it under "Anchor" (or reuses the one it
// made for the same skill), binds it to the player's context of the skill and shows it; closing
// hides it, which resets its choice. Main thread only.
class FieldSkillPanel : public Ingame_Panel<FieldSkillPanel>
{
protected:
    void _Awake() override;
    void OnOpened() override;
    void OnClose() override;

public:
    // Appends a text option of the current choice.
    static void AddOptionParam(const std::string& option) { s_optionParams.push_back(option); }
    // The text options of the current choice, in the order they were added.
    [[nodiscard]] static const std::vector<std::string>& GetOptionParam() { return s_optionParams; }
    // Sets the integer option of the skill for the current choice. A code that names no skill stands
    // for skill 0, as it does when read.
    static void AddOptionParam(int32_t skill, int32_t option);
    // The skill's integer option; 0 when none was set.
    [[nodiscard]] static int32_t GetOptionInt(int32_t skill);
    // Records the yes/no option of the skill's last choice.
    static void AddOptionParam(int32_t skill, bool option);
    // The skill's yes/no option; false when none was recorded.
    [[nodiscard]] static bool GetOptionBool(int32_t skill);
    // Forgets the current choice's text and integer options; the yes/no options stay.
    static void ClearChoiceOptions()
    {
        s_optionParams.clear();
        s_intOptions.clear();
    }
    // Forgets every option (a new match run).
    static void ClearOptions()
    {
        ClearChoiceOptions();
        s_boolOptions.clear();
    }

    // The skill whose choice the panel shows next; a number that names no skill keeps the binding.
    void SetSkillId(int32_t skillId);
    [[nodiscard]] int32_t p_skillId() const { return static_cast<int32_t>(_bindSkill); }
    // The frame's title and tooltip text.
    void SetLabel(const FieldSkillSubPanel::LabelSet& labelSet);

    // The sub-panel made for the bound skill, kept between openings; null before the first.
    [[nodiscard]] FieldSkillSubPanel* p_currentOpenSubPanel() const { return _currentOpenSubPanel.Get(); }
    [[nodiscard]] std::string p_title() const;
    [[nodiscard]] std::string p_tooltipText() const;
    [[nodiscard]] bool p_tooltipShown() const;
    // A close has begun and the panel has not opened its sub-panel again since; a sub-panel
    // hidden by that close must not close the frame a second time.
    [[nodiscard]] bool p_isClosing() const { return _isClosing; }

private:
    // Finds the sub-panel serving the bound skill or makes it; null (logged) when none can be.
    FieldSkillSubPanel* PrepareSubPanel();

    engine::Ref<engine::SceneObject> _rootObject;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<TessTooltip> _spriteToolTip;
    Skill _bindSkill = Skill::NONE;
    engine::Ref<FieldSkillSubPanel> _currentOpenSubPanel;
    bool _isClosing = false;
    // The key the options of a skill code are kept under: the code, or 0 when it names no skill.
    [[nodiscard]] static int32_t OptionKey(int32_t skill);

    static inline std::vector<std::string> s_optionParams;
    static inline std::map<int32_t, int32_t> s_intOptions;
    static inline std::map<int32_t, bool> s_boolOptions;
};

#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The field-skill panel: the frame a skill's choice is made in. It keeps the options the choice
// produced, which the skill's field effect reads later: the text options and the integer option per
// skill belong to the current choice (cleared each time a sub-panel is opened), the yes/no option
// per skill lives for the whole match. Main thread only.
class FieldSkillPanel : public Ingame_Panel<FieldSkillPanel>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Closable); }

public:
    // Appends a text option of the current choice.
    static void AddOptionParam(const std::string& option) { s_optionParams.push_back(option); }
    // The text options of the current choice, in the order they were added.
    [[nodiscard]] static const std::vector<std::string>& GetOptionParam() { return s_optionParams; }
    // Sets the integer option of the skill for the current choice.
    static void AddOptionParam(int32_t skill, int32_t option) { s_intOptions[skill] = option; }
    // The skill's integer option; 0 when none was set.
    [[nodiscard]] static int32_t GetOptionInt(int32_t skill)
    {
        const auto found = s_intOptions.find(skill);
        return found != s_intOptions.end() ? found->second : 0;
    }
    // Records the yes/no option of the skill's last choice.
    static void AddOptionParam(int32_t skill, bool option) { s_boolOptions[skill] = option; }
    // The skill's yes/no option; false when none was recorded.
    [[nodiscard]] static bool GetOptionBool(int32_t skill)
    {
        const auto found = s_boolOptions.find(skill);
        return found != s_boolOptions.end() && found->second;
    }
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

    // The skill whose choice the panel shows next.
    void SetSkillId(int32_t skillId) { _skillId = skillId; }
    [[nodiscard]] int32_t p_skillId() const { return _skillId; }

private:
    int32_t _skillId = 0;
    static inline std::vector<std::string> s_optionParams;
    static inline std::map<int32_t, int32_t> s_intOptions;
    static inline std::map<int32_t, bool> s_boolOptions;
};

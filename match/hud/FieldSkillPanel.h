#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <map>

// The field-skill panel: the frame a skill's choice is made in. It keeps, per skill, the yes/no
// option of the last choice, which the skill's field effect reads later; the options outlive the
// panel's opening and closing (not the match run). Main thread only.
class FieldSkillPanel : public Ingame_Panel<FieldSkillPanel>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Closable); }

public:
    // Records the yes/no option of the skill's last choice.
    static void AddOptionParam(int32_t skill, bool option) { s_boolOptions[skill] = option; }
    // The skill's yes/no option; false when none was recorded.
    [[nodiscard]] static bool GetOptionBool(int32_t skill)
    {
        const auto found = s_boolOptions.find(skill);
        return found != s_boolOptions.end() && found->second;
    }
    static void ClearOptions() { s_boolOptions.clear(); }

    // The skill whose choice the panel shows next.
    void SetSkillId(int32_t skillId) { _skillId = skillId; }
    [[nodiscard]] int32_t p_skillId() const { return _skillId; }

private:
    int32_t _skillId = 0;
    static inline std::map<int32_t, bool> s_boolOptions;
};

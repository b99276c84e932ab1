#pragma once

#include "engine/reflect/Enum.h"
#include "match/hud/Ingame_Panel.h"

#include <array>
#include <cstdint>
#include <string>

class ButtonProperty;

// What an answer of the choices panel does when picked.
VH_ENUM(ClueType, int32_t, NONE = 0, PASSCODE = 1, FIND_ITEM_GUN = 2, FIND_ITEM_BOW = 3, FIND_ITEM_THROW = 4,
        FIND_ITEM_BLADE = 5, FIND_ITEM_STAB = 6, FIND_ITEM_BLUNT = 7, FIND_ITEM_PUNCH = 8, GET_EXP = 9)

// The choices panel: up to three answers shown when a search finds a clue. Only the pass-code
// answer does something (it opens the hacking scene); any answer closes the panel. An answer with
// an empty text is hidden. The answers' objects "Select_01".."Select_03" and their labels
// "Label_Name" are written when the layout has them. Main thread only.
class Ingame_Choices : public Ingame_Panel<Ingame_Choices>
{
public:
    static constexpr int32_t kAnswerCount = 3;

    struct Answer
    {
        std::string text;
        ClueType clue = ClueType::NONE;
        bool shown = false;
    };

    // Answer `index` (0 to 2; others are logged and ignored).
    void SetupClueQuestion(int32_t index, const std::string& text, ClueType clue);
    // An answer's button: runs the answer of its option number.
    void SelectQuestion(const ButtonProperty* property);
    // Runs answer `select` (1 to 3; others only close), then closes the panel.
    void ExcuteSelect(int32_t select);

    [[nodiscard]] const Answer& p_answer(int32_t index) const { return _answers.at(static_cast<size_t>(index)); }
    // How often the pass-code answer opened the hacking scene.
    [[nodiscard]] int32_t p_passCodeCount() const { return _passCodeCount; }

protected:
    // Each answer's button "Select_0N" runs answer N.
    void _Awake() override;

private:
    void ShowAnswer(int32_t index);

    std::array<Answer, kAnswerCount> _answers{};
    int32_t _passCodeCount = 0;
};

/*
 * Stores up to three answers and runs the one that is picked. SetupClueQuestion fills an answer
 * and ShowAnswer copies it to the layout; a button press goes through SelectQuestion to
 * ExcuteSelect, which acts on the stored clue and closes the panel. Setup counts answers from 0
 * and selection from 1, so answer 0 is picked as 1.
 */
#include "match/hud/Ingame_Choices.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "match/session/Ingame_Socket.h"
#include "services/QeGameManager.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessTweenButton.h"

#include <string>

void Ingame_Choices::_Awake()
{
    engine::Ref<Ingame_Choices> self(this);
    for (int32_t index = 0; index < kAnswerCount; ++index)
    {
        engine::SceneObject* parent = Owner()->Find("Select_0" + std::to_string(index + 1));
        auto* button = parent != nullptr ? parent->GetComponent<TessTweenButton>() : nullptr;
        if (button == nullptr)
            continue;
        // The number that runs comes from this property and not from the loop: an optionNumber of
        // 2 on "Select_01" would run _answers[1].
        engine::Ref<ButtonProperty> property(parent->GetComponent<ButtonProperty>());
        button->SetClickCallback(
            [self, property]
            {
                if (Ingame_Choices* choices = self.Get())
                    choices->SelectQuestion(property.Get());
            });
    }
}

void Ingame_Choices::SelectQuestion(const ButtonProperty* property)
{
    // A button without a property passes 0, which matches no answer and just closes the panel.
    ExcuteSelect(property != nullptr ? property->optionNumber : 0);
}

void Ingame_Choices::SetupClueQuestion(int32_t index, const std::string& text, ClueType clue)
{
    QeLogger::Log("CLUE SETUP {0} :: {1} || {2}", index, text,
                  std::string(engine::Enum<ClueType>::Name(clue, "?")));
    if (index < 0 || index >= kAnswerCount)
    {
        QeLogger::LogError("[Ingame_Choices.SetupClueQuestion] no answer {0}", index);
        return;
    }
    Answer& answer = _answers[static_cast<size_t>(index)];
    answer.text = text;
    answer.shown = !text.empty();
    answer.clue = clue;
    // The answer is stored before the layout is touched, so p_answer reports it even when its
    // object is absent.
    ShowAnswer(index);
}

// Does no range check of its own; the index must already lie within 0 to 2. A hidden answer
// returns before its label is written, so the label keeps its former text.
void Ingame_Choices::ShowAnswer(int32_t index)
{
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    engine::SceneObject* parent = owner->Find("Select_0" + std::to_string(index + 1));
    if (parent == nullptr)
        return;
    const Answer& answer = _answers[static_cast<size_t>(index)];
    parent->SetActive(answer.shown);
    if (!answer.shown)
        return;
    if (engine::SceneObject* labelObject = parent->Find("Label_Name"))
    {
        if (auto* label = labelObject->GetComponent<engine::ui::UILabel>())
            label->SetText(answer.text);
    }
}

void Ingame_Choices::ExcuteSelect(int32_t select)
{
    QeLogger::Log("ExcuteSelect::{0}", select);
    const ClueType clue =
        select >= 1 && select <= kAnswerCount ? _answers[static_cast<size_t>(select - 1)].clue : ClueType::NONE;
    switch (clue)
    {
    case ClueType::NONE:
        QeLogger::Log("NOTHING HAPPEN");
        break;
    case ClueType::PASSCODE:
        QeLogger::Log("USE PASSCODE");
        // The count rises only when the entry is really requested: there must be a socket instance
        // and the game must not already be in pass-code mode.
        if (Ingame_Socket* facade = Ingame_Socket::Instance();
            facade != nullptr && QeGameManager::Instance().p_modeStatus() != QeE_GAME_MODE::PASSCODE)
        {
            ++_passCodeCount;
            facade->ShowPassCodeEnter();
        }
        break;
    default:
        break;
    }
    close();
}

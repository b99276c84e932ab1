#include "scenario/ui/ScenarioTypewriter.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Utf.h"
#include "engine/ui/UILabel.h"

#include <cmath>

namespace ScenarioUI
{

namespace
{

size_t CountCharacters(std::string_view text)
{
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count)
        (void)engine::DecodeUtf8(text, pos);
    return count;
}

} // namespace

void ScenarioTypewriter::ReadProperties(const engine::PropertyReader& read)
{
    read.Float("charsPerSecond", _charsPerSecond);
}

void ScenarioTypewriter::Awake()
{
    _label = engine::Ref<engine::ui::UILabel>(Owner()->GetComponent<engine::ui::UILabel>());
}

void ScenarioTypewriter::ResetToBeginning()
{
    if (engine::ui::UILabel* label = _label.Get())
        _fullText = label->Text();
    _total = CountCharacters(_fullText);
    _startTime = engine::Time::GameTime();
    _finished = false;
    Show(0);
}

void ScenarioTypewriter::Finish()
{
    Show(_total);
    _finished = true;
    SetEnabled(false);
}

void ScenarioTypewriter::Update()
{
    if (_finished)
        return;
    const double elapsed = engine::Time::GameTime() - _startTime;
    const auto characters =
        static_cast<size_t>(std::floor(std::max(0.0, elapsed) * static_cast<double>(_charsPerSecond)));
    if (characters >= _total)
    {
        Finish();
        return;
    }
    if (characters != _shown)
        Show(characters);
}

void ScenarioTypewriter::Show(size_t characters)
{
    _shown = characters;
    engine::ui::UILabel* label = _label.Get();
    if (label == nullptr)
        return;
    size_t pos = 0;
    for (size_t i = 0; i < characters && pos < _fullText.size(); ++i)
        (void)engine::DecodeUtf8(_fullText, pos);
    label->SetText(_fullText.substr(0, pos));
}

} // namespace ScenarioUI

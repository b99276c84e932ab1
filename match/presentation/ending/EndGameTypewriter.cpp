#include "match/presentation/ending/EndGameTypewriter.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"

namespace
{

// The byte just after the UTF-8 character that starts at `at`.
size_t NextCharacter(const std::string& text, size_t at)
{
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

} // namespace

void EndGameTypewriter::ReadProperties(const engine::PropertyReader& read)
{
    if (read.Float("charsPerSecond", _charsPerSecond) && _charsPerSecond <= 0.0f)
        _charsPerSecond = kDefaultCharsPerSecond;
}

void EndGameTypewriter::Awake()
{
    _label = engine::Ref<engine::ui::UILabel>(Owner()->GetComponent<engine::ui::UILabel>());
    if (engine::ui::UILabel* label = _label.Get())
        _fullText = label->Text();
}

void EndGameTypewriter::OnEnable()
{
    _finished = false;
    if (_typing.IsRunning())
        StopRoutine(_typing);
    Show(0);
    _typing = StartRoutine(Type());
}

void EndGameTypewriter::SetFullText(std::string text)
{
    _fullText = std::move(text);
    if (IsActiveAndEnabled())
    {
        OnEnable();
        return;
    }
    // A line not shown yet keeps the whole text on its label: the first wake takes it from there,
    // and showing the line types it from the start.
    if (auto* label = Owner()->GetComponent<engine::ui::UILabel>())
        label->SetText(_fullText);
}

void EndGameTypewriter::Finish()
{
    if (_typing.IsRunning())
        StopRoutine(_typing);
    Show(_fullText.size());
    _finished = true;
}

void EndGameTypewriter::Show(size_t bytes)
{
    if (engine::ui::UILabel* label = _label.Get())
        label->SetText(_fullText.substr(0, bytes));
}

engine::Routine EndGameTypewriter::Type()
{
    engine::Ref<EndGameTypewriter> self(this);
    size_t shown = 0;
    while (shown < _fullText.size())
    {
        co_await engine::WaitForSeconds{1.0f / _charsPerSecond};
        if (self.Get() == nullptr)
            co_return;
        shown = NextCharacter(_fullText, shown);
        Show(shown);
    }
    _finished = true;
    (void)Owner()->SendNamedCall("endtypo");
}

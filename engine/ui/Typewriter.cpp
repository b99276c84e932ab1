#include "engine/ui/Typewriter.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Utf.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UILabel.h"

#include <cmath>
#include <limits>

namespace engine::ui
{

namespace
{

// Skips the markup tags at `pos`; returns where the next letter (or the end) starts.
size_t SkipTags(const std::string& text, size_t pos, bool markup)
{
    if (!markup)
        return pos;
    while (pos < text.size())
    {
        const size_t tag = MarkupTagLength(text, pos);
        if (tag == 0)
            break;
        pos += tag;
    }
    return pos;
}

// Steps over the letter at `pos` (which is no tag).
size_t SkipLetter(const std::string& text, size_t pos)
{
    if (text.compare(pos, 2, "\\n") == 0)
        return pos + 2;
    (void)DecodeUtf8(text, pos);
    return pos;
}

} // namespace

std::string Typewriter::RevealedText(const std::string& text, size_t letters, bool markup)
{
    size_t pos = SkipTags(text, 0, markup);
    for (size_t i = 0; i < letters && pos < text.size(); ++i)
        pos = SkipTags(text, SkipLetter(text, pos), markup);
    return text.substr(0, pos);
}

size_t Typewriter::CountLetters(const std::string& text, bool markup)
{
    size_t count = 0;
    for (size_t pos = SkipTags(text, 0, markup); pos < text.size(); ++count)
        pos = SkipTags(text, SkipLetter(text, pos), markup);
    return count;
}

void Typewriter::ReadProperties(const PropertyReader& read)
{
    read.Float("lettersPerSecond", _lettersPerSecond);
}

void Typewriter::Awake()
{
    _label = Ref<UILabel>(Owner()->GetComponent<UILabel>());
}

UILabel* Typewriter::Label()
{
    if (!_label)
        _label = Ref<UILabel>(Owner()->GetComponent<UILabel>());
    return _label.Get();
}

void Typewriter::ResetToBeginning()
{
    UILabel* label = Label();
    // Mid-reveal the label holds only the letters revealed so far, which are not the text to start again.
    if (label == nullptr)
        _fullText.clear();
    else if (_finished || label->Text() != _shownText)
        _fullText = label->Text();
    _letters = CountLetters(_fullText, label == nullptr || label->SupportEncoding());
    _elapsed = 0.0;
    _restartFrame = Time::FrameCount();
    _finished = false;
    Show(0);
}

void Typewriter::Finish()
{
    // A finished reveal leaves the label alone: it may hold another text by now.
    if (_finished)
        return;
    Show(_letters);
    _finished = true;
    OnFinished();
}

void Typewriter::Update()
{
    if (_finished)
        return;
    if (UILabel* label = Label(); label != nullptr && label->Text() != _shownText)
    {
        // Someone else gave the label a text: that one is revealed now.
        ResetToBeginning();
        return;
    }
    if (Time::FrameCount() != _restartFrame)
        _elapsed += Time::DeltaTime();
    size_t letters = std::numeric_limits<size_t>::max();
    if (_lettersPerSecond > 0.0f)
    {
        const double reached = std::floor(_elapsed * static_cast<double>(_lettersPerSecond));
        if (reached < static_cast<double>(_letters))
            letters = static_cast<size_t>(reached);
    }
    if (letters >= _letters)
    {
        Finish();
        return;
    }
    if (letters != _revealed)
        Show(letters);
}

void Typewriter::Show(size_t letters)
{
    _revealed = letters < _letters ? letters : _letters;
    UILabel* label = Label();
    if (label == nullptr)
        return;
    _shownText =
        _revealed >= _letters ? _fullText : RevealedText(_fullText, _revealed, label->SupportEncoding());
    label->SetText(_shownText);
}

} // namespace engine::ui

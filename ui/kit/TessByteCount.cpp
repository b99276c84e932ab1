/*
 * Keeps a text input within a byte limit and prints the current count. Awake resolves the two
 * layout paths and subscribes UpdateCount to the input's change event; from then on a change cuts
 * a text that is too long, which raises the event again, or else writes the label. Awake itself
 * does not count, so the label keeps its layout text until the first change.
 */
#include "ui/kit/TessByteCount.h"

#include "core/QeLogger.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/EucKr.h"
#include "engine/text/Format.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <array>

// The subscription is left out, as its handler leads to the source; a copy makes its own in Awake.
TessByteCount::TessByteCount(const TessByteCount& other)
    : engine::Component(other), MAX_BYTE_COUNT(other.MAX_BYTE_COUNT), textInput(other.textInput),
      targetLabel(other.targetLabel), encoding(other.encoding),
      titleCountingFormat(other.titleCountingFormat), _inputPath(other._inputPath),
      _labelPath(other._labelPath)
{
}

void TessByteCount::Awake()
{
    auto find = [this](const std::string& path) -> engine::SceneObject*
    {
        engine::SceneObject* object = engine::ui::ResolveObjectPath(*Owner(), path);
        if (object == nullptr)
            QeLogger::LogError("[TessByteCount] no object at \"" + path + "\" for " + Name());
        return object;
    };
    if (!_inputPath.empty())
        if (engine::SceneObject* object = find(_inputPath))
            textInput = engine::Ref<engine::ui::UIInput>(object->GetComponent<engine::ui::UIInput>());
    if (!_labelPath.empty())
        if (engine::SceneObject* object = find(_labelPath))
            targetLabel = engine::Ref<engine::ui::UILabel>(object->GetComponent<engine::ui::UILabel>());
    // A copy made later has empty paths and keeps the references that RemapReferences gave it.
    _inputPath.clear();
    _labelPath.clear();

    engine::ui::UIInput* input = textInput.Get();
    // An input wired to something else already is left to that.
    if (input == nullptr || !input->onChange.Empty())
        return;
    // The handler holds a reference that can become empty, so an event after this component's end
    // does nothing.
    engine::Ref<TessByteCount> self(this);
    _changed = input->onChange.Add(
        [self]
        {
            if (TessByteCount* counter = self.Get())
                counter->UpdateCount();
        });
}

void TessByteCount::UpdateCount()
{
    engine::ui::UIInput* input = textInput.Get();
    engine::ui::UILabel* label = targetLabel.Get();
    if (input == nullptr || label == nullptr)
        return;
    // A negative limit becomes 0 before the cast; -1 as size_t would be a huge number and nothing
    // would be cut.
    const size_t limit = static_cast<size_t>(std::max(MAX_BYTE_COUNT, 0));
    const std::string& text = input->Value();
    // With a limit of 20, eleven Korean syllables make 22 bytes and are cut to ten, which then
    // show as "20/20 byte".
    const size_t bytes = engine::EucKrByteLength(text);
    if (bytes > limit)
    {
        // All surplus characters go in one step: a pasted text would otherwise come back through
        // the change event once per character. Setting the value raises the event again, and
        // that round shows the count.
        input->SetValue(engine::TruncateEucKrBytes(text, limit));
        return;
    }
    std::string error;
    const std::array<engine::FormatArg, 2> args{engine::FormatArg(static_cast<int>(bytes)),
                                                engine::FormatArg(MAX_BYTE_COUNT)};
    // A format that fails leaves the label's old text in place and is logged.
    if (std::optional<std::string> shown = engine::TryFormatList(titleCountingFormat, args, &error))
        label->SetText(std::move(*shown));
    else
        QeLogger::LogError("[TessByteCount] the counting format \"" + titleCountingFormat + "\" of " +
                           Name() + " does not format: " + error);
}

void TessByteCount::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("MAX_BYTE_COUNT", MAX_BYTE_COUNT);
    read.String("textInput", _inputPath);
    read.String("targetLabel", _labelPath);
    read.String("encoding", encoding);
    read.String("titleCountingFormat", titleCountingFormat);
}

void TessByteCount::RemapReferences(const engine::CloneMap& map)
{
    textInput = map.Map(textInput);
    targetLabel = map.Map(targetLabel);
}

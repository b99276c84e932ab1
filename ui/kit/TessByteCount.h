#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <string>

namespace engine::ui
{
class UIInput;
class UILabel;
} // namespace engine::ui

// Limits a text input to MAX_BYTE_COUNT bytes as the server counts them (EUC-KR: a Korean
// syllable 2 bytes, an ASCII character 1) and shows the count in a label, "12/20 byte". It
// follows the input's change event from waking, unless that event has a listener already.
// Main thread only.
class TessByteCount : public engine::Component
{
public:
    TessByteCount() = default;
    TessByteCount(const TessByteCount& other);

    int MAX_BYTE_COUNT = 0;
    engine::Ref<engine::ui::UIInput> textInput;
    engine::Ref<engine::ui::UILabel> targetLabel;
    std::string encoding; // kept for the layouts; the count is always EUC-KR
    std::string titleCountingFormat = "{0}/{1} byte";

    // What a change of the input's text does: a text over the limit loses characters from its
    // end until it fits and is set again (the change that setting raises shows the count);
    // otherwise the label shows the count. Nothing without an input or a label.
    void UpdateCount();

    // Reads "MAX_BYTE_COUNT", "textInput" and "targetLabel" (layout paths), "encoding",
    // "titleCountingFormat".
    void ReadProperties(const engine::PropertyReader& read) override;
    void RemapReferences(const engine::CloneMap& map) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessByteCount>(*this);
    }

protected:
    void Awake() override;

private:
    std::string _inputPath;
    std::string _labelPath;
    engine::Subscription _changed;
};

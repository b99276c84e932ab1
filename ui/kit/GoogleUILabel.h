#pragma once

#include "engine/ui/UILabel.h"

// A label that always prints in the text tables' alternative font (LocalizationDB::googleFont),
// whether or not a font was forced on it. When enabled it localises like every label (a "#key"
// text is replaced by the key's text), then once more, so a looked-up text that is itself a key
// ("#other") is resolved too. Main thread only.
class GoogleUILabel : public engine::ui::UILabel
{
public:
    GoogleUILabel() = default;
    GoogleUILabel(const GoogleUILabel& other) = default;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<GoogleUILabel>(*this);
    }

protected:
    void OnEnable() override;
};

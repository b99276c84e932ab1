#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIPopup.h"

namespace engine::ui
{
class UITable;
} // namespace engine::ui

// The terms of use and the privacy policy, each a title and its text in a table of its own
// ("Table_AccessTerms", "Table_PrivacyPolicy"). Popup kind TermAgree; the texts are set when it
// is made and the tables laid out again at each opening. Main thread only.
class QeUIL_TermAgreePopup : public QeUIPopup
{
public:
    void _Awake() override;
    // Lays both tables out again; the data is not read.
    void _SetData(const std::any& data) override;
    void _Close() override {}

private:
    engine::Ref<engine::ui::UITable> _tbAccessTerms;
    engine::Ref<engine::ui::UITable> _tbPrivacyPolicy;
};

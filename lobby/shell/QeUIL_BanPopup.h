#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIPopup.h"

#include <string>

namespace engine::ui
{
class UILabel;
class UITable;
} // namespace engine::ui

// The ban list: the play modes and the characters that are closed to the player for now, each
// block ("Mode", "Charater" in the table "Table") shown only when the server names something for
// it. Opened with no data by the lobby's ban button (popup kind Ban); each opening asks the server
// again, and a failed request leaves what the popup showed before. Main thread only.
class QeUIL_BanPopup : public QeUIPopup
{
public:
    void _Awake() override;
    // Requests the ban list; the data is not read.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    [[nodiscard]] bool IsModeBlockShown() const;
    [[nodiscard]] bool IsCharacterBlockShown() const;

private:
    // Shows the two texts; an empty text hides its block. Then lays the table out.
    void Show(const std::string& modeText, const std::string& characterText);

    engine::Ref<engine::ui::UITable> _tb;
    engine::Ref<engine::ui::UILabel> _lblModeDesc;
    engine::Ref<engine::ui::UILabel> _lblCharacterDesc;
    engine::Ref<engine::SceneObject> _goBanMode;
    engine::Ref<engine::SceneObject> _goBanCharacter;
};

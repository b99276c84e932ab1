#pragma once

#include "observer/PlayerActionUI.h"

#include <string>

namespace engine::ui
{
class UILabel;
class UIWidget;
} // namespace engine::ui

// The observer's action panel over the opposing player: the damage mark and the player's name
// ("Name", a widget with its label "Name/Label"), shown by SetName and hidden by Reset.
class EnemyPlayerActionUI : public PlayerActionUI
{
public:
    engine::Ref<engine::ui::UIWidget> nameWidget;
    engine::Ref<engine::ui::UILabel> nameLabel;

    // The mark cleared and the name hidden.
    void Reset() override;
    void SetName(const std::string& name);

protected:
    void Awake() override;
};

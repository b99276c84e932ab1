#pragma once

#include "model/records/MatchEnums.h"
#include "observer/PlayerActionUI.h"

#include <memory>
#include <string>

class PlayerMessageBox;
namespace engine
{
class Asset;
}

// The action panel over the watched figure: the damage mark and the message box (the
// PlayerMessageBox under "MessageBox"). Main thread only.
class TargetPlayerActionUI : public PlayerActionUI
{
public:
    engine::Ref<PlayerMessageBox> messageBox;

    // The mark cleared and the message box closed.
    void Reset() override;
    // With a duration above 0 the box with a bar of `color` for that long, else the plain box.
    // Nothing in this client calls it with a colour; the stage shows plain boxes.
    void ShowUI(MessageBoxBarColor color, const std::string& message,
                const std::shared_ptr<const engine::Asset>& sprite, float duration);
    void ShowUI(const std::string& message, const std::shared_ptr<const engine::Asset>& resource);
    void CloseMessageBox();

protected:
    void Awake() override;
};

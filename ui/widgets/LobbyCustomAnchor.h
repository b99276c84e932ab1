#pragma once

#include "engine/runtime/Component.h"

#include <string>

namespace engine::ui
{
class UIRect;
}

// Replaces the side anchors of the panel (else the widget) on its object at run time, keeping
// what each side follows; the new points apply at the toolkit's next anchor update. An object
// with neither is left alone. Main thread only.
class LobbyCustomAnchor : public engine::Component
{
public:
    // A label for the layouts; the component does not read it.
    std::string AnchorType;

    void SetAnchor(float leftRelative, float rightRelative, int leftAbsolute, int rightAbsolute);
    void SetAnchor(float leftRelative, float rightRelative, float bottomRelative, float topRelative,
                   int leftAbs, int rightAbs, int bottomAbs, int topAbs);

    // Reads "anchorType".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<LobbyCustomAnchor>(*this);
    }

private:
    engine::ui::UIRect* Target() const;
};

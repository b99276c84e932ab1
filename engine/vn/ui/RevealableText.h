#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/Color.h"

#include <string>

namespace engine
{
class SceneObject;
}

namespace engine::vn
{

// A text that a printer panel reveals one visible character at a time (the engine's printer
// panels drive it; a game gives its own kind). Progress counts visible characters.
class IRevealableText
{
public:
    virtual ~IRevealableText() = default;

    virtual std::string GetText() const = 0;
    virtual void SetText(std::string text) = 0;
    virtual Color GetTextColor() const = 0;
    virtual void SetTextColor(const Color& color) = 0;
    virtual SceneObject* GameObject() const = 0;
    // Everything is shown and the layout is the current string's.
    virtual bool IsFullyRevealed() const = 0;
    // 0..1.
    virtual float GetRevealProgress() const = 0;
    virtual void SetRevealProgress(float progress) = 0;
    // Reveals the next visible character, its edge sliding in over revealDelay seconds; true
    // while there is more to reveal.
    virtual bool RevealNextChar(float revealDelay) = 0;
    virtual void RevealAll() = 0;
    virtual void HideAll() = 0;
    // The world point at the bottom of the reveal edge (where an indicator may sit).
    virtual Vector3 GetLastRevealedCharPosition() = 0;
    // The last revealed character of the string (a UTF-16 unit); 0 when there is none.
    virtual char16_t GetLastRevealedChar() = 0;
};

} // namespace engine::vn

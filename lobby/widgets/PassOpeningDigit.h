#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <string>

class PassOpeningEffect;
namespace engine::ui
{
class UISprite;
}

// One digit of the pass opening's date. Each time it becomes active it rolls: every ROLL_STEP
// seconds a random digit from 0 to 8, until the effect signals the stop; then `rate` more rolls
// and its own character. A larger rate stops later. The effect sits three levels above the digit.
// Main thread only.
class PassOpeningDigit : public engine::Component
{
public:
    static constexpr double ROLL_STEP = 0.03;
    // The digit pictures are named by this prefix and the character.
    static constexpr const char* SPRITE_PREFIX = "PassDate_";

    PassOpeningDigit() = default;
    PassOpeningDigit(const PassOpeningDigit& other);

    engine::Ref<engine::ui::UISprite> _sprite;
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<PassOpeningEffect> bpscene;
    int rate = 0;
    std::string number;
    bool stop = false;

    // Reads "rate", "number".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<PassOpeningDigit>(*this); }

protected:
    void OnEnable() override;

private:
    engine::Routine Roll();
    void ShowCharacter(const std::string& character);
};

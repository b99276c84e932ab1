#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PassOpeningDigit;
namespace engine::ui
{
class UITexture;
}

// The first opening of a pass episode: a row of digits rolls like a slot machine and stops, one
// digit after another, on the episode's date. The effect's animation drives it: it moves `offset`
// (written every frame into the picture's material float "_Size"), plays the sounds and sets the
// stop. The layout names the picture ("_spriterender") and the digits in display order
// ("numberList"), by child path. Main thread only.
class PassOpeningEffect : public engine::Component
{
public:
    static constexpr double KEY_SOUND_GAP = 0.2;

    PassOpeningEffect() = default;
    PassOpeningEffect(const PassOpeningEffect& other);
    ~PassOpeningEffect() override;

    // One character per digit, in order; a date of another length is logged and changes nothing.
    // Dates are plain ASCII, one byte per character.
    void SetShowDate(std::string_view date);

    void opening();
    void footstep();
    void numberstop();
    engine::Routine keysound();

    engine::Ref<engine::ui::UITexture> _spriterender;
    float offset = 3.0f;
    bool numstop = false;
    int keynum = 0;
    std::vector<engine::Ref<PassOpeningDigit>> numberList;

    // "opening", "footstep", "numberstop", "keysound".
    const engine::NamedCallTable* NamedCalls() const override;
    // Reads "_spriterender", "numberList" (child paths), "offset", "keynum".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<PassOpeningEffect>(*this); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::string _rendererPath;
    std::vector<std::string> _digitPaths;
};

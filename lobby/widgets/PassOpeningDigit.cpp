/*
 * Rolls one digit picture until a shared signal, then settles on a given character. Enabling looks
 * up the sprite and the effect afresh and starts the Roll routine, which polls the effect's
 * numstop and draws through ShowCharacter. The final character is read from number only at the
 * end, so the effect may set it while the digit rolls.
 */
#include "lobby/widgets/PassOpeningDigit.h"

#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "lobby/widgets/PassOpeningEffect.h"

#include <algorithm>
#include <cctype>

PassOpeningDigit::PassOpeningDigit(const PassOpeningDigit& other)
    : engine::Component(other), rate(other.rate), number(other.number)
{
}

void PassOpeningDigit::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("rate", rate);
    read.String("number", number);
}

void PassOpeningDigit::OnEnable()
{
    _sprite = GetComponent<engine::ui::UISprite>();
    engine::SceneObject* root = Owner();
    // Climbs up to three parents and ends with null if the hierarchy is shorter. Moving the digit
    // to another depth in the layout breaks this lookup.
    for (int level = 0; level < 3 && root != nullptr; ++level)
        root = root->Parent();
    _root = root;
    bpscene = root != nullptr ? root->GetComponent<PassOpeningEffect>() : nullptr;
    if (!bpscene)
        engine::Logger::Write(engine::LogLevel::Warning,
                              "[PassOpeningDigit] '" + Owner()->Name() + "' finds no effect three levels up");
    StartRoutine(Roll());
}

void PassOpeningDigit::ShowCharacter(const std::string& character)
{
    if (engine::ui::UISprite* sprite = _sprite.Get())
        sprite->SetSpriteName(SPRITE_PREFIX + character);
}

engine::Routine PassOpeningDigit::Roll()
{
    // A rate below 1 ends the routine before anything is drawn, so the sprite keeps its picture
    // and number is never shown.
    if (rate < 1)
        co_return;
    const engine::WaitForSeconds step{ROLL_STEP};
    while (true)
    {
        PassOpeningEffect* effect = bpscene.Get();
        if (effect == nullptr)
            co_return;
        stop = effect->numstop;
        if (stop)
            break;
        ShowCharacter(std::to_string(engine::Services::Random()->Range(0, 9)));
        co_await step;
    }
    // Each extra roll lasts ROLL_STEP: rate 10 adds 10 x 0.03 = 0.3 s after the stop is seen.
    // Giving the digits rising rates makes them stop one after another.
    for (int i = 0; i < rate; ++i)
    {
        ShowCharacter(std::to_string(engine::Services::Random()->Range(0, 9)));
        co_await step;
    }
    std::string last = number;
    // Lower case, so that a letter in number forms the same sprite name however it was written.
    std::transform(last.begin(), last.end(), last.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    ShowCharacter(last);
}

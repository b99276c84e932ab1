/*
 * Takes the typing speed from the template and disables the effect when Finish is called.
 */
#include "scenario/ui/ScenarioTypewriter.h"

#include "engine/runtime/PropertyReader.h"

namespace ScenarioUI
{

void ScenarioTypewriter::ReadProperties(const engine::PropertyReader& read)
{
    // Starts from the current speed, so a template without the key leaves it unchanged.
    float charsPerSecond = LettersPerSecond();
    if (read.Float("charsPerSecond", charsPerSecond))
        SetLettersPerSecond(charsPerSecond);
}

void ScenarioTypewriter::Finish()
{
    Typewriter::Finish();
    SetEnabled(false);
}

} // namespace ScenarioUI

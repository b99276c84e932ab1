/*
 * Subtracts the frame time from the remaining seconds on each tick and writes the rounded-down
 * value to the label.
 */
#include "match/hud/IngameReconnectUIControl.h"

#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"

#include <cmath>
#include <string>

void IngameReconnectUIControl::Awake()
{
    (void)p_progressTimeLabel();
}

engine::ui::UILabel* IngameReconnectUIControl::p_progressTimeLabel() const
{
    // The search repeats on later calls until a label is found, then the cached Ref is used.
    if (!progressTimeLabel && Owner() != nullptr)
    {
        engine::SceneObject* label = Owner()->Find("Label_Time");
        progressTimeLabel = (label != nullptr ? label : Owner())->GetComponent<engine::ui::UILabel>();
    }
    return progressTimeLabel.Get();
}

void IngameReconnectUIControl::Update()
{
    progressTime -= static_cast<float>(engine::Time::DeltaTime());
    // At 0.4 the label reads 0; a 0.5 second frame then gives -0.1 and returns before writing -1.
    if (!(progressTime >= 0.0f))
        return;
    if (engine::ui::UILabel* label = p_progressTimeLabel())
        label->SetText(std::to_string(static_cast<int32_t>(std::floor(progressTime))));
}

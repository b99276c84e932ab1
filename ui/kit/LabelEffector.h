#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Floating texts (damage numbers and the like) shown on a small set of reusable labels that rise
// and vanish. Texts wait in a queue while every label is rising; each label shows one text at a
// time and is free again (inactive) when it has vanished. Main thread.
class LabelEffector : public engine::Component
{
public:
    // The reusable floating labels (objects with a UILabel), from the layout's "labels" paths.
    std::vector<engine::Ref<engine::SceneObject>> labels;
    // Not used.
    std::function<void()> callbackMoveEnd;
    // No show run in progress.
    bool isDone = true;
    float showInterval = 0.2f;
    float movePostionY = 40.0f;
    float moveDuration = 2.0f;

    // Queues the text; it rises on the next free label, and `callback` runs when a label of the
    // show run that this call starts (or joins) has vanished: once per text that run shows.
    // Nothing happens while the component is not active and enabled.
    void ShowText(std::string text, std::function<void()> callback);
    // At least one label is free.
    bool IsExistUsableLabel() const;
    size_t WaitingTextCount() const { return _contents.size(); }

    // "labels": the paths of the label objects from this object; "showInterval", "movePostionY",
    // "moveDuration".
    void ReadProperties(const engine::PropertyReader& read) override;
    // A copy is idle with no texts; its labels point into the copied subtree.
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    engine::Routine ShowRun(std::function<void()> callback);
    engine::Routine WaitForDone(std::function<void()> callback);

    std::deque<std::string> _contents;
    std::vector<std::string> _labelPaths;
};

// Added to a floating label on its first use: the rise.
class LabelEffectorEntry : public engine::Component
{
public:
    // Shows the label and moves its local y to `y` over `duration` (snapping to whole units);
    // at the end runs the callback (when given) and hides the label. isDeactive is not used.
    void MoveY(float duration, float y, bool isDeactive, std::function<void()> callback);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<LabelEffectorEntry>(*this); }
};

/*
 * Plays queued texts on a fixed set of labels that rise and are then hidden. ShowText queues a
 * text and starts ShowRun, or WaitForDone while another run is going on. ShowRun walks the labels
 * in order, gives a free one the next text and lets its LabelEffectorEntry move it; the end of the
 * move hides the label, which makes it free again. isDone guards against two runs at once, and a
 * label's active flag is its busy mark.
 */
#include "ui/kit/LabelEffector.h"

#include "core/QeLogger.h"
#include "engine/anim/Tween.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"

namespace
{
// The depth a floating label is shown at.
constexpr int kLabelDepth = 50;
} // namespace

void LabelEffector::Awake()
{
    for (const std::string& path : _labelPaths)
    {
        engine::SceneObject* found = Owner()->Find(path);
        if (found == nullptr)
            QeLogger::LogError("[LabelEffector] no label at '{0}' below {1}", path, Owner()->Name());
        // A missing object is added as an empty reference too, so indices match the layout's list
        // and ShowRun can report which one is absent.
        labels.emplace_back(found);
    }
    // With the paths gone, a copy made after this point keeps its remapped labels and does not add
    // them a second time when it wakes.
    _labelPaths.clear();
    _contents.clear();
    for (const engine::Ref<engine::SceneObject>& label : labels)
    {
        if (engine::SceneObject* object = label.Get())
            object->SetActive(false);
    }
}

void LabelEffector::ShowText(std::string text, std::function<void()> callback)
{
    if (!IsActiveAndEnabled())
        return;
    _contents.push_back(std::move(text));
    if (isDone)
        StartRoutine(ShowRun(std::move(callback)));
    else
        StartRoutine(WaitForDone(std::move(callback)));
}

bool LabelEffector::IsExistUsableLabel() const
{
    for (const engine::Ref<engine::SceneObject>& label : labels)
    {
        if (const engine::SceneObject* object = label.Get(); object != nullptr && !object->ActiveSelf())
            return true;
    }
    return false;
}

engine::Routine LabelEffector::WaitForDone(std::function<void()> callback)
{
    // Waits are named: a temporary wait with captures is destroyed twice by GCC 12 when it holds at once.
    const engine::WaitUntil untilDone{[self = engine::Ref<LabelEffector>(this)]
                                      { return !self || self->isDone; }};
    // Several calls may wait here at once; the first test in ShowRun lets one through and the
    // others end there, since the queue is shared and that run takes their texts.
    co_await untilDone;
    StartRoutine(ShowRun(std::move(callback)));
}

engine::Routine LabelEffector::ShowRun(std::function<void()> callback)
{
    // Another run is showing, or its texts were taken already.
    if (!isDone || _contents.empty())
        co_return;
    isDone = false;
    const engine::WaitUntil untilFree{[self = engine::Ref<LabelEffector>(this)]
                                      { return !self || self->IsExistUsableLabel(); }};
    co_await untilFree;

    for (size_t i = 0; i < labels.size(); ++i)
    {
        // The pause comes before the checks, so a skipped label costs its interval as well: at 0.2
        // seconds the third label is reached after 0.4.
        if (i > 0)
            co_await engine::WaitForSeconds{showInterval};
        engine::SceneObject* label = labels[i].Get();
        if (label == nullptr)
        {
            QeLogger::LogError("[LabelEffector] label {0} of {1} is missing", i, Owner()->Name());
            continue;
        }
        if (label->ActiveSelf())
        {
            QeLogger::LogError("[LabelEffector] label {0} ({1}) is still rising", i, label->Name());
            continue;
        }
        if (_contents.empty())
            continue;
        std::string text = std::move(_contents.front());
        _contents.pop_front();

        if (auto* uiLabel = label->GetComponent<engine::ui::UILabel>())
        {
            uiLabel->SetText(std::move(text));
            uiLabel->SetDepth(kLabelDepth);
        }
        else
            QeLogger::LogError("[LabelEffector] {0} has no label to show the text on", label->Name());
        // The last rise left the label at its end height; without this reset the next move would
        // start there and cover no distance.
        label->SetLocalPosition({0.0f, 0.0f, 0.0f});
        label->SetActive(true);
        auto* entry = label->GetComponent<LabelEffectorEntry>();
        if (entry == nullptr)
            entry = label->AddComponent<LabelEffectorEntry>();
        // The callback is copied, not moved, because the remaining labels and a follow-up run need
        // it too.
        entry->MoveY(moveDuration, movePostionY, true, callback);
    }

    isDone = true;
    if (!_contents.empty())
    {
        co_await engine::WaitForSeconds{showInterval};
        StartRoutine(ShowRun(std::move(callback)));
    }
}

void LabelEffector::ReadProperties(const engine::PropertyReader& read)
{
    read.Strings("labels", _labelPaths);
    read.Float("showInterval", showInterval);
    read.Float("movePostionY", movePostionY);
    read.Float("moveDuration", moveDuration);
}

std::unique_ptr<engine::Component> LabelEffector::Clone() const
{
    auto copy = std::make_unique<LabelEffector>(*this);
    copy->_contents.clear();
    // If the source is in mid-run, its false flag would be copied and block the copy, as no run of
    // its own would set it back.
    copy->isDone = true;
    return copy;
}

void LabelEffector::RemapReferences(const engine::CloneMap& map)
{
    for (engine::Ref<engine::SceneObject>& label : labels)
        label = map.Map(label);
}

void LabelEffectorEntry::MoveY(float duration, float y, bool isDeactive, std::function<void()> callback)
{
    (void)isDeactive;
    engine::SceneObject* label = Owner();
    if (!label->ActiveSelf())
        label->SetActive(true);
    engine::Tweens::LocalMoveAxis(label, engine::Axis::Y, y, duration, true)
        .OnComplete(
            [callback = std::move(callback), self = engine::Ref<engine::SceneObject>(label)]
            {
                // The label is still active during the callback, so it counts as busy there; the
                // reference covers a label destroyed by then.
                if (callback)
                    callback();
                if (engine::SceneObject* object = self.Get())
                    object->SetActive(false);
            });
}

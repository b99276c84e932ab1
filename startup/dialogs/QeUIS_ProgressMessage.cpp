/*
 * Two endless routines drive two labels, one adding dots and the other changing the tip. Awake
 * finds the labels and hides the object, OnEnable starts both routines and OnDisable stops them.
 */
#include "startup/dialogs/QeUIS_ProgressMessage.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace
{
// Returns null after logging when the child or its label is missing, so the routines test their
// label before each use.
engine::ui::UILabel* FindLabel(engine::SceneObject* root, const char* name)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(root, name);
    engine::ui::UILabel* label = child != nullptr ? child->GetComponent<engine::ui::UILabel>() : nullptr;
    if (label == nullptr)
        QeLogger::LogError("Not found child in " + (root ? root->Name() : std::string()) + " : " + name);
    return label;
}
} // namespace

void QeUIS_ProgressMessage::Awake()
{
    _lblMessage = engine::Ref<engine::ui::UILabel>(FindLabel(Owner(), "ProgressMessage_Label"));
    _lblLoading = engine::Ref<engine::ui::UILabel>(FindLabel(Owner(), "ProgressLoading_Label"));
    if (engine::ui::UILabel* loading = _lblLoading.Get())
        loading->SetText(LOADING);
    Owner()->SetActive(false);
}

void QeUIS_ProgressMessage::OnEnable()
{
    // Enabled in the middle of its own Awake's deactivation: the routines start on the first show.
    if (!Owner()->ActiveInHierarchy())
        return;
    _dots = StartRoutine(DotsRoutine());
    _tips = StartRoutine(TipRoutine());
}

void QeUIS_ProgressMessage::OnDisable()
{
    StopRoutine(_dots);
    StopRoutine(_tips);
}

engine::Routine QeUIS_ProgressMessage::DotsRoutine()
{
    const engine::WaitForSeconds second{1.0};
    while (true)
    {
        // From a count of 0 the label gains a dot at 0, 1 and 2; at 3 it goes back to the bare
        // text and the count to 0, so a cycle takes four steps.
        const int shown = _loadingCount++;
        if (engine::ui::UILabel* label = _lblLoading.Get())
        {
            if (shown >= DOT_COUNT)
            {
                label->SetText(LOADING);
                _loadingCount = 0;
            }
            else
                label->SetText(label->Text() + ".");
        }
        co_await second;
    }
}

engine::Routine QeUIS_ProgressMessage::TipRoutine()
{
    const engine::WaitForSeconds interval{5.0};
    while (true)
    {
        // Raised before use, so the first tip is number 1 and a new show moves on to the next tip.
        // If texts exist for 1 to 4, number 5 comes back empty and the count returns to 1.
        ++_keyCount;
        if (LocalizationDB::LoadText(MESSAGE_KEY + std::to_string(_keyCount)).empty())
            _keyCount = 1;
        if (engine::ui::UILabel* label = _lblMessage.Get())
            label->SetText(LocalizationDB::Dynamic(MESSAGE_KEY + std::to_string(_keyCount)));
        co_await interval;
    }
}

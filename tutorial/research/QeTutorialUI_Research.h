#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "tutorial/QeTutorialUI.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
}
class QeUIL_Experiment_Perk_Edit;

// Row 2: the research tour through the perk sets, for a player who still holds only the default
// set. It buys a second set for real (the server's "/perk/new/{n}"), opens it in the editor, fills
// its main perk and its two normal perks, goes back to the lobby and chooses the new set in the
// game-ready screen's single-play settings. Every step ends on the player's press of a highlighted
// control or on reading its lines; the back key stays locked except through the bar's back button
// in steps 13 and 15. Main thread only.
class QeTutorialUI_Research : public QeTutorialUI
{
public:
    static constexpr const char* kSpeaker = "Tutorial_Research_Perk_Speaker";
    static constexpr const char* kSpeakerPicture = "GoodsTex_Thum_Dovrin";

    void _Awake() override;
    bool _SkipCondition() override;
    // The steps have no per-frame work.
    void Update() override {}

    // The steps, in the overlay's numbering: the second method of a pair runs within its step.
    void _Step_1();
    void _Step_2_1();
    void _Step_2_2();
    void _Step_3();
    void _Step_4();
    void _Step_5();
    void _Step_6_1();
    void _Step_6_2(engine::SceneObject* popup);
    void _Step_7_1();
    void _Step_7_2();
    void _Step_8_1();
    void _Step_8_2();
    void _Step_9();
    void _Step_10();
    void _Step_11();
    void _Step_12();
    void _Step_13();
    void _Step_14();
    void _Step_15();
    void _Step_16();
    void _Step_17();
    void _Step_18();
    void _Step_19();
    void _Step_20();
    void _Step_21();

    // The purchase box's press: the real purchase, which may be pressed again after a failure.
    void OnClick_Purchase();

    engine::SceneObject* p_purchasePopup() const { return _goPurchasePopup.Get(); }
    engine::SceneObject* p_messagePopup() const { return _goMessagePopup.Get(); }
    engine::SceneObject* p_mark() const { return _sprMark.Get(); }

private:
    void OnPurchased();
    void OnClick_Ok();
    // The editor's copy with the mark on its gauge and the bar's copy (steps 7 and 12).
    void ShowEditorWithMark();
    // Steps 8 and 10: the editor's normal slot of that name highlighted with an arrow on its icon,
    // whose press opens the slot's choice and goes on to `next`; the slot's copy, or null.
    engine::SceneObject* HighlightNormalSlot(const char* slotName,
                                             void (QeUIL_Experiment_Perk_Edit::*press)(),
                                             std::function<void()> next);
    // Steps 9 and 11: the first perk of the open choice, offered unlocked.
    void OfferFirstPerk(std::function<void()> next);
    // Steps 13 and 15: the bar's back button, the one way past the back-key lock.
    void PressBack(std::function<void()> next);
    void CopyNaviBar();
    engine::Routine Co_After(double seconds, std::function<void()> then);
    engine::Routine Co_Step21();

    engine::Ref<engine::SceneObject> _goPurchasePopup;
    engine::Ref<engine::SceneObject> _goMessagePopup;
    engine::Ref<engine::SceneObject> _sprMark;
};

/*
 * Plays a timed celebration for a tournament result and follows it with a popup. SetData stores
 * the result, fills both text layers, triggers the emblem and schedules the close; when the panel
 * closes, OnClosed reads the stored result to choose the popup. SetData therefore has to run after
 * _Awake has bound the animators and labels, and before the close. The sound is driven from
 * outside by name, through the table NamedCalls returns.
 */
#include "match/presentation/result/QeUIB_Tournament_Win_Panel.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "resources/IAtlas.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/popup/PopUpControl.h"
#include "ui/screens/QeOverlayChildren.h"

#include <cstdio>

void QeUIB_Tournament_Win_Panel::_Awake()
{
    AddOption(PanelOptions::OpenableAfterEndGame);
    engine::SceneObject* root = Owner();
    _animator = engine::Ref<engine::Animator>(root->GetComponent<engine::Animator>());
    if (engine::SceneObject* emblem = QeOverlayChildren::Child(root, "tournament_win"))
        _emblemAnimator = engine::Ref<engine::Animator>(emblem->GetComponent<engine::Animator>());
    if (engine::SceneObject* win = root->Find("Text/Label_Win"))
        _stateLabel = engine::Ref<engine::ui::UILabel>(win->GetComponent<engine::ui::UILabel>());
    if (engine::SceneObject* shadow = root->Find("Text/Label_Shadow"))
        _stateShadowLabel = engine::Ref<engine::ui::UILabel>(shadow->GetComponent<engine::ui::UILabel>());
    // Missing parts are reported once here, and the panel still runs: SetData tests each reference
    // before using it.
    if (!_animator || !_emblemAnimator || !_stateLabel || !_stateShadowLabel)
        QeLogger::LogError("[QeUIB_Tournament_Win_Panel] the layout lacks an animator or a label");
}

// A preliminary has one text whatever the rank. A final puts the rank in two digits at the end of
// the key: rank 2 gives "TOURNAMENT_RESULT_FX_WIN_02".
std::string QeUIB_Tournament_Win_Panel::TextKey(const Varnholt::Model::BattleResult& result)
{
    if (!result.tournamentFinalStage)
        return "TOURNAMENT_RESULT_FX_PASS_01";
    // The fixed part takes 25 characters, a 32-bit number at most 11 and the terminator one, 37 in
    // all, so the key fits. A longer prefix has to keep within the 48.
    char key[48];
    std::snprintf(key, sizeof key, "TOURNAMENT_RESULT_FX_WIN_%02d", result.rank);
    return key;
}

void QeUIB_Tournament_Win_Panel::SetData(const Varnholt::Model::BattleResult& result)
{
    // Kept as a copy, because OnClosed needs it long after this call has returned.
    _battleResult = result;
    const std::string text = LocalizationDB::Dynamic(TextKey(result));
    for (engine::ui::UILabel* label : {_stateLabel.Get(), _stateShadowLabel.Get()})
        if (label != nullptr)
            label->SetText(text);
    // A result that is not the final winner's takes "NextRound", a passed preliminary included.
    if (engine::Animator* emblem = _emblemAnimator.Get())
        emblem->SetTrigger(result.IsTournamentFinalWinner() ? "Win" : "NextRound");

    // The panel's own state decides how long the celebration stays.
    const engine::Animator* animator = _animator.Get();
    // A clip of 2 seconds gives a delay of 5 seconds. Without an animator the length counts as 0,
    // so the close is scheduled with no delay.
    _closeDelay = CLOSE_AFTER_PLAYS * (animator != nullptr ? animator->ClipLength(0) : 0.0f);
    // A second SetData drops the close scheduled by the first; otherwise the old timer would cut
    // the new celebration short.
    if (_closeCall != 0)
        CancelInvoke(_closeCall);
    const engine::Ref<QeUIB_Tournament_Win_Panel> me(this);
    _closeCall = Invoke(
        [me]
        {
            if (QeUIB_Tournament_Win_Panel* panel = me.Get())
            {
                // Cleared before the close, so that a later SetData does not try to cancel a call
                // that has already run.
                panel->_closeCall = 0;
                panel->close();
            }
        },
        _closeDelay);
}

// The number is cast as it stands, without a range check, so the numbers set in the animation
// events must keep matching the values of the sound enum.
void QeUIB_Tournament_Win_Panel::sfx_play(int sfxtype)
{
    QeSoundManager::Instance().PlayFx(static_cast<QeE_SOUND_FX_TYPE>(sfxtype));
}

// A panel closed before SetData has no result and leaves no popup.
void QeUIB_Tournament_Win_Panel::OnClosed()
{
    if (!_battleResult)
        return;
    const Varnholt::Model::BattleResult& result = *_battleResult;
    PopUpControl* popup = PopUpControl::inst();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIB_Tournament_Win_Panel] no popup for the closing notice");
        return;
    }
    if (!result.tournamentFinalStage)
    {
        popup->CustomSimplePopup(
            ButtonCountType::ONE, PopupTitleType::DEFAULT, LocalizationDB::Dynamic("알림"),
            LocalizationDB::Dynamic("TOURNAMENT_RESULT_POPUP_02"), "확인", "취소", nullptr, nullptr);
        return;
    }
    // Rank 1 has a sentence of its own; other ranks share one that takes the rank as its argument,
    // so rank 3 is formatted with 3.
    const std::string message = result.rank == 1
                                    ? LocalizationDB::Dynamic("TOURNAMENT_RESULT_POPUP_01")
                                    : LocalizationDB::StringFormat("TOURNAMENT_RESULT_POPUP_05", result.rank);
    // Stays null when the atlas cannot be loaded; the reward popup is still requested, with a null
    // atlas.
    std::shared_ptr<const engine::ui::UIAtlas> atlas;
    if (IAtlas* common = QeResourceManager::Instance().LoadAtlas("Common"))
        atlas = common->Atlas();
    popup->RewardPopup2(message, LocalizationDB::Dynamic("TOURNAMENT_25"), result.tournamentBonusTP, atlas,
                        "Tp_Icon");
}

// Built once on the first call and linked to the base panel's table, so names the base offers are
// still found. The string must match the name used in the animation events, or their sounds stay
// silent.
const engine::NamedCallTable* QeUIB_Tournament_Win_Panel::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("sfx_play", &QeUIB_Tournament_Win_Panel::sfx_play)},
        Ingame_PanelBase::NamedCalls()};
    return &table;
}

#include "tutorial/TutorialScripts.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/TutorialDB.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit_Select_Popup.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/RestApi.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialOpening.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "tutorial/QeUIT_FadeInOut.h"
#include "ui/screens/QeUIManager.h"

// ---- Prologue ----

void QeTutorialUI_Prologue::_Awake()
{
    QeTutorialManager::Instance().p_TutorialCode(QeE_TUTORIAL_CODE::Basic);
    if (QeUIT_FadeInOut* fade = p_fadeInOut())
        fade->FadeIn(0.0f, 0.0f, nullptr);
    p_maxDepth(2900);
    if (QeTutorialUI_TouchBackBG* catcher = p_touchBG())
    {
        catcher->ActiveSkipButton(false);
        catcher->SetBackgroundAlpha(0.01f);
    }
    Step_StartPrologueOpening();
}

QeTutorialOpening* QeTutorialUI_Prologue::p_tutorialOpening()
{
    if (_tutorialOpening)
        return _tutorialOpening.Get();
    auto layout = QeResourceManager::Instance().LoadPrefab(kOpeningTemplate, QeE_PRELOAD_TYPE::None);
    if (layout == nullptr)
    {
        QeLogger::LogError("[QeTutorialUI_Prologue] the template {0} is missing", kOpeningTemplate);
        return nullptr;
    }
    engine::SceneObject* made =
        layout->Instantiate(Owner(), engine::InstantiateOptions{.name = kOpeningTemplate});
    QeTutorialOpening* opening = made->GetComponent<QeTutorialOpening>();
    if (opening == nullptr)
        opening = made->AddComponent<QeTutorialOpening>();
    _tutorialOpening = engine::Ref<QeTutorialOpening>(opening);
    return opening;
}

void QeTutorialUI_Prologue::Step_StartPrologueOpening()
{
    if (QeUIT_FadeInOut* fade = p_fadeInOut())
        fade->FadeIn(0.0f, 0.0f, nullptr);
    QeSoundManager::Instance().StopBgm();
    const std::optional<Varnholt::Model::BattleOptionParam> options =
        QeNetworkManager::Instance().GetBattleOption();
    if (!options)
    {
        QeLogger::LogError(
            "[QeTutorialUI_Prologue] no battle options before sign-in; the prologue does not start");
        return;
    }
    Varnholt::Net::REST::API::REQ_POST_Tutorial_Start(
        kTutorialNum, *options,
        [self = engine::Ref<QeTutorialUI_Prologue>(this)](
            const std::optional<RequestDelegateError>& error,
            const std::shared_ptr<Varnholt::Net::REST::Tutorial::Tutorial_Start>& result)
        {
            QeTutorialUI_Prologue* prologue = self.Get();
            if (prologue == nullptr)
                return;
            if (error || result == nullptr)
            {
                QeLogger::LogError("[QeTutorialUI_Prologue] the prologue's start failed: {0}",
                                   error ? error->message : std::string("no answer"));
                return;
            }
            if (QeTutorialOpening* opening = prologue->p_tutorialOpening())
                opening->StartOpening(
                    [self]
                    {
                        if (QeTutorialUI_Prologue* owner = self.Get())
                            owner->OnOpeningEnd();
                    });
        });
}

void QeTutorialUI_Prologue::OnOpeningEnd()
{
    engine::Ref<QeTutorialUI_Prologue> self(this);
    StartStory(
        kFirstStory,
        [self]
        {
            QeTutorialUI_Prologue* prologue = self.Get();
            if (prologue == nullptr)
                return;
            if (QeUIT_FadeInOut* fade = prologue->p_fadeInOut())
                fade->FadeOut(0.0f, 0.5f, nullptr);
            prologue->NextStep(
                [self]
                {
                    if (QeTutorialUI_Prologue* owner = self.Get())
                        owner->_Step_1();
                },
                nullptr, 0.0f);
        },
        true);
    if (QeTutorialOpening* opening = _tutorialOpening.Get())
        opening->SetActive(false);
}

void QeTutorialUI_Prologue::_Step_1()
{
    QeLogger::Log("[QeTutorialUI_Prologue] the first step of the prologue");
}

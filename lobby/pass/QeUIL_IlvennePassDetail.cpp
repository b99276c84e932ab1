/*
 * Fills and runs the screen of one pass episode, from the wiring of its parts to the drawing of
 * the pass manager's answers. The lobby seam and the manager's refreshes both end in SetData,
 * which numbers its request; Fill then draws the answer only if no later request has been made.
 * The status given to SetData, not one read from the answer, picks the effect and the notice and
 * is passed on to the reward track. Fill keeps the drawn progress in _bindProgress, and the story
 * and stop buttons work from it, so they do nothing before a first answer.
 */
#include "lobby/pass/QeUIL_IlvennePassDetail.h"

#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "lobby/pass/PassFind.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/pass/QeUIL_IlvennePassCompensation.h"
#include "lobby/pass/QeUIL_IlvennePassStoryArchivePopup.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/widgets/PassOpeningEffect.h"
#include "net/api/InvenApi.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIL_Guide_Popup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <memory>

namespace
{

using Status = QeE_ILVENNE_PASS_STATUS;

// The lobby's view of the screen: the reload after a pass story fills it through here.
class DetailSeam final : public IIlvennePassDetail
{
public:
    void SetData(int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce, bool isShowVHPassPopup,
                 bool isGoLastStep) override
    {
        // The screen is looked up at each call because the seam is installed at registration and
        // holds no pointer of its own. If the lookup gives null, the call is logged and dropped,
        // not kept for later.
        if (QeUIL_IlvennePassDetail* screen = QeUIManager::Instance().p_ilvennePassDetail())
            screen->SetData(episode, status, isForce, isShowVHPassPopup, isGoLastStep);
        else
            QeLogger::LogError("[QeUIL_IlvennePassDetail] the screen is not loaded for episode {0}", episode);
    }
};

// For captions that don't depend on the episode: they are set once in _Awake and Fill never
// touches them. An empty lookup leaves the label as the scene has it.
void SetLabelUnder(engine::SceneObject* parent, std::string_view name, std::string_view key)
{
    if (engine::ui::UILabel* label = pass_ui::ComponentUnder<engine::ui::UILabel>(parent, name).Get())
        label->SetText(LocalizationDB::Dynamic(key));
}

// Null counts as hidden, so _OnBack can pass the result of Get() without a test of its own.
bool IsShown(const engine::SceneObject* object)
{
    return object != nullptr && object->ActiveSelf();
}

} // namespace

void QeUIL_IlvennePassDetail::Register()
{
    QeUIManager::Instance().RegisterSceneUI<QeUIL_IlvennePassDetail>(QeE_UI_SCENE::L_IlvennePass_Detail,
                                                                     "UIL_IlvennePass");
    LobbyStartSeams::InstallIlvennePassDetail(std::make_shared<DetailSeam>());
}

// Finds the parts by their object names, so renaming one in the scene breaks its link here with no
// compile error. A lookup can come back empty, which is why the other methods test Get() before
// they use a part.
void QeUIL_IlvennePassDetail::_Awake()
{
    engine::SceneObject* root = Owner();
    _characterTexture = pass_ui::ComponentUnder<engine::ui::UITexture>(root, "Texture_Character");
    _shadowTexture = pass_ui::ComponentUnder<engine::ui::UITexture>(root, "Texture_CharacterShadow");
    _episodeLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "Label_Ep");
    _titleLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "Label_Title");
    _noticeObject = pass_ui::ObjectUnder(root, "Notice");
    // The tables and the text are searched under the notice, not under the root. Without a notice
    // object their Refs simply stay empty.
    if (engine::SceneObject* notice = _noticeObject.Get())
    {
        _expirationTable = pass_ui::ComponentUnder<engine::ui::UITable>(notice, "Table_Expiration");
        _clearTable = pass_ui::ComponentUnder<engine::ui::UITable>(notice, "Table_Clear");
        _noticeLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(notice, "Label_Desc");
        SetLabelUnder(notice, "Label_Expiration", "ILVENNEPASS_CONDITION_MAIN_01");
        SetLabelUnder(notice, "Label_Clear", "ILVENNEPASS_CONDITION_MAIN_02");
    }
    _openFirstEffect = pass_ui::ComponentUnder<PassOpeningEffect>(root, "GRP_SceneEffect");
    _openPaidEffect = pass_ui::ObjectUnder(root, "GRP_OpenSecret");
    _openPremiumPaidEffect = pass_ui::ObjectUnder(root, "GRP_OpenTopSecret");
    // Both effects name their caption "Label", so each search has to start at its own effect; a
    // search from the root could not tell the two apart.
    if (engine::SceneObject* effect = _openPaidEffect.Get())
        SetLabelUnder(effect, "Label", "ILVENNEPASS_PURCHASE_VHPASS_FX_01");
    if (engine::SceneObject* effect = _openPremiumPaidEffect.Get())
        SetLabelUnder(effect, "Label", "ILVENNEPASS_PURCHASE_VHPASS_PLUS_FX_01");
    _compensation = pass_ui::ComponentUnder<QeUIL_IlvennePassCompensation>(root, "Compensation");
    const engine::Ref<QeUIL_IlvennePassDetail> self(this);
    // Turns a member function into a click handler. The handler holds a Ref instead of a bare
    // pointer and resolves it at the click, so a click that finds no screen does nothing.
    const auto wire = [self](void (QeUIL_IlvennePassDetail::*action)())
    {
        return [self, action]
        {
            if (QeUIL_IlvennePassDetail* screen = self.Get())
                (screen->*action)();
        };
    };
    (void)QeUIButton::EventClick(root, "Btn_Story", wire(&QeUIL_IlvennePassDetail::OnClickStory));
    (void)QeUIButton::EventClick(root, "Btn_Stop", wire(&QeUIL_IlvennePassDetail::OnClickStop));
    (void)QeUIButton::EventClick(root, "Btn_Help", wire(&QeUIL_IlvennePassDetail::OnClickHelp));
}

void QeUIL_IlvennePassDetail::_Start()
{
    EnsureStarted();
}

void QeUIL_IlvennePassDetail::EnsureStarted()
{
    // An answer from the manager's cache can fill the screen before its first start: whichever
    // comes first sets the screen up, so that the start never hides what a fill has shown.
    if (_isStarted)
        return;
    // Set before the work, so a second call returns at once and the track's Init runs a single
    // time, whether _Start or Fill came first.
    _isStarted = true;
    HideEffects();
    if (QeUIL_IlvennePassCompensation* track = _compensation.Get())
        track->Init();
}

void QeUIL_IlvennePassDetail::HideEffects()
{
    // This Ref points to a component, so its owning object is what gets switched off; the two
    // purchase effects below are held as objects themselves.
    if (PassOpeningEffect* effect = _openFirstEffect.Get())
        effect->Owner()->SetActive(false);
    pass_ui::SetActive(_openPaidEffect, false);
    pass_ui::SetActive(_openPremiumPaidEffect, false);
}

void QeUIL_IlvennePassDetail::_ChangeScene(QeE_UI_PART)
{
    // The pass screens take the bar's profile strip's place.
    if (QeUIL_LobbyGlobalUI* global = QeUIManager::Instance().p_lobbyGlobalUI())
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = global->p_lobbyNaviBar())
            bar->SetActiveProfile(false);
    const engine::Ref<QeUIL_IlvennePassDetail> self(this);
    // The subscription lasts from here until _CloseScene cancels the token; between the two, a
    // refresh from the manager reaches OnRefresh.
    _refreshToken = QeIlvennePassManager::Instance().AddOnRefreshScene(
        [self](int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce, bool isGoLastStep)
        {
            if (QeUIL_IlvennePassDetail* screen = self.Get())
                screen->OnRefresh(episode, status, isForce, isGoLastStep);
        });
}

void QeUIL_IlvennePassDetail::_CloseScene()
{
    // Hidden on leaving as well as at the start: EnsureStarted does its work only once, so it
    // would not clear an effect left running when the screen is opened again.
    HideEffects();
    _refreshToken.Cancel();
    // Goods received on the pass screens reach the player's inventory.
    InvenApi::RequestInven(nullptr);
}

// One back press closes one effect, in the order opening, paid, premium. With two of them visible,
// the first press hides one and the second press the other; only the third returns false.
bool QeUIL_IlvennePassDetail::_OnBack()
{
    if (PassOpeningEffect* effect = _openFirstEffect.Get(); effect != nullptr && IsShown(effect->Owner()))
    {
        effect->Owner()->SetActive(false);
        return true;
    }
    for (engine::SceneObject* effect : {_openPaidEffect.Get(), _openPremiumPaidEffect.Get()})
        if (IsShown(effect))
        {
            effect->SetActive(false);
            return true;
        }
    return false;
}

void QeUIL_IlvennePassDetail::OnRefresh(int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce,
                                        bool isGoLastStep)
{
    // Goes through SetData and so takes a new request number like any other call: an answer still
    // on its way to an earlier call is dropped.
    SetData(episode, status, isForce, false, isGoLastStep);
}

void QeUIL_IlvennePassDetail::SetData(int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce,
                                      bool isShowVHPassPopup, bool isGoLastStep)
{
    // Tested before the counter moves, so an ignored call doesn't cancel a request that is still
    // waiting.
    if (episode <= 0)
        return;
    // The number is taken before the manager is asked, so an answer given inside the call, as from
    // a cache, already matches. If two calls take 1 and 2, the answer to 1 finds _request at 2 and
    // is dropped.
    const uint32_t request = ++_request;
    const engine::Ref<QeUIL_IlvennePassDetail> self(this);
    QeIlvennePassManager::Instance().RequestIlvennePassEpisode(
        episode,
        [self, request, status, isShowVHPassPopup,
         isGoLastStep](std::optional<IlvennePassProgress> progress,
                       std::vector<Varnholt::Model::IlvennePassReward> rewards,
                       std::optional<RequestDelegateError> error)
        {
            QeUIL_IlvennePassDetail* screen = self.Get();
            // This test stands before the error test on purpose: a failure of an outdated request
            // must not send the player to the lobby while a newer one is still open.
            if (screen == nullptr || request != screen->_request)
                return;
            if (error || !progress)
            {
                QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None);
                return;
            }
            screen->Fill(*progress, rewards, status, isShowVHPassPopup, isGoLastStep);
        },
        isForce);
}

// Draws one answer. The order matters: first the setup, then the effects, which may rewrite the
// status, then the texts and the notice, then the track, and last the offer.
void QeUIL_IlvennePassDetail::Fill(const IlvennePassProgress& progress,
                                   const std::vector<Varnholt::Model::IlvennePassReward>& rewards,
                                   QeE_ILVENNE_PASS_STATUS status, bool isShowVHPassPopup, bool isGoLastStep)
{
    // Has to come before the switch: it hides the effects and runs the track's Init, while the
    // code below shows an effect and hands data to the track.
    EnsureStarted();
    const int32_t episode = progress.episode;
    QeUIL_IlvennePassCompensation* track = _compensation.Get();
    switch (status)
    {
    case Status::DISABLE_PAID_STEP_LEVEL:
    case Status::PAID_STEP_LEVEL:
        // The track still holds the previous progress: the steps gained are counted from it.
        if (track != nullptr)
            track->SetStepUp(progress);
        break;
    case Status::DISABLE_PAID_EPISODE:
    case Status::PAID_EPISODE:
    case Status::DISABLE_PREMIUM_PAID_EPISODE:
    case Status::PREMIUM_PAID_EPISODE:
    {
        // Decided before the status can be overwritten with CLEAR below; afterwards the two kinds
        // of purchase could no longer be told apart.
        const bool premium =
            status == Status::DISABLE_PREMIUM_PAID_EPISODE || status == Status::PREMIUM_PAID_EPISODE;
        pass_ui::SetActive(premium ? _openPremiumPaidEffect : _openPaidEffect, true);
        // True from kMaxPoint points upwards. A pass bought for an episode whose points are
        // already full still plays its effect, but the notice and the track then get CLEAR. One
        // point less keeps the paid status.
        if (progress.point > QeIlvennePassManager::kMaxPoint - 1)
            status = Status::CLEAR;
        break;
    }
    case Status::FIRST:
        if (PassOpeningEffect* effect = _openFirstEffect.Get())
        {
            const std::shared_ptr<const IlvennePassDB> table = GameDB::ilvennePass;
            const std::string date = table ? table->GetDate(episode) : std::string();
            // Without a table or a date the effect still plays, only with no new date set. The
            // date goes in before the object is switched on.
            if (!date.empty())
                effect->SetShowDate(date);
            effect->Owner()->SetActive(true);
        }
        break;
    // The remaining statuses have no effect of their own; EXPIRED and CLEAR show in the notice
    // further down.
    default:
        break;
    }

    // The episode's ticket picture, and its name as the episode's title.
    const Varnholt::Model::Goods ticketGoods(Varnholt::Model::GoodsType::TICKET,
                                             engine::Format("ILVENNE_PASS_{0}", episode), 1);
    // For episode 3 the goods key is "ILVENNE_PASS_3". The picture stays null when no resource is
    // found, and null is then set on both textures, so the last episode's picture is not left
    // standing.
    std::shared_ptr<engine::TextureAsset> picture;
    if (auto resource = GoodsExtend::ResourceMeta(ticketGoods))
        picture = resource->GetTexture("");
    for (engine::ui::UITexture* texture : {_characterTexture.Get(), _shadowTexture.Get()})
        if (texture != nullptr)
            texture->SetMainTexture(picture);
    if (engine::ui::UILabel* label = _episodeLabel.Get())
        label->SetText(engine::Format("Ep. {0}", episode));
    if (engine::ui::UILabel* label = _titleLabel.Get())
    {
        const Varnholt::Model::Product* ticket = ProductDB::GetIlvennePassTicket(episode);
        // A missing ticket product gives an empty title for the same reason: the label must not
        // keep the name of the episode drawn before.
        label->SetText(ticket != nullptr ? Varnholt::Model::GoodsLookups::GetName(ticket->goods)
                                         : std::string());
    }

    // Read only now because the switch may have turned a paid status into CLEAR. A single status
    // is compared, so at most one of the two flags is true, and the choices below need to test
    // just one.
    const bool expired = status == Status::EXPIRED;
    const bool cleared = status == Status::CLEAR;
    pass_ui::SetActive(_noticeObject, expired || cleared);
    if (expired || cleared)
    {
        pass_ui::SetActiveOf(_expirationTable, expired);
        pass_ui::SetActiveOf(_clearTable, cleared);
        if (engine::ui::UILabel* label = _noticeLabel.Get())
            label->SetText(LocalizationDB::Dynamic(expired ? "ILVENNEPASS_CONDITION_SUB_01"
                                                           : "ILVENNEPASS_CONDITION_SUB_02"));
        if (engine::ui::UITable* table = (expired ? _expirationTable : _clearTable).Get())
            table->Reposition();
    }

    if (track != nullptr)
        track->SetData(progress, rewards, status, isGoLastStep);
    // Stored only once the track has its data. From here on the story and stop buttons refer to
    // this episode.
    _bindProgress = progress;
    // Comes last because the click is passed to the track, which by now has been given this
    // episode's progress and status.
    if (isShowVHPassPopup && track != nullptr)
        track->OnClickBuyPassButton();
}

void QeUIL_IlvennePassDetail::OnClickStory()
{
    if (!_bindProgress)
        return;
    if (QeUIL_IlvennePassStoryArchivePopup* popup = QeUIPopupManager::Instance().p_ilvennePassStoryArchive())
        popup->SetData(*_bindProgress);
    else
        QeLogger::LogError("[QeUIL_IlvennePassDetail] no story archive popup");
}

void QeUIL_IlvennePassDetail::OnClickStop()
{
    if (!_bindProgress)
        return;
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        return;
    // The handler gets its own copy: a refresh may replace _bindProgress while the question is
    // open, and the answer must still stop the episode that was asked about.
    const IlvennePassProgress progress = *_bindProgress;
    QeMessageBoxInfo info;
    info.message = LocalizationDB::Dynamic("HV_AP_22");
    info.titleMessage = LocalizationDB::Dynamic("ILVENNEPASS_SP_03_TITLE");
    info.type = QeE_MESSAGE_BOX_TYPE::YES_NO;
    info.textOK = LocalizationDB::Dynamic("HV_AP_24");
    info.textCancel = LocalizationDB::Dynamic("취소");
    info.handler = [progress](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
    {
        // Any answer but OK leaves both the episode and the screen as they are.
        if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
            return;
        // Stopped or not, the episode's screen is left for the lobby: the archive takes it up again.
        QeIlvennePassManager::Instance().RequestUpdateEpisodeStatus(
            progress, Status::DISABLE,
            [](std::optional<IlvennePassProgress>, std::optional<RequestDelegateError>)
            { QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None); });
    };
    box->ShowMessage(info);
}

void QeUIL_IlvennePassDetail::OnClickHelp()
{
    if (QeUIL_Guide_Popup* guide = QeUIPopupManager::Instance().p_guide())
        guide->SetData(QeUIL_Guide_Popup::QeE_TYPE::IlvennePassGuide);
    else
        QeLogger::LogError("[QeUIL_IlvennePassDetail] no guide popup");
}

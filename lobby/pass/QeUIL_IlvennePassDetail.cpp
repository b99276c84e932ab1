#include "lobby/pass/QeUIL_IlvennePassDetail.h"

#include "data/lookups/GoodsLookups.h"
#include "data/tables/ProductDB.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/pass/QeUIL_IlvennePassStoryArchivePopup.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <memory>

namespace
{

// The lobby's view of the screen: the reload after a pass story fills it through here.
class DetailSeam final : public IIlvennePassDetail
{
public:
    void SetData(int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce, bool isShowVHPassPopup,
                 bool isGoLastStep) override
    {
        if (QeUIL_IlvennePassDetail* screen = QeUIManager::Instance().p_ilvennePassDetail())
            screen->SetData(episode, status, isForce, isShowVHPassPopup, isGoLastStep);
        else
            QeLogger::LogError("[QeUIL_IlvennePassDetail] the screen is not loaded for episode {0}", episode);
    }
};

} // namespace

void QeUIL_IlvennePassDetail::Register()
{
    QeUIManager::Instance().RegisterSceneUI<QeUIL_IlvennePassDetail>(QeE_UI_SCENE::L_IlvennePass_Detail,
                                                                     "UIL_IlvennePass");
    LobbyStartSeams::InstallIlvennePassDetail(std::make_shared<DetailSeam>());
}

void QeUIL_IlvennePassDetail::_Awake()
{
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* label = QeObjectFinder::FindChild(root, "Label_Ep"))
        _episodeLabel = engine::Ref<engine::ui::UILabel>(label->GetComponent<engine::ui::UILabel>());
    else
        QeLogger::LogError("Not found child in " + root->Name() + " : Label_Ep");
    if (engine::SceneObject* label = QeObjectFinder::FindChild(root, "Label_Title"))
        _titleLabel = engine::Ref<engine::ui::UILabel>(label->GetComponent<engine::ui::UILabel>());
    else
        QeLogger::LogError("Not found child in " + root->Name() + " : Label_Title");
    const engine::Ref<QeUIL_IlvennePassDetail> self(this);
    (void)QeUIButton::EventClick(root, "Btn_Story",
                                 [self]
                                 {
                                     if (QeUIL_IlvennePassDetail* screen = self.Get())
                                         screen->OnClickStory();
                                 });
}

void QeUIL_IlvennePassDetail::_ChangeScene(QeE_UI_PART)
{
    // The pass screens take the bar's profile strip's place.
    if (QeUIL_LobbyGlobalUI* global = QeUIManager::Instance().p_lobbyGlobalUI())
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = global->p_lobbyNaviBar())
            bar->SetActiveProfile(false);
}

void QeUIL_IlvennePassDetail::SetData(int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce,
                                      bool isShowVHPassPopup, bool isGoLastStep)
{
    (void)status;
    (void)isShowVHPassPopup;
    (void)isGoLastStep;
    if (episode <= 0)
        return;
    const uint32_t request = ++_request;
    const engine::Ref<QeUIL_IlvennePassDetail> self(this);
    QeIlvennePassManager::Instance().RequestIlvennePassEpisode(
        episode,
        [self, request](std::optional<IlvennePassProgress> progress,
                        std::vector<Varnholt::Model::IlvennePassReward>,
                        std::optional<RequestDelegateError> error)
        {
            QeUIL_IlvennePassDetail* screen = self.Get();
            if (screen == nullptr || request != screen->_request)
                return;
            if (error || !progress)
            {
                QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None);
                return;
            }
            screen->Fill(*progress);
        },
        isForce);
}

void QeUIL_IlvennePassDetail::Fill(const IlvennePassProgress& progress)
{
    if (engine::ui::UILabel* label = _episodeLabel.Get())
        label->SetText(engine::Format("Ep. {0}", progress.episode));
    if (engine::ui::UILabel* label = _titleLabel.Get())
    {
        // The episode's name is its VHPass ticket's; an episode without one has no title.
        const Varnholt::Model::Product* ticket = ProductDB::GetIlvennePassTicket(progress.episode);
        label->SetText(ticket != nullptr ? Varnholt::Model::GoodsLookups::GetName(ticket->goods)
                                         : std::string());
    }
    _bindProgress = progress;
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

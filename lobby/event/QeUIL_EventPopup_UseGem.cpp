/*
 * Shows one of two quest event families, gem spending or vote spending, in a single tab. Each time
 * the tab is enabled it requests both lists, and a reply with entries sets the family's texts and
 * banner through UpdateData and its sorted rows through UpdateView. An empty reply changes
 * nothing. If both replies hold entries, the later one replaces the texts and rows of the earlier.
 */
#include "lobby/event/QeUIL_EventPopup_UseGem.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/event/QeUIL_EventPopup.h"
#include "net/api/QuestApi.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>

namespace
{
using Varnholt::Model::QuestProgress;
using Varnholt::Model::QuestRenewalType;

constexpr const char* kRowTemplate = "UIL_EventPopup_UseGem_Item";

// Apart from banner, which names a texture, the members are localization keys.
struct FamilyTexts
{
    const char* tabTitle;
    const char* banner;
    const char* title;
    const char* contents;
    const char* time;
};
// Here the tab and the panel share one title key, while the vote family has a separate key for
// each.
constexpr FamilyTexts kGemTexts{"HV_GA_004", "Banner_event_GemCode", "HV_GA_004", "HV_GA_002", "HV_GA_003"};
constexpr FamilyTexts kVoteTexts{"BN_VU_002", "Banner_event_Vote", "HV_VU_001", "HV_VU_002", "HV_VU_003"};
} // namespace

void QeUIL_EventPopup_UseGem::Bind()
{
    if (_bound)
        return;
    // Bind is called from OnEnable and UpdateData, and the flag keeps the template from being
    // loaded more than once.
    _bound = true;
    engine::SceneObject* root = Owner();
    _texBanner = QeObjectFinder::FindComponent<engine::ui::UITexture>(root, "Texture_Banner", false);
    _lblTitle = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Label_Title", false);
    _lblDesc = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Label_Contents", false);
    _lblTime = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Label_Time", false);
    _scr = QeObjectFinder::FindComponent<QeUIScrollView>(root, "ScrollView", false);
    // The row template is read when the tab is made, not with the lobby's preload.
    std::shared_ptr<engine::ObjectTemplate> row =
        QeResourceManager::Instance().LoadPrefab(kRowTemplate, QeE_PRELOAD_TYPE::None);
    // Without the template the failure is logged and the scroll view is given no prefab, but the
    // texts and banner can still be filled.
    if (row == nullptr)
        QeLogger::LogError("[QeUIL_EventPopup_UseGem] no row template " + std::string(kRowTemplate));
    else if (QeUIScrollView* view = _scr.Get())
        view->SetPrefab(std::move(row));
}

void QeUIL_EventPopup_UseGem::OnEnable()
{
    // The references must be in place before a reply can fill them.
    Bind();
    engine::Ref<QeUIL_EventPopup_UseGem> self(this);
    // Both at once; each failure is logged by the request layer and changes nothing here.
    QuestApi::RequestGemEventList(
        [self](std::shared_ptr<QuestApi::ListResult> result)
        {
            // The panel may be gone when the answer arrives, so it is resolved only then.
            if (auto* panel = self.Get(); panel != nullptr && result)
                panel->OnReply(QuestRenewalType::GEM_EVENT, result->progressList);
        });
    QuestApi::RequestVoteEventList(
        [self](std::shared_ptr<QuestApi::ListResult> result)
        {
            if (auto* panel = self.Get(); panel != nullptr && result)
                panel->OnReply(QuestRenewalType::VOTE_SPEND_EVENT, result->progressList);
        });
}

void QeUIL_EventPopup_UseGem::OnReply(QuestRenewalType type, const std::vector<QuestProgress>& list)
{
    // Leaving here keeps whatever the other family has already put on the tab.
    if (list.empty())
        return;
    UpdateData(type);
    UpdateView(list);
}

void QeUIL_EventPopup_UseGem::UpdateData(QuestRenewalType type)
{
    const FamilyTexts* texts = type == QuestRenewalType::GEM_EVENT          ? &kGemTexts
                               : type == QuestRenewalType::VOTE_SPEND_EVENT ? &kVoteTexts
                                                                            : nullptr;
    // Another quest type leaves the tab and _shownType untouched.
    if (texts == nullptr)
        return;
    Bind();
    _shownType = type;
    // The tab title belongs to the enclosing popup, which is addressed with eventUseGemIndex cast
    // to an EventID. Without such a parent only the panel's own texts change.
    if (auto* popup = Owner()->GetComponentInParent<QeUIL_EventPopup>(true))
        popup->SetTitleLabel(static_cast<EventID>(QeUIL_EventPopup::eventUseGemIndex),
                             LocalizationDB::Dynamic(texts->tabTitle));
    if (engine::ui::UITexture* banner = _texBanner.Get())
        QeUIManager::Instance().CreateTexture(banner, texts->banner);
    const std::pair<engine::Ref<engine::ui::UILabel>*, const char*> labels[] = {
        {&_lblTitle, texts->title}, {&_lblDesc, texts->contents}, {&_lblTime, texts->time}};
    // A label missing from the template is skipped and the others are still written.
    for (const auto& [label, key] : labels)
        if (engine::ui::UILabel* shown = label->Get())
            shown->SetText(LocalizationDB::Dynamic(key));
}

int QeUIL_EventPopup_UseGem::ProgressCompare(const QuestProgress& x, const QuestProgress& y)
{
    const int32_t fx = x.GetCompareFactor();
    const int32_t fy = y.GetCompareFactor();
    // The factor decides first and the quest id only breaks ties. Factor 1 with id 9 comes before
    // factor 2 with id 3, but at equal factors id 3 comes before id 9. Comparing instead of
    // subtracting avoids integer overflow.
    if (fx != fy)
        return fx < fy ? -1 : 1;
    return x.questId < y.questId ? -1 : (x.questId > y.questId ? 1 : 0);
}

void QeUIL_EventPopup_UseGem::UpdateView(std::vector<QuestProgress> list)
{
    if (list.empty())
        return;
    // The list is the method's own copy, so sorting leaves the reply as it was. Entries equal in
    // both factor and id keep the order of the reply.
    std::stable_sort(list.begin(), list.end(),
                     [](const QuestProgress& x, const QuestProgress& y)
                     { return ProgressCompare(x, y) < 0; });
    // A new vector is made for each fill, and rows handed out earlier are not edited in place.
    _shown = std::make_shared<std::vector<QuestProgress>>(std::move(list));
    if (QeUIScrollView* view = _scr.Get())
        view->SetData(_shown);
}

/*
 * Fills one pooled row of a quest list and turns a press of its button into a reward claim. _Init
 * looks up the widgets and hooks the button; SetData has to come after it, since it writes through
 * those handles, and may run many times on the same row. SetData keeps its own copy of the quest
 * progress, which the click handler later tests and hands to the lobby quest manager. Missing
 * widgets are skipped one by one, so a template that lacks some still gets the rest filled.
 */
#include "lobby/event/QeUIL_EventPopup_UseGem_Item.h"

#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/GlobalConfig.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/QuestDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "ui/widgets/QeUIButton.h"

#include <cmath>

namespace
{
using Varnholt::Model::GoodsLookups;
using Varnholt::Model::QuestProgress;
using Varnholt::Model::QuestRenewalType;

// Accepts null, so callers need no check of their own, and calls SetActive only when the flag
// really changes.
void Show(engine::SceneObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

template <class T> engine::Ref<T> Find(engine::SceneObject* root, std::string_view name)
{
    return engine::Ref<T>(QeObjectFinder::FindComponent<T>(root, name, false));
}
} // namespace

void QeUIL_EventPopup_UseGem_Item::_Init()
{
    // Runs for every copy of the row template: the handles are those of this row's own tree.
    engine::SceneObject* root = Owner();
    localSize = {80, 80};
    _sprIcon = Find<engine::ui::UISprite>(root, "Sprite_Icon");
    _lblAmount = Find<engine::ui::UILabel>(root, "Label_Amount");
    _lblTitle = Find<engine::ui::UILabel>(root, "Label_Title");
    _lblSummary = Find<engine::ui::UILabel>(root, "Label_Summary");
    _lblBtnLabel = Find<engine::ui::UILabel>(root, "Label_ConfirmButton");
    _goClear = QeObjectFinder::FindChild(root, "Clear");
    engine::Ref<QeUIL_EventPopup_UseGem_Item> self(this);
    // The handler holds a handle rather than a raw pointer: if the row is gone when the click
    // arrives, Get() gives null and nothing runs.
    _goBtnConfirm = QeUIButton::EventClick(root, "Btn_ConfirmButton",
                                           [self]
                                           {
                                               if (auto* row = self.Get())
                                                   row->OnClick_Btn_Confirm();
                                           });
    Show(_goClear.Get(), false);
    if (engine::ui::UILabel* amount = _lblAmount.Get())
        amount->SetText(LocalizationDB::Dynamic("보상"));
}

void QeUIL_EventPopup_UseGem_Item::SetData(const std::any& data)
{
    const QuestProgress* progress = DataAs<QuestProgress>(data);
    // Without usable data no quest stays stored, and the click handler then returns at its first
    // test.
    if (progress == nullptr)
    {
        _info.reset();
        return;
    }
    _info = *progress;
    const QuestDB& quests = GameDB::TableOf(GameDB::quest);
    // An unknown quest id leaves the reward empty: amount and type become blank texts, while the
    // title is still built from the progress.
    const QuestData* row = quests.Find(progress->questId);
    const std::optional<Varnholt::Model::Goods> reward = row != nullptr ? row->rewardGoods : std::nullopt;

    if (engine::ui::UISprite* icon = _sprIcon.Get())
    {
        if (reward)
        {
            icon->SetAtlasName(std::string(engine::Enum<QeE_ATLAS_TYPE>::Name(reward->GetSpriteAtlasType())));
            icon->SetSpriteName(GoodsLookups::GetSpriteName(*reward));
        }
        // Fitted into the box by its longer side.
        const float width = static_cast<float>(icon->Width());
        const float height = static_cast<float>(icon->Height());
        // A side of 0 cannot be scaled and would divide by zero. Otherwise the longer side becomes
        // 80 and the other follows, rounded down: 160 x 100 gets scale 0.5 and becomes 80 x 50,
        // and a small 20 x 40 is enlarged by 2 to 40 x 80.
        if (width > 0 && height > 0)
        {
            const float scale = width > height ? localSize.x / width : localSize.y / height;
            icon->SetDimensions(static_cast<int>(std::floor(scale * width)),
                                static_cast<int>(std::floor(scale * height)));
        }
    }
    if (engine::ui::UILabel* title = _lblTitle.Get())
        title->SetText(quests.getQuestProgressLabel(*progress, true));
    if (engine::ui::UILabel* amount = _lblAmount.Get())
        amount->SetText(reward ? GoodsLookups::GetNameWithAmount2Line(*reward) : "");
    if (engine::ui::UILabel* summary = _lblSummary.Get())
        summary->SetText(row != nullptr ? row->getQuestTypeTitle() : "");

    // Both start hidden because a reused row may still show the state of its previous quest; the
    // branches below switch on only what their state needs.
    Show(_goBtnConfirm.Get(), false);
    Show(_goClear.Get(), false);
    engine::ui::UILabel* state = _lblBtnLabel.Get();
    if (state != nullptr)
    {
        // Gray text with a black effect is the look that expired and claimed rows keep; the other
        // two states override it.
        state->SetEffectColor(engine::Color::FromRgba32({0, 0, 0, 255}));
        state->SetColor(engine::Color::FromRgba32(GRAY_COLOR));
    }
    std::string word;
    // The order decides when several flags are set: a cleared quest that has expired gets no
    // button, and one both cleared and rewarded shows the claimed mark instead of a second claim.
    if (progress->isExpired())
        word = "만료";
    else if (progress->rewarded)
    {
        Show(_goClear.Get(), true);
        word = "완료";
    }
    else if (progress->cleared)
    {
        Show(_goBtnConfirm.Get(), true);
        if (state != nullptr)
        {
            state->SetColor(engine::Color::White());
            state->SetEffectColor(engine::Color::FromRgba32(GlobalConfig::ACTIVE_BUTTON_LABEL_COLOR));
        }
        word = "획득";
    }
    else
    {
        if (state != nullptr)
            state->SetColor(engine::Color::FromRgba32(BLUE_COLOR));
        word = "진행중";
    }
    if (state != nullptr)
        state->SetText(LocalizationDB::Dynamic(word));
}

void QeUIL_EventPopup_UseGem_Item::OnClick_Btn_Confirm()
{
    // Tests the state again instead of relying on the hidden button, and covers a row with no
    // quest stored.
    if (!_info || !_info->cleared || _info->rewarded)
        return;
    if (_info->renewalType != QuestRenewalType::GEM_EVENT &&
        _info->renewalType != QuestRenewalType::VOTE_SPEND_EVENT)
        return;
    // This handler updates nothing in the row; its button and texts change when SetData next runs.
    QeLobbyQuestManager::Instance().Clear_GemEvent(*_info);
}

/*
 * Draws quest records as list rows and turns a press on the receive button into a claim through
 * the quest manager. CommonInit finds the widgets, SetData binds a record and redraws the row from
 * it and its quest table entry, and the click handler later reads the same bound record. Both row
 * kinds share SetData; the pass row replaces the hooks for the amount text and the click, and
 * hands the click back to the base when it has no question to ask. The rows write nothing to the
 * record themselves.
 */
#include "lobby/quest/QeUIL_Quest_Item.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/lookups/QuestProgressLookups.h"
#include "data/tables/QuestDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/pass/QeE_ILVENNE_PASS_STATUS.h"
#include "lobby/pass/QeUIL_IlvennePassDetail.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "lobby/quest/QeUIL_Quest.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUISlider.h"

#include <algorithm>

namespace
{

using Varnholt::Model::QuestProgress;
using Varnholt::Model::QuestRenewalType;

// Compares first, so an object already in the wanted state gets no SetActive call. Null is
// accepted, which lets callers pass a widget that was not found.
void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

bool IsWaiting()
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    return matching != nullptr && matching->IsWaiting(true);
}

// Null while the quest screen does not exist. Callers fetch it at the moment of use and keep no
// pointer to it.
const QeUIL_QuestPart_Ilvenne* PassPart()
{
    QeUIL_Quest* screen = QeUIManager::Instance().p_quest();
    return screen != nullptr ? screen->p_partIlvenne() : nullptr;
}

} // namespace

// The lookups run again on each call, so the references follow the current children, while the
// click wiring below is done once.
void QeUIL_Quest_Item::CommonInit()
{
    engine::SceneObject* root = Owner();
    using engine::ui::UILabel;
    using engine::ui::UISprite;
    _awardIconSprite = QeObjectFinder::FindComponent<UISprite>(root, "Sprite_Item", false);
    _awardCountLabel = QeObjectFinder::FindComponent<UILabel>(root, "Label_Count", false);
    _descLabel = QeObjectFinder::FindComponent<UILabel>(root, "Label_Desc", false);
    _questLabel = QeObjectFinder::FindComponent<UILabel>(root, "Label_Quest", false);
    _tagSprite = QeObjectFinder::FindComponent<UISprite>(root, "Sprite_Tag", false);
    _progressSlider = QeObjectFinder::FindComponent<QeUISlider>(root, "Slider_Progress", false);
    _progressLabel = QeObjectFinder::FindComponent<UILabel>(root, "Label_Progress", false);
    _clearObj = QeObjectFinder::FindChild(root, "Clear");
    if (!_wired)
    {
        // Set before wiring, so a repeated _Init does not attach the receive handler a second
        // time.
        _wired = true;
        // The handler holds a reference and resolves it at the click, so it does nothing once the
        // row is gone.
        const engine::Ref<QeUIL_Quest_Item> self(this);
        (void)QeUIButton::EventClick(root, "Btn_Receive",
                                     [self]
                                     {
                                         if (QeUIL_Quest_Item* row = self.Get())
                                             row->_OnClick_Btn_Receive();
                                     });
        if (QeUISlider* slider = _progressSlider.Get())
            slider->FlowGradientColorTopToBottomAccordingValue();
    }
    // The button component exists once the click is wired.
    if (engine::SceneObject* button = QeObjectFinder::FindChild(root, "Btn_Receive"))
    {
        // The label and the red dot are searched below the button, not below the row, because a
        // name as general as "Label" could match another widget.
        _receiveBtn = button->GetComponent<QeUIButton>();
        _receiveBtnLabel = QeObjectFinder::FindComponent<UILabel>(button, "Label", false);
        _redDotObj = QeObjectFinder::FindChild(button, "Sprite_RedDot");
    }
}

void QeUIL_Quest_Item::_Init()
{
    CommonInit();
    _eventTagObj = QeObjectFinder::FindChild(Owner(), "Sprite_Event");
}

// The record is stored before the table lookup, because the update steps and the click handler
// work from _questProgress. Data of another type or a null pointer leaves the row as it was.
void QeUIL_Quest_Item::SetData(const std::any& data)
{
    const std::shared_ptr<QuestProgress>* bound = DataAs<std::shared_ptr<QuestProgress>>(data);
    if (bound == nullptr || !*bound)
        return;
    _questProgress = *bound;
    const QuestData* row = GameDB::TableOf(GameDB::quest).Find(_questProgress->questId);
    if (row == nullptr)
    {
        QeLogger::LogError(
            engine::Format("퀘스트아이디가 {0}인 퀘스트데이터가 없습니다", _questProgress->questId));
        // A quest without a table entry hides the row. The next bind that finds its entry shows it
        // again just below, which a reused row depends on.
        SetActive(Owner(), false);
        return;
    }
    SetActive(Owner(), true);
    if (engine::ui::UISprite* icon = _awardIconSprite.Get(); icon != nullptr && row->rewardGoods)
    {
        icon->SetAtlasName(
            std::string(engine::Enum<QeE_ATLAS_TYPE>::Name(row->rewardGoods->GetSpriteAtlasType())));
        icon->SetSpriteName(Varnholt::Model::GoodsLookups::GetSpriteName(*row->rewardGoods));
    }
    if (engine::ui::UILabel* label = _questLabel.Get())
        label->SetText(GameDB::TableOf(GameDB::quest).getQuestProgressLabel(*_questProgress, false));
    if (engine::ui::UILabel* label = _descLabel.Get())
        label->SetText(row->getQuestTypeTitle());
    // Virtual call: a pass row writes its amount with the bonus here, and a plain row also sets
    // its event tag.
    _UpdateData(*row);
    UpdateData_Progress(*row);
    UpdateTag(*row);
    _UpdateReceiveBtn();
    SetActive(_clearObj.Get(), _questProgress->rewarded);
}

void QeUIL_Quest_Item::_UpdateData(const QuestData& row)
{
    if (engine::ui::UILabel* label = _awardCountLabel.Get())
        label->SetText(std::to_string(row.rewardGoods ? row.rewardGoods->amount : 0));
    SetActive(_eventTagObj.Get(), _questProgress->renewalType == QuestRenewalType::DAILY_EVENT);
}

// A target below 1 is treated as a yes-or-no quest, which also avoids a division by zero. With a
// target of 5, progress 3 gives "3/5" and 0.6; progress 7 gives "7/5", but the slider is held at
// 1.0.
void QeUIL_Quest_Item::UpdateData_Progress(const QuestData& row)
{
    float value = 0.0f;
    std::string text;
    if (row.count < 1)
    {
        const bool done = _questProgress->IsComplete();
        text = done ? "1/1" : "0/1";
        value = done ? 1.0f : 0.0f;
    }
    else
    {
        text = engine::Format("{0}/{1}", _questProgress->progress, row.count);
        value = std::clamp(static_cast<float>(_questProgress->progress) / static_cast<float>(row.count), 0.0f,
                           1.0f);
    }
    if (engine::ui::UILabel* label = _progressLabel.Get())
        label->SetText(text);
    if (QeUISlider* slider = _progressSlider.Get())
        slider->SetValue(value);
}

// Scene values up to 1 share the "Etc" tag; value 3, for example, gives "Summary_Tag_3".
void QeUIL_Quest_Item::UpdateTag(const QuestData& row)
{
    engine::ui::UISprite* tag = _tagSprite.Get();
    if (tag == nullptr)
        return;
    const int32_t scene = static_cast<int32_t>(row.questScenetype);
    tag->SetSpriteName(scene <= 1 ? std::string("Summary_Tag_Etc") : "Summary_Tag_" + std::to_string(scene));
}

// Starts from the locked look, since a reused row may still show an open button, and unlocks it in
// just one of the cases below.
void QeUIL_Quest_Item::_UpdateReceiveBtn()
{
    SetActive(_redDotObj.Get(), false);
    QeUIButton* button = _receiveBtn.Get();
    if (button != nullptr)
    {
        button->Enable(false);
        button->GrayScale(true);
    }
    std::string key = "QUEST_BTN_CONDITION_01";
    // The order decides: expired wins over rewarded, and rewarded over cleared. A record that is
    // both cleared and rewarded therefore reads as done and stays locked.
    if (_questProgress->isExpired())
        key = "만료";
    else if (_questProgress->rewarded)
        key = "완료";
    else if (_questProgress->cleared)
    {
        key = "획득";
        SetActive(_redDotObj.Get(), true);
        if (button != nullptr)
        {
            button->Enable(true);
            button->GrayScale(false);
        }
    }
    if (engine::ui::UILabel* label = _receiveBtnLabel.Get())
        label->SetText(LocalizationDB::Dynamic(key));
}

// Checks the record again instead of relying on the button's look, because it can have changed
// since the last redraw and OnClick_Btn_Receive can be called directly.
void QeUIL_Quest_Item::_OnClick_Btn_Receive()
{
    if (IsWaiting() || !_questProgress)
        return;
    if (!_questProgress->cleared || _questProgress->rewarded)
        return;
    // These two event kinds are claimed through a separate manager call.
    if (_questProgress->renewalType == QuestRenewalType::GEM_EVENT ||
        _questProgress->renewalType == QuestRenewalType::VOTE_SPEND_EVENT)
        QeLobbyQuestManager::Instance().Clear_GemEvent(*_questProgress);
    else
        QeLobbyQuestManager::Instance().Clear(*_questProgress);
}

// Leaves _eventTagObj unset; the pass row's own _UpdateData does not use it.
void QeUIL_QuestIlvenne_Item::_Init()
{
    CommonInit();
}

// The bonus needs both a bonus in the table and a paid pass. With 100 and a bonus of 50, a paid
// pass gives "100[FFD05FFF]+50[-]", where the brackets colour the bonus; otherwise the text is
// "100". A missing pass part or progress counts as unpaid.
void QeUIL_QuestIlvenne_Item::_UpdateData(const QuestData& row)
{
    const QeUIL_QuestPart_Ilvenne* part = PassPart();
    const bool paid = part != nullptr && part->p_iPassProgress() && part->p_iPassProgress()->paid;
    const int32_t amount = row.rewardGoods ? row.rewardGoods->amount : 0;
    const std::string amountText =
        row.bonusGoods && paid ? engine::Format("{0}[FFD05FFF]+{1}[-]", amount, row.bonusGoods->amount)
                               : std::to_string(amount);
    if (engine::ui::UILabel* label = _awardCountLabel.Get())
        label->SetText(LocalizationDB::StringFormat("HV_AP_48", amountText));
}

// Asks about the pass when the quest needs a paid one and the pass is known to be unpaid. In the
// other cases the base handler decides, including when the pass progress is not available.
void QeUIL_QuestIlvenne_Item::_OnClick_Btn_Receive()
{
    if (!_questProgress)
        return;
    const QeUIL_QuestPart_Ilvenne* part = PassPart();
    if (Varnholt::Model::QuestProgressLookups::IsPaidIpassQuest(*_questProgress) && part != nullptr &&
        part->p_iPassProgress() && !part->p_iPassProgress()->paid)
    {
        QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
        if (matching != nullptr && matching->IsWaiting(true))
            return;
        // Copied out now, because the answer comes later and the pass progress may have been
        // replaced by then.
        const int32_t episode = part->p_iPassProgress()->episode;
        if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
            box->ShowCustomMessage(
                LocalizationDB::Dynamic("HV_AP_55"), LocalizationDB::Dynamic("HV_AP_54"),
                LocalizationDB::Dynamic("이동"), LocalizationDB::Dynamic("취소"),
                QeE_MESSAGE_BOX_TYPE::YES_NO,
                [episode](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                {
                    if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                        return;
                    // The scene change comes first, so that the detail screen is asked for and
                    // filled after the switch to it.
                    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_IlvennePass_Detail,
                                                        QeE_UI_PART::None);
                    if (QeUIL_IlvennePassDetail* detail = QeUIManager::Instance().p_ilvennePassDetail())
                        detail->SetData(episode, QeE_ILVENNE_PASS_STATUS::ACTIVE, false, true, true);
                });
        return;
    }
    QeUIL_Quest_Item::_OnClick_Btn_Receive();
}

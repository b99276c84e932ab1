/*
 * Shows one character reward and carries its claim from the click to the refilled panel. SetData
 * keeps the goods, which both click handlers need, and derives the texts and the visible button
 * from them. A successful claim first updates the account's record, then builds the message and
 * opens the reward popup, which receives the panel's refill as its callback. That order matters,
 * because the panel reads the account's record when it is refilled.
 */
#include "lobby/event/QeUIL_EventPopup_FirstInapp_Item.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "lobby/event/QeUIL_EventPopup.h"
#include "lobby/event/QeUIL_EventPopup_FirstInapp.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CharacterApi.h"
#include "net/api/UserApi.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <cmath>

namespace
{
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsLookups;
using Varnholt::Model::GoodsType;

// Accepts null, so callers can pass a child that the template lacks.
void Show(engine::SceneObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

// The message of a granted first-purchase reward; empty (logged) for a kind without one.
std::string RewardMessage(const std::optional<Goods>& granted)
{
    // An answer without goods counts as NONE and ends in the logged, empty message. Call this once
    // per claim, since a character grant also starts a request for the character list.
    const GoodsType type = granted ? granted->goodsType() : GoodsType::NONE;
    if (type == GoodsType::CHARACTER)
    {
        // The new character joins the player's list.
        CharacterApi::RequestAllCharacterList(nullptr);
        // The message keys do not follow the order of the codes: 31 gives HV_FP_007, 33 gives
        // HV_FP_008 and 34 gives HV_FP_006.
        switch (granted->GetIntSubType())
        {
        case 34:
            return LocalizationDB::Dynamic("HV_FP_006");
        case 33:
            return LocalizationDB::Dynamic("HV_FP_008");
        case 31:
            return LocalizationDB::Dynamic("HV_FP_007");
        // A character with another code gets an empty message too, but without the log line below.
        default:
            return {};
        }
    }
    if (type == GoodsType::ASSET)
        return LocalizationDB::Dynamic("HV_FP_009");
    QeLogger::Log(">>> First IAP Event Reward - msg is empty => goodsType: " +
                  std::string(engine::Enum<GoodsType>::Name(type)));
    return {};
}
} // namespace

void QeUIL_EventPopup_FirstInapp_Item::Bind()
{
    // Both Awake and SetData come here, and whichever runs first does the work, so the click
    // handlers are registered once.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    QeUIManager& ui = QeUIManager::Instance();
    _characterNameLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Label_Name", false);
    _characterDialogueLabel =
        QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Label_CharacterTitle", false);
    _gemLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Label_Gem", false);
    (void)ui.SetUILabel(root, "Label_Free", "무료", true);
    engine::Ref<QeUIL_EventPopup_FirstInapp_Item> self(this);
    // The returned object is kept because SetData and IsClaimShown work on the button's active
    // state.
    _getBtnObj = QeUIButton::EventClick(root, "Btn_Get",
                                        [self]
                                        {
                                            if (auto* cell = self.Get())
                                                cell->OnClick_Btn_Get();
                                        });
    _dimmedBtnObj = QeObjectFinder::FindChild(root, "DimmedButton");
    for (engine::SceneObject* button : {_getBtnObj.Get(), _dimmedBtnObj.Get()})
        if (button != nullptr)
            (void)ui.SetUILabel(button, "Label", "HV_FP_003", true);
    (void)QeUIButton::EventClick(root, "Btn_Detail",
                                 [self]
                                 {
                                     if (auto* cell = self.Get())
                                         cell->OnClick_Btn_Detail();
                                 });
}

void QeUIL_EventPopup_FirstInapp_Item::SetPanel(QeUIL_EventPopup_FirstInapp* panel)
{
    _panel = engine::Ref<QeUIL_EventPopup_FirstInapp>(panel);
}

void QeUIL_EventPopup_FirstInapp_Item::SetData(const std::optional<Goods>& goods, bool isGetRewardable)
{
    Bind();
    // Stored even when empty, which turns clicks on either button into no-ops.
    _goods = goods;
    auto write = [](const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
    {
        if (engine::ui::UILabel* shown = label.Get())
            shown->SetText(text);
    };
    if (!goods)
    {
        write(_characterNameLabel, "");
        write(_characterDialogueLabel, "");
        write(_gemLabel, "");
        return;
    }
    // The code leads to the name through the character's default skin, and to the title line
    // directly. The keys are zero-padded: code 31 reads Character/Title/031, and a skin 3101 would
    // read Concept/Skin_Name/03101.
    const int32_t code = goods->GetIntSubType();
    const int32_t skin = GameDB::TableOf(GameDB::character).GetDefaultSkinType(code);
    write(_characterNameLabel, LocalizationDB::Dynamic(engine::Format("Concept/Skin_Name/{0:00000}", skin)));
    write(_characterDialogueLabel, LocalizationDB::Dynamic(engine::Format("Character/Title/{0:000}", code)));
    const Varnholt::Model::Product* product =
        GameDB::TableOf(GameDB::product).FindCharacter(code, Varnholt::Model::PurchaseMethod::GEM);
    // The fraction is cut off and not rounded, so 990.9 would show as 990. Without a gem product
    // the label is emptied.
    write(_gemLabel,
          product != nullptr ? std::to_string(static_cast<int64_t>(std::trunc(product->price))) : "");
    // The two buttons get opposite states, so a filled cell shows one or the other.
    Show(_getBtnObj.Get(), isGetRewardable);
    Show(_dimmedBtnObj.Get(), !isGetRewardable);
}

bool QeUIL_EventPopup_FirstInapp_Item::IsClaimShown() const
{
    return _getBtnObj && _getBtnObj->ActiveSelf();
}

void QeUIL_EventPopup_FirstInapp_Item::OnClick_Btn_Get()
{
    if (!_goods)
        return;
    // The callback captures the panel and not this cell, so the answer is still handled if the
    // cell has gone.
    engine::Ref<QeUIL_EventPopup_FirstInapp> panel = _panel;
    // A failed claim calls nobody back: the records and the panel stay as they were.
    UserApi::RequestFirstIAPEventReward(
        _goods->subType(),
        [panel](std::shared_ptr<UserApi::FirstIAPEventRewardResult> result)
        {
            if (!result)
                return;
            // Taken as a copy, because the refill may run after the result has been released.
            const Varnholt::Model::AttendanceEventRecord returned = result->attendanceEventRecord;
            // Replaces records with the same event id and adds nothing when none matches.
            if (auto& records = QePlayerInfo::Instance().p_attendanceEventRecords)
                for (auto& record : *records)
                    if (record.eventId == returned.eventId)
                        record = returned;
            const std::optional<Goods>& granted = result->provideResult.goods;
            const std::string message = RewardMessage(granted);
            auto refill = [panel, returned]
            {
                if (QeUIL_EventPopup_FirstInapp* shown = panel.Get())
                    shown->SetData(returned);
            };
            QeUIL_RewardPopup* reward = QeUIPopupManager::Instance().p_reward();
            if (reward == nullptr)
            {
                // With no popup there is no closing to wait for, so the panel is refilled at once.
                refill();
                return;
            }
            // Without granted goods the popup gets an empty sprite name and the None atlas.
            reward->SetData(QeUIL_RewardPopup::QeRewardInfo(
                message, granted ? GoodsLookups::GetSpriteName(*granted) : "",
                granted ? granted->GetSpriteAtlasType() : QeE_ATLAS_TYPE::None, std::move(refill)));
        });
}

void QeUIL_EventPopup_FirstInapp_Item::OnClick_Btn_Detail()
{
    if (!_goods)
        return;
    // Read before the popup closes, so nothing of this cell is needed afterwards.
    const int32_t code = _goods->GetIntSubType();
    if (auto* popup = Owner()->GetComponentInParent<QeUIL_EventPopup>(true))
        popup->Close();
    QeUIManager& ui = QeUIManager::Instance();
    // The reservation is skipped when the detail scene is already the current one.
    if (ui.p_curUIScene() != QeE_UI_SCENE::L_Character_Detail)
        ui.SetReservationScene();
    ui.ChangeScene(QeE_UI_SCENE::L_Character_Detail, QeE_UI_PART::None);
    // The character is selected after the scene change has been requested.
    LobbyShellSeams::Sources().SelectCharacter(code, false, true);
}

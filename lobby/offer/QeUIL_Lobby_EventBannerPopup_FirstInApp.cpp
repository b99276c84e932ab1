#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_FirstInApp.h"

#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/AttendanceEventDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "model/records/AttendanceEventRecord.h"
#include "model/records/Goods.h"
#include "model/records/Product.h"
#include "ui/screens/QeUIManager.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace
{

engine::ui::UILabel* LabelUnder(engine::SceneObject* root, const char* name)
{
    engine::SceneObject* object = root != nullptr ? root->FindDescendant(name) : nullptr;
    return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
}

void Write(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* shown = label.Get())
        shown->SetText(text);
}

int TodayDayOfMonth()
{
    const auto local = engine::Services::WallClock()->LocalNow();
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(local)};
    return static_cast<int>(static_cast<unsigned>(date.day()));
}

} // namespace

void QeUIL_Lobby_EventBannerPopup_FirstInApp::CharacterInfoItem::SetData(const Varnholt::Model::Goods* goods)
{
    if (goods == nullptr)
    {
        Write(nameLabel, {});
        Write(dialogueLabel, {});
        Write(gemLabel, {});
        return;
    }
    const int32_t code = goods->GetIntSubType();
    const CharacterClassData* character = GameDB::character ? GameDB::character->Find(code) : nullptr;
    Write(nameLabel, LocalizationDB::CharacterSkinName(character != nullptr ? character->defaultSkinCode : 0));
    Write(dialogueLabel, LocalizationDB::CharacterTitle(code));
    const Varnholt::Model::Product* product =
        GameDB::product ? GameDB::product->FindCharacter(code, Varnholt::Model::PurchaseMethod::GEM) : nullptr;
    Write(gemLabel, product != nullptr ? std::to_string(static_cast<int32_t>(product->price)) : std::string());
    Write(freeLabel, LocalizationDB::Dynamic("무료"));
}

void QeUIL_Lobby_EventBannerPopup_FirstInApp::Awake()
{
    SetText(Label("Label_Title"), LocalizationDB::Dynamic("HV_FP_001"));
    WireBuyButton("HV_FP_004");
    for (size_t i = 0; i < _characterItems.size(); ++i)
    {
        char name[40];
        std::snprintf(name, sizeof name, "CharacterInfo_%02zu", i + 1);
        engine::SceneObject* cell = Owner()->FindDescendant(name);
        CharacterInfoItem& item = _characterItems[i];
        item.nameLabel = engine::Ref<engine::ui::UILabel>(LabelUnder(cell, "Label_Name"));
        item.dialogueLabel = engine::Ref<engine::ui::UILabel>(LabelUnder(cell, "Label_CharacterTitle"));
        item.gemLabel = engine::Ref<engine::ui::UILabel>(LabelUnder(cell, "Label_Gem"));
        item.freeLabel = engine::Ref<engine::ui::UILabel>(LabelUnder(cell, "Label_Free"));
    }
}

void QeUIL_Lobby_EventBannerPopup_FirstInApp::SetData(const PopupInfo& info)
{
    QeUIL_Lobby_EventBannerPopup_Base::SetData(info);
    const AttendanceEvent* event =
        GameDB::attendanceEvent
            ? GameDB::attendanceEvent->Find(
                  static_cast<int32_t>(Varnholt::Model::AttendanceEventRecord::EventID::FIRST_INAPP))
            : nullptr;
    for (size_t i = 0; i < _characterItems.size(); ++i)
    {
        const Varnholt::Model::Goods* found = nullptr;
        if (event != nullptr)
            for (const auto& [day, goods] : event->rewards)
                if (goods.GetIntSubType() == kCellClasses[i])
                {
                    found = &goods;
                    break;
                }
        _characterItems[i].SetData(found);
    }
}

void QeUIL_Lobby_EventBannerPopup_FirstInApp::OnClick_Btn_Buy()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_IAP);
    MoveQueueOn();
}

void QeUIL_Lobby_EventBannerPopup_FirstInApp::OnDisable()
{
    QeUserConfig::Instance().SetLatestShownFirstIAPEventDay(TodayDayOfMonth());
}

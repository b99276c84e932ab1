/*
 * Shows one possible evolution and carries out its choice. SetItemData looks both items up, fills
 * the labels, locks the choose button and asks the server whether the evolution is allowed; the
 * reply unlocks the button. A click then runs the owner's action first and sends the evolution
 * request after it, and the log line and sound wait for that request's callback. Disabling the
 * entry drops the action and hides the skill parts, so an entry has to be filled again before it
 * is reused.
 */
#include "match/hud/CallOfVirovoSubPanelItem.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/ItemBaseStatLookups.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/IngameEventManager.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>

std::unique_ptr<engine::Component> CallOfVirovoSubPanelItem::Clone() const
{
    // A copy finds its own parts when it wakes.
    return std::make_unique<CallOfVirovoSubPanelItem>();
}

void CallOfVirovoSubPanelItem::Awake()
{
    Bind();
}

// Finds the parts by path and hooks up the clicks, once. Both Awake and SetItemData call it,
// because the panel fills an entry before activating it and Awake may not have run by then; the
// flag makes the second call do nothing.
void CallOfVirovoSubPanelItem::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    itemTexture = engine::ComponentAt<engine::ui::UITexture>(root, "Texture");
    itemNameLable = engine::ComponentAt<engine::ui::UILabel>(root, "Name");
    itemVeteranLable = engine::ComponentAt<engine::ui::UILabel>(root, "Veteran");
    itemInfoLabel = engine::ComponentAt<engine::ui::UILabel>(root, "Info");
    itemConditionLabel = engine::ComponentAt<engine::ui::UILabel>(root, "Condition");
    skillIconSprite = engine::ComponentAt<engine::ui::UISprite>(root, "SkillIcon");
    skillInfoPanel = root->Find("SkillInfo");
    skillInfoLabel = engine::ComponentAt<engine::ui::UILabel>(root, "SkillInfo/Label");
    selectButton = engine::ComponentAt<TessTweenButton>(root, "SelectButton");
    // The callbacks hold a Ref instead of this, so a click that comes after the entry is gone does
    // nothing.
    if (selectButton)
        selectButton->SetClickCallback(
            [self = engine::Ref<CallOfVirovoSubPanelItem>(this)]
            {
                if (CallOfVirovoSubPanelItem* entry = self.Get())
                    entry->OnClickSelectButton();
            });
    if (skillIconSprite)
    {
        // The icon reacts to taps only when the layout put a button on it.
        if (auto* icon = skillIconSprite->Owner()->GetComponent<TessTweenButton>())
            icon->SetClickCallback(
                [self = engine::Ref<CallOfVirovoSubPanelItem>(this)]
                {
                    if (CallOfVirovoSubPanelItem* entry = self.Get())
                        entry->OnClickSkillIcon();
                });
    }
}

void CallOfVirovoSubPanelItem::SetItemData(const SkillData* useSkillData, int32_t motherItemCode,
                                           int32_t childItemCode, std::function<void()> action)
{
    Bind();
    const ItemDB& items = GameDB::TableOf(GameDB::item);
    const ItemData& mother = items.Find(motherItemCode);
    const ItemData& child = items.Find(childItemCode);
    // Find answers an unknown code with a row whose code is 0. Leaving here, or on a missing skill
    // below, keeps the previous bindings, texts and action.
    if (mother.code == 0 || child.code == 0)
    {
        QeLogger::LogError("[EvolutionSubPanelItem.SetItemData] motherItem or childItem is Null");
        return;
    }
    if (useSkillData == nullptr)
    {
        QeLogger::LogError("[EvolutionSubPanelItem.SetItemData] skillData is Null");
        return;
    }
    bindSkillData = useSkillData;
    // Borrowed pointers to the rows Find returned, not copies: the item table must stay loaded and
    // unmoved while the entry is bound.
    bindMotherItem = &mother;
    bindChildItem = &child;
    if (itemTexture)
        itemTexture->SetMainTexture(child.GetIconTexture());
    if (itemNameLable)
        itemNameLable->SetText(child.GetItemName());
    if (itemVeteranLable)
        itemVeteranLable->SetText(child.GetWeaponTypeName());
    if (itemConditionLabel)
        itemConditionLabel->SetText(child.GetItemConditionDesc());

    std::string properties;
    for (const ItemBaseStat& property : child.properties)
    {
        const auto [label, value] = ItemBaseStatLookups::GetItemOptionLable(property);
        // The line break goes before each property but the first, so two properties give two lines
        // with none trailing. A child without properties clears the label.
        if (!properties.empty())
            properties += "\n";
        properties += engine::Format("{0} {1}", label, value);
    }
    if (itemInfoLabel)
        itemInfoLabel->SetText(properties);

    const SkillData* itemSkill = child.skillData();
    if (skillIconSprite)
    {
        if (itemSkill != nullptr)
        {
            // The atlas is set before the name, so the sprite is looked up among the status icons.
            // If the atlas can't be loaded, the sprite keeps the one it had.
            if (IAtlas* atlas = QeResourceManager::Instance().LoadAtlas(QeE_ATLAS_TYPE::StatusIcons))
                skillIconSprite->SetAtlas(atlas->Atlas());
            skillIconSprite->SetSpriteName(itemSkill->GetIconSprite());
            if (skillInfoLabel)
                skillInfoLabel->SetText(itemSkill->GetDescAdd());
        }
        // Set both ways on purpose: OnDisable hides the icon, so an entry in reuse needs it shown
        // again, and a child without a skill must not keep the last one's icon.
        skillIconSprite->Owner()->SetActive(itemSkill != nullptr);
    }

    // Choosable only once the server has said this evolution can happen.
    if (selectButton)
        selectButton->isEnable(false, false);
    // Asked only after the button is locked; a reply arriving during the call would otherwise be
    // undone by the lock. With no socket the button stays locked.
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
        socket->CheckEvolutionCondition(motherItemCode, childItemCode,
                                        [self = engine::Ref<CallOfVirovoSubPanelItem>(this)]
                                        {
                                            CallOfVirovoSubPanelItem* entry = self.Get();
                                            if (entry != nullptr && entry->selectButton)
                                                entry->selectButton->isEnable(true, false);
                                        });
    selectAction = std::move(action);
}

void CallOfVirovoSubPanelItem::OnClickSelectButton()
{
    if (bindMotherItem == nullptr || bindChildItem == nullptr)
    {
        QeLogger::LogError(
            "[EvolutionSubPanelItem.OnClickSelectButton] bindMotherItem or bindChildItem is Null");
        return;
    }
    const std::vector<int32_t>& targets = bindMotherItem->childItemList;
    // A child that is not in the mother's list ends the click here, with the frame still open and
    // nothing sent.
    if (std::find(targets.begin(), targets.end(), bindChildItem->code) == targets.end())
        return;
    // Taken into locals before the action runs, so the request below doesn't depend on the entry's
    // state once the frame has closed.
    const int32_t motherCode = bindMotherItem->code;
    const int32_t childCode = bindChildItem->code;
    const SkillData* skill = bindSkillData;
    // The action closes the frame, which hides this entry and drops the action: run a copy.
    if (std::function<void()> action = selectAction)
        action();
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr || skill == nullptr)
        return;
    // The callback captures just the child's code and not the entry, which is likely hidden by the
    // time the server answers.
    socket->EvolutionFieldItem(
        motherCode, childCode, *skill,
        [childCode]
        {
            // The match may be over by then: the log line needs it, the sound is played either
            // way. A child code of 120 looks up the text "Actionlog1_120".
            if (Ingame::inst != nullptr)
                Ingame::inst->eventManager().MakeActionLog(
                    AllLogType::LOG, LocalizationDB::Dynamic(engine::Format("Actionlog1_{0}", childCode)));
            QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::ITEM_EFFECT, 0, childCode);
        });
}

void CallOfVirovoSubPanelItem::OnClickSkillIcon()
{
    if (skillInfoPanel)
        skillInfoPanel->SetActive(!skillInfoPanel->ActiveSelf());
}

// Clears what belongs to one showing. The bound items and the skill stay, so p_childItemCode still
// gives the last child's code on a hidden entry.
void CallOfVirovoSubPanelItem::OnDisable()
{
    selectAction = nullptr;
    if (skillInfoPanel)
        skillInfoPanel->SetActive(false);
    if (skillIconSprite)
        skillIconSprite->Owner()->SetActive(false);
}

bool CallOfVirovoSubPanelItem::p_selectUsable() const
{
    // Needs both the collider on and the button not greyed, as either one alone can mark it
    // unusable.
    return selectButton && selectButton->isColliderEnabled() && !selectButton->mGray;
}

std::string CallOfVirovoSubPanelItem::p_name() const
{
    return itemNameLable ? itemNameLable->Text() : std::string();
}

std::string CallOfVirovoSubPanelItem::p_info() const
{
    return itemInfoLabel ? itemInfoLabel->Text() : std::string();
}

bool CallOfVirovoSubPanelItem::p_skillIconShown() const
{
    return skillIconSprite && skillIconSprite->Owner()->ActiveSelf();
}

bool CallOfVirovoSubPanelItem::p_skillInfoShown() const
{
    return skillInfoPanel && skillInfoPanel->ActiveSelf();
}

int32_t CallOfVirovoSubPanelItem::p_childItemCode() const
{
    // 0 means that nothing has been bound yet, matching the code of an unknown item.
    return bindChildItem != nullptr ? bindChildItem->code : 0;
}

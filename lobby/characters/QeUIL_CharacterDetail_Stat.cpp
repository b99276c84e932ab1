/*
 * Fills the stat part of the character detail screen for one class: name, stars, stat rows,
 * masteries and promotion progress. SetData comes first, since it stores the class number that the
 * later updates and most click handlers look up, and it blanks the name, stars and promotion area
 * that UpdateSkinName and the UpdateData methods then fill. Records come from two places: the
 * account's list gives the stats grade and promotion progress, the detail screen's list gives the
 * stars and the button state. While the part is enabled, inventory updates refresh the promotion
 * button as well.
 */
#include "lobby/characters/QeUIL_CharacterDetail_Stat.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/CharacterDetailSelection.h"
#include "lobby/characters/PromotionRules.h"
#include "lobby/characters/QeUIL_CharacterDetail_Mastery_Item.h"
#include "lobby/characters/QeUIL_CharacterDetail_Promotion_Ani_Popup.h"
#include "lobby/characters/QeUIL_CharacterDetail_Promotion_Popup.h"
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"
#include "lobby/characters/QeUIL_CharacterDetail_Stat_Item.h"
#include "lobby/characters/QeUIL_CharacterDetail_Stat_Popup.h"
#include "lobby/characters/QeUIL_CharacterDetail_Story_Popup.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CharacterApi.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUISlider.h"

#include <string>

namespace M = Varnholt::Model;
using StatType = QeUIL_CharacterDetail_Stat_Item::QeE_STAT_TYPE;

namespace
{

// The detail screen this part belongs to, or null.
const CharacterDetailSelection* Detail()
{
    return FindCharacterDetailSelection();
}

// The account's record of the class (not the detail screen's sorted copy).
const M::Character* AccountCharacter(int characterClass)
{
    // An account without a list is treated like a class without a record. The result points into
    // the account's list, so a caller that goes on to change the account should work on a copy, as
    // OnClick_Btn_Promotion does.
    const auto& characters = QePlayerInfo::Instance().p_characters;
    if (!characters)
        return nullptr;
    for (const M::Character& character : *characters)
        if (character.characterClass == characterClass)
            return &character;
    return nullptr;
}

// The detail screen's record of the class.
const M::Character* ScreenCharacter(int characterClass)
{
    const CharacterDetailSelection* detail = Detail();
    if (detail == nullptr)
        return nullptr;
    for (const M::Character& character : detail->detailCharacters())
        if (character.characterClass == characterClass)
            return &character;
    return nullptr;
}

// Without a matching UI nothing is waiting, so the promotion click goes ahead.
bool IsMatchingWaiting()
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    return matching != nullptr && matching->IsWaiting(true);
}

// A label that was not found is skipped, which lets callers set texts without testing each
// reference.
void SetLabel(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* shown = label.Get())
        shown->SetText(text);
}

} // namespace

// Collects the references from the outside in: the promotion area, then its button, then the icon
// and text inside that button. A missing parent leaves the inner references empty, and the later
// methods test for that.
void QeUIL_CharacterDetail_Stat::Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Name", _name);
    (void)QeOverlayChildren::Find(root, "Grid_Star", _stars);
    (void)QeOverlayChildren::Find(root, "Grid_Stat", _statGrid);
    (void)QeOverlayChildren::Find(root, "Grid_Mastery", _masteryGrid);
    _promotion = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Promotion"));
    if (engine::SceneObject* promotion = _promotion.Get())
    {
        (void)QeOverlayChildren::Find(promotion, "Slider_Promotion", _promotionBar);
        (void)QeOverlayChildren::Find(promotion, "Label_PromotionPercent", _promotionPercent);
        _promotionButton =
            engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(promotion, "Button_Promotion"));
    }
    if (engine::SceneObject* button = _promotionButton.Get())
    {
        _promotionIcon = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(button, "Sprite_Icon"));
        (void)QeOverlayChildren::Find(button, "Label_PromotionDesc", _promotionDesc);
    }
    _masteryTooltip =
        engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Button_MasteryTooltip"));

    // The click handlers hold a Ref and test it at each click rather than keeping a bare this, so
    // a click that finds the component gone does nothing.
    const engine::Ref<QeUIL_CharacterDetail_Stat> self(this);
    auto on = [self](void (QeUIL_CharacterDetail_Stat::*method)())
    {
        return [self, method]
        {
            if (QeUIL_CharacterDetail_Stat* stat = self.Get())
                (stat->*method)();
        };
    };
    (void)QeUIButton::EventClick(root, "Button_MasteryTooltip",
                                 on(&QeUIL_CharacterDetail_Stat::OnClick_Btn_MasteryTooltip));
    (void)QeUIButton::EventClick(root, "Button_Diary", on(&QeUIL_CharacterDetail_Stat::OnClick_Btn_Diary));
    (void)QeUIButton::EventClick(root, "Button_CharacterAbility",
                                 on(&QeUIL_CharacterDetail_Stat::OnClick_Btn_CharacterAbility));
    if (_promotionButton)
        (void)QeUIButton::EventClick(_promotionButton.Get(),
                                     on(&QeUIL_CharacterDetail_Stat::OnClick_Btn_Promotion));
    engine::Ref<engine::ui::UILabel> diary;
    (void)QeOverlayChildren::Find(root, "Label_Diary", diary);
    SetLabel(diary, LocalizationDB::Dynamic("실험 일지"));
    engine::Ref<engine::ui::UILabel> ability;
    (void)QeOverlayChildren::Find(root, "Label_CharacterAbility", ability);
    SetLabel(ability, LocalizationDB::Dynamic("능력치"));
}

void QeUIL_CharacterDetail_Stat::Start()
{
    CreateRows();
}

// Runs from Start and from SetData, whichever comes first, because SetData needs the rows and may
// be called before Start. It must not run before Awake has found the grids: the flag is set at
// once, so a second call builds nothing.
void QeUIL_CharacterDetail_Stat::CreateRows()
{
    if (_rowsCreated)
        return;
    _rowsCreated = true;
    QeUIManager& ui = QeUIManager::Instance();
    if (engine::ui::UIGrid* grid = _statGrid.Get())
    {
        // The creation order matters: SetData fills the rows by index, 0 offence, 1 defence, 2
        // health and 3 stamina, and casts the same index to the stat type.
        for (int type = 0; type < 4; ++type)
            if (auto* row = ui.CreateUI<QeUIL_CharacterDetail_Stat_Item>(grid->Owner(),
                                                                         "UIL_CharacterDetail_Stat_Item"))
            {
                row->Owner()->SetName("Stat_" + std::to_string(type));
                _statItems.emplace_back(row);
            }
        grid->Reposition();
    }
    if (engine::ui::UIGrid* grid = _masteryGrid.Get())
    {
        // These cells are handed to Bind as one list in SetData, which fills them from the class's
        // masteries.
        for (int i = 0; i < 4; ++i)
            if (auto* cell = ui.CreateUI<QeUIL_CharacterDetail_Mastery_Item>(
                    grid->Owner(), "UIL_CharacterDetail_Mastery_Item"))
            {
                cell->Owner()->SetName("Mastery_" + std::to_string(i));
                _masteryItems.emplace_back(cell);
            }
        grid->Reposition();
    }
    if (QeUISlider* bar = _promotionBar.Get())
        bar->FlowGradientColorTopToBottomAccordingValue();
}

// Subscribes anew at each enable, and OnDisable cancels, so a disabled part is not refreshed by
// the inventory. If there is no inventory yet, the next enable is the next chance to subscribe.
void QeUIL_CharacterDetail_Stat::OnEnable()
{
    const std::shared_ptr<QeInvenManager>& inven = QePlayerInfo::Instance().p_invenManager();
    if (inven == nullptr)
        return;
    const engine::Ref<QeUIL_CharacterDetail_Stat> self(this);
    _invenUpdates = inven->AddOnUpdateInven(
        [self]
        {
            if (QeUIL_CharacterDetail_Stat* stat = self.Get())
                stat->UpdateData_PromotionBtn();
        });
}

void QeUIL_CharacterDetail_Stat::OnDisable()
{
    _invenUpdates.Cancel();
}

// Hides the promotion area until UpdateData_Promotion shows it again, so that progress of the
// previous class does not stay visible.
void QeUIL_CharacterDetail_Stat::ResetPromotion()
{
    QeOverlayChildren::SetActive(_promotion.Get(), false);
    QeOverlayChildren::SetActive(_promotionIcon.Get(), false);
    SetLabel(_promotionDesc, std::string());
}

// Clears the name, stars, promotion area and mastery button before the first early return, so none
// of them can show the previous class. A null class stores class number 0 and stops there.
void QeUIL_CharacterDetail_Stat::SetData(const CharacterClassData* classData)
{
    CreateRows();
    SetLabel(_name, std::string());
    if (engine::ui::UIGrid* stars = _stars.Get())
        QeOverlayChildren::SetActive(stars->Owner(), false);
    ResetPromotion();
    QeOverlayChildren::SetActive(_masteryTooltip.Get(), false);
    _characterClass = classData != nullptr ? classData->characterNum : 0;
    if (classData == nullptr)
        return;

    // A class that is not owned, or one shown without the detail screen, gets its five-star
    // values; an owned class gets the values of its grade in the account.
    int grade = static_cast<int>(M::CharacterGrade::FIVE_STAR);
    const CharacterDetailSelection* detail = Detail();
    if (detail != nullptr && detail->ownsSelectedClass())
    {
        const M::Character* owned = AccountCharacter(classData->characterNum);
        if (owned == nullptr)
            return;
        // An owned class needs a real grade to choose its ability data, so NONE is logged and the
        // rows are left alone.
        if (owned->characterGrade == M::CharacterGrade::NONE)
        {
            QeLogger::LogError("[LobbyCharacterDetailStat.SetStat] characterGrade is none");
            return;
        }
        grade = static_cast<int>(owned->characterGrade);
    }
    const M::CharacterStat* stat = classData->GetSelectLevelAbilityData(grade);
    if (stat == nullptr)
        return;
    // Pairs of current value and maximum, in the order of the stat rows: the row at index 2 gets
    // health and MaxHeath.
    const std::pair<float, float> values[4] = {{stat->offence, stat->MaxOffence()},
                                               {stat->defence, stat->MaxDefence()},
                                               {stat->health, stat->MaxHeath()},
                                               {stat->stamina, stat->MaxStamina()}};
    // Bounded by the rows that exist as well as by the four pairs, since a row whose creation
    // failed is not in the list.
    for (size_t i = 0; i < _statItems.size() && i < 4; ++i)
        if (QeUIL_CharacterDetail_Stat_Item* row = _statItems[i].Get())
            row->SetData(static_cast<StatType>(i), values[i].first, values[i].second);

    // The masteries follow the screen's selected class; classData stands in when there is no
    // screen or no selection.
    const CharacterClassData* selected = detail != nullptr ? detail->selectedClassData() : classData;
    const std::vector<QeUIL_CharacterDetail_Mastery_Item::GradeInfo> masteries =
        QeUIL_CharacterDetail_Mastery_Item::Masteries(selected != nullptr ? *selected : *classData);
    // The result of Bind decides whether the mastery tooltip button is shown.
    QeOverlayChildren::SetActive(_masteryTooltip.Get(),
                                 QeUIL_CharacterDetail_Mastery_Item::Bind(_masteryItems, masteries));
}

// Reads the selected skin code from the strip, so it belongs after SetData, which blanks the name,
// and after the strip's code has been set. Without the screen or its strip the label keeps its
// text.
void QeUIL_CharacterDetail_Stat::UpdateSkinName()
{
    const CharacterDetailSelection* detail = Detail();
    const QeUIL_CharacterDetail_Skin* strip = detail != nullptr ? detail->skinStrip() : nullptr;
    if (engine::ui::UILabel* name = _name.Get(); name != nullptr && strip != nullptr)
        name->SetText(LocalizationDB::CharacterSkinName(strip->p_selectedSkinType()));
}

// Refreshes the stars alone; the promotion area stays as it is, which after SetData means hidden.
void QeUIL_CharacterDetail_Stat::UpdateData_FreeTrial()
{
    UpdateCharacterGrade();
}

void QeUIL_CharacterDetail_Stat::UpdateCharacterGrade()
{
    engine::ui::UIGrid* grid = _stars.Get();
    if (grid == nullptr)
        return;
    QeOverlayChildren::SetActive(grid->Owner(), true);
    const M::Character* character = ScreenCharacter(_characterClass);
    if (character == nullptr)
        return;
    const int grade = static_cast<int>(character->characterGrade);
    engine::SceneObject* root = grid->Owner();
    // Turns on as many stars as the grade's number: for 3, the children 0, 1 and 2 are on and the
    // rest off.
    for (size_t i = 0; i < root->ChildCount(); ++i)
        QeOverlayChildren::SetActive(root->Child(i), static_cast<int>(i) < grade);
    // Comes after the switching, so the grid is laid out with the final set of stars.
    grid->Reposition();
}

// Shows the progress towards the next grade from the account's record, then lets the button and
// the stars refresh themselves from the screen's record. If the account has no record of the
// class, nothing changes and the area stays as SetData left it.
void QeUIL_CharacterDetail_Stat::UpdateData_Promotion()
{
    const M::Character* character = AccountCharacter(_characterClass);
    if (character == nullptr)
        return;
    // Five stars is the last grade, so there is no progress to show and only the stars are
    // refreshed.
    if (character->characterGrade == M::CharacterGrade::FIVE_STAR)
    {
        QeOverlayChildren::SetActive(_promotion.Get(), false);
        UpdateCharacterGrade();
        return;
    }
    const CharacterGradeData* row =
        GameDB::TableOf(GameDB::character).GetCharacterGradeData(character->characterGrade);
    if (row == nullptr)
        return;
    // The same fraction drives both displays: 0.25 sets the slider to 0.25 and goes to the percent
    // text as 25.
    const float fraction = PromotionRules::Fraction(character->enhanceExp, row->p_maxExp());
    QeOverlayChildren::SetActive(_promotion.Get(), true);
    SetLabel(_promotionPercent, LocalizationDB::Dynamic("적응도") + " : " +
                                    PromotionRules::PercentNumber(fraction * 100.0f) + "%");
    if (QeUISlider* bar = _promotionBar.Get())
        bar->SetValue(fraction);
    UpdateData_PromotionBtn();
    UpdateCharacterGrade();
}

// Puts the button in one of three states: disabled with a text for a dead character, the icon
// while experience is short, or the promotion text once it suffices. It is also called by
// inventory updates, so it looks up everything afresh and does not rely on UpdateData_Promotion
// having just run.
void QeUIL_CharacterDetail_Stat::UpdateData_PromotionBtn()
{
    const M::Character* character = ScreenCharacter(_characterClass);
    if (character == nullptr)
    {
        QeLogger::Log("[LobbyCharaterDetailButtons.SetPromotionButton] selectedCharacter is null");
        return;
    }
    // UpdateData_Promotion hides the whole area at this grade, so the button needs no state.
    if (character->characterGrade == M::CharacterGrade::FIVE_STAR)
        return;
    QeUIButton* button =
        _promotionButton ? _promotionButton->GetComponent<QeUIButton>() : static_cast<QeUIButton*>(nullptr);
    const CharacterDetailSelection* detail = Detail();
    // Tested before the experience, so a dead character's button stays disabled even when the
    // experience is full.
    if (detail != nullptr && detail->characterStatusOf(_characterClass) == M::CharacterStatus::DEAD)
    {
        QeOverlayChildren::SetActive(_promotionIcon.Get(), false);
        SetLabel(_promotionDesc, LocalizationDB::Dynamic("사망"));
        if (button != nullptr)
            button->Enable(false);
        return;
    }
    const CharacterGradeData* row =
        GameDB::TableOf(GameDB::character).GetCharacterGradeData(character->characterGrade);
    if (row == nullptr)
        return;
    // Undoes the disabling of the dead case, since the same button serves one class after another.
    if (button != nullptr)
        button->Enable(true);
    // Reaching the maximum is enough: with a maximum of 100, an experience of 99 shows the icon
    // and 100 the promotion text. OnClick_Btn_Promotion uses the same comparison, and the two must
    // stay alike or the button would announce a different action from the one it takes.
    if (character->enhanceExp < row->p_maxExp())
    {
        QeOverlayChildren::SetActive(_promotionIcon.Get(), true);
        SetLabel(_promotionDesc, std::string());
    }
    else
    {
        QeOverlayChildren::SetActive(_promotionIcon.Get(), false);
        SetLabel(_promotionDesc, LocalizationDB::Dynamic("진급"));
    }
}

// One button with two actions: with too little experience it opens the promotion popup, otherwise
// it asks the server for the promotion. Neither happens while matchmaking is waiting.
void QeUIL_CharacterDetail_Stat::OnClick_Btn_Promotion()
{
    if (IsMatchingWaiting())
        return;
    const M::Character* found = AccountCharacter(_characterClass);
    if (found == nullptr)
        return;
    // A copy, so that the steps below do not depend on a pointer into the account's list.
    const M::Character character = *found;
    const CharacterGradeData* row =
        GameDB::TableOf(GameDB::character).GetCharacterGradeData(character.characterGrade);
    if (row == nullptr)
        return;
    if (character.enhanceExp < row->p_maxExp())
    {
        if (auto* popup = QeUIPopupManager::Instance().p_characterPromotion())
            popup->SetData(character);
        return;
    }
    // Kept by value for the reply, because by then ChangeCharacterData has put the new record into
    // the account. The callback captures nothing else, so it does not need this component to be
    // alive when the reply arrives.
    const M::CharacterGrade before = character.characterGrade;
    CharacterApi::RequestCharacterEnhance(
        character.characterClass,
        [before](std::shared_ptr<CharacterApi::EnhanceResult> result)
        {
            // A failed request, or a reply without a character, leaves the account as it was and
            // opens no popup.
            if (result == nullptr || !result->character)
                return;
            // The account is updated before the popup opens, so whatever is read from it
            // afterwards belongs to the new grade.
            QePlayerInfo::Instance().ChangeCharacterData(*result->character);
            QeUIL_CharacterDetail_Promotion_Ani_Popup::PopupData data;
            data.isPromotionSuccess = true;
            data.character = *result->character;
            data.curCharacterGrade = before;
            data.nextCharacterGrade = result->character->characterGrade;
            if (auto* popup = QeUIPopupManager::Instance().p_characterPromotionAni())
                popup->SetData(data);
        });
}

// The text key is built from the class number: class 7 looks up
// "Lobby_RUI/Character/Mastery_INFO_7". The box gets an empty first text and is placed by the
// mastery button.
void QeUIL_CharacterDetail_Stat::OnClick_Btn_MasteryTooltip()
{
    if (QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox())
        box->ShowMessage(
            std::string(),
            LocalizationDB::Dynamic("Lobby_RUI/Character/Mastery_INFO_" + std::to_string(_characterClass)),
            _masteryTooltip.Get(), E_DIRECTION::Right);
}

void QeUIL_CharacterDetail_Stat::OnClick_Btn_Diary()
{
    const CharacterDetailSelection* detail = Detail();
    QeUIL_CharacterDetail_Story_Popup::PopupData data;
    data.characterClass = _characterClass;
    // Without the detail screen ownership cannot be told, and the records count as locked.
    data.isUnlockRecord = detail != nullptr && detail->ownsSelectedClass();
    if (auto* popup = QeUIPopupManager::Instance().p_characterStory())
        popup->SetData(data);
}

// Works on the screen's selected class rather than the stored class number, because the popup
// needs the class data itself. With no screen or no selection nothing opens.
void QeUIL_CharacterDetail_Stat::OnClick_Btn_CharacterAbility()
{
    const CharacterDetailSelection* detail = Detail();
    const CharacterClassData* selected = detail != nullptr ? detail->selectedClassData() : nullptr;
    if (selected == nullptr)
        return;
    QeUIL_CharacterDetail_Stat_Popup::CharacterData data;
    data.characterClassData = selected;
    const M::Character* owned = AccountCharacter(selected->characterNum);
    // The account lists classes for sale with grade NONE too: those open on the one-star tab, as a
    // class without a record does, rather than on no tab at all.
    data.characterGrade = owned != nullptr && owned->characterGrade != M::CharacterGrade::NONE
                              ? owned->characterGrade
                              : M::CharacterGrade::ONE_STAR;
    if (auto* popup = QeUIPopupManager::Instance().p_characterStat())
        popup->SetData(data);
}

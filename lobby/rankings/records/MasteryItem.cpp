/*
 * Fills one weapon-mastery badge with an icon, a grade and an optional explanation bubble. Create
 * looks up the widgets by path and hides the badge, and SetMasteryInfo sets the icon and grade
 * before showing it. SetMasteryTooltip is a separate step that decides whether the bubble's button
 * appears and wires the clicks that open and close the bubble.
 */
#include "lobby/rankings/records/MasteryItem.h"

#include "data/GameDB.h"
#include "data/tables/BattleDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/rankings/RankingWidgets.h"
#include "model/records/MatchEnumExtensions.h"
#include "ui/widgets/QeUIButton.h"

using namespace ranking_widgets;

std::unique_ptr<MasteryItem> MasteryItem::Create(engine::SceneObject* badge)
{
    // A badge turned down here or at the next check keeps its current visibility, because hiding
    // it is the last step.
    if (badge == nullptr)
        return nullptr;
    auto* sprite = badge->GetComponent<engine::ui::UISprite>();
    auto label = At<engine::ui::UILabel>(badge, "Label");
    if (sprite == nullptr || label.Get() == nullptr)
        return nullptr;
    auto item = std::make_unique<MasteryItem>();
    item->masteryTransform = engine::Ref<engine::SceneObject>(badge);
    item->masterySprite = engine::Ref<engine::ui::UISprite>(sprite);
    item->masteryLabel = label;
    item->masteryDescLabel = At<engine::ui::UILabel>(badge, "TooltipButton/Container/Contents");
    item->tooltipButton = engine::Ref<engine::SceneObject>(ObjectAt(badge, "TooltipButton"));
    item->tooltipContentsButton =
        engine::Ref<engine::SceneObject>(ObjectAt(badge, "TooltipButton/Container/Contents"));
    // Both references name the same object, so hiding the tooltip also hides the button and the
    // bubble's container beneath it.
    item->tooltip = item->tooltipButton;
    item->descContainer = engine::Ref<engine::SceneObject>(ObjectAt(badge, "TooltipButton/Container"));
    badge->SetActive(false);
    return item;
}

void MasteryItem::SetMasteryInfo(QeE_WEAPON_TYPE weaponType, float familiarity, float additionalFamiliarity)
{
    // The additional familiarity is shown elsewhere; the grade follows the familiarity alone.
    (void)additionalFamiliarity;
    SetMasterySprite(weaponType);
    SetMasteryValue(weaponType, familiarity, 0.0f);
    SetShown(masteryTransform.Get(), true);
}

void MasteryItem::SetMasterySprite(QeE_WEAPON_TYPE weaponType)
{
    SetSprite(masterySprite, WeaponTypeExtension::GetIconName(weaponType));
}

void MasteryItem::SetMasteryValue(QeE_WEAPON_TYPE weaponType, float baseFamiliarity, float maxFamiliarity)
{
    (void)maxFamiliarity;
    std::string grade;
    if (GameDB::battle)
    {
        const CharacterMasteryRankData& row =
            GameDB::battle->GetMasteryRankDataByWeaponType(weaponType, baseFamiliarity);
        // A masteryId of 0 means no grade matched. The label is then set to empty text, which
        // clears the grade of an earlier weapon.
        if (row.masteryId != 0)
            grade = VeteranGradeExtension::GetName(row.grade);
    }
    SetText(masteryLabel, grade);
}

// The bubble starts closed on each call, even when its button is shown. A click on the button
// opens it and writes the text, and a click on the contents closes it.
void MasteryItem::SetMasteryTooltip(bool isRandomMastery, int characterNumber)
{
    SetShown(tooltip.Get(), isRandomMastery);
    SetShown(descContainer.Get(), false);
    if (engine::SceneObject* button = tooltipButton.Get())
    {
        // The handlers capture copies of these references and the number, not this object, so a
        // later click doesn't depend on the MasteryItem still existing.
        const engine::Ref<engine::SceneObject> container = descContainer;
        const engine::Ref<engine::ui::UILabel> contents = masteryDescLabel;
        (void)QeUIButton::EventClick(button,
                                     [container, contents, characterNumber]
                                     {
                                         SetShown(container.Get(), true);
                                         SetText(contents,
                                                 LocalizationDB::Dynamic("Lobby_RUI/Character/Mastery_INFO_" +
                                                                         std::to_string(characterNumber)));
                                     });
    }
    if (engine::SceneObject* inside = tooltipContentsButton.Get())
    {
        const engine::Ref<engine::SceneObject> container = descContainer;
        (void)QeUIButton::EventClick(inside, [container] { SetShown(container.Get(), false); });
    }
}

// Writes the same text as the button's click but leaves the bubble open or closed as it was.
void MasteryItem::SetTooltipContents(int characterNumber)
{
    SetText(masteryDescLabel,
            LocalizationDB::Dynamic("Lobby_RUI/Character/Mastery_INFO_" + std::to_string(characterNumber)));
}

/*
 * Fills a stance choice with its icon, name and modifier lines, and shows whether it is selected.
 * Awake binds the child widgets, which must happen before SetDesc has anything to write to; each
 * widget is checked for null, so a missing child just leaves its part out. SetDesc goes through
 * the rates in a fixed order, writes the labels of those that are not zero and then spreads just
 * these labels vertically. Select and Cancel both end in SetSelectedBackground, and neither
 * depends on SetDesc.
 */
#include "match/hud/CharacterStanceButton.h"

#include "data/lookups/MatchEnumLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/hud/HudChildren.h"
#include "model/records/MatchEnumExtensions.h"

#include <vector>

void CharacterStanceButton::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Enum("stance", stance);
}

void CharacterStanceButton::Awake()
{
    const hud_children::Binder bind(*this, "CharacterStanceButton");
    iconStance = bind.Get<engine::ui::UISprite>("Spr_Icon");
    buttonStance = bind.Get<engine::ui::UISprite>("Button");
    labelName = bind.Get<engine::ui::UILabel>("Label_Name");
    labelOffenceRate = bind.Get<engine::ui::UILabel>("Label_OffenceRate");
    labelDeffenceRete = bind.Get<engine::ui::UILabel>("Label_DefenceRate");
    labelFindEnemyRate = bind.Get<engine::ui::UILabel>("Label_FindEnemyRate");
    labelBeFindRate = bind.Get<engine::ui::UILabel>("Label_BeFindRate");
    labelBasicRate = bind.Get<engine::ui::UILabel>("Label_BasicRate");
    selectedBackground = bind.Get<engine::ui::UISprite>("Selected");
}

void CharacterStanceButton::SetDesc(float offenceRate, float deffenceRate, float findEnemyRate, float beFindRate,
                                    float itemFindRate)
{
    if (engine::ui::UISprite* sprite = iconStance.Get())
        sprite->SetSpriteName(CharacterStanceExtension::GetSpriteName(stance));
    if (engine::ui::UILabel* label = labelName.Get())
        label->SetText(CharacterStanceLookups::GetName(stance));

    // Ties a rate to its label and its text key, so that one loop can treat the five modifiers
    // alike. The order of the table is the order of the lines from the top.
    struct Line
    {
        float rate;
        engine::Ref<engine::ui::UILabel>* label;
        const char* key;
        // Being found more often is a loss.
        bool reverse;
    };
    const Line lines[] = {
        {offenceRate, &labelOffenceRate, "공격력", false},
        {deffenceRate, &labelDeffenceRete, "방어력", false},
        {findEnemyRate, &labelFindEnemyRate, "적 발견", false},
        {beFindRate, &labelBeFindRate, "발견될 확률", true},
        {itemFindRate, &labelBasicRate, "아이템 발견률", false},
    };
    std::vector<engine::ui::UILabel*> shown;
    for (const Line& line : lines)
    {
        if (line.rate == 0.0f)
            continue;
        // The sign alone decides the colour, flipped for a reversed line: a be-found rate of -0.1
        // gives false != true, so it is good and reads "-10%" in green.
        const bool good = (line.rate > 0.0f) != line.reverse;
        const std::string text = engine::Format("{0}{1} [b]{2}[/b][-]", good ? kGoodColor : kBadColor,
                                                LocalizationDB::Dynamic(line.key), GetPercentText(line.rate));
        engine::ui::UILabel* label = line.label->Get();
        if (label == nullptr)
            continue;
        label->SetText(text);
        shown.push_back(label);
    }
    const int count = static_cast<int>(shown.size());
    for (int i = 0; i < count; ++i)
    {
        engine::SceneObject* object = shown[static_cast<size_t>(i)]->Owner();
        engine::Vector3 position = object->LocalPosition();
        // The stack keeps its middle at y 50 whatever the count: one line sits at 50, two at 70
        // and 30, three at 90, 50 and 10.
        position.y = static_cast<float>(count * plusHeight + baseHeight - i * hightGap);
        object->SetLocalPosition(position);
    }
}

std::string CharacterStanceButton::GetColor(float rate, bool isReverse)
{
    if (rate > 0.0f)
        return isReverse ? kBadColor : kGoodColor;
    if (rate == 0.0f)
        return kNeutralColor;
    return isReverse ? kGoodColor : kBadColor;
}

std::string CharacterStanceButton::GetPercentText(float rate)
{
    const float percent = rate * 100.0f;
    // Only the plus sign is added by hand; a negative number brings its own minus, and zero takes
    // the unsigned form.
    return engine::Format(rate > 0.0f ? "+{0}%" : "{0}%", percent);
}

void CharacterStanceButton::Select()
{
    SetSelectedBackground(true);
}

void CharacterStanceButton::Cancel()
{
    SetSelectedBackground(false);
}

void CharacterStanceButton::SetSelectedBackground(bool selected)
{
    if (engine::ui::UISprite* sprite = buttonStance.Get())
        sprite->SetGrey(selected);
    if (engine::ui::UISprite* sprite = selectedBackground.Get())
        sprite->Owner()->SetActive(selected);
}

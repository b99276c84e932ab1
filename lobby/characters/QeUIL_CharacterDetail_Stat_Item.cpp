/*
 * Turns one ability's type and its two values into a named row with two bars, dividing both values
 * by the same per-type number so that the bars can be compared with each other.
 */
#include "lobby/characters/QeUIL_CharacterDetail_Stat_Item.h"

#include "data/text/LocalizationDB.h"
#include "engine/ui/UILabel.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUISlider.h"

float QeUIL_CharacterDetail_Stat_Item::Scale(QeE_STAT_TYPE type)
{
    return type == QeE_STAT_TYPE::Offence || type == QeE_STAT_TYPE::Defence ? 70.0f : 270.0f;
}

const char* QeUIL_CharacterDetail_Stat_Item::NameKey(QeE_STAT_TYPE type)
{
    switch (type)
    {
    case QeE_STAT_TYPE::Offence:
        return "공격력";
    case QeE_STAT_TYPE::Defence:
        return "방어력";
    case QeE_STAT_TYPE::Health:
        return "체력";
    case QeE_STAT_TYPE::Stamina:
        return "스테미너";
    }
    return "";
}

void QeUIL_CharacterDetail_Stat_Item::Awake()
{
    (void)QeOverlayChildren::Find(Owner(), "Label_Name", _name);
    (void)QeOverlayChildren::Find(Owner(), "Slider_MinAbility", _min);
    (void)QeOverlayChildren::Find(Owner(), "Slider_MaxAbility", _max);
}

void QeUIL_CharacterDetail_Stat_Item::SetData(QeE_STAT_TYPE statType, float minValue, float maxValue)
{
    if (engine::ui::UILabel* name = _name.Get())
        name->SetText(LocalizationDB::Dynamic(NameKey(statType)));
    // Both bars share this divisor: offence 35 gives 35 / 70 = 0.5, and health 135 gives 135 / 270
    // = 0.5 as well.
    const float scale = Scale(statType);
    // The bar itself shows a value past its end as full.
    if (QeUISlider* min = _min.Get())
        min->SetValue(minValue / scale);
    if (QeUISlider* max = _max.Get())
        max->SetValue(maxValue / scale);
}

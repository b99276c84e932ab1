/*
 * Fills a skill tooltip, sizes and places it to fit its content, and hides it on a press
 * elsewhere. SetData writes the labels and icons, has CreateStatusEffectItems fill a row for each
 * status effect, and then measures the result, so the order matters: heights are read only after
 * the texts are set. The rows are kept and reused between skills. Widget refs come from Awake and,
 * for a row, from its Init; a widget that was not found is skipped.
 */
#include "lobby/characters/QeUIL_CharacterDetail_SkillTooltip.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <cmath>

// ---- Status effect item ----

void QeUIL_CharacterDetail_SkillTooltip_StatusEffectItem::Init()
{
    // The search runs once, though both the creation of a row and each SetData call this.
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Sprite_Bg", _bgSprite);
    (void)QeOverlayChildren::Find(root, "Sprite_Icon", _iconSprite);
    (void)QeOverlayChildren::Find(root, "Label_Desc", _descLabel);
}

void QeUIL_CharacterDetail_SkillTooltip_StatusEffectItem::Clear()
{
    if (engine::ui::UISprite* icon = _iconSprite.Get())
        icon->SetSpriteName(std::string());
    if (engine::ui::UILabel* desc = _descLabel.Get())
        desc->SetText(std::string());
    if (engine::ui::UISprite* bg = _bgSprite.Get())
        bg->SetColor(engine::Color::White());
}

void QeUIL_CharacterDetail_SkillTooltip_StatusEffectItem::SetData(int32_t skillCode)
{
    Init();
    // Clearing first matters because rows are reused: code 0, or a code without a skill, then
    // leaves a blank white row and not the previous effect.
    Clear();
    if (skillCode == 0)
        return;
    const SkillData* effect = GameDB::TableOf(GameDB::skill).Find(skillCode);
    if (effect == nullptr)
        return;
    if (engine::ui::UISprite* icon = _iconSprite.Get())
        icon->SetSpriteName(effect->GetIconSprite());
    if (engine::ui::UISprite* bg = _bgSprite.Get(); bg != nullptr && effect->skillType == SkillType::EFFECT)
    {
        if (effect->skillColor == SkillColor::RED)
            bg->SetColor(_RED_COLOR);
        else if (effect->skillColor == SkillColor::GREEN)
            bg->SetColor(_GREEN_COLOR);
    }
    if (engine::ui::UILabel* desc = _descLabel.Get())
        desc->SetText(effect->GetName() + "\n[BABABA]" + effect->GetDescAdd() + "[-]");
}

// The taller of the two sets the row's height: a background of 40 with a text of 56 gives 56. A
// missing widget counts as 0.
int QeUIL_CharacterDetail_SkillTooltip_StatusEffectItem::GetSize() const
{
    const int bg = _bgSprite ? _bgSprite->Height() : 0;
    const int text = _descLabel ? _descLabel->Height() : 0;
    return std::max(bg, text);
}

// ---- Tooltip ----

void QeUIL_CharacterDetail_SkillTooltip::Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Sprite_Bg", _bgSprite);
    (void)QeOverlayChildren::Find(root, "Label_SkillName", _skillNameLabel);
    (void)QeOverlayChildren::Find(root, "Label_SkillType", _skillTypeLabel);
    (void)QeOverlayChildren::Find(root, "Label_Desc", _skillDescLabel);
    _lineObj = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Sprite_Line"));
    (void)QeOverlayChildren::Find(root, "Grid_TypeIcons", _iconGrid);
    _noMissIconObj = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Sprite_NotMiss"));
    _noCriticalIconObj =
        engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Sprite_NotCritical"));
    _noAnimalIconObj = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Sprite_NotAnimal"));
    (void)QeOverlayChildren::Find(root, "Table_StatusEffects", _statusEffectsTable);
}

bool QeUIL_CharacterDetail_SkillTooltip::IsSelectIcon() const
{
    const engine::SceneObject* selected = engine::ui::UICamera::SelectedObject();
    // The null test is needed: with nothing selected, an icon the layout lacks would otherwise
    // compare equal to the selection.
    return selected != nullptr && (selected == _noMissIconObj.Get() || selected == _noCriticalIconObj.Get() ||
                                   selected == _noAnimalIconObj.Get());
}

void QeUIL_CharacterDetail_SkillTooltip::Update()
{
    if (!engine::ui::UICamera::PrimaryPointerDownThisFrame())
        return;
    const engine::SceneObject* selected = engine::ui::UICamera::SelectedObject();
    // Presses on the background or the three icons keep the tooltip open, and so does a press that
    // selects nothing.
    if (selected == nullptr || IsSelectIcon() || (_bgSprite && selected == _bgSprite->Owner()))
        return;
    QeOverlayChildren::SetActive(Owner(), false);
    _shownButton = -1;
}

void QeUIL_CharacterDetail_SkillTooltip::SetData(const SkillData& skillData, float x, float y)
{
    QeOverlayChildren::SetActive(Owner(), true);
    if (engine::ui::UILabel* name = _skillNameLabel.Get())
        name->SetText(skillData.GetName());
    if (engine::ui::UILabel* type = _skillTypeLabel.Get())
        type->SetText(skillData.GetSkillTypeDesc() + "\n" + skillData.getCooltimeDesc());
    if (engine::ui::UILabel* desc = _skillDescLabel.Get())
        desc->SetText("[BABABA]" + skillData.GetDesc() + "[-]");
    QeOverlayChildren::SetActive(_noMissIconObj.Get(), skillData.alwaysHit);
    QeOverlayChildren::SetActive(_noCriticalIconObj.Get(), !skillData.criticalHappen);
    QeOverlayChildren::SetActive(_noAnimalIconObj.Get(), skillData.PlayerTarget());
    if (engine::ui::UIGrid* grid = _iconGrid.Get())
        grid->Reposition();
    CreateStatusEffectItems(skillData.statusEffects);
    const float d = _skillDescLabel ? static_cast<float>(_skillDescLabel->Height()) : 0.0f;
    const int dInt = static_cast<int>(std::trunc(d));
    const bool effects = !skillData.statusEffects.empty();
    const int v = effects ? GetStatusEffectViewSize() : 0;
    QeOverlayChildren::SetActive(_lineObj.Get(), effects);
    // With a text of 60 and effects of 111 the height is 111 + 60 + 148 = 319, and the position
    // below becomes y + 279.5. Both include the same two heights, so a longer text or more rows
    // shift the tooltip as much as they enlarge it.
    if (engine::ui::UISprite* bg = _bgSprite.Get())
        bg->SetDimensions(750, (effects ? v : 0) + dInt + 148);
    Owner()->SetLocalPosition({x - 58.0f, y + 108.5f + d + static_cast<float>(v), 0.0f});
}

// Takes the codes by value because it sorts them, and the skill's own list must stay as it is. The
// pool only grows: with three rows and one effect, the first row is filled and the other two are
// hidden.
void QeUIL_CharacterDetail_SkillTooltip::CreateStatusEffectItems(std::vector<int32_t> datas)
{
    std::sort(datas.begin(), datas.end());
    engine::ui::UITable* table = _statusEffectsTable.Get();
    engine::SceneObject* parent = table != nullptr ? table->Owner() : Owner();
    while (_statusEffectItems.size() < datas.size())
    {
        auto* item = QeUIManager::Instance().CreateUI<QeUIL_CharacterDetail_SkillTooltip_StatusEffectItem>(
            parent, "UIL_CharacterDetail_SkillTooltip_StatusEffectItem");
        // Without the break the loop would not end while creation fails, as the pool would not
        // grow; effects beyond the rows already there are then left out.
        if (item == nullptr)
        {
            QeLogger::LogError("[QeUIL_CharacterDetail_SkillTooltip] no status effect item template");
            break;
        }
        item->Init();
        _statusEffectItems.emplace_back(item);
    }
    for (size_t i = 0; i < _statusEffectItems.size(); ++i)
    {
        QeUIL_CharacterDetail_SkillTooltip_StatusEffectItem* item = _statusEffectItems[i].Get();
        if (item == nullptr)
            continue;
        const bool shown = i < datas.size();
        QeOverlayChildren::SetActive(item->Owner(), shown);
        if (shown)
            item->SetData(datas[i]);
    }
    if (table != nullptr)
        table->Reposition();
}

// Counts only rows that are switched on, so it must follow CreateStatusEffectItems. Two rows of 40
// with a padding of 5 give 5 + 50 + 50 + 6 = 111.
int QeUIL_CharacterDetail_SkillTooltip::GetStatusEffectViewSize() const
{
    const int padding = _statusEffectsTable ? static_cast<int>(_statusEffectsTable->Padding().y) : 0;
    int size = padding;
    for (const auto& ref : _statusEffectItems)
        if (const auto* item = ref.Get(); item != nullptr && item->Owner()->ActiveSelf())
            size += item->GetSize() + 2 * padding;
    return size + 6;
}

#include "lobby/characters/QeUIL_CharacterDetail_Stat.h"

#include "core/QeObjectFinder.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"

void QeUIL_CharacterDetail_Stat::Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Name", _name);
    (void)QeOverlayChildren::Find(root, "Grid_Star", _stars);
    _promotion = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Promotion"));
}

void QeUIL_CharacterDetail_Stat::SetData(const CharacterClassData* classData)
{
    _characterClass = classData != nullptr ? classData->characterNum : 0;
}

void QeUIL_CharacterDetail_Stat::UpdateSkinName()
{
    const QeUIL_CharacterDetail* detail = QeUIManager::Instance().p_characterDetailUI();
    const QeUIL_CharacterDetail_Skin* strip = detail != nullptr ? detail->p_characterDetailSkin() : nullptr;
    if (engine::ui::UILabel* name = _name.Get(); name != nullptr && strip != nullptr)
        name->SetText(LocalizationDB::CharacterSkinName(strip->p_selectedSkinType()));
}

void QeUIL_CharacterDetail_Stat::UpdateData_FreeTrial()
{
    engine::ui::UIGrid* grid = _stars.Get();
    const QeUIL_CharacterDetail* detail = QeUIManager::Instance().p_characterDetailUI();
    if (grid == nullptr || detail == nullptr)
        return;
    QeOverlayChildren::SetActive(grid->Owner(), true);
    int grade = -1;
    for (const auto& character : detail->p_characters())
        if (character.characterClass == _characterClass)
            grade = static_cast<int>(character.characterGrade);
    if (grade < 0)
        return;
    engine::SceneObject* root = grid->Owner();
    for (size_t i = 0; i < root->ChildCount(); ++i)
        QeOverlayChildren::SetActive(root->Child(i), static_cast<int>(i) < grade);
    grid->Reposition();
}

void QeUIL_CharacterDetail_Stat::UpdateData_Promotion()
{
    QeOverlayChildren::SetActive(_promotion.Get(), false);
}

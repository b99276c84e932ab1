#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/characters/QeUIL_Dictionary_ItemView.h"
#include "ui/screens/QeUIPart.h"
#include "ui/screens/QeUIScene.h"

#include <functional>

class QeUIL_DictionaryPart_Item;
class QeUIL_DictionaryPart_Area;
class QeUIL_DictionaryPart_WildAnimals;
class QeUIL_DictionaryPart_Guide;
class QeUIL_DictionaryPart_ResearchBackground;

// The read-only encyclopedia (L_Dictionary): five parts behind a tab bar (items, areas, wild
// animals, the guides and the background story), every page built from the loaded tables and
// texts; it asks nothing of the server. Main thread only.
class QeUIL_Dictionary : public QeUIScene
{
public:
    void _Awake() override;
    void _Start() override {}
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override {}
    bool _OnBack() override { return false; }

    [[nodiscard]] QeUIL_DictionaryPart_Item* p_partItem() const { return _partItem.Get(); }
    [[nodiscard]] QeUIL_DictionaryPart_Area* p_partArea() const { return _partArea.Get(); }
    [[nodiscard]] QeUIL_DictionaryPart_WildAnimals* p_partWildAnimals() const
    {
        return _partWildAnimals.Get();
    }
    [[nodiscard]] QeUIL_DictionaryPart_Guide* p_partGuide() const { return _partGuide.Get(); }
    [[nodiscard]] QeUIL_DictionaryPart_ResearchBackground* p_partResearchBackground() const
    {
        return _partResearchBackground.Get();
    }

private:
    engine::Ref<QeUIL_DictionaryPart_Item> _partItem;
    engine::Ref<QeUIL_DictionaryPart_Area> _partArea;
    engine::Ref<QeUIL_DictionaryPart_WildAnimals> _partWildAnimals;
    engine::Ref<QeUIL_DictionaryPart_Guide> _partGuide;
    engine::Ref<QeUIL_DictionaryPart_ResearchBackground> _partResearchBackground;
};

// The item part: hosts the item browser with its own sub-tab group and cell; while it shows,
// exactly one swipe watcher runs on the browser, none while an item popup opened from a cell is up.
class QeUIL_DictionaryPart_Item : public QeUIPart
{
public:
    void Create();
    // Weapon, blade, page 1, and the swipe watcher started.
    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override { return false; }

    [[nodiscard]] QeUIL_Dictionary_ItemView* p_dicItemView() const { return _dicItemView.Get(); }

private:
    engine::Ref<QeUIL_Dictionary_ItemView> _dicItemView;
};

// A cell of the encyclopedia's item list: opens the item popup on the whole list of its sub-tab
// and stops the browser's swipes until the popup closes.
class QeUIL_DictionaryPart_SearchItem : public QeUIL_Dictionary_ItemView_Item
{
public:
    void OnClick_Btn_Info() override;
    std::unique_ptr<engine::Component> Clone() const override;
    // The close action shared by every cell for the run: the swipe watcher starts again.
    static const std::function<void()>& CloseAction();
};

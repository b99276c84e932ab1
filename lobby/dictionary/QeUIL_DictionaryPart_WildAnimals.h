#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/MapType.h"
#include "ui/screens/QeUIPart.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <map>
#include <string>

class ItemData;
class MonsterData;
class QeUIScrollView;
namespace engine::ui
{
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui

// The wild-animals part (L_Dictionary_WildAnimals): one picture button per animal of the island,
// made the first time the part shows; a button opens the animal's popup.
class QeUIL_DictionaryPart_WildAnimals : public QeUIPart
{
public:
    void Create();
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    void OnClick_Btn_Monster(const MonsterData* data);

private:
    engine::Ref<engine::ui::UIGrid> _grid;
    bool _built = false;
};

// One drop cell of the animal popup: a fixed drop (its icon, its name in the tooltip) or, without
// an item, the animal's supply boxes listed one per line in the tooltip.
class QeUIL_Dictionary_WildAnimalsPopup_Item : public QeUIScrollViewItem
{
public:
    struct InfoItemData
    {
        const ItemData* p_itemData = nullptr;
        std::string p_typeContents;
    };

    void _Init() override;
    void SetData(const std::any& data) override;
    void OnClick_Btn_Info();
    [[nodiscard]] const std::string& p_contents() const { return _contents; }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    engine::Ref<engine::ui::UITexture> _texIcon;
    engine::Ref<engine::ui::UISprite> _sprIcon;
    engine::Ref<engine::ui::UILabel> _lblName;
    std::optional<InfoItemData> _data;
    std::string _contents;
    std::string _textSelect;
    std::string _textRandom;
    bool _wired = false;
};

// An animal (MobDetail): the island row's picture, name and description, the stats, areas of
// appearance on a small map and in words, and the drops, for either map. The arrows walk the
// classes in a ring and keep the map; a class without an island row is skipped. Main thread only.
class QeUIL_Dictionary_WildAnimalsPopup : public QeUIPopup
{
public:
    void _Awake() override;
    // Takes a monster class (int32_t); 0 does nothing.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    void ChangeData(int32_t mobClass, MapType type);
    void SetUI(int32_t mobClass, MapType type);
    void OnClick_Btn_Left();
    void OnClick_Btn_Rigth();
    void OnClick_Tab_Classic();
    void OnClick_Tab_Tab_Team();

    [[nodiscard]] int32_t p_index() const { return _index; }
    [[nodiscard]] MapType p_type() const { return _type; }
    [[nodiscard]] const MonsterData* p_data() const { return _data; }
    [[nodiscard]] int p_monsterCount() const { return _monsterCount; }
    [[nodiscard]] const std::map<int32_t, engine::Ref<engine::ui::UISprite>>& p_dicMapTarsk() const
    {
        return _dicMapTarsk;
    }
    [[nodiscard]] const std::map<int32_t, engine::Ref<engine::ui::UISprite>>& p_dicMapRovev() const
    {
        return _dicMapRovev;
    }

private:
    void Step(int direction);
    void SetDropList();

    const MonsterData* _orgData = nullptr;
    const MonsterData* _data = nullptr;
    MapType _type = MapType::TARSK;
    int32_t _index = 0;
    int _monsterCount = 0;
    int32_t _lastClass = 0;
    engine::Ref<engine::ui::UILabel> _lblName;
    engine::Ref<engine::ui::UILabel> _lblHealth;
    engine::Ref<engine::ui::UILabel> _lblOffence;
    engine::Ref<engine::ui::UILabel> _lblDefence;
    engine::Ref<engine::ui::UILabel> _lblDesc;
    engine::Ref<engine::ui::UILabel> _lblAreaDesc;
    engine::Ref<engine::ui::UITexture> _texMob;
    engine::Ref<QeUIScrollView> _scr;
    engine::Ref<engine::SceneObject> _goTarsk;
    engine::Ref<engine::SceneObject> _goRovev;
    std::map<int32_t, engine::Ref<engine::ui::UISprite>> _dicMapTarsk;
    std::map<int32_t, engine::Ref<engine::ui::UISprite>> _dicMapRovev;
};

#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/characters/QeUIL_Character.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <optional>

class QeUIL_DeadMark;

namespace engine
{
class SceneObject;
namespace ui
{
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// One character of the roster (cell template "UIL_Character_Item"): its profile picture in its
// active skin, its name, whether it is owned, on trial, dead (grey, with the revival countdown),
// the entry character, new, easy, updated or on sale, its grade stars and its skin's grade frame.
// Pressing it opens the character detail screen on that class. Main thread only.
class QeUIL_Character_Item : public QeUIScrollViewItem
{
public:
    using CharacterData = QeCharacterRosterData;

    void _Init() override;
    // Takes a CharacterData; anything else leaves the cell empty.
    void SetData(const std::any& data) override;
    void OnClick_Btn();
    void Clear();

    const std::optional<CharacterData>& p_data() const { return _data; }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    engine::Ref<engine::SceneObject> _live;
    engine::Ref<engine::SceneObject> _new;
    engine::Ref<engine::SceneObject> _update;
    engine::Ref<engine::SceneObject> _easy;
    engine::Ref<engine::SceneObject> _discount;
    engine::Ref<engine::SceneObject> _have;
    engine::Ref<engine::SceneObject> _notHave;
    engine::Ref<engine::ui::UIGrid> _stars;
    engine::Ref<engine::ui::UITexture> _texture;
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<engine::SceneObject> _freeTrial;
    engine::Ref<QeUIL_DeadMark> _deadMark;
    engine::Ref<engine::SceneObject> _selected;
    engine::Ref<engine::ui::UISprite> _gradeBg;
    engine::Ref<engine::ui::UISprite> _gradeLine;
    std::optional<CharacterData> _data;
    bool _wired = false;
};

#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/collection/QeSkinCollectionData.h"
#include "ui/screens/QeUIPart.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QeUIScrollView;
class SkinRenderer;
class Live2D_Effect;
namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui

class QeUIL_SkinCollection_Item;

// Every skin that is no character's default skin (L_SkinCollection_SkinCollection), filtered by
// grade, with a large preview of the selected entry on a skin renderer; a tap on the preview plays
// the touch motion and one of six voices, in an order shuffled anew every six taps. The lists are
// built on the first visit after the screen was entered. Main thread only.
class QeUIL_SkinCollectionPart_SkinCollection : public QeUIPart
{
public:
    using Entries = std::vector<QeSkinCollectionData>;

    void Create();
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    // The lists from the skin table (see the source for the order).
    void SetSkinDB();
    void RefreshList();
    // Shows a list: the selection cleared, the owned count, the cells.
    void SetUI(const std::shared_ptr<const Entries>& list);
    void SetSkinViewUI(QeUIL_SkinCollection_Item* item);
    void OnClick_Btn_CharacterView();
    void Clear();

    [[nodiscard]] const Entries& p_listAllGradeSkin() const { return *_listAllGradeSkin; }
    [[nodiscard]] const Entries& p_listGradeSkin(CharacterSkinData::QeE_GRADE grade) const;
    [[nodiscard]] QeUIL_SkinCollection_Item* p_selectSkinItem() const { return _selectSkinItem.Get(); }
    [[nodiscard]] int32_t p_selectSkinItemIndex() const { return _selectSkinItemIndex; }
    [[nodiscard]] int32_t p_selectSkinItemCode() const { return _selectSkinItemCode; }
    [[nodiscard]] int p_playSoundCount() const { return _playSoundCount; }
    [[nodiscard]] SkinRenderer* p_renderer() const { return _renderer.Get(); }
    // The voice order, shared by every skin part of the run.
    static std::array<int32_t, 6>& VoiceOrder();

private:
    engine::Ref<engine::ui::UILabel> _lblCount;
    engine::Ref<engine::ui::UILabel> _lblSkinName;
    engine::Ref<engine::ui::UISprite> _sprSkinViewBG;
    engine::Ref<engine::ui::UISprite> _sprSkinViewBG_2;
    engine::Ref<SkinRenderer> _renderer;
    engine::Ref<engine::SceneObject> _goLive2D;
    engine::Ref<Live2D_Effect> _riggedEffect;
    engine::Ref<engine::SceneObject> _goSkinViewLive2D;
    engine::Ref<QeUIScrollView> _scr;
    std::shared_ptr<Entries> _listAllGradeSkin = std::make_shared<Entries>();
    std::shared_ptr<Entries> _listUCGradeSkin = std::make_shared<Entries>();
    std::shared_ptr<Entries> _listRGradeSkin = std::make_shared<Entries>();
    std::shared_ptr<Entries> _listEGradeSkin = std::make_shared<Entries>();
    std::shared_ptr<Entries> _listLGradeSkin = std::make_shared<Entries>();
    std::shared_ptr<Entries> _listCGradeSkin = std::make_shared<Entries>();
    engine::Ref<QeUIL_SkinCollection_Item> _selectSkinItem;
    int32_t _selectSkinItemIndex = 0;
    int32_t _selectSkinItemCode = 0;
    int32_t _selectSkinItemCharacterClass = 0;
    int _playSoundCount = 0;
};

// One skin of the skin part: its profile picture, grade frame, animated mark (grey on a ticket
// entry), the not-owned dim and the selection line. The first cell bound while nothing is selected
// selects itself. Main thread only.
class QeUIL_SkinCollection_Item : public QeUIScrollViewItem
{
public:
    void _Init() override;
    void SetData(const std::any& data) override;
    void OnClick_Btn_Select();
    void SelectUI(bool on);

    [[nodiscard]] const std::optional<QeSkinCollectionData>& p_data() const { return _data; }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    QeUIL_SkinCollectionPart_SkinCollection* Part() const;

    engine::Ref<engine::ui::UITexture> _texSkin;
    engine::Ref<engine::ui::UISprite> _sprGrade;
    engine::Ref<engine::ui::UISprite> _sprGradeLine;
    engine::Ref<engine::ui::UISprite> _sprLive2D;
    engine::Ref<engine::SceneObject> _goDisble;
    engine::Ref<engine::SceneObject> _goSelect;
    std::optional<QeSkinCollectionData> _data;
    bool _wired = false;
};

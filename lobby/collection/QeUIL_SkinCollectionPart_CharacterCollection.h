#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/collection/QeSkinCollectionData.h"
#include "model/records/MatchEnums.h"
#include "ui/screens/QeUIPart.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QeUIScrollView;
namespace engine::ui
{
class UILabel;
class UITexture;
} // namespace engine::ui

// Every character by its default skin (L_SkinCollection_CharacterCollection), filtered by main
// weapon type, with the owned share per weapon type; a cell opens the character's detail screen.
// A character is listed once under "all" and once under each of its main weapon types. Main thread
// only.
class QeUIL_SkinCollectionPart_CharacterCollection : public QeUIPart
{
public:
    using Entries = std::vector<QeSkinCollectionData>;

    void Create();
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    void SetSkinData();
    void SetUI(QeE_WEAPON_TYPE type);
    void SetProgressUI();
    static int GetHaveCount(const Entries& list);
    void Clear();

    [[nodiscard]] const std::map<QeE_WEAPON_TYPE, std::shared_ptr<Entries>>& p_dicSkinCollection() const
    {
        return _dicSkinCollection;
    }

private:
    std::map<QeE_WEAPON_TYPE, std::shared_ptr<Entries>> _dicSkinCollection;
    engine::Ref<engine::ui::UILabel> _lblCount;
    engine::Ref<QeUIScrollView> _scr;
};

// One character of the character part: its full picture cut to the collection window through a
// masked material of its own, its name and code, dimmed when not owned. Main thread only.
class QeUIL_SkinCollection_CharacterItem : public QeUIScrollViewItem
{
public:
    void _Init() override;
    void SetData(const std::any& data) override;
    // Opens the character's detail screen, remembering this screen for the way back.
    void OnClick_Btn_Info();

    [[nodiscard]] const std::optional<QeSkinCollectionData>& p_data() const { return _data; }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    engine::Ref<engine::ui::UITexture> _texSkin;
    engine::Ref<engine::SceneObject> _goDisble;
    engine::Ref<engine::ui::UILabel> _lblName;
    engine::Ref<engine::ui::UILabel> _lblCodeName;
    std::optional<QeSkinCollectionData> _data;
    bool _wired = false;
};

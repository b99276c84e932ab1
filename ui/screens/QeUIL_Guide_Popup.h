#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIPopup.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine
{
class TextureAsset;
namespace ui
{
class UIGrid;
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine
class QeUI_Dot;

// The paged guide popup shared by the team battle, the tournament and the season pass: one
// picture with a title and a text per page, page dots, and arrows that wrap around. The
// pictures of each guide are loaded once and kept for the popup's life.
class QeUIL_Guide_Popup : public QeUIPopup
{
public:
    VH_NESTED_ENUM(QeE_TYPE, int32_t, TeamGuide = 0, TournamentHelp = 1, IlvennePassGuide = 2)

    void _Awake() override;
    // Takes a QeE_TYPE; other data does nothing.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    void OnClick_Btn_Left();
    void OnClick_Btn_Right();

    int PageIndex() const { return _pageIndex; }
    int PageCount() const;

private:
    void ShowPage(int page);
    const std::vector<std::shared_ptr<engine::TextureAsset>>& Pictures(QeE_TYPE type);

    QeE_TYPE _type = QeE_TYPE::TeamGuide;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::ui::UITexture> _guideTexture;
    std::map<QeE_TYPE, std::vector<std::shared_ptr<engine::TextureAsset>>> _guideTextureList;
    engine::Ref<engine::ui::UILabel> _guideTitleLabel;
    engine::Ref<engine::ui::UILabel> _guideDescLabel;
    engine::Ref<engine::ui::UIGrid> _dotsGrid;
    std::vector<engine::Ref<QeUI_Dot>> _dotList;
    int _pageIndex = 0;
};

#pragma once

#include "engine/runtime/Ref.h"
#include "engine/ui/UICenterOnChild.h"

#include <functional>
#include <vector>

namespace engine::ui
{
class UIGrid;
class UIWidget;
class SpringPanel;
} // namespace engine::ui

// Snaps the rows of a grid under a scroll view to the centre, and can scale (0.8 to 1) and fade
// (0.4 to 1) rows by their distance from the centre, every frame.
class QeUI_CenterOnChild : public engine::ui::UICenterOnChild
{
public:
    bool _useChangeScaleByPos = false;
    bool _useChangeAlphaByPos = false;

    // Centres the row at idx as a click on it would (through the rows' click-to-centre components).
    void ShowItemIdxForCenterOnClick(int idx);
    void SetOnFinished(std::function<void()> callback) { onFinished = std::move(callback); }
    void SetOnCenter(std::function<void(engine::SceneObject*)> callback) { onCenter = std::move(callback); }
    // The grid's cell height for a vertical view, its cell width otherwise (0 without a grid).
    float GetSize() const;
    // The child's offset from the panel's centre along the axes the view can move, in the panel's space.
    engine::Vector3 GetLocalOffset_FromCenter(engine::SceneObject* tr) const;
    void ChangeInfo();

    // Reads "useChangeScaleByPos", "useChangeAlphaByPos" and "springStrength".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUI_CenterOnChild>(*this);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Cache();

    engine::Ref<engine::ui::UIScrollView> _scrollView;
    engine::Ref<engine::SceneObject> _panel_tr;
    engine::Ref<engine::ui::UIGrid> _grid;
    std::vector<engine::Ref<engine::SceneObject>> _cachedChildTrs;
    std::vector<engine::Ref<engine::ui::UIWidget>> _cachedChildWidgets;
    std::vector<engine::Ref<engine::ui::UICenterOnClick>> _uiCenterOnClicks;
};

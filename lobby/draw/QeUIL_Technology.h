#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIPart.h"
#include "ui/screens/QeUIScene.h"

#include <functional>
#include <optional>

class QeTextureLoader;
class QeUIRotateControl;
class QeUIL_Tab;
class QeUIL_Technology_SeasonAndIlvenne;
class QeUIL_Technology_MileageAndCredit;
namespace engine::ui
{
class UIGrid;
}

// The draw screen (L_Technology): six tab parts, one per draw kind and exchange. The screen
// manager rewrites a requested part to a draw that is on before the screen sees it; each part
// asks RequestShow, which loads the catalogue and the draw notices once and fills the tab's view.
// A failed notice load is the central error handling's (its box); the tab keeps what it showed,
// and a tap on its own tab loads it again.
// A tab's object is shown only while its draw is: a draw that comes on schedule while the screen
// lives gets its tab back at the next visit. Main thread only.
class QeUIL_Technology : public QeUIScene
{
public:
    struct TabInfo
    {
        QeE_UI_PART part;
        const char* partObject;
        const char* tabObject;
        const char* textKey;
    };
    static const std::vector<TabInfo>& TabInfoList();

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART part) override;
    void _CloseScene() override {}
    bool _OnBack() override;

    // The tab parts' entry: the catalogue and notices loaded when missing, then UpdateData.
    void RequestShow(QeE_UI_PART part);
    // The part asked for whose load has not filled it (failed, or not answered yet); none once
    // UpdateData ran.
    [[nodiscard]] std::optional<QeE_UI_PART> p_unfilledPart() const { return _unfilledPart; }
    void UpdateData(QeE_UI_PART part);
    void ActiveTab(QeE_UI_PART part);
    void CheckActiveTab();
    // The free point draw's time left in whole seconds: below 1 the point-draw tab shows its dot.
    void ShowFreeDrawDot(int32_t remainSeconds);

    QeTextureLoader* p_textureLoader() const { return _textureLoader.Get(); }
    QeUIRotateControl* p_rotateControl() const { return _rotateControl.Get(); }
    QeUIL_Technology_SeasonAndIlvenne* p_seasonAndIlvenne() const { return _seasonAndIlvenne.Get(); }
    QeUIL_Technology_MileageAndCredit* p_mileageAndCredit() const { return _mileageAndCredit.Get(); }
    QeUIL_Tab* p_gorrinPointTab() const { return _gorrinPointTab.Get(); }
    engine::SceneObject* TabObject(QeE_UI_PART part) const;

private:
    engine::Ref<QeTextureLoader> _textureLoader;
    engine::Ref<QeUIRotateControl> _rotateControl;
    engine::Ref<engine::ui::UIGrid> _tabGrid;
    engine::Ref<engine::SceneObject> _confirmedPickupTabObj;
    engine::Ref<engine::SceneObject> _seasonTabObj;
    engine::Ref<engine::SceneObject> _ilvenneTabObj;
    engine::Ref<QeUIL_Technology_SeasonAndIlvenne> _seasonAndIlvenne;
    engine::Ref<QeUIL_Technology_MileageAndCredit> _mileageAndCredit;
    engine::Ref<QeUIL_Tab> _gorrinPointTab;
    bool _started = false;
    std::optional<QeE_UI_PART> _unfilledPart;
};

// A tab part of the draw screen whose content is the screen's shared views: showing it asks the
// screen to fill them for the part's number.
class QeUIL_TechnologyPart : public QeUIPart
{
public:
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

protected:
    virtual QeE_UI_PART PartNumber() const = 0;
};

class QeUIL_TechnologyPart_Season final : public QeUIL_TechnologyPart
{
    QeE_UI_PART PartNumber() const override { return QeE_UI_PART::L_Technology_Season; }
};
class QeUIL_TechnologyPart_Ilvenne final : public QeUIL_TechnologyPart
{
    QeE_UI_PART PartNumber() const override { return QeE_UI_PART::L_Technology_Ilvenne; }
};
class QeUIL_TechnologyPart_Mileage final : public QeUIL_TechnologyPart
{
    QeE_UI_PART PartNumber() const override { return QeE_UI_PART::L_Technology_Mileage; }
};
class QeUIL_TechnologyPart_Credit final : public QeUIL_TechnologyPart
{
    QeE_UI_PART PartNumber() const override { return QeE_UI_PART::L_Technology_Credit; }
};

// The screen manager's part rule for the draw screen reads these, installed at composition.
void InstallDrawScheduleHooks();

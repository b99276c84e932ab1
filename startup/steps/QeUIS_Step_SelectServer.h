#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "net/api/ApiConstants.h"
#include "resources/QeDownloadManager.h"
#include "startup/steps/QeUIS_StepBase.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UIToggle;
} // namespace ui
} // namespace engine

// The developer's server selection. While its step object is active, an overlay of toolkit
// buttons and toggles is laid out on every frame (in LateUpdate): a button per listed server type
// and a button "튜토리얼" in columns of seven from the upper-left corner, each a tenth of the
// screen wide and a seventh high; on the right edge, stacked upwards from 70 pixels above the
// bottom, a toggle per listed content-server type, folder and location, a tenth wide and a
// fourteenth high, the one of the current choice of its kind on. The positions follow the screen
// size each frame.
//
// A server button moves the API to that server type's address for the current location code,
// refreshes the version label, points the content server at the chosen base and folder, sets the
// location and ends the step; "튜토리얼" also sends the finished start-up to the prologue and picks
// the DEV server. A toggle only chooses. The step waits for a choice: it ends only through a
// button, and a choice while the step does not run is ignored (logged). The server addresses are
// the build's own host configuration, so a choice is applied as it is, http included.
//
// Layout properties: "serverTypes", "cdnTypes", "pathTypes", "locationTypes": lists of member
// names (or numbers); an unknown member is logged and left out. Not part of either start-up queue.
// Main thread only.
class QeUIS_Step_SelectServer : public QeUIS_StepBase
{
public:
    static constexpr int BUTTON_WIDTH_SIZE = 10;
    static constexpr int BUTTON_HEIGHT_SIZE = 7;
    static constexpr const char* kTutorialLabel = "튜토리얼";
    // The overlay's object under the step object; its children are "Button_Server_<name>",
    // "Button_Tutorial", "Toggle_CDN_<name>", "Toggle_Path_<name>" and "Toggle_Location_<name>".
    static constexpr const char* kOverlayName = "DevServerSelect";

    // A rectangle of the overlay in screen pixels, from the upper-left corner, y downwards.
    struct ScreenRect
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const ScreenRect&) const = default;
    };

    void _Excute() override;

    // One drawing pass: makes the overlay's widgets when the lists changed, places them for the
    // screen size of now and shows the current choices.
    void OnGUI();

    // What the overlay's controls do.
    void SelectServer(ServerType type);
    void SelectTutorial();
    void ChooseCdn(QeE_CDN_Type type) { _toggleCDC = type; }
    void ChoosePath(QeE_CDN_PATH_TYPE path) { _pathType = path; }
    void ChooseLocation(LocationType location) { _locationType = location; }

    // The lists of the layout; setting them rebuilds the overlay on its next pass.
    void SetChoices(std::vector<ServerType> serverTypes, std::vector<QeE_CDN_Type> cdnTypes,
                    std::vector<QeE_CDN_PATH_TYPE> pathTypes, std::vector<LocationType> locationTypes);

    QeE_CDN_Type p_toggleCDC() const { return _toggleCDC; }
    QeE_CDN_PATH_TYPE p_pathType() const { return _pathType; }
    LocationType p_locationType() const { return _locationType; }
    // The waiting for a choice runs.
    bool IsChoosing() const { return _choosing; }

    // Where the layout rule puts the k-th button (from 0, in drawing order) and the n-th toggle
    // (from 1) on a screen of that size.
    [[nodiscard]] static ScreenRect ButtonRect(int k, int screenWidth, int screenHeight);
    [[nodiscard]] static ScreenRect ToggleRect(int n, int screenWidth, int screenHeight);

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void OnDisable() override;
    void LateUpdate() override { OnGUI(); }

private:
    struct Control
    {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::ui::UISprite> background;
        engine::Ref<engine::ui::UILabel> label;
        engine::Ref<engine::ui::UIToggle> toggle;
        // For a toggle: whether its value is the current choice of its kind.
        std::function<bool()> chosen;
    };

    void BuildOverlay();
    // A button-shaped object with its background, collider and label, not yet taking clicks.
    Control MakeControl(const std::string& name, const std::string& text);
    Control MakeButton(const std::string& name, const std::string& text, std::function<void()> click);
    Control MakeToggle(const std::string& name, const std::string& text, std::function<bool()> chosen,
                       std::function<void()> choose);
    void Place(const Control& control, const ScreenRect& rect, int screenWidth, int screenHeight) const;
    void Apply(ServerType type);

    std::vector<ServerType> _serverTypes;
    std::vector<QeE_CDN_Type> _cdnTypes;
    std::vector<LocationType> _locationTypes;
    std::vector<QeE_CDN_PATH_TYPE> _pathTypes;
    int _buttonCount = 0;
    QeE_CDN_Type _toggleCDC = QeE_CDN_Type::AWS;
    LocationType _locationType = LocationType::GO;
    QeE_CDN_PATH_TYPE _pathType = QeE_CDN_PATH_TYPE::DEV;

    bool _choosing = false;
    bool _overlayBuilt = false;
    engine::Ref<engine::SceneObject> _overlay;
    std::vector<Control> _buttons;
    std::vector<Control> _toggles;
    std::vector<engine::Subscription> _listeners;
};

/*
 * Lays a developer's overlay of server buttons and choice toggles over the start screen and
 * applies what is picked to the API constants and the download manager. The layout or SetChoices
 * fills the lists, the next OnGUI pass with no overlay built turns them into widgets through
 * BuildOverlay, and later passes only place the widgets and refresh the toggles. Toggles write
 * _toggleCDC, _pathType and _locationType, which take effect when a button reaches Apply, and
 * Apply ends the step. _choosing opens with _Excute and closes with Apply or OnDisable; button
 * clicks count only in between.
 */
#include "startup/steps/QeUIS_Step_SelectServer.h"

#include "core/QeLogger.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "startup/steps/QeUIS_StartSceneUI.h"
#include "tutorial/QeTutorialManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

namespace
{
constexpr int kToggleBottomMargin = 70;
// Over the start screen and its boxes: the overlay is a developer's tool laid over everything.
constexpr int kOverlayPanelDepth = 10000;

// A list of enumeration members from the layout, by name or number; others are logged and left out.
template <class E>
void ReadMembers(const engine::PropertyReader& read, std::string_view key, std::vector<E>& out)
{
    const nlohmann::json* value = read.Raw(key);
    // An absent key leaves the list as it was, and so does a value that is not a list.
    if (value == nullptr)
        return;
    if (!value->is_array())
    {
        QeLogger::LogWarning("[Step_SelectServer] " + std::string(key) + " is not a list");
        return;
    }
    // Cleared only once the value is known to be a list, so an empty list in the layout does empty
    // the choices. Duplicates are kept and give one control each.
    out.clear();
    for (const nlohmann::json& entry : *value)
    {
        // Stays empty for an entry that is neither text nor a whole number, such as 2.5 or true;
        // that entry is then logged like an unknown name.
        std::optional<E> member;
        if (entry.is_string())
            member = engine::Enum<E>::FromName(entry.get_ref<const std::string&>());
        else if (entry.is_number_integer())
            member = engine::Enum<E>::FromNumber(entry.get<long long>());
        if (member)
            out.push_back(*member);
        else
            QeLogger::LogWarning("[Step_SelectServer] " + std::string(key) + ": no member " + entry.dump());
    }
}

// A value without a name gives its number as text, so its control still has a label and an object
// name.
template <class E> std::string NameOf(E value)
{
    return std::string(
        engine::Enum<E>::NameOf(value).value_or(std::to_string(engine::Enum<E>::ToUnderlying(value))));
}
} // namespace

// The lists must be in place before the first OnGUI pass: unlike SetChoices, reading them does not
// ask for a rebuild.
void QeUIS_Step_SelectServer::ReadProperties(const engine::PropertyReader& read)
{
    QeUIS_StepBase::ReadProperties(read);
    ReadMembers(read, "serverTypes", _serverTypes);
    ReadMembers(read, "cdnTypes", _cdnTypes);
    ReadMembers(read, "pathTypes", _pathTypes);
    ReadMembers(read, "locationTypes", _locationTypes);
}

void QeUIS_Step_SelectServer::SetChoices(std::vector<ServerType> serverTypes,
                                         std::vector<QeE_CDN_Type> cdnTypes,
                                         std::vector<QeE_CDN_PATH_TYPE> pathTypes,
                                         std::vector<LocationType> locationTypes)
{
    _serverTypes = std::move(serverTypes);
    _cdnTypes = std::move(cdnTypes);
    _pathTypes = std::move(pathTypes);
    _locationTypes = std::move(locationTypes);
    // The old widgets stay up until the next OnGUI pass replaces them. The current choices are
    // kept even if the new lists lack them; no toggle then shows as on, but Apply still uses them.
    _overlayBuilt = false;
}

void QeUIS_Step_SelectServer::_Excute()
{
    SetStateUI("Dev - Doing select server");
    // Waits for the developer's choice: ending here would take the overlay away before it shows.
    _choosing = true;
}

void QeUIS_Step_SelectServer::OnDisable()
{
    // The overlay's callbacks stay subscribed, so this flag is what makes a late button click do
    // nothing until _Excute runs again.
    _choosing = false;
}

// Fills column by column: the quotient of k by 7 is the column and the remainder the row. On a
// 1280 x 720 screen a cell is 128 x 102, so k = 6 ends the first column at y = 612 and k = 8 lands
// at (128, 102). Integer division leaves the last 6 pixels of the height unused.
QeUIS_Step_SelectServer::ScreenRect QeUIS_Step_SelectServer::ButtonRect(int k, int screenWidth,
                                                                        int screenHeight)
{
    const int width = screenWidth / BUTTON_WIDTH_SIZE;
    const int height = screenHeight / BUTTON_HEIGHT_SIZE;
    return {width * (k / BUTTON_HEIGHT_SIZE), height * (k % BUTTON_HEIGHT_SIZE), width, height};
}

// The rectangle's top is n heights above the margin line, which is why n starts at 1. On 1280 x
// 720 a toggle is 128 x 51: n = 1 gives (1152, 599), its lower edge at 650, 70 pixels above the
// bottom, and n = 2 gives y = 548.
QeUIS_Step_SelectServer::ScreenRect QeUIS_Step_SelectServer::ToggleRect(int n, int screenWidth,
                                                                        int screenHeight)
{
    const int width = screenWidth / BUTTON_WIDTH_SIZE;
    const int height = screenHeight / (BUTTON_HEIGHT_SIZE * 2);
    return {screenWidth - width, screenHeight - height * n - kToggleBottomMargin, width, height};
}

void QeUIS_Step_SelectServer::OnGUI()
{
    // Built on the first pass and not on _Excute, so the overlay can be visible while no choice is
    // being waited for; the button handlers check _choosing for that reason.
    if (!_overlayBuilt)
        BuildOverlay();
    const auto device = engine::Services::Device();
    const int width = device->ScreenWidth();
    const int height = device->ScreenHeight();
    // The counts restart with every pass, as the positions follow the screen of this frame.
    _buttonCount = 0;
    for (const Control& button : _buttons)
        Place(button, ButtonRect(_buttonCount++, width, height), width, height);
    int toggleCount = 0;
    for (const Control& toggle : _toggles)
    {
        // Counts up before the call, as ToggleRect numbers from 1 while ButtonRect numbers from 0.
        Place(toggle, ToggleRect(++toggleCount, width, height), width, height);
        // No toggle group is set up here, so this pass is what switches off the previous choice of
        // a kind after another one was clicked.
        if (engine::ui::UIToggle* control = toggle.toggle.Get())
            control->Set(toggle.chosen(), false);
    }
}

void QeUIS_Step_SelectServer::BuildOverlay()
{
    // Set before the work, so one request for a rebuild gives one build.
    _overlayBuilt = true;
    if (engine::SceneObject* old = _overlay.Get())
        engine::DestroyImmediate(old);
    // The controls refer to widgets that went with the old overlay, and the subscriptions belong
    // to those widgets, so all three lists go together.
    _buttons.clear();
    _toggles.clear();
    _listeners.clear();

    engine::SceneObject* overlay = engine::SceneObject::Create(kOverlayName, Owner());
    overlay->AddComponent<engine::ui::UIPanel>()->SetDepth(kOverlayPanelDepth);
    // Has to be set before the first MakeButton or MakeToggle: MakeControl takes its parent from
    // _overlay.
    _overlay = engine::Ref<engine::SceneObject>(overlay);

    // Callbacks hold this reference and ask it again at each call, since a click may come when the
    // step is gone. The enumeration value is captured by copy, one per control.
    const engine::Ref<QeUIS_Step_SelectServer> self(this);
    for (ServerType type : _serverTypes)
        _buttons.push_back(MakeButton("Button_Server_" + NameOf(type), NameOf(type),
                                      [self, type]
                                      {
                                          if (QeUIS_Step_SelectServer* step = self.Get())
                                              step->SelectServer(type);
                                      }));
    // Comes after the server buttons and so takes the index equal to their count: with seven
    // server types it gets k = 7, the top of the second column.
    _buttons.push_back(MakeButton("Button_Tutorial", kTutorialLabel,
                                  [self]
                                  {
                                      if (QeUIS_Step_SelectServer* step = self.Get())
                                          step->SelectTutorial();
                                  }));
    // The order of these three loops is the stacking order on the right edge: content servers
    // lowest, then folders, then locations.
    for (QeE_CDN_Type type : _cdnTypes)
        _toggles.push_back(MakeToggle(
            "Toggle_CDN_" + NameOf(type), NameOf(type),
            [self, type]
            {
                const QeUIS_Step_SelectServer* step = self.Get();
                return step != nullptr && step->_toggleCDC == type;
            },
            [self, type]
            {
                if (QeUIS_Step_SelectServer* step = self.Get())
                    step->ChooseCdn(type);
            }));
    for (QeE_CDN_PATH_TYPE path : _pathTypes)
        _toggles.push_back(MakeToggle(
            "Toggle_Path_" + NameOf(path), NameOf(path),
            [self, path]
            {
                const QeUIS_Step_SelectServer* step = self.Get();
                return step != nullptr && step->_pathType == path;
            },
            [self, path]
            {
                if (QeUIS_Step_SelectServer* step = self.Get())
                    step->ChoosePath(path);
            }));
    for (LocationType location : _locationTypes)
        _toggles.push_back(MakeToggle(
            "Toggle_Location_" + NameOf(location), NameOf(location),
            [self, location]
            {
                const QeUIS_Step_SelectServer* step = self.Get();
                return step != nullptr && step->_locationType == location;
            },
            [self, location]
            {
                if (QeUIS_Step_SelectServer* step = self.Get())
                    step->ChooseLocation(location);
            }));
}

QeUIS_Step_SelectServer::Control QeUIS_Step_SelectServer::MakeControl(const std::string& name,
                                                                      const std::string& text)
{
    engine::SceneObject* object = engine::SceneObject::Create(name, _overlay.Get());
    auto* background = object->AddComponent<engine::ui::UISprite>();
    background->SetAtlasName("Common");
    background->SetSpriteName("Btn_Gray");
    // Place sets the object to the upper-left corner of its rectangle, so the sprite has to grow
    // right and down from there.
    background->SetPivot(engine::ui::Pivot::TopLeft);
    background->SetDepth(0);
    (void)object->AddComponent<engine::ui::UIBoxCollider>();
    // Makes the click area follow the size that Place gives the background on each pass.
    background->SetAutoResizeBoxCollider(true);

    auto* label = engine::SceneObject::Create("Label", object)->AddComponent<engine::ui::UILabel>();
    // Depths within one control are 0 for the background, 1 for a toggle's mark and 2 for the
    // label, so the text stays readable over the mark.
    label->SetDepth(2);
    label->SetOverflow(engine::ui::Overflow::ShrinkContent);
    label->SetText(text);
    // The toggle reference and the chosen test stay empty here. MakeToggle fills them; for a
    // button Place finds no toggle and skips the mark.
    Control control;
    control.object = engine::Ref<engine::SceneObject>(object);
    control.background = engine::Ref<engine::ui::UISprite>(background);
    control.label = engine::Ref<engine::ui::UILabel>(label);
    return control;
}

QeUIS_Step_SelectServer::Control QeUIS_Step_SelectServer::MakeButton(const std::string& name,
                                                                     const std::string& text,
                                                                     std::function<void()> click)
{
    Control control = MakeControl(name, text);
    auto* button = control.object.Get()->AddComponent<engine::ui::UIButton>();
    // The subscription is kept beside the controls until BuildOverlay clears both.
    _listeners.push_back(button->onClick.Add(std::move(click)));
    return control;
}

QeUIS_Step_SelectServer::Control QeUIS_Step_SelectServer::MakeToggle(const std::string& name,
                                                                     const std::string& text,
                                                                     std::function<bool()> chosen,
                                                                     std::function<void()> choose)
{
    Control control = MakeControl(name, text);
    engine::SceneObject* object = control.object.Get();
    // Button-styled: the toggle's mark covers the button while its value is the choice.
    auto* mark = engine::SceneObject::Create("Checkmark", object)->AddComponent<engine::ui::UISprite>();
    mark->SetAtlasName("Common");
    mark->SetSpriteName("Bar_Fill");
    mark->SetPivot(engine::ui::Pivot::TopLeft);
    mark->SetDepth(1);
    auto* toggle = object->AddComponent<engine::ui::UIToggle>();
    toggle->SetActiveWidget(mark);
    // Asked at build time so that the toggle starts in the state the next pass would give it. The
    // test is moved into the control only further down, as a moved-from function could not be
    // called here.
    toggle->SetStartsActive(chosen());
    // A click on the chosen one turns it off for a moment; the next pass shows the choice again.
    _listeners.push_back(toggle->onChange.Add(
        [choose = std::move(choose)](bool on)
        {
            // Switching off is not a choice: without this test, a toggle going off would select
            // its own value again.
            if (on)
                choose();
        }));
    control.toggle = engine::Ref<engine::ui::UIToggle>(toggle);
    control.chosen = std::move(chosen);
    return control;
}

void QeUIS_Step_SelectServer::Place(const Control& control, const ScreenRect& rect, int screenWidth,
                                    int screenHeight) const
{
    engine::SceneObject* object = control.object.Get();
    if (object == nullptr)
        return;
    // Looked up on each call, so a changed pixel size takes effect on the next pass. Without a
    // root one pixel counts as one unit.
    const engine::ui::UIRoot* root = engine::ui::UIRoot::Find(Owner());
    const float unitsPerPixel = root != nullptr ? root->PixelSizeAdjustment() : 1.0f;
    // Screen pixels run right and down from the upper-left corner; UI units right and up from
    // the screen's centre.
    const float x = (static_cast<float>(rect.x) - static_cast<float>(screenWidth) * 0.5f) * unitsPerPixel;
    // With a factor of 1 on 1280 x 720, the button at pixel (128, 102) goes to x = 128 - 640 =
    // -512 and y = 360 - 102 = 258.
    const float y = (static_cast<float>(screenHeight) * 0.5f - static_cast<float>(rect.y)) * unitsPerPixel;
    const int width = static_cast<int>(static_cast<float>(rect.width) * unitsPerPixel);
    const int height = static_cast<int>(static_cast<float>(rect.height) * unitsPerPixel);
    object->SetLocalPosition(engine::Vector3{x, y, 0.0f});
    if (engine::ui::UISprite* background = control.background.Get())
        background->SetDimensions(width, height);
    if (engine::ui::UIToggle* toggle = control.toggle.Get())
    {
        // The mark gets the full size of the button, as it is meant to cover the background.
        if (engine::ui::UIWidget* mark = toggle->ActiveWidget())
            mark->SetDimensions(width, height);
    }
    if (engine::ui::UILabel* label = control.label.Get())
    {
        // The parent's origin is its upper-left corner with y upwards, so the middle of the
        // control is half a width right and half a height down, hence the minus sign.
        label->Owner()->SetLocalPosition(
            engine::Vector3{static_cast<float>(width) * 0.5f, -static_cast<float>(height) * 0.5f, 0.0f});
        label->SetDimensions(width, height);
        // A quarter of the height, so 102 units give size 25; the lower bound keeps heights under
        // 4 from giving size 0.
        label->SetFontSize(std::max(1, height / 4));
    }
}

void QeUIS_Step_SelectServer::SelectServer(ServerType type)
{
    if (!_choosing)
    {
        QeLogger::LogWarning("[Step_SelectServer] a server was chosen while the step does not run");
        return;
    }
    Apply(type);
}

void QeUIS_Step_SelectServer::SelectTutorial()
{
    if (!_choosing)
    {
        QeLogger::LogWarning("[Step_SelectServer] the tutorial was chosen while the step does not run");
        return;
    }
    // Set only after the check above, so an ignored click does not leave the tutorial flag on.
    QeTutorialManager::Instance().isTestTutorial = true;
    Apply(ServerType::DEV);
}

void QeUIS_Step_SelectServer::Apply(ServerType type)
{
    // Cleared first, so a second click during or after the changes below is refused and the step
    // ends once per run.
    _choosing = false;
    ApiConstants::SetServerType(type);
    // Uses the location code as it stands now; the chosen location type is set only further down.
    ApiConstants::SetServerUrl(ServerTypeExtansion::GetServerURL(type, ApiConstants::locationCode()));
    if (QeUIS_StartSceneUI* scene = p_scene())
        scene->ChangeGameVersion();
    // A missing manager is logged but does not hold up the start: the location is still set and
    // the step still ends.
    if (QeDownloadManager* manager = QeDownloadManager::Instance())
        manager->SetCDNPath(_toggleCDC, _pathType);
    else
        QeLogger::LogError("[Step_SelectServer] no download manager to point at the content server");
    ApiConstants::setLocationType(_locationType);
    End();
}

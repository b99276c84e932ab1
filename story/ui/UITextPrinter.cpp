/*
 * Prints story text on a panel made from a template and reveals it gradually. InitializeAsync
 * creates the panel and connects it to input and the script player; before that, and after
 * Dispose, the methods that need the panel find null from PrinterPanel() and do nothing or return
 * a neutral value. PrintTextAsync is the main path: it ends the running reveal, appends the text
 * inside the active tags, runs a new reveal that can be cancelled and then shows whatever is left.
 * CancelRevealText is the shared way to stop a reveal, and RegisterStoryPrinter makes the class
 * available to the engine.
 */
#include "story/ui/UITextPrinter.h"

#include "core/QeLogger.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Utf.h"
#include "engine/ui/canvas/Text.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Services.h"
#include "engine/vn/Textures.h"
#include "engine/vn/ui/RevealableText.h"
#include "engine/vn/ui/RevealableTextPrinterPanel.h"
#include "resources/QeResourceEnums.h"
#include "resources/QeResourceManager.h"

#include <algorithm>
#include <stdexcept>

namespace Quillmere
{

namespace
{
// Hosts the printer's reveal on the printer's own object, so that the reveal ends with it.
class PrinterRoutineHost final : public engine::Component
{
public:
    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }
};

// One wait shared by every printer: the end of the current frame.
const engine::WaitForEndOfFrame waitForEndOfFrame{};
} // namespace

UITextPrinter::UITextPrinter(std::string id, engine::vn::ActorMetadata metadata, engine::SceneObject* parent)
    : engine::vn::TextPrinterActor(std::move(id), std::move(metadata), parent)
{
    if (engine::SceneObject* object = GameObject())
    {
        // PrintTextAsync looks this component up to run the reveal; without it a text would appear
        // at once.
        object->AddComponent<PrinterRoutineHost>();
        // The printer's continue entry, as every printer has it: a tap on it goes on.
        engine::SceneObject::Create("Continue", object);
    }
    // Set directly, as there is no panel yet to pass it to.
    _visible = false;
}

UITextPrinter::~UITextPrinter()
{
    // A reveal running on the host may still be watching the token, so it is told to stop.
    CancelRevealText();
}

engine::vn::RevealableTextPrinterPanel* UITextPrinter::PrinterPanel() const
{
    return _panel.Get();
}

engine::Routine UITextPrinter::InitializeAsync()
{
    // Keeps the printer alive across the waits below.
    auto self = shared_from_this();
    co_await engine::vn::TextPrinterActor::InitializeAsync();

    std::shared_ptr<engine::ObjectTemplate> panelTemplate =
        engine::vn::LoadActorObjectTemplate(Metadata(), Id());
    if (panelTemplate == nullptr)
    {
        QeLogger::Log("[UITextPrinter] the engine's loader has no panel for the printer " + Id() +
                      "; looking in the bundles");
        panelTemplate = QeResourceManager::Instance().LoadPrefab(Id(), QeE_PRELOAD_TYPE::None);
    }
    if (panelTemplate == nullptr)
    {
        QeLogger::LogError("[UITextPrinter] the panel template of the printer " + Id() + " failed to load");
        co_return;
    }
    engine::SceneObject* object = GameObject();
    auto* ui = engine::vn::Engine::GetService<engine::vn::UIManager>();
    // The printer may have been disposed during the base's initialization, so this is tested
    // before anything is created.
    if (object == nullptr || IsDisposed())
        co_return;
    // The UI manager is preferred; without that service the template is instantiated directly
    // under the printer.
    engine::SceneObject* instance =
        ui != nullptr ? ui->InstantiateUI(*panelTemplate, object) : panelTemplate->Instantiate(object);
    auto* panel = instance->GetComponent<engine::vn::RevealableTextPrinterPanel>();
    if (panel == nullptr)
    {
        QeLogger::LogError("[UITextPrinter] the template " + Id() + " is no printer panel");
        // A template without the panel component is useless here, and its instance must not stay
        // under the printer.
        engine::Destroy(instance);
        co_return;
    }
    instance->SetParent(object, false);
    // Stored before the wait, so calls that arrive during the panel's initialization already reach
    // it.
    _panel = panel;

    co_await panel->InitializeAsync();
    // Both can change during the wait; going on would register a trigger and a listener for a
    // printer that is already gone.
    if (IsDisposed() || _panel.Get() == nullptr)
        co_return;

    if (auto* input = engine::vn::Engine::GetService<engine::vn::InputManager>())
    {
        // Remembered so that ForgetPanel removes the same trigger that was added.
        _continueTrigger = panel->ContinueInputTrigger();
        input->AddContinueTrigger(_continueTrigger.Get());
    }
    if (auto* player = engine::vn::Engine::GetService<engine::vn::ScriptPlayer>())
    {
        // The listener captures a reference to the panel and not the printer, so it neither keeps
        // the printer alive nor touches it. A missing or inactive panel is skipped, as it should
        // not start routines.
        engine::Ref<engine::vn::RevealableTextPrinterPanel> weakPanel(panel);
        _waitingListener = player->onWaitingForInput.Add(
            [weakPanel](bool waiting)
            {
                engine::vn::RevealableTextPrinterPanel* shown = weakPanel.Get();
                if (shown != nullptr && shown->IsActiveAndEnabled())
                    shown->StartRoutine(shown->SetWaitForInputIndicatorVisible(waiting));
            });
    }
    // The printer starts with no author, only the tag pair if there is one, and hidden. These
    // calls need _panel to be set.
    SetAuthorId({});
    ResetText();
    SetVisible(false);
}

bool UITextPrinter::IsVisible() const
{
    const engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    // Asks the panel and not _visible, which only records the last request and is set even without
    // a panel.
    return panel != nullptr && panel->IsVisible();
}

void UITextPrinter::SetVisible(bool visible)
{
    _visible = visible;
    if (engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel())
        panel->SetVisible(visible, 0.0);
}

float UITextPrinter::Opacity() const
{
    const engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    return panel != nullptr ? panel->Opacity() : 0.0f;
}

engine::Routine UITextPrinter::ChangeVisibilityAsync(bool visible, double duration, engine::Ease)
{
    auto self = shared_from_this();
    _visible = visible;
    engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    if (panel == nullptr)
        co_return;
    co_await panel->ChangeVisibilityAsync(visible, duration);
}

engine::Routine UITextPrinter::ChangeAppearanceAsync(std::string, double, engine::Ease)
{
    throw std::logic_error("UITextPrinter: appearance changes are not implemented");
    co_return;
}

void UITextPrinter::SetPrinterActive(bool active)
{
    // Turning the printer off hides the panel and stops the reveal; turning it on only sets the
    // flag and shows nothing by itself.
    _isPrinterActive = active;
    if (active)
        return;
    if (engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel())
        panel->SetVisible(false);
    CancelRevealText();
}

std::string UITextPrinter::PrintedText() const
{
    const engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    return panel != nullptr ? panel->PrintedText() : std::string();
}

void UITextPrinter::SetPrintedText(std::string text)
{
    engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    if (panel == nullptr)
        return;
    // Replaces the whole text, tags included, and shows it at once with no gradual reveal.
    panel->SetPrintedText(std::move(text));
    panel->RevealPrintedText();
}

void UITextPrinter::SetAuthorId(const std::string& authorId)
{
    _authorId = authorId;
    auto* characters = engine::vn::Engine::GetService<engine::vn::CharacterManager>();
    // With no character manager the id itself serves as the name: "hero" is shown as "hero". An
    // empty id gives an empty name, as for narration. Both are stored even when there is no panel.
    _authorName = authorId.empty()
                      ? std::string()
                      : (characters != nullptr ? characters->GetDisplayName(authorId) : authorId);
    engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    if (panel == nullptr)
        return;
    panel->SetActorNameText(_authorName);
    panel->OnAuthorChanged(authorId, characters != nullptr ? characters->GetActorMetadata(authorId)
                                                           : engine::vn::ActorMetadata{});
}

void UITextPrinter::SetRichTextTags(std::optional<std::vector<std::string>> tags)
{
    // No value and an empty list mean the same: no active tags.
    _richTextTags = tags ? std::move(*tags) : std::vector<std::string>{};
    if (_richTextTags.empty())
    {
        _activeTagsOpenSequence.clear();
        _activeTagsCloseSequence.clear();
        return;
    }
    _activeTagsOpenSequence.clear();
    // The tags "b" and "color=red" open as "<b><color=red>".
    for (const std::string& tag : _richTextTags)
        _activeTagsOpenSequence += "<" + tag + ">";
    // Closed innermost first; the stored list keeps its order.
    std::vector<std::string> reversed(_richTextTags.rbegin(), _richTextTags.rend());
    _activeTagsCloseSequence.clear();
    // Only the part before '=' belongs in a closing tag, so the same two tags close as
    // "</color></b>". A tag without '=' is used whole.
    for (const std::string& tag : reversed)
        _activeTagsCloseSequence += "</" + tag.substr(0, tag.find('=')) + ">";
    // The new pair is added empty at the end, so the next AppendText writes between its two
    // halves. Text printed earlier stays in front of it.
    if (engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel())
        panel->SetPrintedText(panel->PrintedText() + _activeTagsOpenSequence + _activeTagsCloseSequence);
}

void UITextPrinter::AppendText(const std::string& text)
{
    if (text.empty())
        return;
    engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    if (panel == nullptr)
        return;
    const std::string printed = panel->PrintedText();
    const size_t length = engine::Utf16Length(printed);
    const size_t close = engine::Utf16Length(_activeTagsCloseSequence);
    // Inserts before the closing tags: "<b>Hi</b>" has 9 units and "</b>" has 4, so " you" goes in
    // at 5 and gives "<b>Hi you</b>". The lengths and the cuts must use the same UTF-16 units. A
    // text shorter than the closing sequence gives 0, as the unsigned subtraction would wrap.
    const size_t at = length >= close ? length - close : 0;
    panel->SetPrintedText(engine::Utf16Left(printed, at) + text + engine::Utf16Substring(printed, at));
}

void UITextPrinter::ResetText()
{
    // The old reveal must stop before the text under it is replaced.
    CancelRevealText();
    engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    if (panel == nullptr)
        return;
    panel->HidePrintedText();
    // An empty tag pair has to remain, because AppendText counts the closing sequence back from
    // the end of the text.
    panel->SetPrintedText(_richTextTags.empty() ? std::string()
                                                : _activeTagsOpenSequence + _activeTagsCloseSequence);
}

engine::Routine UITextPrinter::PrintTextAsync(std::string text, std::string authorId,
                                              std::vector<engine::vn::CancellationToken> cancellation)
{
    auto self = shared_from_this();
    // Only one reveal runs at a time. The new text joins what is already printed; a caller wanting
    // a fresh page calls ResetText first.
    CancelRevealText();
    SetAuthorId(authorId);
    AppendText(text);
    _lastPrintedText = text;
    engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    // Not awaited, so the reveal can begin while the panel is still appearing.
    if (panel != nullptr && !IsVisible())
        panel->StartRoutine(panel->Show());

    auto* player = engine::vn::Engine::GetService<engine::vn::ScriptPlayer>();
    const bool skipping = player != nullptr && player->IsFastForward();
    engine::SceneObject* object = GameObject();
    auto* host = object != nullptr ? object->GetComponent<PrinterRoutineHost>() : nullptr;
    // The gradual reveal needs a panel, a host and a positive delay, and is left out during fast
    // forward; otherwise the text is simply shown in full below.
    if (panel != nullptr && host != nullptr && !skipping && PrintDelay() > 0.0)
    {
        // Linked to the caller's tokens and also kept as a member, so either the caller or
        // CancelRevealText can stop the reveal.
        _revealTextCTS = engine::vn::CancellationSource::Linked(cancellation);
        _revealing = true;
        engine::Routine reveal =
            host->StartRoutine(panel->RevealPrintedTextOverTime(_revealTextCTS->Token(), PrintDelay()));
        // A routine that did not start or has already finished is not waited for.
        if (reveal.IsValid() && !reveal.IsDone())
            co_await reveal;
        _revealing = false;
    }
    // The panel is fetched again because it may have gone during the wait. This shows the rest
    // after a cancelled reveal and the whole text when there was none.
    if (engine::vn::RevealableTextPrinterPanel* shown = PrinterPanel())
        shown->RevealPrintedText();
    // Even an instant print lasts until the end of the frame, when the canvas rebuilds the layout
    // of a new string.
    co_await waitForEndOfFrame;
}

engine::Routine UITextPrinter::IlvenneChangeTint(engine::Color color, double duration, engine::Ease)
{
    auto self = shared_from_this();
    // The panel is given the duration, but this routine does not wait it out: it ends with the
    // current frame.
    if (engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel())
        panel->IlvenneChangeTintColor(color, duration);
    co_await waitForEndOfFrame;
}

void UITextPrinter::CancelRevealText()
{
    // No source means nothing to stop, so repeated calls are harmless.
    if (!_revealTextCTS)
        return;
    _revealTextCTS->Cancel();
    _revealTextCTS.reset();
}

void UITextPrinter::ForgetPanel()
{
    // Disconnects the input and the player while the references are still set, then clears them. A
    // listener of 0 means none was added.
    if (auto* input = engine::vn::Engine::GetService<engine::vn::InputManager>())
        input->RemoveContinueTrigger(_continueTrigger.Get());
    if (auto* player = engine::vn::Engine::GetService<engine::vn::ScriptPlayer>();
        player != nullptr && _waitingListener)
        player->onWaitingForInput.Remove(_waitingListener);
    _waitingListener = 0;
    _continueTrigger.Reset();
    _panel.Reset();
}

void UITextPrinter::Dispose()
{
    engine::vn::TextPrinterActor::Dispose();
    // The panel is forgotten before the cancel, so a PrintTextAsync that resumes afterwards finds
    // no panel to write to.
    ForgetPanel();
    CancelRevealText();
}

engine::Routine UITextPrinter::RevealTextAsync(std::string text, std::string authorId, std::string,
                                               double delay)
{
    auto self = shared_from_this();
    // Clears the earlier text, so unlike PrintTextAsync this replaces it. The delay set here stays
    // in force for later prints.
    ResetText();
    SetPrintDelay(delay);
    co_await PrintTextAsync(std::move(text), std::move(authorId));
}

void UITextPrinter::FinishReveal()
{
    // The remaining text is not shown here: the waiting PrintTextAsync does that once its reveal
    // ends. The flag drops at once, without waiting for it.
    CancelRevealText();
    _revealing = false;
}

float UITextPrinter::RevealProgress() const
{
    const engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    const engine::vn::IRevealableText* text = panel != nullptr ? panel->RevealableText() : nullptr;
    // With no text to reveal the progress counts as complete.
    return text != nullptr ? text->GetRevealProgress() : 1.0f;
}

std::string UITextPrinter::RevealedText() const
{
    const engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    const engine::vn::IRevealableText* text = panel != nullptr ? panel->RevealableText() : nullptr;
    // The canvas text sits on the same object as the revealable text and is what knows the part
    // shown so far.
    engine::SceneObject* object = text != nullptr ? text->GameObject() : nullptr;
    const auto* shown = object != nullptr ? object->GetComponent<engine::ui::canvas::Text>() : nullptr;
    return shown != nullptr ? shown->ShownText() : std::string();
}

// Moves the panel's content and not the printer's own object, as do the rotation and scale below;
// without a panel or content the value is dropped.
void UITextPrinter::SetBehaviourPosition(const engine::Vector3& position)
{
    engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    if (engine::SceneObject* content = panel != nullptr ? panel->ContentTransform() : nullptr)
        content->SetLocalPosition(position);
}

void UITextPrinter::SetBehaviourRotation(const engine::Vector3& degrees)
{
    engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    if (engine::SceneObject* content = panel != nullptr ? panel->ContentTransform() : nullptr)
        content->SetLocalEulerAngles(degrees);
}

void UITextPrinter::SetBehaviourScale(const engine::Vector3& scale)
{
    engine::vn::RevealableTextPrinterPanel* panel = PrinterPanel();
    if (engine::SceneObject* content = panel != nullptr ? panel->ContentTransform() : nullptr)
        content->SetLocalScale(scale);
}

void RegisterStoryPrinter()
{
    engine::vn::EngineConfiguration& config = engine::vn::Engine::Configuration();
    // Assigning by key makes a repeated call harmless. The name here and in the printer defaults
    // must stay the same.
    config.actorFactories["UITextPrinter"] =
        [](const std::string& id, const engine::vn::ActorMetadata& metadata,
           engine::SceneObject* parent) -> std::shared_ptr<engine::vn::Actor>
    { return std::make_shared<UITextPrinter>(id, metadata, parent); };
    config.printerDefaults.implementation = "UITextPrinter";
}

} // namespace Quillmere

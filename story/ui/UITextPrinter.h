#pragma once

#include "engine/runtime/Ref.h"
#include "engine/vn/Actor.h"
#include "engine/vn/Cancellation.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::vn
{
class RevealableTextPrinterPanel;
class InputManager;
class ScriptPlayer;
class CharacterManager;
} // namespace engine::vn

namespace Quillmere
{

// The text printer of story scenes: one panel (a dialogue box made from the template named by the
// printer's id, through the engine's loader and else the game's bundles) that it prints the
// script's lines into, naming the speaker and revealing each line at PrintDelay seconds per
// character. A print adds to what the panel holds, inside the active rich-text tags; the print
// command resets the printer before each line. A printer whose panel template is missing logs it
// once and then does nothing, with an empty text. Main thread only.
class UITextPrinter : public engine::vn::TextPrinterActor
{
public:
    UITextPrinter(std::string id, engine::vn::ActorMetadata metadata, engine::SceneObject* parent);
    ~UITextPrinter() override;

    std::string KindName() const override { return "UITextPrinter"; }

    engine::Routine InitializeAsync() override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    float Opacity() const override;
    engine::Routine ChangeVisibilityAsync(bool visible, double duration,
                                          engine::Ease ease = engine::Ease::Linear) override;
    // Appearances are not supported: the routine fails with a not-implemented error.
    engine::Routine ChangeAppearanceAsync(std::string appearance, double duration,
                                          engine::Ease ease = engine::Ease::Linear) override;
    void Dispose() override;

    bool IsPrinterActive() const { return _isPrinterActive; }
    // False hides the panel and cancels the reveal.
    void SetPrinterActive(bool active);
    // The panel's printed text (markup kept); empty without a panel.
    std::string PrintedText() const;
    // The printed text becomes `text`, revealed whole.
    virtual void SetPrintedText(std::string text);
    const std::string& LastPrintedText() const { return _lastPrintedText; }
    void SetAuthorId(const std::string& authorId);
    const std::vector<std::string>& RichTextTags() const { return _richTextTags; }
    // Replaces the tags (none clears them) and puts their open and close sequences into the panel.
    void SetRichTextTags(std::optional<std::vector<std::string>> tags);
    const std::string& ActiveTagsOpenSequence() const { return _activeTagsOpenSequence; }
    const std::string& ActiveTagsCloseSequence() const { return _activeTagsCloseSequence; }

    // Appends the text and reveals it; ends at the end of the frame in which all of it shows.
    virtual engine::Routine PrintTextAsync(std::string text, std::string authorId,
                                           std::vector<engine::vn::CancellationToken> cancellation = {});
    // Puts the text into the printed text, before the close sequence.
    void AppendText(const std::string& text);
    void ResetText() override;
    // The panel's plates take the colour; ends at the end of the frame.
    virtual engine::Routine IlvenneChangeTint(engine::Color color, double duration,
                                              engine::Ease ease = engine::Ease::Linear);

    engine::vn::RevealableTextPrinterPanel* PrinterPanel() const;

    // ---- What the engine's print command and continue input ask of a printer ----
    // Resets the printer, then prints the line at `delay` seconds per character.
    engine::Routine RevealTextAsync(std::string text, std::string authorId, std::string authorName,
                                    double delay) override;
    // The continue input: the running reveal ends at its next step and the line shows whole.
    void FinishReveal() override;
    std::string Text() const override { return PrintedText(); }
    float RevealProgress() const override;
    std::string RevealedText() const override;

protected:
    engine::Color GetBehaviourTintColor() const override { return engine::Color::White(); }
    void SetBehaviourTintColor(const engine::Color&) override {}
    void SetBehaviourPosition(const engine::Vector3& position) override;
    void SetBehaviourRotation(const engine::Vector3& degrees) override;
    void SetBehaviourScale(const engine::Vector3& scale) override;

private:
    void CancelRevealText();
    void ForgetPanel();

    std::string _lastPrintedText;
    engine::Ref<engine::vn::RevealableTextPrinterPanel> _panel;
    bool _isPrinterActive = false;
    std::vector<std::string> _richTextTags;
    std::optional<engine::vn::CancellationSource> _revealTextCTS;
    std::string _activeTagsOpenSequence;
    std::string _activeTagsCloseSequence;
    engine::Ref<engine::SceneObject> _continueTrigger;
    int _waitingListener = 0;
};

// Makes the story's printers with UITextPrinter, for the printers the engine makes from now on.
void RegisterStoryPrinter();

} // namespace Quillmere

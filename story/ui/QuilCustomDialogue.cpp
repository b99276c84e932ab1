/*
 * Sets up two dialogue boxes, one framed and one bare, on top of the engine's printer panel. The
 * framed one takes its image paths from the template in ReadProperties and resolves them under its
 * owner at each use, so they must be read before Awake puts pictures on the plates. The bare one
 * turns the indicator and tint calls into no-ops and limits its visible lines.
 */
#include "story/ui/QuilCustomDialogue.h"

#include "engine/assets/TextureAsset.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/canvas/Image.h"
#include "engine/vn/ui/RevealableText.h"
#include "engine/vn/ui/WaitingForInputIndicator.h"
#include "resources/QeResourceManager.h"
#include "story/ui/RevealableUIText.h"

namespace IlvennePass::Story
{

// The name is used as the complete asset name, so callers add the prefix themselves, as Awake does
// with ASSET_FORMAT.
void ShowStoryPicture(engine::ui::canvas::Image* image, const std::string& name)
{
    if (image == nullptr)
        return;
    engine::ui::canvas::Sprite sprite;
    sprite.name = name;
    sprite.texture = QeResourceManager::Instance().LoadTexture(name, true);
    // The rect covers the whole texture: a 512 by 128 picture gets 0, 0, 512, 128. Without a
    // texture it keeps its default, and the image still receives the sprite.
    if (sprite.texture != nullptr)
        sprite.rect = engine::Rect{0.0f, 0.0f, static_cast<float>(sprite.texture->Width()),
                                   static_cast<float>(sprite.texture->Height())};
    image->SetSprite(std::move(sprite));
}

// The result is not cached: a clone copies the path strings and so finds the images under its own
// object, not the original's.
engine::ui::canvas::Image* QuilCustomDialogue::ImageAt(const std::string& path) const
{
    if (Owner() == nullptr || path.empty())
        return nullptr;
    engine::SceneObject* object = Owner()->Find(path);
    return object != nullptr ? object->GetComponent<engine::ui::canvas::Image>() : nullptr;
}

engine::ui::canvas::Image* QuilCustomDialogue::NamePanel() const
{
    return ImageAt(_namePanelPath);
}

engine::ui::canvas::Image* QuilCustomDialogue::TextPanel() const
{
    return ImageAt(_textPanelPath);
}

engine::ui::canvas::Image* QuilCustomDialogue::NameDecoration() const
{
    return ImageAt(_nameDecorationPath);
}

void QuilCustomDialogue::Awake()
{
    RevealableTextPrinterPanel::Awake();
    if (engine::vn::IRevealableText* text = RevealableText())
        MakeInputIndicator(text->GameObject());
    ShowStoryPicture(NamePanel(), engine::Format(ASSET_FORMAT, std::string("Name_Back")));
    ShowStoryPicture(TextPanel(), engine::Format(ASSET_FORMAT, std::string("Dialogue_Full")));
}

engine::Routine QuilCustomDialogue::SetWaitForInputIndicatorVisible(bool visible)
{
    engine::Ref<QuilCustomDialogue> self(this);
    co_await engine::WaitForEndOfFrame{};
    // The panel can be destroyed during the wait, so it is fetched again through the Ref before
    // its members are touched.
    QuilCustomDialogue* panel = self.Get();
    engine::vn::WaitingForInputIndicator* indicator = panel != nullptr ? panel->InputIndicator() : nullptr;
    if (indicator == nullptr)
        co_return;
    if (visible)
        indicator->Show();
    else
        indicator->Hide();
}

void QuilCustomDialogue::IlvenneChangeTintColor(const engine::Color& color, double)
{
    // Only the two plates are tinted; the name decoration keeps its colour.
    if (engine::ui::canvas::Image* name = NamePanel())
        name->SetColor(color);
    if (engine::ui::canvas::Image* text = TextPanel())
        text->SetColor(color);
}

void QuilCustomDialogue::ReadProperties(const engine::PropertyReader& read)
{
    RevealableTextPrinterPanel::ReadProperties(read);
    read.String("namePanel", _namePanelPath);
    read.String("textPanel", _textPanelPath);
    read.String("nameDecoration", _nameDecorationPath);
}

void QuilCustomFrameLessDialogue::Awake()
{
    RevealableTextPrinterPanel::Awake();
    engine::vn::IRevealableText* text = RevealableText();
    if (text == nullptr)
        return;
    MakeInputIndicator(text->GameObject());
    // The line limit is a member of the game's own text class, so another implementation of the
    // interface is left as it is.
    if (auto* revealable = dynamic_cast<Quillmere::UI::RevealableUIText*>(text))
        revealable->MAX_VISIBLE_LINE = 2;
}

engine::Routine QuilCustomFrameLessDialogue::SetWaitForInputIndicatorVisible(bool)
{
    // The co_return makes this a coroutine, so a caller awaiting it gets a routine that ends
    // without doing anything.
    co_return;
}

void QuilCustomFrameLessDialogue::IlvenneChangeTintColor(const engine::Color&, double) {}

} // namespace IlvennePass::Story

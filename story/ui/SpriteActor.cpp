/*
 * Shows a story character or background as one picture on a sprite renderer and keeps the actor's
 * logical state apart from what is drawn. Pictures to show come from ChangeAppearanceAsync, which
 * converts the appearance to a file name and loads it through the resource manager, while
 * _appearanceLoader serves only holds, releases and default or explicit loads. Visibility is the
 * renderer's alpha: hidden is 0, and shown is the alpha of the actor's own tint. The change
 * routines can outlive a Dispose, so they keep the actor alive and test IsDisposed after waiting.
 * SpriteCharacter adds facing and a focus flag that gates tint changes.
 */
#include "story/ui/SpriteActor.h"

#include "core/QeLogger.h"
#include "engine/assets/Texture.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Textures.h"
#include "engine/vn/TransitionalSpriteRenderer.h"
#include "resources/QeResourceManager.h"
#include "story/host/QuilEngineResourceConverter.h"

namespace Quillmere
{

namespace
{

// Keeps the order of providerTypes and skips a type that is not registered, so the result may be
// empty.
std::vector<std::shared_ptr<engine::vn::IResourceProvider>>
ProvidersOf(const engine::vn::ActorMetadata& metadata)
{
    std::vector<std::shared_ptr<engine::vn::IResourceProvider>> providers;
    const auto& registered = engine::vn::Engine::Configuration().resourceProviders;
    for (const std::string& type : metadata.providerTypes)
        if (auto found = registered.find(type); found != registered.end())
            providers.push_back(found->second);
    return providers;
}

bool IsBlank(const std::string& text)
{
    // An empty text also finds no such character, so it counts as blank.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

SpriteActor::SpriteActor(std::string id, engine::vn::ActorMetadata metadata, engine::SceneObject* parent)
    : CharacterActor(std::move(id), std::move(metadata), parent)
{
    // The loader looks under "prefix/id", or under the id alone when the metadata has no path
    // prefix.
    _appearanceLoader = std::make_unique<engine::vn::TextureLoader>(
        ProvidersOf(Metadata()), Metadata().pathPrefix.empty() ? Id() : Metadata().pathPrefix + "/" + Id());
    if (engine::SceneObject* object = GameObject())
    {
        auto* renderer = object->AddComponent<engine::vn::TransitionalSpriteRenderer>();
        renderer->SetPivot(Metadata().pivot);
        renderer->SetPixelsPerUnit(Metadata().pixelsPerUnit);
        _spriteRenderer = renderer;
        // Only the renderer becomes transparent; the actor's own tint keeps its alpha, which later
        // fades read as their target.
        renderer->SetTintColor(TintColor().WithAlpha(0.0f));
    }
    // Hidden, with no appearance (the actor is not yet shared, so no change routine runs).
    _visible = false;
}

SpriteActor::~SpriteActor() = default;

engine::vn::TransitionalSpriteRenderer* SpriteActor::SpriteRenderer() const
{
    return _spriteRenderer.Get();
}

std::string SpriteActor::TextureName() const
{
    engine::vn::TransitionalSpriteRenderer* renderer = SpriteRenderer();
    if (renderer == nullptr || !renderer->MainTexture())
        return {};
    // The picture's name as the scripts and the bridge know it, without the file's extension.
    std::string name = renderer->MainTexture()->name;
    // Cuts at the last dot only: "a.b.png" gives "a.b", and a name without a dot stays whole.
    if (size_t dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    return name;
}

float SpriteActor::Opacity() const
{
    engine::vn::TransitionalSpriteRenderer* renderer = SpriteRenderer();
    return renderer != nullptr ? renderer->Opacity() : 0.0f;
}

void SpriteActor::SetAppearance(const std::string& appearance)
{
    engine::vn::Engine::Start(ChangeAppearanceAsync(appearance, 0.0));
}

void SpriteActor::SetVisible(bool visible)
{
    engine::Routine change = ChangeVisibilityAsync(visible, 0.0);
    if (!engine::vn::Engine::Start(change).IsValid())
    {
        // No engine host (while it is being made): the change with duration 0 needs no frames.
        _visible = visible;
        if (auto* renderer = SpriteRenderer())
            renderer->SetTintColor(renderer->TintColor().WithAlpha(visible ? TintColor().a : 0.0f));
    }
}

engine::Routine SpriteActor::ChangeAppearanceAsync(std::string appearance, double duration, engine::Ease ease)
{
    // Keeps the actor alive while the routine is suspended. It needs an owning shared_ptr, so this
    // routine cannot be run from the constructor.
    auto self = shared_from_this();
    const std::string previous = _appearance;
    // Set before the load and the transition, so the new name is already visible to others while
    // the old picture is still fading.
    _appearance = appearance;
    int32_t skinCode = 0;
    const std::string fileName =
        QuilEngineResourceConverter::Instance().ConvertPath(Id(), appearance, skinCode);
    std::shared_ptr<const engine::Texture2D> texture;
    // The pointer aims at the texture inside the asset but shares ownership of the asset, so the
    // asset lives as long as anything uses the texture.
    if (!fileName.empty())
        if (auto asset = QeResourceManager::Instance().LoadTexture2D(fileName, true))
            texture = std::shared_ptr<const engine::Texture2D>(asset, &asset->Texture());
    if (!texture || !texture->IsValid())
    {
        // A missing or unreadable picture still leaves something to draw, and the transition below
        // runs as usual.
        texture = engine::vn::WhiteTexture();
        QeLogger::Debug("[SpriteActor]Texture is Null. Init WhitTexture");
    }
    else
        QeLogger::Debug("[SpriteActor] Texture Name ::: " + texture->name);
    // Replacing the member drops this actor's reference to the picture shown before; the renderer
    // gets the new one next.
    _shownTexture = std::make_shared<engine::vn::HeldTexture>(fileName, texture);
    _shownTexture->Hold(this);
    if (engine::vn::TransitionalSpriteRenderer* renderer = SpriteRenderer())
        co_await renderer->TransitionToTextureAsync(texture, duration, ease);
    if (IsDisposed())
        co_return;
    // _appearance is read again after the wait because another change may have run meanwhile. With
    // A to B and then back to A, the first routine finds its previous A current again and does not
    // release it.
    if (previous != _appearance && _appearanceLoader->IsLoaded(previous))
        _appearanceLoader->Release(previous, this);
}

engine::Routine SpriteActor::ChangeVisibilityAsync(bool visible, double duration, engine::Ease ease)
{
    auto self = shared_from_this();
    // An actor shown for the first time with no appearance and no default gets a texture first, so
    // that the fade has something to show.
    if (visible && !_visible && IsBlank(_appearance) &&
        !(_defaultAppearance && _defaultAppearance->IsValid()))
        co_await ChangeAppearanceAsync("", 0.0);
    // The wait above may have ended after a Dispose; the state is then left alone.
    if (IsDisposed())
        co_return;
    _visible = visible;
    if (engine::vn::TransitionalSpriteRenderer* renderer = SpriteRenderer())
        co_await renderer->FadeToAsync(visible ? TintColor().a : 0.0f, duration, ease);
}

engine::Color SpriteActor::GetBehaviourTintColor() const
{
    engine::vn::TransitionalSpriteRenderer* renderer = SpriteRenderer();
    return renderer != nullptr ? renderer->TintColor() : TintColor();
}

void SpriteActor::SetBehaviourTintColor(const engine::Color& color)
{
    engine::vn::TransitionalSpriteRenderer* renderer = SpriteRenderer();
    if (renderer == nullptr)
        return;
    // A tint change never reveals a hidden actor.
    renderer->SetTintColor(_visible ? color : color.WithAlpha(renderer->TintColor().a));
}

void SpriteActor::HoldResources(const void* holder, const std::string& appearance)
{
    if (appearance.empty())
    {
        // An empty appearance stands for the default one, which is found and loaded here if need
        // be.
        if (auto defaultAppearance = LoadDefaultAppearance();
            defaultAppearance && defaultAppearance->IsValid())
            defaultAppearance->Hold(holder);
        return;
    }
    auto loaded = _appearanceLoader->Load(appearance);
    if (loaded && loaded->IsValid())
        loaded->Hold(holder);
}

void SpriteActor::ReleaseResources(const void* holder, const std::string& appearance)
{
    if (appearance.empty())
        return;
    if (_appearanceLoader->IsLoaded(appearance))
        _appearanceLoader->Release(appearance, holder);
}

void SpriteActor::Dispose()
{
    CharacterActor::Dispose();
    // Drops what this actor holds in the loader. The loader itself stays until destruction, as a
    // routine may still be suspended.
    _appearanceLoader->ReleaseAll(this);
}

// Picks in three passes over the paths: one ending with the id, then one ending with "Default",
// then simply the first. A match on the id wins wherever it stands in the list.
std::string SpriteActor::LocateDefaultAppearance() const
{
    std::vector<std::string> paths = _appearanceLoader->LocateResourcePaths();
    const std::string prefix = _appearanceLoader->Prefix() + "/";
    // Makes the paths relative to the loader: with the prefix "Chars/Ann", "Chars/Ann/Happy"
    // becomes "Happy". The loader adds its prefix again on Load.
    for (std::string& path : paths)
        if (size_t at = path.find(prefix); at != std::string::npos)
            path.erase(at, prefix.size());
    for (const std::string& path : paths)
        if (EndsWith(path, Id()))
            return path;
    for (const std::string& path : paths)
        if (EndsWith(path, "Default"))
            return path;
    return paths.empty() ? std::string() : paths.front();
}

std::shared_ptr<engine::vn::HeldTexture> SpriteActor::LoadDefaultAppearance()
{
    // A valid default is reused; one that is no longer valid is looked up and loaded afresh.
    if (_defaultAppearance && _defaultAppearance->IsValid())
        return _defaultAppearance;
    const std::string path = LocateDefaultAppearance();
    _defaultAppearance = path.empty()
                             ? std::make_shared<engine::vn::HeldTexture>("", engine::vn::WhiteTexture())
                             : _appearanceLoader->Load(path);
    if (_defaultAppearance->IsValid())
        ApplyTextureSettings(*_defaultAppearance->Texture());
    // Fills only an empty renderer, so loading the default late never replaces a picture already
    // shown.
    if (engine::vn::TransitionalSpriteRenderer* renderer = SpriteRenderer();
        renderer != nullptr && !renderer->MainTexture() && _defaultAppearance->IsValid())
        renderer->SetMainTexture(_defaultAppearance->Texture());
    return _defaultAppearance;
}

// Places no hold on the result, so a caller that wants to keep it must do that; failure gives a
// warning and null.
std::shared_ptr<engine::vn::HeldTexture> SpriteActor::LoadAppearance(const std::string& appearance)
{
    auto loaded = _appearanceLoader->Load(appearance);
    if (loaded && loaded->IsValid())
    {
        ApplyTextureSettings(*loaded->Texture());
        return loaded;
    }
    QeLogger::LogWarning("Failed to load '" + appearance + "' appearance texture for `" + Id() +
                         "` sprite actor: the resource is not found.");
    return nullptr;
}

void SpriteActor::ApplyTextureSettings(const engine::Texture2D& texture)
{
    texture.wrapMode = engine::TextureWrapMode::Clamp;
}

// The metadata is copied to the base, not moved, because its fields are still read afterwards.
SpriteCharacter::SpriteCharacter(std::string id, engine::vn::ActorMetadata metadata,
                                 engine::SceneObject* parent)
    : SpriteActor(std::move(id), metadata, parent), _bakedLookDirection(metadata.bakedLookDirection)
{
    if (metadata.highlightWhenSpeaking)
        SetTintColor(metadata.notSpeakingTint);
}

engine::vn::LookDirection SpriteCharacter::GetLookDirection() const
{
    // The flip mirrors the direction the picture was drawn in: baked Right and flipped means the
    // character faces Left. A picture baked as Center has no side, flipped or not.
    const bool flipped = SpriteRenderer() != nullptr && SpriteRenderer()->FlipX();
    switch (_bakedLookDirection)
    {
    case engine::vn::LookDirection::Right:
        return flipped ? engine::vn::LookDirection::Left : engine::vn::LookDirection::Right;
    case engine::vn::LookDirection::Left:
        return flipped ? engine::vn::LookDirection::Right : engine::vn::LookDirection::Left;
    default:
        return engine::vn::LookDirection::Center;
    }
}

void SpriteCharacter::SetLookDirection(engine::vn::LookDirection direction)
{
    engine::vn::TransitionalSpriteRenderer* renderer = SpriteRenderer();
    if (renderer == nullptr || _bakedLookDirection == engine::vn::LookDirection::Center)
        return;
    // Center means the picture as drawn. Otherwise the flip is toggled only when the facing
    // differs: baked Left and unflipped, a request for Right flips it, and a second one changes
    // nothing.
    if (direction == engine::vn::LookDirection::Center)
        renderer->SetFlipX(false);
    else if (direction != GetLookDirection())
        renderer->SetFlipX(!renderer->FlipX());
}

engine::Routine SpriteCharacter::ChangeTintColorAsync(engine::Color color, double duration, engine::Ease ease)
{
    // A refused change ends normally, so a routine awaiting it simply goes on.
    if (!_isFocus)
    {
        QeLogger::Log("[SpriteActor.ChangeTintColorAsync] " + Id() + " Actor has Not Focus");
        co_return;
    }
    auto self = shared_from_this();
    co_await SpriteActor::ChangeTintColorAsync(color, duration, ease);
}

engine::Routine SpriteCharacter::ChangeFocusAsync(bool focus)
{
    // Changes only the flag; a tint change already running is not stopped.
    _isFocus = focus;
    co_return;
}

} // namespace Quillmere

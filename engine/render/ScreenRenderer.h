#pragma once

#include "engine/assets/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class TextureAsset;
}

namespace engine::render
{

// A texture by name (an atlas's texture, a texture widget's named picture), or null when there is
// none. Installed by whoever owns the assets; the default finds nothing.
using TextureLookup = std::function<std::shared_ptr<const TextureAsset>(std::string_view name)>;

// The font files of one label font: the regular face, the bold one ([b] markup; the regular face
// when empty), and faces asked in order for characters the first lacks.
struct FontFiles
{
    std::string regular;
    std::string bold;
    std::vector<std::string> fallbacks;
};

// The Korean-capable font Debian's fonts-nanum installs, with DejaVu for what it lacks.
FontFiles SystemFontFiles();

// Draws what the UI shows into a picture, in the order the screen dump lists it (engine::ui::DumpUI):
// the active panels in draw order, each panel's visible widgets by depth, a clipping panel's
// widgets cut at its clip rectangle (and at those of the clipping panels above it), each widget
// placed through the camera that shows its layer; then a running story's stage (its backgrounds,
// then its characters: each actor's texture, cross-faded while it changes) and the canvases in
// their draw order (images and raw images, plain, sliced or filled, and texts as their layout
// placed them, as far as a typewriter has revealed them). The picture has the UI root's size (one
// pixel per UI unit; 1280 x 720 when there is no root) over a black screen.
//
// Widgets: sprites of an atlas's texture (simple, sliced by their borders, tiled, filled by amount
// and direction, flipped, grey, with a vertical gradient), textures (their UV rectangle, sampled
// past the picture's edges as its wrap mode says, the grey shader, the masked material's
// "_MainTex" and "_Mask"), labels as engine::ui::LayoutText laid them
// out (the same lines, font size and advances as the dump, glyphs from FreeType, markup colours,
// bold and strike-through, shadow and outline effects) and the drawn region of a progress bar's
// plain foreground; each in its colour and final alpha, blended over what lies below.
//
// A widget that cannot be drawn (a missing texture or font, a sprite rectangle outside its texture,
// a texture of a size no picture may have, a widget kind it does not know) is drawn as a marked box
// over its rectangle: a translucent magenta fill with a border and a cross. Bad values with a sound
// reading (a sliced border larger than its sprite, a fill amount outside 0..1, a label's invalid
// UTF-8) are drawn that way (borders shrunk to fit, the amount clamped, U+FFFD). Each cause is
// logged once for the renderer's life: a missing texture or font, or a shader drawn as a plain
// texture, as a warning; bad data as an error.
//
// Nothing is drawn unless Render is called; the renderer keeps decoded pictures and glyphs for the
// next call. Main thread only.
class ScreenRenderer
{
public:
    ScreenRenderer();
    ~ScreenRenderer();
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    // The renderer of screen captures and the front end's pictures.
    static ScreenRenderer& Shared();

    void SetTextureLookup(TextureLookup lookup);
    // The faces of labels whose font has no files of its own (SystemFontFiles by default).
    void SetDefaultFont(FontFiles files);
    // The faces of one label font by name.
    void SetFont(std::string name, FontFiles files);

    // The screen now. Always a whole picture (RGBA, opaque, rows top to bottom).
    Texture2D Render();

    // The picture's size: the first UI root's ActiveSize, within 1 to kMaxSide on each side.
    static constexpr int kMaxSide = 8192;
    static std::pair<int, int> PictureSize();

    // How many pictures this renderer has drawn: nothing draws while nobody asks (for tests).
    uint64_t RenderCount() const;

    // Every cause logged so far, in the words of its log line (for tests).
    const std::set<std::string>& LoggedCauses() const;
    // Forgets the logged causes and every kept picture and glyph.
    void Reset();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::render

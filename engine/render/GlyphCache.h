#pragma once

#include "engine/render/ScreenRenderer.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;

namespace engine::render
{

struct LoadedFace;

// The faces of one label font, loaded: the regular one first, then bold (null when it shares the
// regular face), then the fallbacks that could be read.
struct FontSet
{
    LoadedFace* regular = nullptr;
    LoadedFace* bold = nullptr;
    std::vector<LoadedFace*> fallbacks;
};

// How a font set prints at one line height: the pixel size glyphs are rendered at (at most
// GlyphCache::kMaxPixelSize, larger sizes scale those glyphs up) and where the baseline lies below
// the line's top, in the label's units.
struct FaceSize
{
    bool valid = false;
    int pixelSize = 0;
    double scale = 1.0;
    double ascent = 0.0;
};

// Glyphs from FreeType, rendered once per face, size and glyph and kept as masks. The line height
// the label's layout gives decides the size: the face's ascender to descender fills the line.
// Main thread only.
class GlyphCache
{
public:
    static constexpr int kMaxPixelSize = 256;

    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    void SetDefault(FontFiles files);
    void SetFont(std::string name, FontFiles files);

    // The faces of the label font `name` (its own files, else the default ones), loaded on first
    // use; null when its regular face cannot be read (FontError tells why).
    const FontSet* Fonts(std::string_view name);
    std::string FontError(std::string_view name) const;

    FaceSize SizeFor(const FontSet& fonts, double lineHeight);

    // Draws the character with the source set on `cr`, its cell `cellAdvance` wide from `penX` on
    // the baseline `baselineY`: centred in the cell, squeezed sideways when wider than it, so the
    // layout's advances hold whatever the face's own are. A character no face has is drawn as the
    // first face's missing-glyph sign.
    void Draw(cairo_t* cr, const FontSet& fonts, const FaceSize& size, char32_t c, bool bold, double penX,
              double baselineY, double cellAdvance);

    // Forgets the glyphs and faces (the files named stay).
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::render

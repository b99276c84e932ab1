/*
 * Turns characters into glyph masks with FreeType and paints them through cairo in whatever source
 * the caller has set. Fonts loads the faces of a name, SizeFor turns a line height into a pixel
 * size, and Draw picks a face for the character, fetches its mask and fits it into the cell.
 * Results are kept in maps at each step, failures included, so a file that failed is not opened
 * again before Clear. The maps refer to each other by plain addresses: sets point to faces,
 * characters are keyed by set and glyphs by face, which decides what must be emptied together.
 */
#include "engine/render/GlyphCache.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <tuple>

namespace engine::render
{

struct LoadedFace
{
    FT_Face face = nullptr;
    // The pixel size last set on the face, 0 before the first. Render compares with it to skip
    // FT_Set_Pixel_Sizes when nothing changed, so the size must not be set anywhere else.
    int setSize = 0;
};

namespace
{

struct Glyph
{
    cairo_surface_t* mask = nullptr; // null for a glyph with no ink
    int left = 0;
    int top = 0;
    double advance = 0.0;
};

struct GlyphKey
{
    const LoadedFace* face = nullptr;
    int size = 0;
    unsigned index = 0;
    bool operator<(const GlyphKey& o) const
    {
        return std::tie(face, size, index) < std::tie(o.face, o.size, o.index);
    }
};

struct CharKey
{
    const FontSet* fonts = nullptr;
    bool bold = false;
    char32_t c = 0;
    bool operator<(const CharKey& o) const
    {
        return std::tie(fonts, bold, c) < std::tie(o.fonts, o.bold, o.c);
    }
};

struct CharFace
{
    LoadedFace* face = nullptr;
    unsigned index = 0;
};

} // namespace

struct GlyphCache::Impl
{
    FT_Library library = nullptr;
    FontFiles defaults;
    std::map<std::string, FontFiles, std::less<>> named;
    // Faces by file; a file that cannot be read keeps a null face and its reason.
    std::map<std::string, std::unique_ptr<LoadedFace>> faces;
    std::map<std::string, std::string> faceErrors;
    // Loaded font sets by font name ("" for the default); absent from `sets` when not loadable.
    std::map<std::string, std::unique_ptr<FontSet>, std::less<>> sets;
    std::map<std::string, std::string, std::less<>> setErrors;
    std::map<GlyphKey, Glyph> glyphs;
    std::map<CharKey, CharFace> chars;

    ~Impl()
    {
        // The faces must go before the library: FT_Done_FreeType also frees the faces still open,
        // and a later FT_Done_Face would touch freed memory.
        Clear();
        if (library != nullptr)
            FT_Done_FreeType(library);
    }

    void Clear()
    {
        // The masks and faces are raw handles that the maps do not release, so they are freed by
        // hand before the maps are emptied. FontSet pointers handed out by Fonts end here too.
        for (auto& [key, glyph] : glyphs)
            if (glyph.mask != nullptr)
                cairo_surface_destroy(glyph.mask);
        glyphs.clear();
        chars.clear();
        sets.clear();
        setErrors.clear();
        for (auto& [path, face] : faces)
            if (face && face->face != nullptr)
                FT_Done_Face(face->face);
        faces.clear();
        faceErrors.clear();
    }

    LoadedFace* Face(const std::string& path)
    {
        if (path.empty())
            return nullptr;
        auto found = faces.find(path);
        if (found != faces.end())
            return found->second.get();
        if (library == nullptr && FT_Init_FreeType(&library) != 0)
        {
            library = nullptr;
            faceErrors[path] = "FreeType could not start";
            faces[path] = nullptr;
            return nullptr;
        }
        FT_Face face = nullptr;
        const FT_Error error = FT_New_Face(library, path.c_str(), 0, &face);
        // FreeType also opens fonts that hold bitmaps alone. Outlines are needed to render at any
        // size, and SizeFor multiplies by units_per_EM, so a face without either is closed and
        // remembered as a null entry with its reason.
        if (error != 0 || face == nullptr || !FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        {
            if (face != nullptr)
                FT_Done_Face(face);
            faceErrors[path] =
                "the file " + path + (error != 0 ? " cannot be opened as a font" : " is no scalable font");
            faces[path] = nullptr;
            return nullptr;
        }
        auto loaded = std::make_unique<LoadedFace>();
        loaded->face = face;
        LoadedFace* result = loaded.get();
        faces[path] = std::move(loaded);
        return result;
    }

    const FontSet* Set(std::string_view name)
    {
        const auto own = named.find(name);
        // Names without files of their own share the key "", so the default set is loaded once for
        // all of them. FontError maps names in the same way.
        const std::string key = own != named.end() ? std::string(name) : std::string();
        if (auto found = sets.find(key); found != sets.end())
            return found->second.get();
        if (setErrors.contains(key))
            return nullptr;
        const FontFiles& files = own != named.end() ? own->second : defaults;
        auto set = std::make_unique<FontSet>();
        set->regular = Face(files.regular);
        if (set->regular == nullptr)
        {
            const auto reason = faceErrors.find(files.regular);
            // An empty path leaves no entry in faceErrors, because Face returns before it records
            // anything, so that case gets its own words here.
            setErrors[key] = files.regular.empty()
                                 ? "no font file is named"
                                 : (reason != faceErrors.end() ? reason->second : "unreadable");
            return nullptr;
        }
        set->bold = Face(files.bold);
        for (const std::string& path : files.fallbacks)
            if (LoadedFace* face = Face(path))
                set->fallbacks.push_back(face);
        const FontSet* result = set.get();
        sets[key] = std::move(set);
        return result;
    }

    CharFace Find(const FontSet& fonts, char32_t c, bool bold)
    {
        const CharKey key{&fonts, bold, c};
        if (auto found = chars.find(key); found != chars.end())
            return found->second;
        // Index 0 is the font's missing-glyph sign. It stays when no face in the order bold,
        // regular, fallbacks has the character, and the miss is kept in `chars` like a hit.
        CharFace result{fonts.regular, 0};
        std::vector<LoadedFace*> order;
        if (bold && fonts.bold != nullptr)
            order.push_back(fonts.bold);
        order.push_back(fonts.regular);
        order.insert(order.end(), fonts.fallbacks.begin(), fonts.fallbacks.end());
        for (LoadedFace* face : order)
        {
            const FT_UInt index = FT_Get_Char_Index(face->face, static_cast<FT_ULong>(c));
            if (index != 0)
            {
                result = CharFace{face, index};
                break;
            }
        }
        chars[key] = result;
        return result;
    }

    const Glyph& Render(LoadedFace& face, int size, unsigned index)
    {
        const GlyphKey key{&face, size, index};
        if (auto found = glyphs.find(key); found != glyphs.end())
            return found->second;
        // The entry is made before the rendering, so each early return below leaves an empty glyph
        // that later calls find. A space ends up with an advance and no mask. References into a
        // std::map survive later insertions, so the result can be returned by reference.
        Glyph& glyph = glyphs[key];
        if (face.setSize != size)
        {
            if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(size)) != 0)
                return glyph;
            face.setSize = size;
        }
        if (FT_Load_Glyph(face.face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0)
            return glyph;
        FT_GlyphSlot slot = face.face->glyph;
        // FreeType gives advances in 1/64 pixel: 640 means 10 pixels.
        glyph.advance = static_cast<double>(slot->advance.x) / 64.0;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY ||
            bitmap.buffer == nullptr)
            return glyph;
        const int width = static_cast<int>(bitmap.width);
        const int rows = static_cast<int>(bitmap.rows);
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, rows);
        if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(mask);
            return glyph;
        }
        cairo_surface_flush(mask);
        unsigned char* data = cairo_image_surface_get_data(mask);
        const int stride = cairo_image_surface_get_stride(mask);
        for (int y = 0; y < rows; ++y)
        {
            // With a negative pitch the rows lie bottom first in memory, so row 0 of the mask is
            // read from the last one. The copy goes row by row because the two strides may differ.
            const unsigned char* from =
                bitmap.pitch >= 0 ? bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch
                                  : bitmap.buffer + static_cast<ptrdiff_t>(rows - 1 - y) * -bitmap.pitch;
            std::memcpy(data + static_cast<ptrdiff_t>(y) * stride, from, static_cast<size_t>(width));
        }
        cairo_surface_mark_dirty(mask);
        glyph.mask = mask;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        return glyph;
    }
};

GlyphCache::GlyphCache() : _impl(std::make_unique<Impl>()) {}

GlyphCache::~GlyphCache() = default;

void GlyphCache::SetDefault(FontFiles files)
{
    _impl->defaults = std::move(files);
    // The sets are rebuilt on the next Fonts call, so pointers from earlier calls end here.
    // `chars` is keyed by set address and a new set may land on an old address, so it must go as
    // well. Faces and glyphs are keyed by file and face and stay valid.
    _impl->sets.clear();
    _impl->setErrors.clear();
    _impl->chars.clear();
}

void GlyphCache::SetFont(std::string name, FontFiles files)
{
    _impl->named[std::move(name)] = std::move(files);
    _impl->sets.clear();
    _impl->setErrors.clear();
    _impl->chars.clear();
}

const FontSet* GlyphCache::Fonts(std::string_view name)
{
    return _impl->Set(name);
}

std::string GlyphCache::FontError(std::string_view name) const
{
    const std::string key = _impl->named.contains(name) ? std::string(name) : std::string();
    // The reason exists only after Fonts has tried and failed to load the set; before that the
    // result is empty.
    const auto found = _impl->setErrors.find(key);
    return found != _impl->setErrors.end() ? found->second : std::string();
}

FaceSize GlyphCache::SizeFor(const FontSet& fonts, double lineHeight)
{
    FaceSize size;
    const FT_Face face = fonts.regular->face;
    const double ascender = face->ascender;
    const double span = static_cast<double>(face->ascender) - static_cast<double>(face->descender);
    // Written as negated comparisons so that NaN fails too; the returned size then keeps valid ==
    // false.
    if (!(lineHeight > 0) || !std::isfinite(lineHeight) || !(span > 0))
        return size;
    // With 1000 units per em, ascender 950 and descender -250 the span is 1200, so a line height
    // of 24 gives 20 pixels and a baseline 19 below the top. A result of 512 pixels is rendered at
    // 256 with scale 2.
    const double pixels = lineHeight * face->units_per_EM / span;
    size.pixelSize = static_cast<int>(std::clamp(std::lround(pixels), 1L, static_cast<long>(kMaxPixelSize)));
    size.scale = pixels > kMaxPixelSize ? pixels / kMaxPixelSize : 1.0;
    size.ascent = lineHeight * ascender / span;
    size.valid = true;
    return size;
}

void GlyphCache::Draw(cairo_t* cr, const FontSet& fonts, const FaceSize& size, char32_t c, bool bold,
                      double penX, double baselineY, double cellAdvance)
{
    const CharFace found = _impl->Find(fonts, c, bold);
    const Glyph& glyph = _impl->Render(*found.face, size.pixelSize, found.index);
    if (glyph.mask == nullptr)
        return;
    const double natural = glyph.advance * size.scale;
    double squeeze = 1.0;
    double x = penX;
    if (cellAdvance > 0 && natural > 0)
    {
        // In a cell of 10, a glyph with advance 6 starts 2 to the right of the pen, and one with
        // advance 12 is squeezed by 10/12 and starts at the pen.
        squeeze = natural > cellAdvance ? cellAdvance / natural : 1.0;
        x = penX + (cellAdvance - natural * squeeze) / 2;
    }
    cairo_save(cr);
    cairo_translate(cr, x, baselineY);
    cairo_scale(cr, squeeze * size.scale, size.scale);
    // The offsets are in mask pixels, so they come after the scale. FreeType measures `top`
    // upwards from the baseline while cairo's y grows downwards, hence the minus.
    cairo_mask_surface(cr, glyph.mask, glyph.left, -glyph.top);
    cairo_restore(cr);
}

void GlyphCache::Clear()
{
    _impl->Clear();
}

} // namespace engine::render

/*
 * Draws one picture of the whole screen with cairo and pixman and returns it as RGBA. Render
 * paints a reused canvas black, draws the widgets of the active panels, then the story's stage,
 * then the canvases, and converts the canvas at the end. For each drawn object Place builds a
 * matrix from its local space to picture pixels, and a Draw method paints in that space with y
 * downwards. Textures pass through TextureSurface (a premultiplied copy) and Source (a cut and
 * coloured part), both kept between pictures. Missing or broken content mostly becomes a marked
 * box, its cause logged once.
 */
#include "engine/render/ScreenRenderer.h"

#include "engine/assets/TextureAsset.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/render/GlyphCache.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Utf.h"
#include "engine/ui/Material.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Text.h"
#include "engine/vn/Actor.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Services.h"
#include "engine/vn/TransitionalSpriteRenderer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <pixman.h>
#include <tuple>

namespace engine::render
{

namespace
{

using ui::FillDirection;
using ui::Flip;
using ui::SpriteType;

// The picture's size when there is no UI root, and the stand-by for a side of the root that is not
// finite.
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
// Pictures larger than this on a side are not drawn: no shipped texture comes near it, and a
// surface of such a size would take gigabytes.
constexpr int kMaxTextureSide = 16384;

// Lets a unique_ptr own a cairo surface, so that early returns and erased map entries release it.
struct SurfaceDeleter
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Drops the pixman image itself. Pixels handed to pixman_image_create_bits stay with whoever owns
// them.
struct PixmanDeleter
{
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanDeleter>;

// A cairo image surface's pixels as a pixman image (no copy); the surface must outlive it.
PixmanImage Wrap(cairo_surface_t* surface)
{
    // cairo may still hold drawing back, so it is flushed before pixman touches the memory. After
    // a write through the wrapper the caller has to mark the surface dirty. The format matches
    // cairo's ARGB32: one native 32-bit word per pixel, alpha in the top byte.
    cairo_surface_flush(surface);
    return PixmanImage(pixman_image_create_bits(
        PIXMAN_a8r8g8b8, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
        cairo_image_surface_get_stride(surface)));
}

uint16_t Channel16(float value)
{
    // Maps 0..1 to pixman's 16-bit channels: 0.5 becomes 32768 and values above 1 become 65535.
    return static_cast<uint16_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 65535.0f));
}

uint32_t Rgb24(const Color& c)
{
    // Alpha is left out on purpose: opacity travels separately as the alpha given to the draw
    // calls, so widgets that differ only in opacity share one kept source.
    const Rgba32 bytes = c.ToRgba32();
    return (uint32_t{bytes.r} << 16) | (uint32_t{bytes.g} << 8) | bytes.b;
}

bool Finite(double v)
{
    return std::isfinite(v);
}

// A rectangle in the space a widget is drawn in: x to the right and y downwards from the top-left
// corner of its rectangle, in UI units.
struct Box
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
    // The negated comparisons make a box with a NaN edge count as empty.
    bool Empty() const { return !(x1 > x0) || !(y1 > y0); }
};

// A part of a source picture, in its pixels (rows top to bottom).
struct Area
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
};

// The key of a kept source: a part of a texture, in a tint, grey or with a gradient.
struct SourceKey
{
    const void* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    uint32_t tint = 0xFFFFFF;
    bool grey = false;
    uint32_t gradientTop = 0;
    uint32_t gradientBottom = 0;
    bool gradient = false;

    auto Tie() const
    {
        // Each field that changes the pixels must be listed here, or two different sources would
        // share one entry. The tuple holds references to the members, so it is meant for immediate
        // comparison.
        return std::tie(texture, x, y, w, h, tint, grey, gradient, gradientTop, gradientBottom);
    }
    bool operator<(const SourceKey& o) const { return Tie() < o.Tie(); }
};

struct KeptTexture
{
    // What keeps the pixels alive: a texture asset, or a story actor's texture.
    std::shared_ptr<const void> owner;
    Surface surface; // the whole texture, premultiplied
    // Set when a picture asks for the entry and cleared by DropUnused, which erases entries that
    // were not asked for since its last run. The other kept structs use the flag alike.
    bool used = false;
};

struct KeptName
{
    std::shared_ptr<const TextureAsset> asset; // null: the lookup found none
    bool used = false;
};

struct KeptSource
{
    Surface surface;
    bool used = false;
};

// Why a texture cannot be drawn, or empty when it can.
std::string TextureFault(const Texture2D& texture)
{
    if (texture.width <= 0 || texture.height <= 0 || texture.width > kMaxTextureSide ||
        texture.height > kMaxTextureSide)
        return "has the size " + std::to_string(texture.width) + "x" + std::to_string(texture.height) +
               ", which no picture may have";
    // The size must match exactly. Premultiplied walks the pixels by width and height alone, so
    // this check is what keeps its reads inside the buffer; the product is taken in size_t so that
    // large sides do not overflow an int.
    if (texture.rgba.size() != static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4)
        return "holds " + std::to_string(texture.rgba.size()) + " bytes for " +
               std::to_string(texture.width) + "x" + std::to_string(texture.height) + " pixels";
    return {};
}

// Straight RGBA rows into a premultiplied cairo surface.
Surface Premultiplied(const Texture2D& texture)
{
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, texture.width, texture.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < texture.height; ++y)
    {
        const uint8_t* in = texture.rgba.data() + static_cast<size_t>(y) * texture.width * 4;
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < texture.width; ++x, in += 4)
        {
            // cairo blends premultiplied colours, so each channel is multiplied by alpha, with 127
            // added to round: a channel of 200 at alpha 128 gives (25600 + 127) / 255 = 100. The
            // result is packed as one native word, whatever the machine's byte order.
            const uint32_t a = in[3];
            const auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
            out[x] = (a << 24) | (mul(in[0]) << 16) | (mul(in[1]) << 8) | mul(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Grey by luminance, in place; premultiplied channels scale alike, so alpha needs no care.
void MakeGrey(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    for (int y = 0; y < height; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
        {
            const uint32_t p = row[x];
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 256, and 128 rounds before the shift: pure red 255 gives 77,
            // white stays 255. Since no premultiplied channel exceeds alpha, the grey does not
            // either, and the pixel stays a valid premultiplied one.
            const uint32_t l = (r * 77 + g * 150 + b * 29 + 128) >> 8;
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
    cairo_surface_mark_dirty(surface);
}

// The transform of one widget: its space (see Box) to picture pixels.
struct Placement
{
    // Maps (0, 0) to the picture position of the rectangle's top-left corner and (width, height)
    // to its bottom-right one. Width and height are in the object's local units, not in pixels.
    cairo_matrix_t matrix{};
    double width = 0;
    double height = 0;
};

} // namespace

FontFiles SystemFontFiles()
{
    // Only names the files; they are opened by the glyph cache on the first use of a font. A
    // character that the regular or bold face lacks is looked for in the fallback.
    FontFiles files;
    files.regular = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    files.bold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
    files.fallbacks = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    return files;
}

struct ScreenRenderer::Impl
{
    TextureLookup lookup;
    // Keeps its own faces and masks. They are not touched by DropUnused, only by Reset and by
    // setting fonts.
    GlyphCache glyphs;
    // The messages logged so far. Note writes a message only when it is new here, so a fault that
    // recurs in each picture gives one log line until Reset.
    std::set<std::string> causes;
    std::map<const void*, KeptTexture> textures;
    std::map<SourceKey, KeptSource> sources;
    std::map<std::string, KeptName, std::less<>> named;
    // The atlas registry's generation when `named` was last valid; see Named.
    uint64_t namedGeneration = 0;
    // Kept between pictures and made anew when the size changes. It still holds the last picture
    // when Render starts.
    Surface canvas;
    uint64_t renders = 0;

    // Picture pixels per screen pixel, and the picture's size (screen y grows upwards).
    double scaleX = 1, scaleY = 1, pictureWidth = 0, pictureHeight = 0;

    // How world points reach the picture: through the camera that shows the object's layer (the
    // UI), through one camera (the story's stage camera), or as an overlay whose world units are
    // the picture's units around its centre (the canvases, which no camera draws).
    enum class Space
    {
        LayerCamera,
        OneCamera,
        Overlay,
    };
    // Read by ToPicture for each point. DrawStage and DrawCanvases change it for their own run and
    // must set it back to LayerCamera, which the widgets of the next picture rely on.
    Space space = Space::LayerCamera;
    // Set while DrawStage runs and null otherwise; ToPicture uses it in the OneCamera space alone.
    const Camera* oneCamera = nullptr;

    void Note(LogLevel level, const std::string& cause)
    {
        if (causes.insert(cause).second)
            Logger::Write(level, "[Render] " + cause);
    }

    // ---- Geometry ----

    bool ToPicture(const SceneObject& object, const Vector3& local, double& x, double& y) const
    {
        // An overlay needs no camera. In a 1280x720 picture the world origin lands on (640, 360)
        // and the point (100, 50) on (740, 310), because y is turned round.
        if (space == Space::Overlay)
        {
            const Vector3 world = object.TransformPoint(local);
            x = pictureWidth / 2 + world.x;
            y = pictureHeight / 2 - world.y;
            return Finite(x) && Finite(y);
        }
        const Camera* camera = space == Space::OneCamera ? oneCamera : Camera::FindForLayer(object.Layer());
        if (camera == nullptr)
            return false;
        const Vector3 screen = camera->WorldToScreenPoint(object.TransformPoint(local));
        // The camera answers in device pixels with y up, while the picture has its own size and y
        // down. With a 1440 high screen and a 720 high picture scaleY is 0.5, so screen y 1440
        // lands on 0, the top row.
        x = screen.x * scaleX;
        y = pictureHeight - screen.y * scaleY;
        return Finite(x) && Finite(y);
    }

    // Where the rectangle `r` of the object's local space lands; false when no camera shows it or
    // it has no area.
    bool Place(const SceneObject& object, const Rect& r, Placement& out) const
    {
        // Three corners are enough, since the mapping is taken as affine: the top-left one gives
        // the origin, the other two give the directions of x and y. This covers moved, scaled,
        // rotated and skewed objects; the fourth corner follows from the others.
        double tlx, tly, trx, try_, blx, bly;
        if (!ToPicture(object, {r.xMin, r.yMax, 0}, tlx, tly) ||
            !ToPicture(object, {r.xMax, r.yMax, 0}, trx, try_) ||
            !ToPicture(object, {r.xMin, r.yMin, 0}, blx, bly))
            return false;
        const double w = r.Width();
        const double h = r.Height();
        if (!(w > 0) || !(h > 0))
            return false;
        // A step of one unit along x moves by (top-right - top-left) / w. A rectangle 100 units
        // wide that covers 200 pixels gives 2 pixels a unit. The arguments are in cairo's order
        // xx, yx, xy, yy, x0, y0.
        cairo_matrix_init(&out.matrix, (trx - tlx) / w, (try_ - tly) / w, (blx - tlx) / h, (bly - tly) / h,
                          tlx, tly);
        // An object seen edge-on or scaled to zero gives a matrix that cannot be inverted. cairo
        // would put its context into an error state for such a matrix, and nothing after it would
        // be drawn, so the object is refused here.
        const double determinant = out.matrix.xx * out.matrix.yy - out.matrix.xy * out.matrix.yx;
        if (!Finite(determinant) || std::fabs(determinant) < 1e-12)
            return false;
        out.width = w;
        out.height = h;
        return true;
    }

    // Cuts everything drawn from now on at the clip rectangles of the panel and of the clipping
    // panels above it.
    void ClipToPanel(cairo_t* cr, const ui::UIPanel& panel) const
    {
        // Starts at the panel's own object and walks up. Successive cairo clips intersect, so the
        // result is what all the clipping panels on the way leave visible. The caller brackets the
        // call with cairo_save and cairo_restore to lift the clip again.
        for (const SceneObject* object = panel.Owner(); object != nullptr; object = object->Parent())
        {
            const auto* clipping = object->GetComponent<ui::UIPanel>();
            if (clipping == nullptr || !clipping->Clips() || !clipping->IsActiveAndEnabled())
                continue;
            Placement place;
            if (!Place(*object, clipping->FinalClipRect(), place))
            {
                // A clip with no area shows nothing.
                cairo_rectangle(cr, 0, 0, 0, 0);
                cairo_clip(cr);
                return;
            }
            // The save and restore enclose the matrix only. A cairo path is fixed in device space
            // when it is built and is not part of the saved state, so the rectangle survives the
            // restore, and the clip is made outside the pair, where it lasts.
            cairo_save(cr);
            cairo_set_matrix(cr, &place.matrix);
            cairo_rectangle(cr, 0, 0, place.width, place.height);
            cairo_restore(cr);
            cairo_clip(cr);
        }
    }

    // ---- Sources ----

    // The texture the lookup finds under a name. What it found is kept while pictures keep
    // drawing it (an asset store may decode the file anew on each request) and asked again after
    // the atlases changed (a bundle loaded or replaced).
    std::shared_ptr<const TextureAsset> Named(const std::string& name)
    {
        // Old answers, including the "not found" ones, are forgotten when the generation moves on,
        // so a texture that was missing is asked for again after a bundle brought it.
        if (const uint64_t generation = ui::UIAtlasRegistry::Generation(); generation != namedGeneration)
        {
            named.clear();
            namedGeneration = generation;
        }
        auto found = named.find(name);
        if (found == named.end())
        {
            KeptName kept;
            // A null answer is stored like any other, so a missing texture costs one lookup rather
            // than one per widget and picture. Without a lookup set, each name counts as missing.
            kept.asset = lookup ? lookup(name) : nullptr;
            found = named.emplace(name, std::move(kept)).first;
        }
        found->second.used = true;
        return found->second.asset;
    }

    // What a widget's texture belongs to, for messages: its atlas, or the widget.
    static std::string OwnerOf(const ui::UIWidget& widget)
    {
        if (const auto* sprite = dynamic_cast<const ui::UISprite*>(&widget))
            return "the atlas '" + sprite->AtlasName() + "'";
        return "'" + ui::ObjectPath(*widget.Owner()) + "'";
    }

    // The texture as a premultiplied surface, or null (the cause noted) when it cannot be drawn.
    // `owner` keeps `texture` alive (and keys the kept surface); `whose` names what draws it.
    cairo_surface_t* TextureSurface(const std::shared_ptr<const void>& owner, const Texture2D& texture,
                                    const std::string& name, const std::string& whose)
    {
        // The key is the address of the owner. The entry also holds the owner, so the address
        // cannot pass to another texture while the entry lives.
        auto found = textures.find(owner.get());
        if (found != textures.end())
        {
            found->second.used = true;
            return found->second.surface.get();
        }
        // A texture with a fault is not stored, so the check runs again on each request; Note
        // keeps the log to one line. Callers use this to log the cause of a faulty texture without
        // needing the null result.
        const std::string fault = TextureFault(texture);
        if (!fault.empty())
        {
            Note(LogLevel::Error, "the texture '" + name + "' of " + whose + " " + fault);
            return nullptr;
        }
        Surface surface = Premultiplied(texture);
        if (surface == nullptr)
        {
            Note(LogLevel::Error, "the texture '" + name + "' of " + whose + " could not be made a picture");
            return nullptr;
        }
        KeptTexture& kept = textures[owner.get()];
        kept.owner = owner;
        kept.surface = std::move(surface);
        kept.used = true;
        // The map keeps ownership. The pointer is good until DropUnused, Reset or SetTextureLookup
        // removes the entry, so it must not be kept beyond the picture.
        return kept.surface.get();
    }
    cairo_surface_t* TextureSurface(const std::shared_ptr<const TextureAsset>& asset, const ui::UIWidget& widget)
    {
        return TextureSurface(asset, asset->Texture(), asset->Name(), OwnerOf(widget));
    }

    // A part of the texture (whole pixels inside it), tinted, grey or with a gradient as asked.
    cairo_surface_t* Source(const std::shared_ptr<const void>& owner, const Texture2D& texture,
                            const std::string& name, SourceKey key, const std::string& whose)
    {
        key.texture = owner.get();
        auto found = sources.find(key);
        if (found != sources.end())
        {
            found->second.used = true;
            return found->second.surface.get();
        }
        cairo_surface_t* whole = TextureSurface(owner, texture, name, whose);
        if (whole == nullptr)
            return nullptr;
        // The part gets a surface of its own rather than a view of the whole. With PAD, sampling
        // then stops at the part's own edge pixels and does not pull in neighbours from an atlas.
        Surface part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, key.w, key.h));
        if (cairo_surface_status(part.get()) != CAIRO_STATUS_SUCCESS)
            return nullptr;
        {
            // The wrappers live in a block of their own, so pixman is done with the pixels before
            // cairo is told about the change below.
            PixmanImage from = Wrap(whole);
            PixmanImage to = Wrap(part.get());
            PixmanImage mask;
            if (key.gradient)
            {
                // The gradient's colours, times the tint, multiply each channel from top to bottom.
                const auto colour = [&](uint32_t rgba)
                {
                    const float tr = ((key.tint >> 16) & 0xFF) / 255.0f,
                                tg = ((key.tint >> 8) & 0xFF) / 255.0f, tb = (key.tint & 0xFF) / 255.0f;
                    // The packed colours have red in the top byte, the order KeyOf packs them in.
                    // The tint scales the colour channels; the gradient's alpha is passed on as it
                    // is.
                    return pixman_color_t{Channel16(((rgba >> 24) & 0xFF) / 255.0f * tr),
                                          Channel16(((rgba >> 16) & 0xFF) / 255.0f * tg),
                                          Channel16(((rgba >> 8) & 0xFF) / 255.0f * tb),
                                          Channel16((rgba & 0xFF) / 255.0f)};
                };
                const pixman_gradient_stop_t stops[2] = {
                    {pixman_int_to_fixed(0), colour(key.gradientTop)},
                    {pixman_int_to_fixed(1), colour(key.gradientBottom)}};
                const pixman_point_fixed_t top{0, 0};
                // The gradient runs over the height of the part, in the part's own pixels: its
                // first row takes the top colour and its last row nearly the bottom one.
                const pixman_point_fixed_t bottom{0, pixman_int_to_fixed(std::max(key.h, 1))};
                mask.reset(pixman_image_create_linear_gradient(&top, &bottom, stops, 2));
                pixman_image_set_component_alpha(mask.get(), 1);
            }
            else if (key.tint != 0xFFFFFF)
            {
                // Component alpha multiplies each channel by the mask's: the tint of a GPU's
                // vertex colour.
                const pixman_color_t tint{static_cast<uint16_t>(((key.tint >> 16) & 0xFF) * 257),
                                          static_cast<uint16_t>(((key.tint >> 8) & 0xFF) * 257),
                                          static_cast<uint16_t>((key.tint & 0xFF) * 257), 0xFFFF};
                mask.reset(pixman_image_create_solid_fill(&tint));
                pixman_image_set_component_alpha(mask.get(), 1);
            }
            // With no mask this is a plain copy of the w x h pixels at (x, y). With one, each
            // channel is multiplied on the way. The SRC operator replaces what is in the target,
            // so the target's old content plays no part.
            pixman_image_composite32(PIXMAN_OP_SRC, from.get(), mask.get(), to.get(), key.x, key.y, 0, 0, 0,
                                     0, key.w, key.h);
        }
        // pixman wrote behind cairo's back; without this call cairo could go on using what it knew
        // of the surface before.
        cairo_surface_mark_dirty(part.get());
        // Grey comes after the tint, so it is the brightness of the tinted colours and the tint's
        // hue is lost.
        if (key.grey)
            MakeGrey(part.get());
        KeptSource& kept = sources[key];
        kept.surface = std::move(part);
        kept.used = true;
        return kept.surface.get();
    }
    cairo_surface_t* Source(const std::shared_ptr<const TextureAsset>& asset, SourceKey key,
                            const ui::UIWidget& widget)
    {
        return Source(asset, asset->Texture(), asset->Name(), key, OwnerOf(widget));
    }

    // ---- Drawing ----

    // Paints the part `from` of the source (pixels of the source surface) over the box. A part
    // reaching past the surface samples it as `extend` says: its edge pixels stretched (PAD) or
    // the surface tiled (REPEAT).
    static void Paint(cairo_t* cr, cairo_surface_t* source, const Area& from, const Box& to, double alpha,
                      cairo_extend_t extend = CAIRO_EXTEND_PAD)
    {
        // A part or box without area would mean a division by zero or a zero scale below, so it is
        // left out. Sliced pictures rely on this for rows and columns that have no room.
        if (to.Empty() || !(from.Width() > 0) || !(from.Height() > 0))
            return;
        cairo_save(cr);
        cairo_rectangle(cr, to.x0, to.y0, to.Width(), to.Height());
        cairo_clip(cr);
        // Together the three steps send source pixel p to to.x0 + (p - from.x0) * scale. With a
        // part 10..20 on a box 0..40, pixel 15 lands at 20. The clip was set before them, in the
        // widget's space, and keeps the padded or tiled rest out of sight.
        cairo_translate(cr, to.x0, to.y0);
        cairo_scale(cr, to.Width() / from.Width(), to.Height() / from.Height());
        cairo_translate(cr, -from.x0, -from.y0);
        cairo_set_source_surface(cr, source, 0, 0);
        // The extend and filter belong to the pattern that cairo_set_source_surface has just made,
        // so they have to be set after it.
        cairo_pattern_set_extend(cairo_get_source(cr), extend);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }

    // The box of the widget's space that a marked box or picture covers.
    static void MarkedBox(cairo_t* cr, const Box& box)
    {
        if (box.Empty())
            return;
        cairo_save(cr);
        cairo_rectangle(cr, box.x0, box.y0, box.Width(), box.Height());
        cairo_set_source_rgba(cr, 1.0, 0.0, 1.0, 0.3);
        cairo_fill(cr);
        // The border lies inside the box, so that neighbouring boxes stay apart.
        const double line = std::min({2.0, box.Width() / 2, box.Height() / 2});
        cairo_rectangle(cr, box.x0 + line / 2, box.y0 + line / 2, box.Width() - line, box.Height() - line);
        cairo_set_source_rgba(cr, 1.0, 0.0, 1.0, 0.9);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
        cairo_move_to(cr, box.x0, box.y0);
        cairo_line_to(cr, box.x1, box.y1);
        cairo_move_to(cr, box.x1, box.y0);
        cairo_line_to(cr, box.x0, box.y1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }

    // The clip of a Filled picture's shown part (the widget's whole box is w x h).
    static void ClipFill(cairo_t* cr, FillDirection direction, float amount, bool invert, double w, double h)
    {
        const double f = amount;
        switch (direction)
        {
        // For a box 200 wide and an amount of 0.25, the left 50 units are shown, or the right 50
        // when inverted.
        case FillDirection::Horizontal:
            if (invert)
                cairo_rectangle(cr, w * (1 - f), 0, w * f, h);
            else
                cairo_rectangle(cr, 0, 0, w * f, h);
            break;
        // Fills from the bottom up, or from the top down when inverted; y grows downwards, so the
        // bottom part starts at h * (1 - f).
        case FillDirection::Vertical:
            if (invert)
                cairo_rectangle(cr, 0, 0, w, h * f);
            else
                cairo_rectangle(cr, 0, h * (1 - f), w, h * f);
            break;
        case FillDirection::Radial90:
        case FillDirection::Radial180:
        case FillDirection::Radial360:
        {
            // Clockwise from the start (counter-clockwise inverted), around the corner, the bottom
            // edge's middle, or the centre.
            double cx = w / 2, cy = h / 2, start = -std::numbers::pi / 2, sweep = 2 * std::numbers::pi;
            if (direction == FillDirection::Radial90)
            {
                // A quarter turn around the bottom-left corner, from straight up to the right, or
                // from the right back up when inverted. Half filled, it ends at 45 degrees of
                // angle.
                cx = 0;
                cy = h;
                sweep = std::numbers::pi / 2;
                if (invert)
                    start = 0;
            }
            else if (direction == FillDirection::Radial180)
            {
                // A half turn around the middle of the bottom edge, from the left over the top to
                // the right, or the other way when inverted.
                cy = h;
                start = std::numbers::pi;
                sweep = std::numbers::pi;
                if (invert)
                    start = 0;
            }
            // Longer than the distance from the centre to any corner of the box, so the arc itself
            // stays outside and only the straight sides of the wedge cut the picture.
            const double radius = 2 * std::hypot(w, h) + 1;
            cairo_move_to(cr, cx, cy);
            if (invert)
                cairo_arc_negative(cr, cx, cy, radius, start, start - sweep * f);
            else
                cairo_arc(cr, cx, cy, radius, start, start + sweep * f);
            cairo_close_path(cr);
            break;
        }
        }
        cairo_clip(cr);
    }

    // How a picture covers its widget: whole, sliced, tiled or filled part way.
    struct PictureStyle
    {
        SpriteType type = SpriteType::Simple;
        FillDirection fillDirection = FillDirection::Horizontal;
        bool invert = false;
    };

    // Draws a picture (a sprite's or texture's part, `area` of `source`) as the basic sprite says:
    // simple, sliced by `border` (left, bottom, right, top pixels), tiled, or filled; a simple or
    // filled picture whose area reaches past the source samples it as `extend` says.
    static void DrawPicture(cairo_t* cr, const ui::UIBasicSprite& sprite, cairo_surface_t* source,
                            const Area& area, const int border[4], double w, double h, double alpha,
                            float fill, cairo_extend_t extend = CAIRO_EXTEND_PAD)
    {
        // Takes the style from the widget; the stage and the canvases, which have no such widget,
        // call the other overload with a style of their own.
        DrawPicture(cr, PictureStyle{sprite.Type(), sprite.GetFillDirection(), sprite.Invert()}, source, area,
                    border, w, h, alpha, fill, extend);
    }
    static void DrawPicture(cairo_t* cr, const PictureStyle& style, cairo_surface_t* source, const Area& area,
                            const int border[4], double w, double h, double alpha, float fill,
                            cairo_extend_t extend = CAIRO_EXTEND_PAD)
    {
        const Box whole{0, 0, w, h};
        switch (style.type)
        {
        case SpriteType::Simple:
        case SpriteType::Filled:
            if (style.type == SpriteType::Filled)
                ClipFill(cr, style.fillDirection, fill, style.invert, w, h);
            Paint(cr, source, area, whole, alpha, extend);
            break;
        case SpriteType::Sliced:
        {
            // The borders come as left, bottom, right, top, while the picture's rows run
            // downwards, so the top border cuts at y0 + t and the bottom one at y1 - b.
            double l = border[0], b = border[1], r = border[2], t = border[3];
            // Corners keep their size while the widget has room for them, else shrink alike.
            const double fx = l + r > w ? w / (l + r) : 1.0;
            // With borders of 10 and 10 on a height of 15 the factor is 0.75: both rows get 7.5
            // units, the middle row gets none and Paint leaves it out.
            const double fy = b + t > h ? h / (b + t) : 1.0;
            double xs[4] = {area.x0, area.x0 + l, area.x1 - r, area.x1};
            double ys[4] = {area.y0, area.y0 + t, area.y1 - b, area.y1};
            // Borders that take the whole picture leave no middle to stretch: the line of pixels
            // where they meet stretches instead.
            for (double* cuts : {xs, ys})
                if (cuts[2] - cuts[1] < 1.0)
                {
                    // In a part 20 pixels wide with borders of 10 and 10, both cuts fall on 10 and
                    // are moved to 9.5 and 10.5, so one pixel's width is stretched over the
                    // middle. The clamps keep the cuts inside the part.
                    const double meet = (cuts[1] + cuts[2]) / 2;
                    cuts[1] = std::max(cuts[0], meet - 0.5);
                    cuts[2] = std::min(cuts[3], meet + 0.5);
                }
            // The source cuts and the target cuts share their indices: cell (column, row) of the
            // picture goes to the same cell of the widget. The corners keep their size, the edges
            // stretch one way and the middle both ways.
            const double us[4] = {0, l * fx, w - r * fx, w};
            const double vs[4] = {0, t * fy, h - b * fy, h};
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    Paint(cr, source, Area{xs[column], ys[row], xs[column + 1], ys[row + 1]},
                          Box{us[column], vs[row], us[column + 1], vs[row + 1]}, alpha);
            break;
        }
        case SpriteType::Tiled:
        {
            cairo_save(cr);
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_clip(cr);
            // Whole tiles of the picture's own size from the top-left corner.
            cairo_surface_t* tile =
                cairo_surface_create_for_rectangle(source, area.x0, area.y0, area.Width(), area.Height());
            // The sub-surface makes the repeat period the size of the part, not of the whole
            // source. Nearest sampling takes single pixels, so nothing is blended across the seams
            // between tiles.
            cairo_set_source_surface(cr, tile, 0, 0);
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint_with_alpha(cr, alpha);
            cairo_surface_destroy(tile);
            cairo_restore(cr);
            break;
        }
        }
    }

    // The fill amount to draw: the widget keeps it within 0..1, but a NaN or a value from outside
    // may still arrive.
    float FillOf(const ui::UIBasicSprite& sprite)
    {
        // An amount that is NaN or infinite counts as 0, and one outside the range is clamped, so
        // 1.2 draws the whole picture. Both cases are logged. The value goes straight into clip
        // sizes and angles, which need 0 to 1.
        const float amount = sprite.FillAmount();
        if (std::isfinite(amount) && amount >= 0.0f && amount <= 1.0f)
            return amount;
        const std::string path = ui::ObjectPath(*sprite.Owner());
        if (!std::isfinite(amount))
        {
            Note(LogLevel::Error,
                 "the fill amount of '" + path + "' is not a number; nothing of it is drawn");
            return 0.0f;
        }
        if (amount < 0.0f || amount > 1.0f)
        {
            Note(LogLevel::Error, "the fill amount " + std::to_string(amount) + " of '" + path +
                                      "' is outside 0 to 1; it is drawn clamped");
            return std::clamp(amount, 0.0f, 1.0f);
        }
        return amount;
    }

    // The flip of a basic sprite, as a mirror of the widget's space.
    static void ApplyFlip(cairo_t* cr, Flip flip, double w, double h)
    {
        // Moves the origin to the far edge and turns the axis, so x becomes w - x and the picture
        // stays inside its box. Clips and masks set afterwards are mirrored along with it.
        if (flip == Flip::Horizontally || flip == Flip::Both)
        {
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        if (flip == Flip::Vertically || flip == Flip::Both)
        {
            cairo_translate(cr, 0, h);
            cairo_scale(cr, 1, -1);
        }
    }

    static bool HasMeshEffect(const ui::UIWidget& widget)
    {
        // Only enabled effects on active objects count. DrawWidget and KeyOf both ask this, and
        // they must agree: one adds the corner colours, the other leaves out the tint that they
        // replace.
        if (const SceneObject* owner = widget.Owner())
            for (const ui::MeshEffect* effect : owner->GetComponents<ui::MeshEffect>())
                if (effect->IsActiveAndEnabled())
                    return true;
        return false;
    }

    // A mesh pattern over the widget's box (w x h, y down from its top-left corner) whose corners
    // take `channel` of the mesh's vertices, the rest of each colour opaque white or opaque.
    static cairo_pattern_t* CornerPattern(const ui::UIWidget& widget, const std::vector<ui::UIVertex>& mesh,
                                          bool alphaOnly, double w, double h)
    {
        const Rect r = widget.LocalRect();
        const float widgetAlpha = widget.GetColor().a;
        cairo_pattern_t* pattern = cairo_pattern_create_mesh();
        cairo_mesh_pattern_begin_patch(pattern);
        for (size_t corner = 0; corner < 4; ++corner)
        {
            const ui::UIVertex& v = mesh[corner];
            // Vertex positions are in the widget's local space with y up; here they become
            // distances from its top-left corner with y down. The patch takes one move and three
            // lines, and cairo closes the fourth side itself.
            const double u = (v.position.x - r.xMin) / r.Width() * w;
            const double t = (r.yMax - v.position.y) / r.Height() * h;
            if (corner == 0)
                cairo_mesh_pattern_move_to(pattern, u, t);
            else
                cairo_mesh_pattern_line_to(pattern, u, t);
        }
        for (unsigned corner = 0; corner < 4; ++corner)
        {
            const Color& c = mesh[corner].color;
            if (alphaOnly)
            {
                // The widget's own alpha is already in the picture: the corners scale it.
                const double a = widgetAlpha > 0.0f ? std::clamp<double>(c.a / widgetAlpha, 0, 1) : 1.0;
                cairo_mesh_pattern_set_corner_color_rgba(pattern, corner, 1, 1, 1, Finite(a) ? a : 1.0);
            }
            else
                cairo_mesh_pattern_set_corner_color_rgb(pattern, corner, std::clamp<double>(c.r, 0, 1),
                                                        std::clamp<double>(c.g, 0, 1),
                                                        std::clamp<double>(c.b, 0, 1));
        }
        cairo_mesh_pattern_end_patch(pattern);
        return pattern;
    }

    // Multiplies what was drawn of the widget since the group began by its mesh's corner colours,
    // blended across the quad, and draws the result. Exact for opaque pixels; the picture keeps
    // its own transparency.
    void DrawRecoloured(cairo_t* cr, const ui::UIWidget& widget, double w, double h)
    {
        // Ends the group that DrawWidget opened. Popping also restores the state from before the
        // group, so the flips and clips set by the picture's draw method no longer apply here.
        cairo_pattern_t* drawn = cairo_pop_group(cr);
        // The patch needs exactly four corners, and CornerPattern reads four vertices without
        // checking, so any other count has to be handled first.
        std::vector<ui::UIVertex> mesh = ui::BuildWidgetMesh(widget);
        if (mesh.size() != 4)
        {
            // An effect that made another shape: the widget as drawn, untinted.
            Note(LogLevel::Warning, OwnerOf(widget) + "'s mesh effects made " + std::to_string(mesh.size()) +
                                        " vertices, not a quad; its colours are left out");
            cairo_set_source(cr, drawn);
            cairo_paint(cr);
            cairo_pattern_destroy(drawn);
            return;
        }
        cairo_push_group(cr);
        cairo_set_source(cr, drawn);
        cairo_paint(cr);
        cairo_pattern_t* colours = CornerPattern(widget, mesh, false, w, h);
        // MULTIPLY darkens the picture by the colours but also lets them show where the picture is
        // transparent. DEST_IN with the picture then cuts the result back to the picture's own
        // alpha.
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source(cr, colours);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source(cr, drawn);
        cairo_paint(cr);
        // The operator is still DEST_IN, so the corner alphas scale what is left. The finished
        // group is then painted over the picture as a normal layer.
        cairo_pattern_t* alphas = CornerPattern(widget, mesh, true, w, h);
        cairo_set_source(cr, alphas);
        cairo_paint(cr);
        cairo_pattern_destroy(alphas);
        cairo_pattern_destroy(colours);
        cairo_pattern_destroy(drawn);
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_paint(cr);
    }

    static SourceKey KeyOf(const ui::UIBasicSprite& sprite, bool grey)
    {
        SourceKey key;
        // A recoloured mesh carries the colour in its corners instead: the picture stays untinted.
        key.tint = HasMeshEffect(sprite) ? 0xFFFFFFu : Rgb24(sprite.GetColor());
        key.grey = grey;
        if (sprite.ApplyGradient())
        {
            key.gradient = true;
            const auto pack = [](const Color& c)
            {
                // Red goes into the top byte and alpha into the lowest, the order in which Source
                // takes them apart.
                const Rgba32 b = c.ToRgba32();
                return (uint32_t{b.r} << 24) | (uint32_t{b.g} << 16) | (uint32_t{b.b} << 8) | b.a;
            };
            key.gradientTop = pack(sprite.GradientTop());
            key.gradientBottom = pack(sprite.GradientBottom());
        }
        return key;
    }

    // The drawn region of a widget that is not a filled picture (a progress bar's plain
    // foreground), as a clip.
    static void ClipDrawRegion(cairo_t* cr, const ui::UIWidget& widget, double w, double h)
    {
        const Rect& region = widget.DrawRegion();
        // The usual full region needs no clip.
        if (region.xMin <= 0.0f && region.yMin <= 0.0f && region.xMax >= 1.0f && region.yMax >= 1.0f)
            return;
        const double x0 = std::clamp<double>(region.xMin, 0, 1) * w;
        const double x1 = std::clamp<double>(region.xMax, 0, 1) * w;
        // The region is given in fractions with y up. For a height of 100, a region from 0 to 0.5
        // becomes y 50 to 100, the lower half. A reversed region ends up with size 0 and hides
        // everything.
        const double y0 = (1 - std::clamp<double>(region.yMax, 0, 1)) * h;
        const double y1 = (1 - std::clamp<double>(region.yMin, 0, 1)) * h;
        cairo_rectangle(cr, x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
        cairo_clip(cr);
    }

    void DrawSprite(cairo_t* cr, const ui::UISprite& sprite, double w, double h, double alpha)
    {
        const ui::UISpriteData* data = sprite.GetSpriteData();
        const std::shared_ptr<const ui::UIAtlas> atlas = sprite.Atlas();
        // A sprite without atlas or without data in it has nothing to show and is left out
        // quietly, unlike the cases below, which are marked.
        if (data == nullptr || atlas == nullptr)
            return;
        if (atlas->TextureName().empty())
        {
            Note(LogLevel::Warning,
                 OwnerOf(sprite) + " names no texture; its sprites are drawn as marked boxes");
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        // The local shared pointer holds the texture for the rest of the call.
        std::shared_ptr<const TextureAsset> texture = Named(atlas->TextureName());
        if (texture == nullptr)
        {
            Note(LogLevel::Warning, "the texture '" + atlas->TextureName() + "' of " + OwnerOf(sprite) +
                                        " is missing; its sprites are drawn as marked boxes");
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        const Texture2D& picture = texture->Texture();
        // TextureSurface is called here for the message it logs; the box is drawn whatever it
        // returns.
        if (!TextureFault(picture).empty())
        {
            (void)TextureSurface(texture, sprite);
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        if (data->width <= 0 || data->height <= 0 || data->x < 0 || data->y < 0 ||
            static_cast<long long>(data->x) + data->width > picture.width ||
            static_cast<long long>(data->y) + data->height > picture.height)
        {
            Note(LogLevel::Error, "the sprite '" + atlas->Name() + "/" + data->name + "' at " +
                                      std::to_string(data->x) + "," + std::to_string(data->y) + " " +
                                      std::to_string(data->width) + "x" + std::to_string(data->height) +
                                      " lies outside its texture '" + texture->Name() + "' (" +
                                      std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                                      "); it is drawn as a marked box");
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        int border[4] = {std::max(data->borderLeft, 0), std::max(data->borderBottom, 0),
                         std::max(data->borderRight, 0), std::max(data->borderTop, 0)};
        if (border[0] + border[2] > data->width || border[1] + border[3] > data->height)
        {
            Note(LogLevel::Error, "the borders of the sprite '" + atlas->Name() + "/" + data->name +
                                      "' are larger than the sprite; they are shrunk to fit");
            for (int side = 0; side < 2; ++side)
            {
                // The order left, bottom, right, top puts opposite borders two places apart, so
                // side 0 handles left and right and side 1 bottom and top. Borders of 30 and 20 on
                // a width of 40 shrink by 0.8 to 24 and 16; the second takes the remainder, so the
                // sum is exact.
                const int size = side == 0 ? data->width : data->height;
                int& first = border[side];
                int& second = border[side + 2];
                if (first + second > size)
                {
                    const double f = static_cast<double>(size) / (first + second);
                    first = static_cast<int>(std::floor(first * f));
                    second = size - first;
                }
            }
        }
        SourceKey key = KeyOf(sprite, sprite.IsGrey());
        key.x = data->x;
        key.y = data->y;
        key.w = data->width;
        key.h = data->height;
        cairo_surface_t* source = Source(texture, key, sprite);
        if (source == nullptr)
        {
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        const float fill = sprite.Type() == SpriteType::Filled ? FillOf(sprite) : 1.0f;
        // The flip comes before the clips, so a clipped or partly filled picture is mirrored
        // together with its clip. A Filled sprite gets its clip from ClipFill in DrawPicture
        // instead of the draw region.
        ApplyFlip(cr, sprite.GetFlip(), w, h);
        if (sprite.Type() != SpriteType::Filled)
            ClipDrawRegion(cr, sprite, w, h);
        DrawPicture(cr, sprite, source,
                    Area{0, 0, static_cast<double>(data->width), static_cast<double>(data->height)}, border,
                    w, h, alpha, fill);
    }

    // A texture whose material names a window (centre x, centre y, half-width, half-height, as
    // fractions of the widget from its lower-left corner) is drawn everywhere but there: a dark
    // backdrop with a lit window over what lies behind it.
    static constexpr const char* kWindowShader = "Unlit/Transparent Windowed";
    static constexpr const char* kWindowProperty = "_MaskRect";

    static void ClipOutWindow(cairo_t* cr, const Vector4& window, double w, double h)
    {
        if (!std::isfinite(window.x) || !std::isfinite(window.y) || !std::isfinite(window.z) ||
            !std::isfinite(window.w))
            return;
        // The window (0.5, 0.5, 0.1, 0.2) on a 200x100 widget starts at x 80 and y 30 and is 40
        // wide and 40 high.
        const double left = (window.x - window.z) * w;
        const double top = (1.0 - (window.y + window.w)) * h;
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_rectangle(cr, left, top, 2.0 * window.z * w, 2.0 * window.w * h);
        // Under the even-odd rule a point inside both rectangles is crossed twice and counts as
        // outside, which makes the hole. The rule stays set on the context, so it is put back for
        // the fills that follow.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }

    void DrawTexture(cairo_t* cr, const ui::UITexture& widget, double w, double h, double alpha)
    {
        const std::shared_ptr<Material>& material = widget.GetMaterial();
        const std::string shader = widget.ShaderName();
        std::shared_ptr<const TextureAsset> texture = widget.MainTexture();
        // The material's main texture goes before the widget's own, and a texture given by name is
        // looked up only when neither is there.
        if (material != nullptr && material->GetTexture("_MainTex") != nullptr)
            texture = material->GetTexture("_MainTex");
        if (texture == nullptr && !widget.TextureName().empty())
            texture = Named(widget.TextureName());
        const bool plain = shader.empty() || shader == "Unlit/Transparent Colored" ||
                           shader == "Unlit/Transparent Colored (Gray)" ||
                           shader == "Unlit/Transparent Masked" || shader == kWindowShader;
        if (texture == nullptr && widget.TextureName().empty() && !plain)
        {
            // A shader of its own with no picture to sample works on what lies behind it (a blur
            // of the screen): its effect is left out, which leaves the screen as it is.
            Note(LogLevel::Warning, "the shader '" + shader + "' of " + OwnerOf(widget) +
                                        " has no texture to draw; its effect is left out");
            return;
        }
        // A texture widget given no picture at all (one whose picture is still being made, such
        // as a skin's render) shows nothing on a phone; only a named picture that is not there
        // is missing content.
        if (texture == nullptr && widget.TextureName().empty())
            return;
        if (texture == nullptr)
        {
            Note(LogLevel::Warning, "the texture '" + widget.TextureName() + "' of " + OwnerOf(widget) +
                                        " is missing; it is drawn as a marked box");
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        const Texture2D& picture = texture->Texture();
        if (!TextureFault(picture).empty())
        {
            (void)TextureSurface(texture, widget);
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        // A mask takes effect through the material alone. The shader name by itself still selects
        // the masked UV window below when the material has one.
        const bool masked = shader == "Unlit/Transparent Masked" ||
                            (material != nullptr && material->GetTexture("_Mask") != nullptr);
        const bool grey = widget.IsGrey() || shader == "Unlit/Transparent Colored (Gray)";
        if (!plain)
            Note(LogLevel::Warning, "the shader '" + shader + "' is drawn as a plain texture");

        // The part shown: the UV rectangle (the masked material's own window when it has one), in
        // texture coordinates from the bottom-left corner.
        Rect uv = widget.UVRect();
        // The material gives a corner and a size, while Rect holds two corners, hence the
        // additions.
        if (masked && material != nullptr && material->HasProperty("_UVRectX"))
        {
            uv.xMin = material->GetFloat("_UVRectX");
            uv.yMin = material->GetFloat("_UVRectY");
            uv.xMax = uv.xMin + material->GetFloat("_UVRectWidth");
            uv.yMax = uv.yMin + material->GetFloat("_UVRectHeight");
        }
        if (!std::isfinite(uv.xMin) || !std::isfinite(uv.yMin) || !std::isfinite(uv.xMax) ||
            !std::isfinite(uv.yMax))
        {
            Note(LogLevel::Error,
                 "the UV rectangle of " + OwnerOf(widget) + " is not a number; it is drawn as a marked box");
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        // A window reaching past the picture's edges samples the whole picture by its wrap mode:
        // tiled, or its edge pixels stretched. Sliced and tiled widgets keep to the picture.
        const double uMin = std::min(uv.xMin, uv.xMax), uMax = std::max(uv.xMin, uv.xMax);
        const double vMin = std::min(uv.yMin, uv.yMax), vMax = std::max(uv.yMin, uv.yMax);
        const bool wraps = (uMin < 0 || uMax > 1 || vMin < 0 || vMax > 1) &&
                           (widget.Type() == SpriteType::Simple || widget.Type() == SpriteType::Filled);
        // UV rectangles count from the bottom, the picture's rows from the top, so the larger v
        // gives the upper edge. On a picture 100 wide, u from -0.5 to 1.5 becomes -50 to 150 when
        // it wraps and 0 to 100 when clamped.
        const double x0 = (wraps ? uMin : std::clamp<double>(uMin, 0, 1)) * picture.width;
        const double x1 = (wraps ? uMax : std::clamp<double>(uMax, 0, 1)) * picture.width;
        const double y0 = (1 - (wraps ? vMax : std::clamp<double>(vMax, 0, 1))) * picture.height;
        const double y1 = (1 - (wraps ? vMin : std::clamp<double>(vMin, 0, 1))) * picture.height;
        SourceKey key = KeyOf(widget, grey);
        if (wraps)
        {
            // Wrapping needs the real edges of the picture, so the whole of it is taken as the
            // source and the area may lie partly outside.
            key.x = 0;
            key.y = 0;
            key.w = picture.width;
            key.h = picture.height;
        }
        else
        {
            // Sources hold whole pixels, so the part is widened to them: 10.5 to 50 gives x 10 and
            // width 40. The fraction comes back in `area`, which starts at 0.5 there. The last two
            // limits keep the part inside the picture.
            key.x = static_cast<int>(std::floor(x0));
            key.y = static_cast<int>(std::floor(y0));
            key.w = std::max(1, static_cast<int>(std::ceil(x1)) - key.x);
            key.h = std::max(1, static_cast<int>(std::ceil(y1)) - key.y);
            key.w = std::min(key.w, picture.width - key.x);
            key.h = std::min(key.h, picture.height - key.y);
        }
        // A window that starts exactly on the right or bottom edge has no pixel left after the
        // limits above; there is nothing to show.
        if (key.w <= 0 || key.h <= 0)
            return;
        cairo_surface_t* source = Source(texture, key, widget);
        if (source == nullptr)
        {
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        Area area{x0 - key.x, y0 - key.y, x1 - key.x, y1 - key.y};
        // A UV rectangle without width or height would be dropped by Paint, so the pixels kept for
        // it are shown instead.
        if (!(area.Width() > 0) || !(area.Height() > 0))
            area = Area{0, 0, static_cast<double>(key.w), static_cast<double>(key.h)};
        const cairo_extend_t extend =
            wraps && picture.wrapMode == TextureWrapMode::Repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD;
        const float fill = widget.Type() == SpriteType::Filled ? FillOf(widget) : 1.0f;
        const int border[4] = {0, 0, 0, 0};

        ApplyFlip(cr, widget.GetFlip(), w, h);
        if (widget.Type() != SpriteType::Filled)
            ClipDrawRegion(cr, widget, w, h);
        std::shared_ptr<const TextureAsset> mask =
            masked && material != nullptr ? material->GetTexture("_Mask") : nullptr;
        // If the mask is absent or cannot be drawn, this is null and the picture is drawn without
        // one.
        cairo_surface_t* maskSurface = mask != nullptr ? TextureSurface(mask, widget) : nullptr;
        if (material != nullptr && material->HasProperty(kWindowProperty))
            ClipOutWindow(cr, material->GetVector(kWindowProperty), w, h);
        if (maskSurface == nullptr)
        {
            DrawPicture(cr, widget, source, area, border, w, h, alpha, fill, extend);
            return;
        }
        // The picture, then only as much of it as the mask's alpha keeps, the mask stretched over
        // the widget.
        cairo_push_group(cr);
        // The picture is drawn into a group, its opacity and fill included, so that the mask is
        // applied once to the finished result.
        DrawPicture(cr, widget, source, area, border, w, h, alpha, fill, extend);
        cairo_pop_group_to_source(cr);
        cairo_save(cr);
        // One unit now is one pixel of the mask, so the whole mask spans the widget. The flip is
        // still in force and mirrors the mask with the picture.
        cairo_scale(cr, w / mask->Width(), h / mask->Height());
        cairo_mask_surface(cr, maskSurface, 0, 0);
        cairo_restore(cr);
    }

    void DrawLabel(cairo_t* cr, const ui::UILabel& label, double w, double h, double alpha)
    {
        const FontSet* fonts = glyphs.Fonts(label.Font());
        if (fonts == nullptr)
        {
            Note(LogLevel::Warning, "the font of '" + label.Font() + "' cannot be read (" +
                                        glyphs.FontError(label.Font()) +
                                        "); its labels are drawn as marked boxes");
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        const std::string& text = label.ProcessedText();
        if (!IsValidUtf8(text))
            Note(LogLevel::Error,
                 "the text of " + OwnerOf(label) + " is not valid UTF-8; U+FFFD is drawn for what is not");

        // The advances come from the text measurer and not from the font files. Glyphs.Draw fits
        // each glyph into the advance it is given, so the positions follow the measurer even when
        // another font is drawn.
        const ui::ITextMeasurer& measurer = ui::CurrentTextMeasurer();
        const int size = std::max(label.FinalFontSize(), 1);
        const float lineHeight = measurer.LineHeight(label.Font(), size);
        const float spacingX = label.SpacingX();
        const float spacingY = label.SpacingY();
        const Vector2 printed = label.PrintedSize();
        const Vector2 pivot = label.PivotOffset();
        const ui::TextAlignment alignment = label.EffectiveAlignment();
        const Color base = label.GetColor();
        const FaceSize face = glyphs.SizeFor(*fonts, lineHeight);
        if (!face.valid)
        {
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }

        struct Item
        {
            char32_t c;
            float advance;
            Color color;
            bool bold;
            bool strike;
            bool space;
            bool markup;
        };
        std::vector<std::vector<Item>> lines(1);
        // The runs in order, markup taken out as the layout took it; lines break at '\n'.
        std::vector<ui::TextRun> runs;
        // Without markup support the text is one run, and its bracket codes are drawn as written.
        if (label.SupportEncoding())
            runs = ui::ParseMarkup(text);
        else
            runs.push_back(ui::TextRun{text, std::nullopt, false, false});
        for (const ui::TextRun& run : runs)
        {
            const Color color = run.color ? *run.color : base;
            size_t pos = 0;
            while (pos < run.text.size())
            {
                // DecodeUtf8 moves `pos` on past the character it read, which is what ends this
                // loop.
                const char32_t c = DecodeUtf8(run.text, pos);
                if (c == U'\n')
                {
                    lines.emplace_back();
                    continue;
                }
                lines.back().push_back(Item{c, measurer.Advance(c, label.Font(), size), color, run.bold,
                                            run.strike, c == U' ' || c == U'\t' || c == 0x00A0,
                                            run.color.has_value()});
            }
        }
        const size_t count = lines.size();
        const double blockHeight = printed.y;
        // The vertical pivot places the text block: 1 puts it at the top, 0 at the bottom. With a
        // height of 100, a block of 40 and a pivot of 0.5 the text starts at 30.
        double top = (1 - pivot.y) * (h - blockHeight);

        // Effects first, beneath the text: the copies of the glyphs at their offsets.
        std::vector<std::pair<double, double>> offsets;
        const double ex = label.EffectDistance().x;
        const double ey = label.EffectDistance().y;
        switch (label.Effect())
        {
        case ui::LabelEffect::None:
            break;
        case ui::LabelEffect::Shadow:
            offsets = {{ex, ey}};
            break;
        case ui::LabelEffect::Outline:
            offsets = {{ex, ey}, {-ex, ey}, {ex, -ey}, {-ex, -ey}};
            break;
        case ui::LabelEffect::Outline8:
            offsets = {{ex, ey}, {-ex, ey}, {ex, -ey}, {-ex, -ey}, {ex, 0}, {-ex, 0}, {0, ey}, {0, -ey}};
            break;
        }
        const Color effect = label.EffectColor();

        for (size_t index = 0; index < count; ++index)
        {
            const std::vector<Item>& line = lines[index];
            const double lineTop = top + static_cast<double>(index) * (lineHeight + spacingY);
            double width = 0;
            int visible = 0;
            for (const Item& item : line)
            {
                // Spaces are counted too. Spacing lies between characters, so three of 10 with a
                // spacing of 2 make 34, not 36.
                width += item.advance;
                ++visible;
            }
            if (visible > 1)
                width += spacingX * (visible - 1);
            double x = 0;
            double extra = 0;
            switch (alignment)
            {
            case ui::TextAlignment::Center:
                x = (w - width) / 2;
                break;
            case ui::TextAlignment::Right:
                x = w - width;
                break;
            case ui::TextAlignment::Justified:
                // Every line but the last stretches to the width, between its characters.
                if (index + 1 < count && visible > 1 && width < w)
                    extra = (w - width) / (visible - 1);
                break;
            default:
                break;
            }
            const double baseline = lineTop + face.ascent;
            // One pass for each offset, then the last one for the text itself, so within a line
            // the text lies on top of its effects. An Outline makes five passes.
            for (int pass = 0; pass <= static_cast<int>(offsets.size()); ++pass)
            {
                const bool main = pass == static_cast<int>(offsets.size());
                const double dx = main ? 0 : offsets[static_cast<size_t>(pass)].first;
                // The effect's distance is in UI units, y up: down the picture.
                const double dy = main ? 0 : offsets[static_cast<size_t>(pass)].second;
                double pen = x;
                for (const Item& item : line)
                {
                    if (!item.space)
                    {
                        // The final alpha holds the label's own; a markup colour brings its own too.
                        Color color = main ? item.color : effect;
                        color.a = (main ? (item.markup ? item.color.a : 1.0f) : effect.a) *
                                  static_cast<float>(alpha);
                        if (main && label.ApplyGradient())
                        {
                            // The gradient spans one line, so each line runs through both colours
                            // anew. cairo_set_source takes its own reference, which is why the
                            // pattern can be released straight after.
                            cairo_pattern_t* gradient =
                                cairo_pattern_create_linear(0, lineTop + dy, 0, lineTop + dy + lineHeight);
                            const Color& t = label.GradientTop();
                            const Color& b = label.GradientBottom();
                            cairo_pattern_add_color_stop_rgba(gradient, 0, color.r * t.r, color.g * t.g,
                                                              color.b * t.b, color.a * t.a);
                            cairo_pattern_add_color_stop_rgba(gradient, 1, color.r * b.r, color.g * b.g,
                                                              color.b * b.b, color.a * b.a);
                            cairo_set_source(cr, gradient);
                            cairo_pattern_destroy(gradient);
                        }
                        else
                            cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
                        glyphs.Draw(cr, *fonts, face, item.c, item.bold, pen + dx, baseline + dy,
                                    item.advance);
                        if (item.strike)
                        {
                            // The bar is filled with the source set for the glyph. It reaches
                            // across the gap to the next character, so the bars of neighbouring
                            // struck characters join into one line.
                            cairo_rectangle(cr, pen + dx, lineTop + dy + lineHeight * 0.55,
                                            item.advance + spacingX + extra,
                                            std::max(1.0, lineHeight / 14.0));
                            cairo_fill(cr);
                        }
                    }
                    // Outside the check for spaces, since a space draws nothing but still takes
                    // its place.
                    pen += item.advance + spacingX + extra;
                }
            }
        }
    }

    // Whether any of the placed rectangle lands on the picture.
    bool OnPicture(const Placement& place) const
    {
        double left = 0, top = 0, right = 0, bottom = 0;
        for (int corner = 0; corner < 4; ++corner)
        {
            // The four corners are mapped and their bounding box compared with the picture. For a
            // rotated widget the box is larger than its shape, so some may pass without showing,
            // but none that shows is dropped. Merely touching an edge does not count.
            double x = corner % 2 == 0 ? 0.0 : place.width;
            double y = corner < 2 ? 0.0 : place.height;
            cairo_matrix_transform_point(&place.matrix, &x, &y);
            left = corner == 0 ? x : std::min(left, x);
            right = corner == 0 ? x : std::max(right, x);
            top = corner == 0 ? y : std::min(top, y);
            bottom = corner == 0 ? y : std::max(bottom, y);
        }
        return right > 0 && bottom > 0 && left < pictureWidth && top < pictureHeight;
    }

    void DrawWidget(cairo_t* cr, const ui::UIWidget& widget)
    {
        Placement place;
        // False when no camera shows the widget's layer or it has no area.
        if (!Place(*widget.Owner(), widget.LocalRect(), place))
            return;
        // A widget waiting beyond the screen's edge (a card before it slides in) is not seen: it
        // is not drawn, and what it lacks is no fault of this picture.
        if (!OnPicture(place))
            return;
        const double alpha = std::clamp<double>(widget.FinalAlpha(), 0, 1);
        cairo_save(cr);
        // From here on the draw methods work in the widget's own units, with (0, 0) at its
        // top-left corner. The save and restore around them undo the flips and clips that they
        // leave behind.
        cairo_transform(cr, &place.matrix);
        if (const auto* label = dynamic_cast<const ui::UILabel*>(&widget))
            DrawLabel(cr, *label, place.width, place.height, alpha);
        else if (dynamic_cast<const ui::UISprite*>(&widget) != nullptr ||
                 dynamic_cast<const ui::UITexture*>(&widget) != nullptr)
        {
            // A picture's mesh effects (a colour gradient) colour its corners.
            const bool recoloured = HasMeshEffect(widget);
            // DrawRecoloured ends this group, so the two calls must stay under the same condition.
            // The draw methods may return early in between; the group is then simply empty or
            // holds a marked box.
            if (recoloured)
                cairo_push_group(cr);
            if (const auto* sprite = dynamic_cast<const ui::UISprite*>(&widget))
                DrawSprite(cr, *sprite, place.width, place.height, alpha);
            else
                DrawTexture(cr, static_cast<const ui::UITexture&>(widget), place.width, place.height, alpha);
            if (recoloured)
                DrawRecoloured(cr, widget, place.width, place.height);
        }
        else
        {
            Note(LogLevel::Warning,
                 "widgets of the kind " + std::string(widget.KindName()) + " are drawn as marked boxes");
            MarkedBox(cr, Box{0, 0, place.width, place.height});
        }
        cairo_restore(cr);
    }

    // ---- The story's stage and the canvases ----

    // A plain rectangle of the colour over the box (a canvas image without a picture).
    static void FillBox(cairo_t* cr, const Color& color, double w, double h, double alpha)
    {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source_rgba(cr, std::clamp<double>(color.r, 0, 1), std::clamp<double>(color.g, 0, 1),
                              std::clamp<double>(color.b, 0, 1), alpha);
        cairo_fill(cr);
    }

    // The part of the texture a rectangle of its pixels (y from the bottom, as sprites give it)
    // covers, inside the texture; false when nothing of it is.
    static bool TexturePart(const Texture2D& texture, const Rect& pixels, SourceKey& key, Area& area)
    {
        const double x0 = std::clamp<double>(std::min(pixels.xMin, pixels.xMax), 0, texture.width);
        const double x1 = std::clamp<double>(std::max(pixels.xMin, pixels.xMax), 0, texture.width);
        // For a texture 50 high, the rectangle's y from 0 to 10 becomes rows 40 to 50.
        const double y0 = texture.height - std::clamp<double>(std::max(pixels.yMin, pixels.yMax), 0, texture.height);
        const double y1 = texture.height - std::clamp<double>(std::min(pixels.yMin, pixels.yMax), 0, texture.height);
        if (!(x1 > x0) || !(y1 > y0))
            return false;
        // As in DrawTexture, the part is widened to whole pixels and `area` keeps the fractions: x
        // from 10.5 to 20 gives x 10, width 10 and an area from 0.5 to 10.
        key.x = static_cast<int>(std::floor(x0));
        key.y = static_cast<int>(std::floor(y0));
        key.w = std::min(std::max(1, static_cast<int>(std::ceil(x1)) - key.x), texture.width - key.x);
        key.h = std::min(std::max(1, static_cast<int>(std::ceil(y1)) - key.y), texture.height - key.y);
        if (key.w <= 0 || key.h <= 0)
            return false;
        area = Area{x0 - key.x, y0 - key.y, x1 - key.x, y1 - key.y};
        return true;
    }

    // Draws `pixels` of the texture (owned by `owner`) over the box, tinted, in the style.
    void DrawTexturePart(cairo_t* cr, const std::shared_ptr<const void>& owner, const Texture2D& texture,
                         const std::string& name, const std::string& whose, const Rect& pixels,
                         const Color& tint, const PictureStyle& style, const int border[4], double w, double h,
                         double alpha, float fill)
    {
        SourceKey key;
        key.tint = Rgb24(tint);
        Area area;
        // Checked before TexturePart, which works with the texture's sides and needs them to be
        // sensible. TextureSurface is called for its log message.
        if (!TextureFault(texture).empty())
        {
            (void)TextureSurface(owner, texture, name, whose);
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        // A rectangle wholly outside the texture draws nothing, not even a marked box.
        if (!TexturePart(texture, pixels, key, area))
            return;
        cairo_surface_t* source = Source(owner, texture, name, key, whose);
        if (source == nullptr)
        {
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        DrawPicture(cr, style, source, area, border, w, h, alpha, fill);
    }

    void DrawImage(cairo_t* cr, const ui::canvas::Image& image, double w, double h, double alpha)
    {
        const std::optional<ui::canvas::Sprite>& sprite = image.GetSprite();
        // An image without a sprite is a plain coloured rectangle, not a fault.
        if (!sprite)
        {
            FillBox(cr, image.GetColor(), w, h, alpha);
            return;
        }
        const std::string whose = "'" + ui::ObjectPath(*image.Owner()) + "'";
        if (sprite->texture == nullptr)
        {
            Note(LogLevel::Warning, "the picture '" + sprite->name + "' of " + whose +
                                        " has no texture; it is drawn as a marked box");
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        if (image.PreserveAspect() && sprite->rect.Width() > 0 && sprite->rect.Height() > 0)
        {
            // The picture keeps its shape, as large as fits, centred in the rectangle.
            const double aspect = sprite->rect.Width() / sprite->rect.Height();
            // A square sprite in a 200x100 rectangle gets 100x100, moved 50 to the right. The new
            // w and h replace the old ones, so borders and fill refer to the fitted picture.
            const double fitW = std::min(w, h * aspect);
            const double fitH = fitW / aspect;
            cairo_translate(cr, (w - fitW) / 2, (h - fitH) / 2);
            w = fitW;
            h = fitH;
        }
        PictureStyle style;
        int border[4] = {0, 0, 0, 0};
        switch (image.ImageType())
        {
        case ui::canvas::Image::Type::Simple:
            break;
        case ui::canvas::Image::Type::Sliced:
            style.type = SpriteType::Sliced;
            // Fractions of a border pixel are cut off and negative borders count as none. Borders
            // larger than the sprite are left to the handling of meeting cuts in DrawPicture.
            border[0] = static_cast<int>(std::max(sprite->borderLeft, 0.0f));
            border[1] = static_cast<int>(std::max(sprite->borderBottom, 0.0f));
            border[2] = static_cast<int>(std::max(sprite->borderRight, 0.0f));
            border[3] = static_cast<int>(std::max(sprite->borderTop, 0.0f));
            break;
        case ui::canvas::Image::Type::Filled:
            style.type = SpriteType::Filled;
            break;
        }
        DrawTexturePart(cr, sprite->texture, sprite->texture->Texture(), sprite->texture->Name(), whose,
                        sprite->rect, image.GetColor(), style, border, w, h, alpha, image.FillAmount());
    }

    void DrawRawImage(cairo_t* cr, const ui::canvas::RawImage& image, double w, double h, double alpha)
    {
        const std::shared_ptr<const TextureAsset>& texture = image.Texture();
        if (texture == nullptr)
        {
            FillBox(cr, image.GetColor(), w, h, alpha);
            return;
        }
        const Rect& uv = image.UvRect();
        // Fractions become texture pixels with y still up: u from 0 to 0.5 on a width of 200 gives
        // 0 to 100. TexturePart turns y round and limits the rectangle to the texture.
        const Rect pixels{uv.xMin * texture->Width(), uv.yMin * texture->Height(), uv.xMax * texture->Width(),
                          uv.yMax * texture->Height()};
        const int border[4] = {0, 0, 0, 0};
        DrawTexturePart(cr, texture, texture->Texture(), texture->Name(), "'" + ui::ObjectPath(*image.Owner()) + "'",
                        pixels, image.GetColor(), PictureStyle{}, border, w, h, alpha, 1.0f);
    }

    // A canvas text as its layout placed it (laid out here when its rebuild has not run yet), as
    // much of it as a typewriter on it has revealed.
    void DrawText(cairo_t* cr, const ui::canvas::Text& text, const Rect& local, double alpha)
    {
        const double w = local.Width();
        const double h = local.Height();
        const FontSet* fonts = glyphs.Fonts(text.Font());
        if (fonts == nullptr)
        {
            Note(LogLevel::Warning, "the font of '" + text.Font() + "' cannot be read (" +
                                        glyphs.FontError(text.Font()) + "); its texts are drawn as marked boxes");
            MarkedBox(cr, Box{0, 0, w, h});
            return;
        }
        const ui::canvas::TextGenerator* layout = &text.CachedTextGenerator();
        // Declared outside the block below, because `layout` may point to it for the rest of the
        // method.
        ui::canvas::TextGenerator fresh;
        if (layout->PopulatedText() != text.GetText())
        {
            fresh.Populate(text.GetText(), text.GetGenerationSettings(Vector2{local.Width(), local.Height()}));
            layout = &fresh;
        }
        const ui::canvas::TextGenerationSettings& settings = layout->PopulatedSettings();
        // The layout works in scaled pixels, so its positions and widths are divided by this to
        // get back to local units. A factor that is zero, negative or NaN counts as 1.
        const double perUnit = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0;
        const double spacing = settings.lineSpacing > 0.0f ? settings.lineSpacing : 1.0;
        const ui::canvas::ITextRevealState* reveal = text.RevealState();
        // The last visible character shown, counted from 0: -1 means none yet, and -2 stands here
        // for text without a typewriter, which is shown whole. A value of 4 shows five characters.
        const int lastRevealed = reveal != nullptr ? reveal->LastRevealedVisibleIndex() : -2;
        if (lastRevealed == -1)
            return;

        // The layout's character list is matched with UTF-16 units, one entry for each, so the
        // text is converted and both are walked with the same index.
        const std::u16string units = Utf8ToUtf16(layout->PopulatedText());
        const std::vector<ui::canvas::UICharInfo>& characters = layout->Characters();
        const std::vector<ui::canvas::UILineInfo>& lines = layout->Lines();
        const std::vector<std::optional<Color>>& colours = layout->CharacterColors();
        const Color base = text.GetColor();
        size_t line = 0;
        int visible = -1;
        FaceSize face;
        size_t faceLine = static_cast<size_t>(-1);
        for (size_t i = 0; i < characters.size() && i < units.size(); ++i)
        {
            const ui::canvas::UICharInfo& character = characters[i];
            // Characters without width are passed over before the count, so they use up no reveal
            // step. Spaces with a width do count, as they are skipped only further down.
            if (!(character.charWidth > 0.0f))
                continue;
            ++visible;
            if (lastRevealed >= 0 && visible > lastRevealed)
                break;
            // The index only grows, so the line only moves forward; the loop also steps over lines
            // that hold no drawn character.
            while (line + 1 < lines.size() && static_cast<size_t>(lines[line + 1].startCharIdx) <= i)
                ++line;
            char32_t c = units[i];
            // Joins a surrogate pair into one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200
            // = 0x1F600. Half a pair on its own is drawn as U+FFFD.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
                c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            else if (c >= 0xD800 && c <= 0xDFFF)
                c = 0xFFFD;
            if (c == U' ' || c == U'\t' || c == 0x00A0)
                continue;
            if (line != faceLine && line < lines.size())
            {
                // The size is worked out once for each line. The line's height includes the line
                // spacing, which is divided out so that wider spacing does not enlarge the glyphs.
                face = glyphs.SizeFor(*fonts, lines[line].height / perUnit / spacing);
                faceLine = line;
            }
            if (!face.valid)
                continue;
            Color colour = i < colours.size() && colours[i] ? *colours[i] : base;
            // A character's own colour brings its alpha; the text's base colour does not, since
            // FinalAlpha already stands for the text's own.
            colour.a = (i < colours.size() && colours[i] ? colours[i]->a : 1.0f) * static_cast<float>(alpha);
            cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
            // Cursor positions are in local space with y up, the drawing space starts at the
            // rectangle's top-left corner. With a cursor at 20, 2 pixels a unit and xMin at -100
            // the pen stands at 110.
            const double penX = character.cursorPos.x / perUnit - local.xMin;
            const double top = local.yMax - character.cursorPos.y / perUnit;
            glyphs.Draw(cr, *fonts, face, c, false, penX, top + face.ascent, character.charWidth / perUnit);
        }
    }

    void DrawGraphic(cairo_t* cr, const ui::canvas::Graphic& graphic)
    {
        const ui::canvas::RectTransform* rect = graphic.Rect();
        if (rect == nullptr)
            return;
        // The same rectangle serves for the placement and for the text, whose cursor positions are
        // relative to the same local origin.
        const Rect local = rect->LocalRect();
        Placement place;
        if (!Place(*graphic.Owner(), local, place))
            return;
        const double alpha = std::clamp<double>(graphic.FinalAlpha(), 0, 1);
        cairo_save(cr);
        cairo_transform(cr, &place.matrix);
        if (const auto* image = dynamic_cast<const ui::canvas::Image*>(&graphic))
            DrawImage(cr, *image, place.width, place.height, alpha);
        else if (const auto* raw = dynamic_cast<const ui::canvas::RawImage*>(&graphic))
            DrawRawImage(cr, *raw, place.width, place.height, alpha);
        else if (const auto* text = dynamic_cast<const ui::canvas::Text*>(&graphic))
            DrawText(cr, *text, local, alpha);
        else
        {
            Note(LogLevel::Warning,
                 "canvas graphics of the kind " + std::string(graphic.KindName()) + " are drawn as marked boxes");
            MarkedBox(cr, Box{0, 0, place.width, place.height});
        }
        cairo_restore(cr);
    }

    // The canvases in their draw order, each graphic over the ones before it, over the screen as
    // an overlay does.
    void DrawCanvases(cairo_t* cr)
    {
        // Graphics are placed by ToPicture's overlay branch while this is set; it is put back at
        // the end for the next picture's panels.
        space = Space::Overlay;
        for (ui::canvas::Canvas* canvas : ui::canvas::Canvas::ActiveCanvases())
            for (ui::canvas::Graphic* graphic : canvas->DrawnGraphics())
                if (graphic->IsDrawn())
                    DrawGraphic(cr, *graphic);
        space = Space::LayerCamera;
    }

    // One story actor's picture: its texture at the object, sized by its pixels per unit around its
    // pivot, flipped and tinted as the renderer says; while a transition runs, the texture being left
    // fades out under the new one.
    void DrawActor(cairo_t* cr, const vn::TransitionalSpriteRenderer& renderer)
    {
        const SceneObject* object = renderer.Owner();
        const float opacity = std::clamp(renderer.TintColor().a, 0.0f, 1.0f);
        if (object == nullptr || !object->ActiveInHierarchy() || !renderer.Enabled() || opacity <= 0.0f)
            return;
        // At least 1, so the sizes below are not divided by zero.
        const double ppu = std::max(renderer.PixelsPerUnit(), 1);
        const float progress = std::clamp(renderer.TransitionProgress(), 0.0f, 1.0f);
        // The order is the drawing order: the old texture first, the new one over it. At a
        // progress of 0.25 they get 0.75 and 0.25 of the opacity. Without a transition texture the
        // main one is drawn in full, whatever the progress says.
        const std::pair<const std::shared_ptr<const Texture2D>*, float> layers[] = {
            {&renderer.TransitionTexture(), progress < 1.0f ? 1.0f - progress : 0.0f},
            {&renderer.MainTexture(), renderer.TransitionTexture() != nullptr ? progress : 1.0f},
        };
        const std::string whose = "the story actor '" + ui::ObjectPath(*object) + "'";
        const int border[4] = {0, 0, 0, 0};
        for (const auto& [texture, share] : layers)
        {
            if (*texture == nullptr || share <= 0.0f)
                continue;
            const Texture2D& picture = **texture;
            const float width = static_cast<float>(picture.width / ppu);
            const float height = static_cast<float>(picture.height / ppu);
            const Vector2 pivot = renderer.Pivot();
            // A picture 400 pixels wide at 100 pixels a unit is 4 units wide; with a pivot of 0.5
            // it reaches from -2 to 2 around the object. Each layer is measured by itself, so two
            // textures of different sizes share the pivot, not the edges.
            const Rect local{-pivot.x * width, -pivot.y * height, (1.0f - pivot.x) * width,
                             (1.0f - pivot.y) * height};
            Placement place;
            if (!Place(*object, local, place))
                continue;
            cairo_save(cr);
            cairo_transform(cr, &place.matrix);
            if (renderer.FlipX())
                ApplyFlip(cr, Flip::Horizontally, place.width, place.height);
            DrawTexturePart(cr, *texture, picture, picture.name, whose,
                            Rect{0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)},
                            renderer.TintColor(), PictureStyle{}, border, place.width, place.height,
                            opacity * share, 1.0f);
            cairo_restore(cr);
        }
    }

    // The story's stage: its backgrounds, then its characters, in the order they were added, as
    // the stage's camera shows them.
    void DrawStage(cairo_t* cr)
    {
        // Without a root object the story engine has no stage to draw, so its services are not
        // asked for.
        if (vn::Engine::RootObject() == nullptr)
            return;
        const auto* cameras = vn::Engine::GetService<vn::CameraManager>();
        oneCamera = cameras != nullptr ? cameras->MainCamera() : nullptr;
        // Returns before `space` is changed, so the early exits have nothing to put back.
        if (oneCamera == nullptr)
            return;
        space = Space::OneCamera;
        // Backgrounds come first, so characters stand in front of them. The casts bring both
        // services to their common base for one loop; a null one is skipped.
        for (const vn::ActorManager* manager :
             {static_cast<const vn::ActorManager*>(vn::Engine::GetService<vn::BackgroundManager>()),
              static_cast<const vn::ActorManager*>(vn::Engine::GetService<vn::CharacterManager>())})
        {
            if (manager == nullptr)
                continue;
            for (const vn::Actor* actor : manager->GetAllActors())
                if (SceneObject* object = actor->GameObject())
                    if (const auto* renderer = object->GetComponent<vn::TransitionalSpriteRenderer>())
                        DrawActor(cr, *renderer);
        }
        space = Space::LayerCamera;
        oneCamera = nullptr;
    }

    void DropUnused()
    {
        // An entry that was not asked for since the last run is erased, the others lose their mark
        // and must earn it again in the next picture. The iterator is moved on before or by the
        // erase, so it stays valid in each branch.
        for (auto it = named.begin(); it != named.end();)
        {
            if (!it->second.used)
                it = named.erase(it);
            else
                (it++)->second.used = false;
        }
        for (auto it = sources.begin(); it != sources.end();)
        {
            if (!it->second.used)
                it = sources.erase(it);
            else
                (it++)->second.used = false;
        }
        for (auto it = textures.begin(); it != textures.end();)
        {
            if (!it->second.used)
                it = textures.erase(it);
            else
                (it++)->second.used = false;
        }
    }
};

ScreenRenderer::ScreenRenderer() : _impl(std::make_unique<Impl>())
{
    _impl->glyphs.SetDefault(SystemFontFiles());
}

ScreenRenderer::~ScreenRenderer() = default;

ScreenRenderer& ScreenRenderer::Shared()
{
    // Made on the first call and shared by all later ones.
    static ScreenRenderer renderer;
    return renderer;
}

void ScreenRenderer::SetTextureLookup(TextureLookup lookup)
{
    // All three maps hold results that came through the old lookup, so they go together. The
    // surfaces are made again when next drawn.
    _impl->lookup = std::move(lookup);
    _impl->named.clear();
    _impl->textures.clear();
    _impl->sources.clear();
}

void ScreenRenderer::SetDefaultFont(FontFiles files)
{
    _impl->glyphs.SetDefault(std::move(files));
}

void ScreenRenderer::SetFont(std::string name, FontFiles files)
{
    _impl->glyphs.SetFont(std::move(name), std::move(files));
}

std::pair<int, int> ScreenRenderer::PictureSize()
{
    const std::vector<ui::UIRoot*> roots = ui::UIRoot::List();
    if (roots.empty())
        return {kDefaultWidth, kDefaultHeight};
    // The first root in the list decides the size.
    const Vector2 size = roots.front()->ActiveSize();
    const auto side = [](float value, int fallback)
    {
        if (!std::isfinite(value))
            return fallback;
        // Rounds to the nearest pixel, so 719.6 gives 720, and keeps the side from 1 to kMaxSide,
        // so there is at least one pixel to draw on.
        return static_cast<int>(std::clamp<double>(std::lround(value), 1, kMaxSide));
    };
    return {side(size.x, kDefaultWidth), side(size.y, kDefaultHeight)};
}

uint64_t ScreenRenderer::RenderCount() const
{
    return _impl->renders;
}

const std::set<std::string>& ScreenRenderer::LoggedCauses() const
{
    return _impl->causes;
}

void ScreenRenderer::Reset()
{
    // After this a cause may be logged again. The lookup, the named fonts and the render count
    // stay; the dropped surfaces and faces are loaded again when next needed.
    _impl->causes.clear();
    _impl->named.clear();
    _impl->textures.clear();
    _impl->sources.clear();
    _impl->canvas.reset();
    _impl->glyphs.Clear();
}

Texture2D ScreenRenderer::Render()
{
    Impl& impl = *_impl;
    // Counted before anything can go wrong, so a picture that could not be made counts as well.
    ++impl.renders;
    const auto [width, height] = PictureSize();
    if (impl.canvas == nullptr || cairo_image_surface_get_width(impl.canvas.get()) != width ||
        cairo_image_surface_get_height(impl.canvas.get()) != height)
        impl.canvas.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));

    Texture2D picture;
    picture.name = "screen";
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    // cairo hands back a surface in an error state, not null, when it cannot make one, so the
    // status has to be asked.
    if (cairo_surface_status(impl.canvas.get()) != CAIRO_STATUS_SUCCESS)
    {
        impl.Note(LogLevel::Error, "no picture of " + std::to_string(width) + "x" + std::to_string(height) +
                                       " could be made; the screen is drawn black");
        // Dropped so that the next call tries again. The bytes are all 0 so far; setting each
        // fourth one to 255 makes the picture opaque black.
        impl.canvas.reset();
        for (size_t i = 3; i < picture.rgba.size(); i += 4)
            picture.rgba[i] = 255;
        return picture;
    }

    const std::shared_ptr<IDevice> device = Services::Device();
    const int screenWidth = device != nullptr ? device->ScreenWidth() : width;
    const int screenHeight = device != nullptr ? device->ScreenHeight() : height;
    // Cameras answer in device pixels, the picture has the UI's size: a 1280 wide picture of a
    // 2560 wide screen gives 0.5. Without a device both sizes are the same and the scale is 1.
    impl.scaleX = screenWidth > 0 ? static_cast<double>(width) / screenWidth : 1.0;
    impl.scaleY = screenHeight > 0 ? static_cast<double>(height) / screenHeight : 1.0;
    impl.pictureWidth = width;
    impl.pictureHeight = height;

    cairo_t* cr = cairo_create(impl.canvas.get());
    // SOURCE replaces the pixels of the last picture with opaque black. OVER is then set for the
    // drawing, which blends onto it and leaves the canvas opaque.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (ui::UIPanel* panel : ui::UIPanel::ActivePanels())
    {
        bool clipped = false;
        for (ui::UIWidget* widget : panel->Widgets())
        {
            if (!widget->IsVisible())
                continue;
            // The clip is set up with the first visible widget and shared by the rest of the
            // panel, so a panel with nothing visible costs no clip work. The restore after the
            // loop lifts it before the next panel.
            if (!clipped)
            {
                cairo_save(cr);
                impl.ClipToPanel(cr, *panel);
                clipped = true;
            }
            impl.DrawWidget(cr, *widget);
        }
        if (clipped)
            cairo_restore(cr);
    }
    // A story plays over the screens: its stage, then the canvases of its printers and buttons.
    impl.DrawStage(cr);
    impl.DrawCanvases(cr);
    cairo_destroy(cr);

    // Premultiplied native words into straight RGBA bytes: the screen is opaque, so the two agree.
    {
        PixmanImage from = Wrap(impl.canvas.get());
        // Wraps the picture's own buffer, so pixman writes straight into the result. On a
        // little-endian machine this word format puts the bytes in the order red, green, blue,
        // alpha.
        PixmanImage to(pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height,
                                                reinterpret_cast<uint32_t*>(picture.rgba.data()), width * 4));
        pixman_image_composite32(PIXMAN_OP_SRC, from.get(), nullptr, to.get(), 0, 0, 0, 0, 0, 0, width,
                                 height);
    }
    // Comes last, as the draw methods pass around plain surface pointers that these maps own.
    impl.DropUnused();
    return picture;
}

} // namespace engine::render

// Feeds arbitrary bytes to the road from a picture file to the screen: the first 24 bytes set up a
// sprite of an atlas (its rectangle, borders, drawing type, fill amount and direction, flip, grey,
// size) and a texture widget (its UV rectangle), the rest is a PNG or JPEG file that the image
// decoder reads into the atlas's texture. Whatever the file and the numbers, the screen must come
// out as a whole picture of the UI root's size: a decoder that refuses the file, a rectangle
// outside the texture or borders larger than the sprite are drawn as defined pictures, never read
// outside a buffer.
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/TextureAsset.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

#include <cstdlib>
#include <cstring>

namespace
{

// A small screen keeps each run short; the drawing is the same at any size.
constexpr int kWidth = 128;
constexpr int kHeight = 72;

class NullSink final : public engine::LogSink
{
public:
    void Write(const engine::LogRecord&) override {}
};

struct Screen
{
    engine::ui::UISprite* sprite = nullptr;
    engine::ui::UITexture* texture = nullptr;
    std::shared_ptr<const engine::TextureAsset> picture;
};

Screen& TheScreen()
{
    static Screen screen = []
    {
        engine::Logger::SetSink(std::make_shared<NullSink>());
        engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
        static engine::ScopedFakeServices services;
        services.Device().SetScreenSize(kWidth, kHeight);
        Screen made;
        engine::SceneObject* root = engine::SceneObject::Create("UI_Root");
        root->AddComponent<engine::ui::UIRoot>()->SetManualSize(kWidth, kHeight);
        root->AddComponent<engine::ui::UIPanel>();
        engine::SceneObject* camera = engine::SceneObject::Create("Camera", root);
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ui::UICamera>();
        made.sprite = engine::SceneObject::Create("Sprite", root)->AddComponent<engine::ui::UISprite>();
        made.sprite->SetAtlasName("Fuzz");
        made.sprite->SetSpriteName("Cell");
        made.texture = engine::SceneObject::Create("Texture", root)->AddComponent<engine::ui::UITexture>();
        engine::render::ScreenRenderer::Shared().SetTextureLookup([](std::string_view)
                                                                  { return TheScreen().picture; });
        return made;
    }();
    return screen;
}

int16_t Short(const uint8_t* at)
{
    int16_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kHeader = 24;
    if (size < kHeader)
        return 0;
    Screen& screen = TheScreen();
    auto decoded =
        engine::ImageDecoder::Decode(std::span<const uint8_t>(data + kHeader, size - kHeader), "Fuzz.png");
    screen.picture = decoded ? std::make_shared<engine::TextureAsset>(decoded.ReleaseValue()) : nullptr;

    engine::ui::UISpriteData cell{"Cell",
                                  Short(data),
                                  Short(data + 2),
                                  Short(data + 4),
                                  Short(data + 6),
                                  static_cast<int8_t>(data[8]),
                                  static_cast<int8_t>(data[9]),
                                  static_cast<int8_t>(data[10]),
                                  static_cast<int8_t>(data[11])};
    engine::ui::UIAtlasRegistry::Register(std::make_shared<engine::ui::UIAtlas>(
        "Fuzz", "Fuzz.png", std::vector<engine::ui::UISpriteData>{cell}));

    engine::ui::UISprite& sprite = *screen.sprite;
    sprite.SetType(static_cast<engine::ui::SpriteType>(data[12] % 4));
    sprite.SetFillDirection(static_cast<engine::ui::FillDirection>(data[13] % 5));
    float fill;
    std::memcpy(&fill, data + 14, sizeof fill);
    sprite.SetFillAmount(fill);
    sprite.SetInvert((data[18] & 1) != 0);
    sprite.SetFlip(static_cast<engine::ui::Flip>((data[18] >> 1) % 4));
    sprite.SetGrey((data[18] & 8) != 0);
    sprite.SetApplyGradient((data[18] & 16) != 0);
    sprite.SetDimensions(data[19] * 2, data[20] * 2);
    sprite.SetColor(engine::Color(data[21] / 255.0f, 1.0f, 1.0f, 0.5f + data[21] / 510.0f));

    engine::ui::UITexture& texture = *screen.texture;
    texture.SetMainTexture(screen.picture);
    const float u = static_cast<int8_t>(data[22]) / 64.0f;
    const float v = static_cast<int8_t>(data[23]) / 64.0f;
    texture.SetUVRect(engine::Rect{u, v, u + 0.5f + v, v + 1.0f - u});
    texture.SetDimensions(data[20], data[19]);

    const engine::Texture2D shot = engine::render::ScreenRenderer::Shared().Render();
    if (shot.width != kWidth || shot.height != kHeight || !shot.IsValid())
        std::abort();
    return 0;
}

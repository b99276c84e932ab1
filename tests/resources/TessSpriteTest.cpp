/*
 * Checks that a sprite reference survives being handled as a general asset, keeping its atlas
 * handle and name through the cast back, and that the handle reads as null once the atlas is
 * destroyed. The fixture registers the atlas component type and a template that uses it, so the
 * test can load an atlas through the resource manager and later clear it.
 */
#include "resources/TessSprite.h"

#include "resources/IAtlas.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

namespace
{

// An atlas object whose sprites the tests never draw: only its handle matters.
class SpriteTestAtlas final : public engine::Component, public IAtlas
{
public:
    std::shared_ptr<const engine::ui::UIAtlas> Atlas() const override { return nullptr; }
};

class TessSpriteTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterComponentType<SpriteTestAtlas>("SpriteTestAtlas");
        AddTemplate("Common.prefab", {{"components", {{{"type", "SpriteTestAtlas"}}}}});
        Register();
    }
};

} // namespace

TEST_F(TessSpriteTest, PassesAsAnImageResourceAndForgetsADestroyedAtlas)
{
    IAtlas* common = Resources().LoadAtlas(QeE_ATLAS_TYPE::Common);
    ASSERT_NE(common, nullptr);
    std::shared_ptr<engine::Asset> resource = std::make_shared<TessSprite>(common, "Common_Icon_Gold");

    auto sprite = std::dynamic_pointer_cast<TessSprite>(resource);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->atlas(), common);
    EXPECT_EQ(sprite->spriteName(), "Common_Icon_Gold");

    // The sprite does not keep the atlas alive. After the clearing and one frame its handle is
    // null, while the name, which is its own text, remains.
    Resources().ClearAtlas();
    Step();
    EXPECT_EQ(sprite->atlas(), nullptr);
    EXPECT_EQ(sprite->spriteName(), "Common_Icon_Gold");

    TessSprite empty;
    EXPECT_EQ(empty.atlas(), nullptr);
    EXPECT_EQ(empty.spriteName(), "");
    EXPECT_EQ(TessSprite(nullptr, "X").atlas(), nullptr);
}

/*
 * Tests two things a camera keeps between calls: which camera is found for a layer, and the
 * version number of its view conversions. The fixture sets up two cameras, one under a parent
 * object so that changes from above can be tried. Both tests apply a list of changes in order to
 * the same cameras and check after each one, so a case starts from whatever the earlier ones left
 * behind.
 */
#include "engine/camera/Camera.h"
#include "engine/platform/FakeServices.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace
{

class CameraVersions : public EngineFixture
{
protected:
    // Mask 0b1010 lets the high camera show layers 1 and 3 only, so layer 0 falls to the low one
    // while both compete for layer 1.
    void SetUp() override
    {
        services.Device().SetScreenSize(1280, 720);
        holder = SceneObject::Create("Holder");
        low = SceneObject::Create("Low", holder)->AddComponent<Camera>();
        high = SceneObject::Create("High")->AddComponent<Camera>();
        high->SetDepth(3);
        high->SetCullingMask(0b1010);
    }

    // The camera for a layer as the kept answer is defined: the highest depth that shows it.
    static Camera* FreshForLayer(int layer)
    {
        // Works without any kept answer. It relies on AllCameras listing cameras by rising depth,
        // so the first match from the back is the highest one showing the layer.
        const std::vector<Camera*> cameras = Camera::AllCameras();
        for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
            if ((*it)->ShowsLayer(layer))
                return *it;
        return nullptr;
    }
    static void ExpectEveryLayerFresh(const char* change)
    {
        // Layers are the bits 0 to 31 of the mask; -1 and 32 are tried too, so the kept answers
        // must agree with a fresh search just outside the range.
        for (int layer = -1; layer <= 32; ++layer)
            EXPECT_EQ(Camera::FindForLayer(layer), FreshForLayer(layer)) << change << ", layer " << layer;
    }

    ScopedFakeServices services;
    SceneObject* holder = nullptr;
    // Plain pointers to cameras that live on their scene objects. The last case of the layer test
    // destroys the object of high, after which high must not be used.
    Camera* low = nullptr;
    Camera* high = nullptr;
};

TEST_F(CameraVersions, TheCameraKeptForALayerFollowsEveryCameraChange)
{
    // This first sweep also asks for every layer once, so there is an answer that could go stale
    // before the first change is made.
    ExpectEveryLayerFresh("at the start");
    EXPECT_EQ(Camera::FindForLayer(1), high);
    EXPECT_EQ(Camera::FindForLayer(0), low);
    struct Case
    {
        const char* change;
        std::function<void()> apply;
    };
    // The order matters. After the first case the high camera shows layer 0 only, so layers 1 and
    // 3 may no longer answer with it. The camera is destroyed last because the lambdas before it
    // still use it.
    const std::vector<Case> cases = {
        {"the high camera's mask", [&] { high->SetCullingMask(0b0001); }},
        {"its depth below the other", [&] { high->SetDepth(-1); }},
        {"its depth back", [&] { high->SetDepth(3); }},
        {"the high camera disabled", [&] { high->SetEnabled(false); }},
        {"and enabled again", [&] { high->SetEnabled(true); }},
        {"the low camera's object deactivated from above", [&] { holder->SetActive(false); }},
        {"and activated", [&] { holder->SetActive(true); }},
        {"a camera added", [&] { SceneObject::Create("New")->AddComponent<Camera>()->SetDepth(1); }},
        {"the high camera destroyed", [&] { DestroyImmediate(high->Owner()); }},
    };
    for (const Case& test : cases)
    {
        test.apply();
        ExpectEveryLayerFresh(test.change);
    }
}

TEST_F(CameraVersions, TheViewVersionGrowsWithEveryChangeOfTheConversions)
{
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        // True unless a case says otherwise; only the first three cases expect the version to stay
        // the same.
        bool changes = true;
    };
    // Everything is measured on the low camera. The aspect is reset before the screen changes from
    // 1280x720 to 800x600, so no fixed aspect is in force by then, and the parent is rotated
    // before the camera leaves it, as later it would no longer be affected.
    const std::vector<Case> cases = {
        {"nothing", [] {}, false},
        {"a value set to what it was", [&] { low->SetOrthographicSize(low->OrthographicSize()); }, false},
        {"another camera's size", [&] { high->SetOrthographicSize(4); }, false},
        {"the size", [&] { low->SetOrthographicSize(2); }},
        {"orthographic off", [&] { low->SetOrthographic(false); }},
        {"the field of view", [&] { low->SetFieldOfView(30); }},
        {"the clip planes", [&] { low->SetClipPlanes(0.5f, 50); }},
        {"the viewport", [&] { low->SetViewportRect({0, 0, 0.5f, 0.5f}); }},
        {"the aspect", [&] { low->SetAspect(2); }},
        {"the aspect reset", [&] { low->ResetAspect(); }},
        {"the screen size", [&] { services.Device().SetScreenSize(800, 600); }},
        {"its object moved", [&] { low->Owner()->SetLocalPosition({1, 2, 3}); }},
        {"the object above rotated", [&] { holder->SetLocalRotation(Quaternion::Euler({0, 0, 10})); }},
        {"its object moved to another parent", [&] { low->Owner()->SetParent(nullptr); }},
    };
    for (const Case& test : cases)
    {
        // Read anew for each case, so a change is compared with the state just before it. Only a
        // difference is checked, not that the number went up.
        const uint64_t before = low->ViewVersion();
        test.apply();
        if (test.changes)
            EXPECT_NE(low->ViewVersion(), before) << test.change;
        else
            EXPECT_EQ(low->ViewVersion(), before) << test.change;
    }
}

} // namespace

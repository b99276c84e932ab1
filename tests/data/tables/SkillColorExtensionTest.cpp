/*
 * Pins the frame colour of each skill colour and the colour tags that a skill name gets from its
 * holder.
 */
#include "data/tables/SkillColorExtension.h"

#include <gtest/gtest.h>

TEST(SkillColorExtension, FrameColours)
{
    EXPECT_EQ(SkillColorExtension::GetColor(SkillColor::RED), (engine::Color{0.99f, 0.28f, 0.25f, 1.0f}));
    EXPECT_EQ(SkillColorExtension::GetColor(SkillColor::BLUE), (engine::Color{0.34f, 0.96f, 0.87f, 1.0f}));
    // Compared after conversion to channels from 0 to 255, so the check does not depend on the
    // exact float behind each channel.
    EXPECT_EQ(SkillColorExtension::GetColor(SkillColor::GREEN).ToRgba32(),
              (engine::Rgba32{161, 255, 100, 255}));
    EXPECT_EQ(SkillColorExtension::GetColor(SkillColor::WHITE), engine::Color::White());
    // A number cast to the enum falls back to the same white as WHITE.
    EXPECT_EQ(SkillColorExtension::GetColor(static_cast<SkillColor>(9)), engine::Color::White());
}

TEST(SkillHolderExtionsion, TintsByHolder)
{
    EXPECT_EQ(SkillHolderExtionsion::GetColor(SkillHolder::CHARACTER, "Dash"), "[EE82EE]Dash[-]");
    EXPECT_EQ(SkillHolderExtionsion::GetColor(SkillHolder::POTENTIAL, "Dash"), "[EE82EE]Dash[-]");
    EXPECT_EQ(SkillHolderExtionsion::GetColor(SkillHolder::ITEM, "Dash"), "[E0FFFF]Dash[-]");
    // Without a holder the name comes back bare, with no tags around it.
    EXPECT_EQ(SkillHolderExtionsion::GetColor(SkillHolder::NONE, "Dash"), "Dash");
    EXPECT_TRUE(SkillHolderExtionsion::IsUnique(SkillHolder::POTENTIAL));
    EXPECT_FALSE(SkillHolderExtionsion::IsUnique(SkillHolder::ITEM));
}

/*
 * Checks the registry that links class names and types to the attributes attached to them, and the
 * lookups built on it: sub-panels by skill, sound channels by tag, and classes by attribute or
 * base class. The manager is a singleton that starts with three sub-panel classes listed by name,
 * and tests add their own through Register. Order matters throughout, since the first matching
 * class wins and a class registered under a listed name takes over that place.
 */
#include "core/QeAttributeManager.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace
{
// The virtual destructor makes the class polymorphic, so the actual class of a channel can be told
// from a base pointer. Selection by class depends on this.
class ChannelBase
{
public:
    virtual ~ChannelBase() = default;
};
class MusicChannel final : public ChannelBase
{
};
class EffectChannel final : public ChannelBase
{
};
class UntaggedChannel final : public ChannelBase
{
};

// Carries a tag in one test while the class derived from it does not, which keeps inherited tags
// and derivation apart.
class TaggedBase
{
public:
    virtual ~TaggedBase() = default;
};
class InheritsOnly final : public TaggedBase
{
};
} // namespace

class QeAttributeManagerTest : public ::testing::Test
{
protected:
    // Reset at both ends, so classes registered by one test are not seen by another.
    void SetUp() override { QeAttributeManager::ResetInstanceForTests(); }
    void TearDown() override { QeAttributeManager::ResetInstanceForTests(); }

    static QeAttributeManager& Manager() { return QeAttributeManager::Instance(); }

    engine::ScopedLogCapture logs;
};

TEST_F(QeAttributeManagerTest, FieldSkillSubPanelsByTheirSkills)
{
    auto consecration = Manager().GetFieldSkillSubPanelAttributeInfo(Skill::CONSECRATION);
    EXPECT_EQ(consecration.prefabs, "ConsecrationSubPanel");
    EXPECT_TRUE(consecration.isHideTooltip);
    EXPECT_EQ(consecration.skills, (std::vector<Skill>{Skill::CONSECRATION}));

    // Asking for one skill returns the panel's full skill list, here both turret skills.
    auto turret = Manager().GetFieldSkillSubPanelAttributeInfo(Skill::ACTIVATE_TURRET_TEAM);
    EXPECT_EQ(turret.prefabs, "RobotSubPanel");
    EXPECT_FALSE(turret.isHideTooltip);
    EXPECT_EQ(turret.skills, (std::vector<Skill>{Skill::ACTIVATE_TURRET, Skill::ACTIVATE_TURRET_TEAM}));

    auto virovo = Manager().GetFieldSkillSubPanelAttributeInfo(Skill::CALL_OF_VIROVO);
    EXPECT_EQ(virovo.prefabs, "CallOfVirovoSubPanel");
    EXPECT_FALSE(virovo.isHideTooltip);
}

TEST_F(QeAttributeManagerTest, DefaultAndUnservedSkillsGiveNothing)
{
    auto none = Manager().GetFieldSkillSubPanelAttributeInfo(Skill::NONE);
    EXPECT_TRUE(none.prefabs.empty());
    // The list is absent, not merely empty, which tells "no panel found" from a panel without
    // skills.
    EXPECT_FALSE(none.skills.has_value());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "skill is default"));

    // A value that none of the listed panels serves; the cast lets the test add a panel for it
    // later.
    const auto unserved = static_cast<Skill>(4242);
    EXPECT_TRUE(Manager().GetFieldSkillSubPanelAttributeInfo(unserved).prefabs.empty());
    // Nothing was remembered for it: a sub-panel that arrives later is found on the next request.
    Manager().Register(QeClassType::Named("LateSubPanel")
                           .With<QeFieldSkillPanelAttribute>("LateSubPanel", std::vector<Skill>{unserved}));
    EXPECT_EQ(Manager().GetFieldSkillSubPanelAttributeInfo(unserved).prefabs, "LateSubPanel");
}

TEST_F(QeAttributeManagerTest, TheFirstClassInTheFixedOrderWins)
{
    Manager().Register(
        QeClassType::Named("SecondConsecration")
            .With<QeFieldSkillPanelAttribute>("Other", std::vector<Skill>{Skill::CONSECRATION}));
    EXPECT_EQ(Manager().GetFieldSkillSubPanelAttributeInfo(Skill::CONSECRATION).prefabs,
              "ConsecrationSubPanel");

    const auto& types = Manager().GetTypes();
    // The three listed classes plus the new one. New names go to the end, which is why the later
    // claim on the same skill loses.
    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(types[0]->name, "CallOfVirovoSubPanel");
    EXPECT_EQ(types[3]->name, "SecondConsecration");
    EXPECT_EQ(Manager().GetAttributes<QeFieldSkillPanelAttribute>().size(), 4u);
}

TEST_F(QeAttributeManagerTest, AClassListedByNameTakesItsTypeInItsPlace)
{
    // Remembered before the class's code arrives.
    EXPECT_EQ(Manager().GetFieldSkillSubPanelAttributeInfo(Skill::CONSECRATION).prefabs, "ConsecrationSubPanel");
    Manager().Register(QeClassType::Of<InheritsOnly, TaggedBase>("ConsecrationSubPanel")
                           .With<QeFieldSkillPanelAttribute>("ConsecrationSubPanel", true,
                                                             std::vector<Skill>{Skill::CONSECRATION}));

    const auto& types = Manager().GetTypes();
    ASSERT_EQ(types.size(), 3u) << "replaced, not appended";
    // Still at index 1, so its rank among classes serving the same skill is unchanged, while the
    // entry now also knows its C++ type and base.
    EXPECT_EQ(types[1]->name, "ConsecrationSubPanel");
    EXPECT_TRUE(types[1]->IsSubclassOf<TaggedBase>());
    EXPECT_EQ(Manager().FindClass(typeid(InheritsOnly)), types[1]);
    // The lookup reads the new entry, not the one it replaced.
    auto consecration = Manager().GetFieldSkillSubPanelAttributeInfo(Skill::CONSECRATION);
    EXPECT_EQ(consecration.prefabs, "ConsecrationSubPanel");
    EXPECT_TRUE(consecration.isHideTooltip);
}

TEST_F(QeAttributeManagerTest, NoChannelClassCarriesTheSoundTagSoNoneIsSelected)
{
    MusicChannel music;
    EffectChannel effect;
    const std::vector<ChannelBase*> channels{&music, &effect};
    // Neither channel class has been registered, so each kind gives an empty selection rather than
    // an error.
    for (auto type : engine::Enum<QeE_SoundManagerType>::Values())
        EXPECT_TRUE(Manager().GetSelectSoundManagerType(type, channels).empty());
}

TEST_F(QeAttributeManagerTest, SoundChannelsAreSelectedByTheirClassesTag)
{
    Manager().Register(QeClassType::Of<MusicChannel, ChannelBase>("MusicChannel")
                           .With<QeSoundManagerAttribute>(QeE_SoundManagerType::BGM));
    Manager().Register(QeClassType::Of<EffectChannel, ChannelBase>("EffectChannel")
                           .With<QeSoundManagerAttribute>(QeE_SoundManagerType::ETC));
    // Registered without a tag: being known to the manager is not enough to be selected.
    Manager().Register(QeClassType::Of<UntaggedChannel, ChannelBase>("UntaggedChannel"));
    MusicChannel music1, music2;
    EffectChannel effect;
    UntaggedChannel untagged;
    // The null entry must be skipped. Results keep the order of this list, so music1 comes before
    // music2.
    const std::vector<ChannelBase*> channels{&music1, &effect, nullptr, &untagged, &music2};

    EXPECT_EQ(Manager().GetSelectSoundManagerType(QeE_SoundManagerType::BGM, channels),
              (std::vector<ChannelBase*>{&music1, &music2}));
    EXPECT_EQ(Manager().GetSelectSoundManagerType(QeE_SoundManagerType::ETC, channels),
              (std::vector<ChannelBase*>{&effect}));
    EXPECT_TRUE(Manager().GetSelectSoundManagerType(QeE_SoundManagerType::NONE, channels).empty());
    EXPECT_TRUE(Manager().GetSelectSoundManagerType(QeE_SoundManagerType::VOICE, channels).empty());
}

TEST_F(QeAttributeManagerTest, InheritedTagsDoNotCountButDerivationDoes)
{
    Manager().Register(
        QeClassType::Of<TaggedBase>("TaggedBase").With<QeSoundManagerAttribute>(QeE_SoundManagerType::VOICE));
    // The base is named here but no tag is given, so the class may appear in the search by base
    // and not in the one by tag.
    Manager().Register(QeClassType::Of<InheritsOnly, TaggedBase>("InheritsOnly"));

    auto tagged = Manager().GetAttributeTypes<QeSoundManagerAttribute>();
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(tagged[0]->name, "TaggedBase");

    auto derived = Manager().GetSubClassTypeList<TaggedBase>();
    // TaggedBase itself is not counted among its own subclasses.
    ASSERT_EQ(derived.size(), 1u);
    EXPECT_EQ(derived[0]->name, "InheritsOnly");

    Manager().Register(QeClassType::Named("Twice")
                           .With<QeSoundManagerAttribute>(QeE_SoundManagerType::BGM)
                           .With<QeSoundManagerAttribute>(QeE_SoundManagerType::ETC));
    auto all = Manager().GetAllAttributes<QeSoundManagerAttribute>();
    // One entry per tagged class, in order of registration: TaggedBase with one tag, then Twice
    // with two.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].size(), 2u);
    // This list keeps one tag per class, and for Twice it is the first one attached, BGM.
    EXPECT_EQ(Manager().GetAttributesList<QeSoundManagerAttribute>()[1]->type, QeE_SoundManagerType::BGM);
}

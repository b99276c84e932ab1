#pragma once

#include "../../match/session/MatchStartFixture.h"
#include "data/GameDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/SkillDB.h"
#include "engine/platform/FakeDevice.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "support/SoundRig.h"
#include "ui/screens/OverlayComponents.h"
#include "engine/assets/MemoryAssetSource.h"

#include <memory>
#include <string>
#include <vector>

namespace room_test
{

namespace M = Varnholt::Model;

// The lobby with the waiting room on its real templates, the sounds recorded, and small tables:
// matching cards 1 (harbour background), 2 (a background the table lacks) and 0; researcher
// title 3; perk 10101 of group 1; potential skills 6001 and 6100. The background pictures, the
// mask "256" and the picture of skin 101 are in the test bundle.
class WaitingRoomCardsFixture : public match_test::MatchStartFixture
{
protected:
    void SetUp() override
    {
        // The base setup comes first because the steps below use inherited members such as
        // Resources().
        MatchStartFixture::SetUp();
        // The message box asks before a kick.
        RegisterOverlayComponents();
        auto pictures = std::make_shared<engine::MemoryAssetSource>("cards");
        // Only the first entry spells out std::pair: the loop takes its element type from it, and
        // the plain braces after it are converted to that type. The number serves as both width
        // and height.
        for (const auto& [entry, size] : {std::pair{"GoodsTex_Thum_LobbyRoom.png", 2}, {"GoodsTex_Thum_Harbour.png", 2},
                                          {"256.png", 256}, {"CharFull_00101.png", 1024}})
            pictures->AddAsset(entry, MakeTexture(entry, size, size));
        Resources().AddBundle(pictures);
        auto products = std::make_shared<ProductDB>();
        // Cards find their background by text: card 1 names BG_HARBOUR, the p_type of the single
        // background row below. BG_LAB and BG_GONE have no row.
        products->matchingCards = {Card(0, "CARD_BASIC", "BG_LAB"), Card(1, "CARD_HARBOUR", "BG_HARBOUR"),
                                   Card(2, "CARD_LOST", "BG_GONE")};
        BackgroundType harbour;
        harbour.p_type = "BG_HARBOUR";
        harbour.p_texture = "Harbour";
        products->background = {harbour};
        ResearcherTitleType title;
        title.p_code = 3;
        title.p_type = "TITLE_MASTER";
        title.p_texture = "Title_Master";
        products->researcherTitles = {title};
        GameDB::product = products;
        auto perks = std::make_shared<PerkDB>();
        PerkData perk;
        perk.id = 10101;
        perk.category = 10101;
        perks->data_list = {perk};
        GameDB::perk = perks;
        auto skills = std::make_shared<SkillDB>();
        for (int32_t id : {6001, 6100})
        {
            SkillData skill;
            skill.id = id;
            skill.skillId = id;
            skills->skillData.push_back(skill);
        }
        GameDB::skill = skills;
        // The rig is in place before the lobby is entered, and it is built on world, which it must
        // not outlive.
        sound = std::make_unique<SoundRig>(world);
        EnterLobby();
    }
    void TearDown() override
    {
        // Released before the base teardown, since the rig was built on the fixture's world.
        sound.reset();
        GameDB::Clear();
        MatchStartFixture::TearDown();
    }
    static MatchingCardType Card(int32_t code, const char* type, const char* background)
    {
        MatchingCardType card;
        card.p_code = code;
        card.p_type = type;
        card.p_backgroundType = background;
        return card;
    }
    // Skin 101 goes with the CharFull_00101.png picture that SetUp puts in the bundle.
    static M::Character Player(int64_t userNum, const std::string& nickname, int32_t team = 0)
    {
        M::Character character;
        character.userNum = userNum;
        character.userNickname = nickname;
        character.teamNumber = team;
        character.characterClass = 1;
        character.activeCharacterSkinType = 101;
        return character;
    }
    // The players as the room keeps them: records the cards share.
    static std::vector<std::shared_ptr<M::Character>> Records(const std::vector<M::Character>& players)
    {
        // Every record is a fresh copy, so a later change to the given vector does not reach the
        // records.
        std::vector<std::shared_ptr<M::Character>> records;
        for (const M::Character& player : players)
            records.push_back(std::make_shared<M::Character>(player));
        return records;
    }
    // User numbers start at 100 and names at P0: Players(3) gives 100 "P0", 101 "P1" and 102 "P2".
    // A count of 0 gives an empty roster.
    static std::vector<M::Character> Players(int count, int32_t team = 0)
    {
        std::vector<M::Character> players;
        for (int index = 0; index < count; ++index)
            players.push_back(Player(100 + index, "P" + std::to_string(index), team));
        return players;
    }
    // Looks only at the normal part's cells, not the team part's. An index past the end gives
    // null.
    QeUIL_GameWaiting_Item* Card(size_t index) const
    {
        const auto cards = Waiting()->p_partNormal()->p_joinedUserItems();
        return index < cards.size() ? cards[index] : nullptr;
    }
    template <class T> static T* Widget(QeUIL_GameWaiting_Item* card, const std::string& name)
    {
        engine::SceneObject* object = card->Owner()->FindDescendant(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // Asks the named object alone; whether a parent is hidden is not looked at here.
    static bool Shown(QeUIL_GameWaiting_Item* card, const std::string& name)
    {
        engine::SceneObject* object = card->Owner()->FindDescendant(name);
        return object != nullptr && object->ActiveSelf();
    }
    static std::string Text(QeUIL_GameWaiting_Item* card, const std::string& name)
    {
        auto* label = Widget<engine::ui::UILabel>(card, name);
        return label != nullptr ? label->Text() : std::string("<none>");
    }
    static std::string SpriteName(QeUIL_GameWaiting_Item* card, const std::string& name)
    {
        auto* sprite = Widget<engine::ui::UISprite>(card, name);
        return sprite != nullptr ? sprite->SpriteName() : std::string("<none>");
    }
    static std::string TextureName(QeUIL_GameWaiting_Item* card, const std::string& name)
    {
        auto* texture = Widget<engine::ui::UITexture>(card, name);
        return texture != nullptr && texture->MainTexture() != nullptr ? texture->MainTexture()->Name()
                                                                        : std::string("<none>");
    }
    // Counts over the rig's whole list of started effects, so a test that plays stamps in several
    // steps compares running totals.
    size_t StampsPlayed() const
    {
        size_t count = 0;
        for (QeE_SOUND_FX_TYPE started : sound->StartedEffects())
            count += started == QeE_SOUND_FX_TYPE::WAITROOM_STAMP ? 1 : 0;
        return count;
    }
    void SetClientVersion(const std::string& version) { services.Device().SetAppVersion(version); }

    std::unique_ptr<SoundRig> sound;
};

} // namespace room_test

#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
#include "observer/screens/WatchingLogPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Spectator_Minimap;
namespace engine
{
class TextureAsset;
}
namespace Varnholt::Model::Spectator
{
struct BattleActionSet;
struct UnitInfo;
} // namespace Varnholt::Model::Spectator

// The observer's overview: the map of the areas and the live log, whose lines it composes from
// the replayed actions (the log goes on while the one-player view shows). Children: "Minimap"
// (Spectator_Minimap), "LogPanel" (SpectateLogPanel), the reveal buttons "Btn_Corpse",
// "Btn_Trap", "Btn_Mob". Main thread only.
class SpectatorDefaultPanel : public Ingame_Panel<SpectatorDefaultPanel>
{
public:
    void ReceiveMessage(const Varnholt::Model::Spectator::BattleActionSet& set);
    void UpdateLog(const Varnholt::Model::Spectator::BattleActionSet& set);

    [[nodiscard]] static std::string GetName(const Varnholt::Model::Spectator::UnitInfo& unit);
    [[nodiscard]] static std::string GetNames(const std::vector<Varnholt::Model::Spectator::UnitInfo>& units);
    [[nodiscard]] static LogPicture GetTexture(const Varnholt::Model::Spectator::UnitInfo& unit);
    [[nodiscard]] static std::vector<LogPicture>
    GetTextures(const std::vector<Varnholt::Model::Spectator::UnitInfo>& units);
    [[nodiscard]] static std::string GetMonsterNames(const std::vector<int32_t>& monsters);
    [[nodiscard]] static std::vector<LogPicture> GetMonsterTextures(const std::vector<int32_t>& monsters);
    [[nodiscard]] static LogPicture GetAreaPicture(int32_t fieldType);
    [[nodiscard]] static std::string GetAreaName(int32_t fieldType);

    void OnClickCorpseButton();
    void OnClickMobButton();
    void OnClickTrapButton();

    [[nodiscard]] Spectator_Minimap* p_minimap() const { return minimap.Get(); }
    [[nodiscard]] SpectateLogPanel* p_logPanel() const { return logPanel.Get(); }

protected:
    void _Awake() override;
    void _OnDestroy() override;
    void OnOpen() override;

private:
    void Write(int64_t time, std::string text, std::vector<LogPicture> pictures);

    engine::Ref<Spectator_Minimap> minimap;
    engine::Ref<SpectateLogPanel> logPanel;
    std::shared_ptr<const engine::TextureAsset> killTex;
    std::vector<engine::Subscription> _subscriptions;
};

#pragma once

#include "core/QeSingleton.h"
#include "engine/runtime/Ref.h"
#include "model/records/BattleOptionParam.h"
#include "model/records/MatchingRecords.h"
#include "model/records/PlayMode.h"
#include "net/api/AuthProvider.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AuthTokenAcquirer;
class Ingame_Socket;
class MatchingSocket;

// The network session state of match-making. Main thread only.
class QeNetworkManager : public QeSingleton<QeNetworkManager>
{
public:
    // The key of the private room being joined or waited in; empty when none.
    std::string secretRoomKey;
    // A match was decided since the flag was last cleared.
    bool isGameWin = false;
    // The team prepare room's members as of the last MatchingWaiting; emptied by every scene
    // change, kept within the lobby after a session ends, so readers check it together with the
    // matching indicator's waiting flag.
    std::vector<Varnholt::Model::MatchingUser> p_teamRoomUserList;
    // The play mode of the last decided match.
    PlayMode previousPlayMode = PlayMode::NONE;

    // Set once the player has signed in during this run, and by the partner sign-out; never
    // cleared. Later visits of the start scene then run its shorter sequence.
    bool isSigninSession = false;
    // The acquirer of the current sign-in, kept for its next token fetch; null until a sign-in
    // makes one.
    std::shared_ptr<AuthTokenAcquirer> p_tokenAcquirer;

    // The sign-in provider of the partner sign-in bridge.
    [[nodiscard]] AuthProvider GetAuthProvider() const;
    // The options of the player's next match: the chosen supply boxes, then boosters, each sent
    // as goods when the inventory holds some of it (amount above 0) and as a product to buy
    // otherwise (ids the product table lacks, or products without goods, are skipped); the active
    // perks; the match-server regions in ping order, or the configured location's name alone
    // outside GO. None before sign-in.
    [[nodiscard]] std::optional<Varnholt::Model::BattleOptionParam> GetBattleOption() const;

    // ---- The checks before a mode is entered ----
    // True when the waiting room exists and waits (WAIT); it then shows "이미 매칭이 진행중입니다.".
    [[nodiscard]] bool CheckMatching() const;
    // True when the selected potential skill is one of the player's and bound to the team mode;
    // it then shows "팀전 잠재력으로 참가할 수 없습니다.". Non-team entries refuse to start.
    [[nodiscard]] bool IsActivatedTeamPotential() const;
    // Makes the selected potential skill the active one first, when the skill table has it; the
    // callback runs once that request answers with success (a refusal shows its own box and ends
    // the start), or at once without such a skill.
    void ChangeActivatedPotentialSkill(std::function<void()> callback) const;
    // Asks "/gameplay/check/{user}/{mode}"; the callback hears whether the mode may be entered
    // now: false on any failure, and false after the notice "[" + "점검 중입니다.]" for a closed mode.
    void CheckModeEnable(PlayMode playMode, std::function<void(bool)> callback) const;
    // Asks "/serverCheck"; runs the callback only when no maintenance runs or is announced. Else
    // the notice (the running one wins): in Korean a box whose closing quits the app; in other
    // languages a box whose confirm opens the community page and the start scene and whose other
    // answers quit. A failed request ends the entry silently.
    void CheckServerEnable(std::function<void()> serverEnableCallback) const;

    // The live match-making socket, or a new scene object "MatchingSocket" carrying one (it goes
    // with the scene).
    MatchingSocket* CreateMatchingSocket();

    // Destroys the match socket object at once when there is one, makes a new one from the
    // template "Ingame_Socket" (kept across scene loads), names it and returns its facade; null
    // (logged) when the template is missing or carries no Ingame_Socket.
    Ingame_Socket* CreateSocket(const std::string& name);
    // The live match socket object's facade, or null.
    [[nodiscard]] Ingame_Socket* p_socket() const;

    // Asks the server again whether the player has a running battle (after leaving a waiting
    // room); nothing is called back: a running one comes back through the central error
    // handling's battle-resume action.
    static void CheckingUserStatus();

private:
    // Box with the text key, title "알림", ERROR_OK.
    static void ShowNotice(std::string_view textKey);

    engine::Ref<Ingame_Socket> _socket;
};

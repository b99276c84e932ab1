'use strict';
// The way back into a guided match an account left (its client quit during tutorial 201 or 202;
// lib/queued-match.js keeps the match, its room and its last saved step on the account, and so in
// the state file, until the match ends):
//
//   GET {/api}/lobby               the first one of each such account in a server's run answers
//                                  cod 10005 with the error action 3 (battle resume), which sends
//                                  the client's lobby into its rejoin
//   GET {/api}/checkRunningBattle  answers the same while the match is kept
//   GET {/api}/battle/running/request  the match's room on this server's match socket (ahead of
//                                  lib/game-signin.js's look-up; the address is this run's)
//
// The rejoin's "reJoinRoom" on that address answers "tutorialNum",
// "tutorialStep" (the last saved) and "tutorialCleared" (false) with the match's start data.
// GET /__control/game/guided  {offered: [userNum, ...]}: the accounts sent back so far.

const { sendEnvelope, sendJson } = require('./http-io');

const PREFIX = '/api';
const HAS_RUNNING_BATTLE = 10005;
const BATTLE_RESUME = 3;

function install(context) {
  let offered = new Set();
  context.onReset(() => {
    offered = new Set();
  });

  context.addResponder((req, res) => {
    if (req.method !== 'GET' || typeof context.signedInAccount !== 'function') return false;
    const url = req.url.split('?')[0];
    const lookUp = url === `${PREFIX}/battle/running/request`;
    if (!lookUp && url !== `${PREFIX}/lobby` && url !== `${PREFIX}/checkRunningBattle`) return false;
    const account = context.signedInAccount(req);
    if (!account || !account.guidedMatch) return false;
    if (lookUp) {
      const { roomKey, battleSeatKey } = account.guidedMatch;
      sendEnvelope(res, 200, {
        isStarted: true, battleHost: `ws://${req.headers.host}/match/${roomKey}`, isChatRestricted: false, roomKey,
        battleSeatKey,
      });
      return 'guided';
    }
    if (url === `${PREFIX}/lobby`) {
      if (offered.has(account.userNum)) return false;
      offered.add(account.userNum);
    }
    sendEnvelope(res, HAS_RUNNING_BATTLE, undefined, 'a guided match of yours is running', BATTLE_RESUME);
    return 'guided';
  });

  context.addControl('GET', 'game/guided', (req, res) => sendJson(res, 200, { offered: [...offered] }));
}

module.exports = { name: 'guided-rejoin', install };

'use strict';
// A running match to go back into, for `scripts/run --match FILE`. Active only when the server was
// started with --match FILE (a match-socket scenario, as POST /__control/match/scenario takes in a
// file); then:
//
//   - the match socket plays FILE from the start (and again after POST /__control/reset);
//   - every signed-in player (lib/game-signin.js) has a started match on this server's match
//     socket: GET {/api}/battle/running/request answers {isStarted: true, battleHost:
//     "ws://<Host>/match/road", isChatRestricted: false, roomKey: "ROAD-1", battleSeatKey:
//     "road-seat"};
//   - the first GET {/api}/lobby of a signed-in player, once per server run (a reset offers it
//     again), answers cod 10005 with the error action 3 (battle resume), which sends the client's
//     lobby into its rejoin box; later ones go on to the lobby module.
//
// With --match-log FILE every frame the match socket receives is appended to that file, one JSON
// line each ({seq, conn, text, envelope} as GET /__control/match/received lists them); the file
// is emptied when the server starts. GET /__control/match/road answers {file, resumeOffered,
// runningAnswers, log}. Requests show in the request log (`responder` "road").

const fs = require('fs');
const path = require('path');
const { sendJson, sendEnvelope } = require('./http-io');

const PREFIX = '/api';
const HAS_RUNNING_BATTLE = 10005;
const BATTLE_RESUME = 3;

// The scenario file as the match socket takes it; a file that is not one stops the server.
function readScenario(file) {
  let scenario;
  try {
    scenario = JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (error) {
    throw new Error(`--match ${file}: not a readable JSON file (${error.message})`);
  }
  if (scenario === null || typeof scenario !== 'object' || Array.isArray(scenario)
    || scenario.methods === null || typeof scenario.methods !== 'object' || Array.isArray(scenario.methods)) {
    throw new Error(`--match ${file}: a scenario {"methods": {...}} expected`);
  }
  return scenario;
}

function install(context) {
  const startup = context.args ?? {};
  if (!startup.match) return;
  const file = path.resolve(startup.match);
  const scenario = readScenario(file);
  let resumeOffered = false;
  let runningAnswers = 0;

  const play = () => {
    context.setMatchScenario(JSON.parse(JSON.stringify(scenario)));
    resumeOffered = false;
  };
  play();
  context.onReset(play);

  const log = startup.matchLog ? path.resolve(startup.matchLog) : null;
  if (log) {
    fs.mkdirSync(path.dirname(log), { recursive: true });
    fs.writeFileSync(log, '');
    context.onMatchReceived((entry) => fs.appendFileSync(log, `${JSON.stringify(entry)}\n`));
  }

  context.addResponder((req, res) => {
    if (req.method !== 'GET') return false;
    const url = req.url.split('?')[0];
    const signedIn = context.signedInAccount ? context.signedInAccount(req) : undefined;
    if (signedIn === undefined) return false;
    if (url === `${PREFIX}/battle/running/request`) {
      runningAnswers += 1;
      sendEnvelope(res, 200, {
        isStarted: true,
        battleHost: `ws://${req.headers.host}/match/road`,
        isChatRestricted: false,
        roomKey: 'ROAD-1',
        battleSeatKey: 'road-seat',
      });
      return 'road';
    }
    if (url === `${PREFIX}/lobby` && !resumeOffered) {
      resumeOffered = true;
      sendEnvelope(res, HAS_RUNNING_BATTLE, undefined, 'a match of yours is running', BATTLE_RESUME);
      return 'road';
    }
    return false;
  });

  context.addControl('GET', 'match/road', (req, res) =>
    sendJson(res, 200, { file, resumeOffered, runningAnswers, log }));
}

module.exports = { name: 'match-road', install };

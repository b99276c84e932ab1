'use strict';
// The game server's routes around a match's entry: the maintenance check, the mode gate, the
// latency probe's server list, the potential skill of the next match, the tutorial start and clear
// and the running-battle check. Inactive until POST /__control/game/gameplay (or the server was started
// with --signin, as scripts/run starts it, which a reset restores); then, under {prefix}, each as
// an envelope {"cod", "msg", "eac", "rst"}:
//
//   GET  /serverCheck                          {serverCheck, beforeServerCheck}
//   GET  /gameplay/check/{userNum}/{mode}      {isPossible}: false for a mode in `closedModes`
//   GET  /pingServerList                       {serverList: [{rg, rgd, ip, pingTime}]}
//   GET  /users/{userNum}/changePotentialSkill/{skillId}
//                                              {activatedPotentialSkillId: skillId}; a skill in
//                                              `refusePotential` ({"<id>": cod}) gets that code
//   POST /tutorial/startBattle/{tutorialNum}   body: battle options (JSON); {userTutorial: {unm,
//                                              ttn, clr: false}, ingameServerInfo: {a, t, rk}}: "a"
//                                              `tutorialAddress` or "ws://<Host>/match/tutorial",
//                                              "t" a fresh seat key ("tseat-<n>"), "rk" "TUTORIAL-<n>";
//                                              "unm" the signed-in player's number (0 without one),
//                                              "ttn" `tutorialNum` when given, else the path's
//   GET  /tutorial/clear/{tutorialNum}         {reward}: the signed-in account's tutorial of that
//                                              number is marked cleared in its tutorial list; the
//                                              first clear credits the goods of its row in the game
//                                              content's metaData/tutorial.json and answers true, a
//                                              clear again (or a number without goods, or no account)
//                                              false; nothing goes over the match socket
//   GET  /checkRunningBattle                   cod 200 without "rst": no battle is running
//
//   POST /__control/game/gameplay       {prefix ("/api"), serverCheck (false), beforeServerCheck
//                                        (false), closedModes ([]), pingServers, refusePotential
//                                        ({}), tutorialAddress, tutorialNum} replaces the state
//   POST /__control/game/gameplay/fail  {route, status | cod, msg, eac | hold, times (1; 0 =
//                                        always)}: the route as written above, e.g.
//                                        "/gameplay/check/{userNum}/{mode}"
//   GET  /__control/game/gameplay       {requests: [{route, params, body}]} in arrival order
// Requests show in the ordinary request log (`responder` "gameplay").

const { sendJson, readJson, envelopeBytes, sendBody, findRoute, takeFailure, answerFailure, readOptions,
  scriptFailure } = require('./http-io');
const { seatOwners } = require('./seat-entry');

// The latency probe's regions when the state names none: this machine only.
const PING_SERVERS = [{ rg: 'KR', rgd: 'Local', ip: '127.0.0.1', pingTime: 0 }];

const ROUTES = [
  ['GET', '/serverCheck'],
  ['GET', '/gameplay/check/{userNum}/{mode}'],
  ['GET', '/pingServerList'],
  ['GET', '/users/{userNum}/changePotentialSkill/{skillId}'],
  ['POST', '/tutorial/startBattle/{tutorialNum}'],
  ['GET', '/tutorial/clear/{tutorialNum}'],
  ['GET', '/checkRunningBattle'],
];

function stateOf(definition) {
  return {
    prefix: definition.prefix ?? '/api',
    serverCheck: Boolean(definition.serverCheck),
    beforeServerCheck: Boolean(definition.beforeServerCheck),
    closedModes: (definition.closedModes ?? []).map(String),
    pingServers: Array.isArray(definition.pingServers) ? definition.pingServers : PING_SERVERS,
    refusePotential: definition.refusePotential ?? {},
    tutorialAddress: definition.tutorialAddress,
    tutorialNum: definition.tutorialNum,
  };
}

function install(context) {
  const startup = context.args ?? {};
  const fromCommandLine = () => (startup.signin || startup.signinState ? stateOf({}) : null);
  let state = fromCommandLine();
  let failures = [];
  let held = [];
  let requests = [];
  let nextSeat = 1;

  context.onReset(() => {
    state = fromCommandLine();
    failures = [];
    for (const res of held) res.destroy();
    held = [];
    requests = [];
    nextSeat = 1;
  });

  function answer(req, found) {
    const { params } = found;
    switch (found.pattern) {
      case '/serverCheck':
        return { rst: { serverCheck: state.serverCheck, beforeServerCheck: state.beforeServerCheck } };
      case '/gameplay/check/{userNum}/{mode}':
        return { rst: { isPossible: !state.closedModes.includes(String(params.mode)) } };
      case '/pingServerList':
        return { rst: { serverList: state.pingServers } };
      case '/users/{userNum}/changePotentialSkill/{skillId}': {
        const refused = state.refusePotential[String(params.skillId)];
        if (refused !== undefined) return { cod: Number(refused), msg: 'the potential skill cannot be used' };
        return { rst: { activatedPotentialSkillId: Number(params.skillId) } };
      }
      case '/tutorial/startBattle/{tutorialNum}': {
        const n = nextSeat++;
        const seatKey = `tseat-${n}`;
        const account = context.signedInAccount ? context.signedInAccount(req) : undefined;
        if (account !== undefined) {
          // The seat remembers its tutorial: its "createTutorialRoom" plays that number's template.
          seatOwners(context).set(seatKey, {
            userNum: account.userNum, nickname: account.user?.nnm ?? '', tutorialNum: Number(params.tutorialNum),
          });
        }
        return {
          rst: {
            userTutorial: {
              unm: account?.userNum ?? 0,
              ttn: state.tutorialNum ?? Number(params.tutorialNum),
              clr: false,
            },
            ingameServerInfo: {
              a: state.tutorialAddress ?? `ws://${req.headers.host}/match/tutorial`,
              t: seatKey,
              rk: `TUTORIAL-${n}`,
            },
          },
        };
      }
      case '/tutorial/clear/{tutorialNum}': {
        const cleared = context.clearTutorialFor ? context.clearTutorialFor(req, Number(params.tutorialNum)) : undefined;
        return { rst: { reward: cleared?.reward ?? false } };
      }
      case '/checkRunningBattle':
        return {};
      default:
        return { cod: 404, msg: 'no such route' };
    }
  }

  context.addResponder((req, res, body) => {
    const found = state === null ? undefined : findRoute(req, state.prefix, ROUTES);
    if (found === undefined) return false;
    let options = null;
    if (req.method === 'POST') {
      options = readOptions(res, body);
      if (options === undefined) return 'gameplay';
    }
    requests.push({ route: found.pattern, params: found.params, body: options });
    const failure = takeFailure(failures, found.pattern);
    if (failure) {
      answerFailure(res, failure, held);
      return 'gameplay';
    }
    const { rst, cod = 200, msg = '' } = answer(req, found);
    sendBody(res, 200, envelopeBytes(rst, { cod, msg }));
    return 'gameplay';
  });

  context.addControl('POST', 'game/gameplay', (req, res, body) => {
    state = stateOf(readJson(body));
    requests = [];
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/gameplay/fail', (req, res, body) =>
    scriptFailure(res, body, failures, ROUTES, 'gameplay/fail'));
  context.addControl('GET', 'game/gameplay', (req, res) => sendJson(res, 200, { requests }));
}

module.exports = { name: 'game-gameplay', install };

'use strict';
// The "profile" content set (`--content profile`, content-sets.js) and the nickname routes of the
// profile screen. The set makes the account a carnivore player of WOLF3 (3,400 rank points, its
// twelve carnivore games of the season played: placed), 50 researcher experience (level 1, half
// way to level 2) and one nickname change ticket ("33-NICKNAME_CHANGE_TICKET"); `profile` holds
// the season's carnivore games (12) for the routes of the records.
//
// The routes answer every signed-in account (lib/game-signin.js's session; none: cod 9061), under
// "/api", as envelopes:
//
//   POST /users/{n}/nickname/duplicationCheck   body: the nickname as a JSON string; {purchaseResult:
//                                               true} when it is free; cod 9101 when another account
//                                               or a scripted player ("Brisk", "Bram") holds it, or
//                                               the body is no text
//   POST /users/{n}/nickname                    the same body; uses one nickname change ticket and
//                                               makes the nickname the account's (kept in the state
//                                               file): {nickname}. A name taken: cod 9101; no ticket
//                                               held: cod 9304
//
// Both answer cod 9060 when {n} is not the signed-in account.
//
//   POST /__control/game/profile/fail   {route, times (1; 0 = always), status | cod, msg, eac | hold}:
//                                       the next requests of the route (its path as written above,
//                                       e.g. "/users/{n}/nickname") fail
//   GET  /__control/game/profile        {requests: [url, ...]}: the routes' requests in arrival order
// Requests show in the request log (`responder` "profile").

const { sendJson, envelopeBytes, sendBody, findRoute, takeFailure, scriptFailure, answerFailure } =
  require('./http-io');
// The records the statistics routes answer (play counts, two seasons, twelve recent games).
const { profileRecords } = require('./profile-records');
const clock = require('./run-clock');

const TICKET = '33-NICKNAME_CHANGE_TICKET';
const WOLF3 = 33;
// The scripted players of the other modules, whose names no account may take.
const SCRIPTED_NAMES = ['Brisk', 'Bram'];

function profileContent(lobby, account, now = clock.now()) {
  profileRecords(lobby, account, now);
  lobby.user = { ...(lobby.user ?? {}), leg: WOLF3, lrp: 3400, re: 50 };
  lobby.lobby = { ...(lobby.lobby ?? {}), carnivorousTenPlay: 10 };
  const goods = lobby.invenGoodsList ?? [];
  const n = Math.max(account.userNum * 100, ...goods.map((g) => Number(g.n ?? 0))) + 1;
  lobby.invenGoodsList = [...goods.filter((g) => g.c !== TICKET),
    { c: TICKET, a: 1, n, un: account.userNum, ia: false }];
  lobby.profile = { carnivoreGames: 12 };
  return lobby;
}

class Refusal {
  constructor(cod, msg) {
    this.cod = cod;
    this.msg = msg;
  }
}

// A nickname request's body is the name as one JSON text; anything else is refused with 9101.
function nicknameOf(body) {
  let value;
  try {
    value = JSON.parse(body.toString('utf8'));
  } catch {
    value = undefined;
  }
  if (typeof value !== 'string' || value.length === 0) throw new Refusal(9101, 'no nickname given');
  return value;
}

// Refuses with 9101 a name that a scripted player or another account holds.
function checkFree(context, nickname, account) {
  const taken = SCRIPTED_NAMES.includes(nickname) ||
    (context.nicknameTakenByOther ? context.nicknameTakenByOther(nickname, account.userNum) : false);
  if (taken) throw new Refusal(9101, 'That nickname is taken.');
}

// The account takes the name, kept in the state file.
function takeNickname(context, account, nickname) {
  account.user = { ...account.user, nnm: nickname };
  if (context.saveAccounts) context.saveAccounts();
}

function install(context) {
  let failures = [];
  let held = [];
  let requests = [];
  context.onReset(() => {
    failures = [];
    for (const res of held) res.destroy();
    held = [];
    requests = [];
  });


  const routes = [
    ['POST', '/users/{n}/nickname/duplicationCheck', (lobby, account, body) => {
      checkFree(context, nicknameOf(body), account);
      return { purchaseResult: true };
    }],
    ['POST', '/users/{n}/nickname', (lobby, account, body) => {
      const nickname = nicknameOf(body);
      checkFree(context, nickname, account);
      const goods = lobby.invenGoodsList ?? [];
      const ticket = goods.find((g) => g.c === TICKET && Number(g.a ?? 0) > 0);
      if (ticket === undefined) throw new Refusal(9304, 'no nickname change ticket');
      ticket.a -= 1;
      if (ticket.a === 0) lobby.invenGoodsList = goods.filter((g) => g !== ticket);
      takeNickname(context, account, nickname);
      return { nickname };
    }],
  ];

  context.addResponder((req, res, body) => {
    const found = findRoute(req, '/api', routes);
    if (found === undefined) return false;
    const account = context.signedInAccount ? context.signedInAccount(req) : undefined;
    const lobby = typeof context.lobbyOf === 'function' ? context.lobbyOf(req) : undefined;
    if (account === undefined || !lobby) return false;
    requests.push(req.url);
    const failure = takeFailure(failures, found.pattern);
    if (failure) {
      answerFailure(res, failure, held);
      return 'profile';
    }
    let bytes;
    if (String(found.params.n) !== String(account.userNum)) {
      bytes = envelopeBytes(null, { cod: 9060, msg: 'not the signed-in player' });
    } else {
      try {
        bytes = envelopeBytes(found.route[2](lobby, account, body ?? Buffer.alloc(0)));
      } catch (error) {
        if (!(error instanceof Refusal)) throw error;
        bytes = envelopeBytes(null, { cod: error.cod, msg: error.msg });
      }
    }
    sendBody(res, 200, bytes);
    return 'profile';
  });

  context.addControl('POST', 'game/profile/fail', (req, res, body) =>
    scriptFailure(res, body, failures, routes, 'game/profile/fail'));
  context.addControl('GET', 'game/profile', (req, res) => sendJson(res, 200, { requests }));
}

module.exports = { name: 'profile-content', install, profileContent, Refusal, nicknameOf, checkFree, takeNickname };

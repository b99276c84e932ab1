'use strict';
// The first nickname of a new player, chosen in the story screen's nickname popup.
//
// The route answers every signed-in account (lib/game-signin.js's session) under "/api", as an
// envelope:
//
//   POST /users/{n}/initNickname   body: the nickname as one JSON string. A free name becomes the
//                                  account's (kept in the state file): {nickname}. A name another
//                                  account or a scripted player ("Brisk", "Bram") holds, or a body
//                                  that is no text: cod 9101. {n} other than the signed-in
//                                  account: cod 9060
//
//   POST /__control/game/initnickname/fail  {route ("/users/{n}/initNickname"), times (1; 0 =
//                                           always), status | cod, msg, eac | hold}: the next
//                                           requests fail (`hold`: no answer at all)
//   POST /__control/game/initnickname/rename {nickname, times (1; 0 = always)}: the next creations
//                                           that succeed store and answer that name instead of
//                                           the one typed (a server that adjusts names)
//   GET  /__control/game/initnickname       {requests: [{url, body}, ...]} in arrival order
// Requests show in the request log (`responder` "initnickname").

const { sendJson, envelopeBytes, sendBody, findRoute, takeFailure, scriptFailure, answerFailure, readJson } =
  require('./http-io');

// The nickname rules are the profile's: the same body, the same names taken.
const { Refusal, nicknameOf, checkFree, takeNickname } = require('./profile-content');

function install(context) {
  let failures = [];
  let held = [];
  let requests = [];
  let renames = []; // {nickname, left (0 = always)}
  context.onReset(() => {
    failures = [];
    renames = [];
    for (const res of held) res.destroy();
    held = [];
    requests = [];
  });

  const routes = [
    ['POST', '/users/{n}/initNickname', (account, body) => {
      const typed = nicknameOf(body);
      checkFree(context, typed, account);
      const rename = renames[0];
      let nickname = typed;
      if (rename) {
        nickname = rename.nickname;
        if (rename.left > 0 && --rename.left === 0) renames.shift();
      }
      takeNickname(context, account, nickname);
      return { nickname };
    }],
  ];

  context.addResponder((req, res, body) => {
    const found = findRoute(req, '/api', routes);
    if (found === undefined) return false;
    const account = context.signedInAccount ? context.signedInAccount(req) : undefined;
    if (account === undefined) return false;
    const bytes = body ?? Buffer.alloc(0);
    requests.push({ url: req.url, body: bytes.toString('utf8') });
    const failure = takeFailure(failures, found.pattern);
    if (failure) {
      answerFailure(res, failure, held);
      return 'initnickname';
    }
    let answer;
    if (String(found.params.n) !== String(account.userNum)) {
      answer = envelopeBytes(null, { cod: 9060, msg: 'not the signed-in player' });
    } else {
      try {
        answer = envelopeBytes(found.route[2](account, bytes));
      } catch (error) {
        if (!(error instanceof Refusal)) throw error;
        answer = envelopeBytes(null, { cod: error.cod, msg: error.msg });
      }
    }
    sendBody(res, 200, answer);
    return 'initnickname';
  });

  context.addControl('POST', 'game/initnickname/fail', (req, res, body) =>
    scriptFailure(res, body, failures, routes, 'game/initnickname/fail'));
  context.addControl('POST', 'game/initnickname/rename', (req, res, body) => {
    const definition = readJson(body);
    const times = definition.times ?? 1;
    if (typeof definition.nickname !== 'string' || definition.nickname === '' ||
        !Number.isInteger(times) || times < 0) {
      return sendJson(res, 400, { error: 'game/initnickname/rename: a nickname and a whole times expected' });
    }
    renames.push({ nickname: definition.nickname, left: times });
    return sendJson(res, 200, { renames: renames.length });
  });
  context.addControl('GET', 'game/initnickname', (req, res) => sendJson(res, 200, { requests }));
}

module.exports = { name: 'story-nickname', install };

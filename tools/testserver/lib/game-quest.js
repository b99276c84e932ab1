'use strict';
// The game server's quest routes the client's result screens use, as API envelopes
// {"cod", "msg", "eac", "rst"}:
//
//   GET {prefix}/quest/shareGameResult   a shared match result: answers {"quest": q}, q true
//        when the share completed the player's share quest (only the first share of the day
//        does; later ones answer false).
//
// Silent until POST /__control/game/quest {prefix = "/api", quest = true} sets it up (a reset
// makes it silent again): `quest` is the first answer's flag.
//   POST /__control/game/quest/fail {status | cod (msg, eac) | destroy, times = 1 (0: all)}
//        fails the next requests: that HTTP status, an error envelope, or a cut connection.
//   GET /__control/game/quest    {"requests": [{seq, url, session}]}: every request in order,
//        "session" the raw "X-Vh-Session" header (null when absent).
// Requests also show in the ordinary request log (`responder` "quest").

const { sendJson, sendEnvelope, parseObject, nextFailure, sendFailure } = require('./http-io');

function install(context) {
  let config = null;
  let failures = [];
  let requests = [];
  let answered = 0;

  function reset() {
    config = null;
    failures = [];
    requests = [];
    answered = 0;
  }
  reset();
  context.onReset(reset);

  context.addResponder((req, res) => {
    if (config === null || req.method !== 'GET') return false;
    if (req.url.split('?')[0] !== `${config.prefix}/quest/shareGameResult`) return false;
    const session = Object.entries(req.headers).find(([name]) => name.toLowerCase() === 'x-vh-session');
    requests.push({ seq: requests.length + 1, url: req.url, session: session ? session[1] : null });
    const failure = nextFailure(failures);
    if (failure) {
      sendFailure(failure, req, res);
      return 'quest';
    }
    const quest = answered === 0 && config.quest;
    answered += 1;
    sendEnvelope(res, 200, { quest });
    return 'quest';
  });

  context.addControl('POST', 'game/quest', (req, res, body) => {
    const definition = parseObject(body.length ? body : Buffer.from('{}'));
    if (definition === null) return sendJson(res, 400, { error: 'quest: JSON object expected' });
    config = { prefix: String(definition.prefix ?? '/api'), quest: definition.quest !== false };
    failures = [];
    requests = [];
    answered = 0;
    return sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/quest/fail', (req, res, body) => {
    const failure = parseObject(body.length ? body : Buffer.from('{}'));
    if (failure === null) return sendJson(res, 400, { error: 'quest/fail: JSON object expected' });
    const times = Number(failure.times ?? 1);
    if (!Number.isInteger(times) || times < 0) {
      return sendJson(res, 400, { error: 'quest/fail: times must be a whole number, 0 or more' });
    }
    failures.push({ ...failure, times, left: times });
    return sendJson(res, 200, { failures: failures.length });
  });
  context.addControl('GET', 'game/quest', (req, res) => {
    sendJson(res, 200, { requests });
  });
}

module.exports = { name: 'game-quest', install };

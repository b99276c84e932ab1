'use strict';
// The game server's quest routes, as API envelopes {"cod", "msg", "eac", "rst"}:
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
//
// The signed-in account's own quests (`quests` of its lobby, which the content set "quests" of
// lib/quest-content.js gives), under "/api":
//
//   GET /quest/all                 {isExistExpiredReward: false, progressList}: the account's quests
//   GET /quest/clear/check         the five reward flags (dailyQuestClear, weeklyQuestClear,
//                                  tutorialQuestClear, dailyEventQuestClear, iPassQuestClear)
//   GET /quest/clear/{qpid}        receives one of the account's quests: {reward, progress}, the
//                                  quest now received; currencies are credited (the balance in the
//                                  header "X-Vh-{ASSET}"), pass points (24) raise the running
//                                  episode (at most 6000). A weekly award (1001 to 1003) is cleared
//                                  once the received weekly quests reach its goal. Not cleared: cod
//                                  9112; received before: cod 9113. A qpid that is not the
//                                  account's goes on to the event routes (lib/event-content.js).
//   GET /quest/allClear/{type}     receives every cleared quest of the family (100 takes 101 too;
//                                  an unpaid pass leaves the paid tier's quests):
//                                  {isExistExpiredReward: false, progressList: the received ones}
// Rewards and goals are the game content's quest table (--game-content DIR: DIR/metaData/
// quest.json); the paid tier adds a quest's bonus to its pass points only for a paid pass.
//   POST /__control/game/quests/fail {route (one of the four patterns above), times = 1 (0: all),
//        status | cod (msg, eac) | hold}: the route's next requests fail so, or get no answer
//        until the next reset
//   GET  /__control/game/quests    {requests: [url, ...]}: the requests of the four routes

const fs = require('fs');
const path = require('path');
const {
  sendJson, sendEnvelope, parseObject, nextFailure, sendFailure, envelopeBytes, sendBody, findRoute, takeFailure,
  scriptFailure, answerFailure,
} = require('./http-io');
const { questFlags } = require('./quest-content');
const clock = require('./run-clock');

const MAX_PASS_POINT = 6000;
// Currency sub-types and the user record's keys.
const CURRENCY_KEYS = { GOLD: 'gld', GEM: 'gem', GORRINPOINT: 'gpn', CREDIT: 'cd', MILEAGE: 'ma', EXPERIMENT_MEMORY: 'em' };

class Refusal {
  constructor(cod, msg) {
    this.cod = cod;
    this.msg = msg;
  }
}

function readQuestTable(dir) {
  if (!dir) return new Map();
  const file = path.join(dir, 'metaData', 'quest.json');
  if (!fs.existsSync(file)) return new Map();
  const rows = JSON.parse(fs.readFileSync(file, 'utf8')).questData ?? [];
  return new Map(rows.map((row) => [row.qid, row]));
}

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

  installOwnQuests(context);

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

function installOwnQuests(context) {
  const table = readQuestTable((context.args || {}).gameContent);
  let failures = [];
  let held = [];
  let requests = [];
  context.onReset(() => {
    failures = [];
    for (const res of held) res.destroy();
    held = [];
    requests = [];
  });

  const goodsOf = (code) => {
    const [type, sub] = String(code ?? '').split('-');
    return { type: Number(type), sub };
  };
  const isAward = (quest) => quest.qd >= 1001 && quest.qd <= 1003;
  const isPaidTier = (quest) => (table.get(quest.qd)?.qt ?? 0) === 101;
  const passOf = (lobby) => lobby.lobby?.activeIlvennePass ?? null;
  // Weekly awards are earned by receiving weekly quests.
  const settleAwards = (lobby) => {
    const received = lobby.quests.filter((q) => q.rt === 2 && !isAward(q) && q.r).length;
    for (const quest of lobby.quests) {
      if (isAward(quest)) quest.c = received >= (table.get(quest.qd)?.cnt ?? 0);
    }
  };
  // Credits one received quest: the reward (and, for a paid pass, the pass bonus) to the balances
  // or to the running episode; answers the reward goods.
  const grant = (req, lobby, quest, headers) => {
    const row = table.get(quest.qd);
    const reward = row?.rgs ?? null;
    if (reward === null) return null;
    const pass = passOf(lobby);
    const goods = goodsOf(reward.c);
    let amount = Number(reward.a ?? 0);
    if (goods.type === 24) {
      if (pass && pass.paid && row.bgs) amount += Number(row.bgs.a ?? 0);
      if (pass) pass.point = Math.min(MAX_PASS_POINT, Number(pass.point ?? 0) + amount);
    } else if (goods.type === 1 && CURRENCY_KEYS[goods.sub] && context.spendCurrency) {
      const spent = context.spendCurrency(req, CURRENCY_KEYS[goods.sub], -amount);
      if (spent !== undefined) headers[`X-Vh-${goods.sub}`] = String(spent.balance);
    }
    return { c: reward.c, a: amount };
  };
  const receive = (req, lobby, quest, headers) => {
    quest.r = true;
    const reward = grant(req, lobby, quest, headers);
    settleAwards(lobby);
    return reward;
  };

  const routes = [
    ['GET', '/quest/all', (req, lobby) => ({ isExistExpiredReward: false, progressList: lobby.quests })],
    ['GET', '/quest/clear/check', (req, lobby) => questFlags(lobby)],
    ['GET', '/quest/allClear/{type}', (req, lobby, { type }, headers) => {
      const family = Number(type);
      const families = family === 100 ? [100, 101] : [family];
      const pass = passOf(lobby);
      const now = clock.now();
      const received = [];
      for (const quest of lobby.quests) {
        if (!families.includes(quest.rt) || !quest.c || quest.r || isAward(quest) || !(quest.ed > now)) continue;
        if (families.includes(100) && isPaidTier(quest) && !(pass && pass.paid)) continue;
        receive(req, lobby, quest, headers);
        received.push(quest);
      }
      return { isExistExpiredReward: false, progressList: received };
    }],
    ['GET', '/quest/clear/{qpid}', (req, lobby, { qpid }, headers) => {
      const quest = lobby.quests.find((q) => String(q.qpid) === String(qpid));
      if (isAward(quest)) settleAwards(lobby);
      if (quest.r) throw new Refusal(9113, 'already rewarded');
      if (!quest.c) throw new Refusal(9112, 'not cleared');
      const reward = receive(req, lobby, quest, headers);
      return { reward, progress: quest };
    }],
  ];

  context.addResponder((req, res) => {
    const lobby = typeof context.lobbyOf === 'function' ? context.lobbyOf(req) : undefined;
    if (!lobby || !Array.isArray(lobby.quests)) return false;
    const found = findRoute(req, '/api', routes);
    if (found === undefined) return false;
    // Another module's quests (the event quests) answer their own clears.
    if (found.pattern === '/quest/clear/{qpid}' &&
        !lobby.quests.some((q) => String(q.qpid) === String(found.params.qpid))) return false;
    requests.push(req.url);
    const failure = takeFailure(failures, found.pattern);
    if (failure) {
      answerFailure(res, failure, held);
      return 'quest';
    }
    const headers = {};
    let bytes;
    try {
      bytes = envelopeBytes(found.route[2](req, lobby, found.params, headers));
    } catch (error) {
      if (!(error instanceof Refusal)) throw error;
      bytes = envelopeBytes(null, { cod: error.cod, msg: error.msg });
    }
    res.writeHead(200, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': bytes.length, ...headers });
    res.end(bytes);
    return 'quest';
  });

  context.addControl('POST', 'game/quests/fail', (req, res, body) => scriptFailure(res, body, failures, routes, 'quests/fail'));
  context.addControl('GET', 'game/quests', (req, res) => sendJson(res, 200, { requests }));
}

module.exports = { name: 'game-quest', install };

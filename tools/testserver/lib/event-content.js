'use strict';
// The game server's event routes: the player's attendance records, the first-purchase claim and
// the gem-use / vote-spend event quests, each an envelope {"cod", "msg", "eac", "rst"} under the
// prefix ("/api"):
//
//   GET /event/list                      {attendanceEventRecords}
//   GET /users/firstInAppEvent/{sub}     claims the first-purchase reward of the character {sub}:
//                                         the record becomes rewarded; {attendanceEventRecord,
//                                         provideResult: {gs: {c: "2-{sub}", a: 1}}}. No FIRST_INAPP
//                                         record: cod 9300; no purchase counted yet (count 0):
//                                         cod 9112; claimed before: cod 9113
//   GET /quest/gemEvent, /quest/voteEvent   {isExistExpiredReward: false, progressList}: the quests
//                                         of renewal type 10 / 12
//   GET /quest/clear/{qpid}              receives an event quest's reward: {reward, progress} with
//                                         the quest now rewarded; unknown qpid: cod 9111; not cleared:
//                                         cod 9112; rewarded before: cod 9113
//
// Whose events: a test's state (POST /__control/game/events), else the signed-in account's
// `events` (game-signin.js's session), as seedFirstVisitEvents gives a new account; neither: the
// request goes on to the other modules. The lobby summary of an account with events carries its
// records and event quests (game-lobby.js asks `context.lobbyEventsOf`).
//
//   POST /__control/game/events       {prefix, attendanceEventRecords, quests, rewards: {questId:
//                                      goods}} replaces the test's state; {} drops it
//   POST /__control/game/events/fail  {route, times (1; 0 = always), status | cod, msg, eac | hold}:
//                                      the route's pattern as written above ("/event/list",
//                                      "/users/firstInAppEvent/{sub}", "/quest/gemEvent",
//                                      "/quest/voteEvent", "/quest/clear/{qpid}")
//   POST /__control/game/events/delay {route, ms, times (1; 0 = always)}: the route's next answers
//                                      come that many milliseconds late (to order two replies)
//   GET  /__control/game/events       {requests: [url, ...], state}: what the routes answered from
// Requests show in the ordinary request log (`responder` "events").

const { sendJson, readJson, sendBody, envelopeBytes, findRoute, takeFailure, scriptFailure, answerFailure } =
  require('./http-io');

const HOUR = 60 * 60 * 1000;
const DAY = 24 * HOUR;

// Event ids of the attendance records and renewal types of the event quests.
const NEW_USER = 1;
const FIRST_INAPP = 3;
const REPEAT = 5;
const GEM_EVENT = 10;
const VOTE_SPEND_EVENT = 12;

// The first-visit events of a new account, timed from `now` (epoch ms): a seven-day welcome
// attendance at day 3, counted at this visit; a first purchase counted and not yet claimed; a
// repeat attendance at day 4 counted earlier today; and three gem-event quests (one cleared, one
// under way, one received) whose rewards are the game content's quest rows 3001 to 3003.
function seedFirstVisitEvents(account, now) {
  const unm = account.userNum;
  const record = (eid, cnt, atv, days) => ({
    eid, cnt, atv, sd: now - days * DAY, lad: now - (atv ? 0 : HOUR), ed: now + 14 * DAY, rwd: false,
  });
  const quest = (n, qd, pg, c, r) => ({ qpid: unm * 100 + n, qd, pg, c, r, rt: GEM_EVENT, ed: now + 7 * DAY });
  account.events = {
    attendanceEventRecords: [
      record(NEW_USER, 3, true, 2),
      record(FIRST_INAPP, 1, false, 1),
      record(REPEAT, 4, false, 3),
    ],
    quests: [quest(1, 3001, 100, true, false), quest(2, 3002, 120, false, false), quest(3, 3003, 1000, true, true)],
    rewards: { 3001: { c: '1-GEM', a: 50 }, 3002: { c: '1-GEM', a: 100 }, 3003: { c: '1-GOLD', a: 3000 } },
  };
  return account.events;
}

class Refusal {
  constructor(cod, msg) {
    this.cod = cod;
    this.msg = msg;
  }
}

function install(context) {
  let testState = null;
  let failures = [];
  let held = [];
  let requests = [];
  let delays = [];

  context.onReset(() => {
    testState = null;
    failures = [];
    delays = [];
    for (const res of held) res.destroy();
    held = [];
    requests = [];
  });

  // The lobby summary's share of an account's events (null without any). An attendance counted at
  // this visit ("atv") is counted once: the lobby entry that counted it says so, and from then on
  // the account's record tells of a day attended already, to the event list and to every later
  // entry of the lobby (after a match, another sign-in the same day), so that no popup built anew
  // announces the day's reward twice.
  context.lobbyEventsOf = (account) => {
    const events = account?.events;
    if (!events) return null;
    const records = events.attendanceEventRecords ?? [];
    const answer = { attendanceEventRecords: records.map((r) => ({ ...r })), quests: events.quests ?? [] };
    const counted = records.filter((r) => r.atv === true);
    for (const record of counted) record.atv = false;
    if (counted.length > 0 && context.saveAccounts) context.saveAccounts();
    return answer;
  };

  const quests = (events, type) => (events.quests ?? []).filter((q) => Number(q.rt) === type);
  const claimFirstPurchase = (events, sub) => {
    const record = (events.attendanceEventRecords ?? []).find((r) => Number(r.eid) === FIRST_INAPP);
    if (record === undefined) throw new Refusal(9300, 'no first purchase event');
    if (record.rwd) throw new Refusal(9113, 'already rewarded');
    if (!(Number(record.cnt) >= 1)) throw new Refusal(9112, 'no purchase yet');
    record.rwd = true;
    return { attendanceEventRecord: record, provideResult: { gs: { c: `2-${sub}`, a: 1 } } };
  };
  const clearQuest = (events, qpid) => {
    const quest = (events.quests ?? []).find((q) => String(q.qpid) === String(qpid));
    if (quest === undefined) throw new Refusal(9111, 'no such quest');
    if (quest.r) throw new Refusal(9113, 'already rewarded');
    if (!quest.c) throw new Refusal(9112, 'not cleared');
    quest.r = true;
    return { reward: (events.rewards ?? {})[quest.qd] ?? null, progress: quest };
  };

  // [method, pattern, answer(events, params)]
  const routes = [
    ['GET', '/event/list', (events) => ({ attendanceEventRecords: events.attendanceEventRecords ?? [] })],
    ['GET', '/users/firstInAppEvent/{sub}', (events, { sub }) => claimFirstPurchase(events, sub)],
    ['GET', '/quest/gemEvent', (events) => ({ isExistExpiredReward: false, progressList: quests(events, GEM_EVENT) })],
    ['GET', '/quest/voteEvent', (events) => ({
      isExistExpiredReward: false, progressList: quests(events, VOTE_SPEND_EVENT),
    })],
    ['GET', '/quest/clear/{qpid}', (events, { qpid }) => clearQuest(events, qpid)],
  ];

  context.addResponder((req, res) => {
    let events = testState;
    let prefix = testState?.prefix ?? '/api';
    if (events === null) {
      const account = context.signedInAccount ? context.signedInAccount(req) : undefined;
      events = account?.events ?? null;
    }
    if (events === null) return false;
    const found = findRoute(req, prefix, routes);
    if (found === undefined) return false;
    requests.push(req.url);
    const failure = takeFailure(failures, found.pattern);
    if (failure) {
      answerFailure(res, failure, held);
      return 'events';
    }
    let body;
    try {
      body = envelopeBytes(found.route[2](events, found.params));
    } catch (error) {
      if (!(error instanceof Refusal)) throw error;
      body = envelopeBytes(null, { cod: error.cod, msg: error.msg });
    }
    const delay = takeFailure(delays, found.pattern);
    if (delay) setTimeout(() => sendBody(res, 200, body), Number(delay.ms) || 0);
    else sendBody(res, 200, body);
    return 'events';
  });

  context.addControl('POST', 'game/events', (req, res, body) => {
    const definition = readJson(body);
    testState = Object.keys(definition).length === 0
      ? null
      : {
        prefix: definition.prefix ?? '/api',
        attendanceEventRecords: definition.attendanceEventRecords ?? [],
        quests: definition.quests ?? [],
        rewards: definition.rewards ?? {},
      };
    return sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/events/fail', (req, res, body) => scriptFailure(res, body, failures, routes, 'events/fail'));
  context.addControl('POST', 'game/events/delay', (req, res, body) => scriptFailure(res, body, delays, routes, 'events/delay'));
  context.addControl('GET', 'game/events', (req, res) => sendJson(res, 200, { requests, state: testState }));
}

module.exports = { name: 'event-content', install, seedFirstVisitEvents };

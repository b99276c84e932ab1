'use strict';
// The game server's match result route, as API envelopes {"cod", "msg", "eac", "rst"}:
//
//   POST {prefix}/battle/result   the body is the client's latency report; answers
//        {"battleResult": {...}} from the scripted answers.
//
// Silent until POST /__control/game/result {prefix = "/api", answers: [answer, ...]} sets it up
// (a reset makes it silent again), or, when the server was started with --signin (as scripts/run
// starts it), answering every signed-in account with its won match, credited to the account (see
// ACCOUNT_WIN below; "fromAccount"), which a reset restores. Answers are used in order, one per
// request; the last repeats.
//   answer fields (all optional):
//     fromAccount: true      the signed-in account's won match, credited to its balances (the
//                            "normal" preset won for a request of no account)
//     battleResult           the result record ({} when left out)
//     preset                 "normal", "scripted" or "tournament": a whole record with every reward
//                            field (see PRESETS); the fields of battleResult, when given, replace
//                            the preset's
//     noResult: true         cod 200 without "rst"
//     nullResult: true       cod 200 with "rst": {"battleResult": null}
//     cod, msg, eac          an error envelope (no "rst")
//     status                 this HTTP status with a plain-text body instead of an envelope
//     destroy: true          cut the connection without an answer
//     delayMs                wait this long before answering
//   GET /__control/game/result/presets    the preset records by name.
//   GET /__control/game/result    {"requests": [{seq, body, raw, session}]}: every request in
//        arrival order, "body" the parsed report (null when not JSON), "session" the raw
//        "X-Vh-Session" header (null when absent).
// Requests also show in the ordinary request log (`responder` "result").

const fs = require('fs');
const path = require('path');
const { sendJson, sendEnvelope, parseObject } = require('./http-io');

// Whole result records under the record's wire keys, every reward field set and none zero where
// the result screen would show the number, so that a test can see each one arrive. The totals hold
// their parts (gold 1234 = 500 base + 100 booster + 200 league + 150 upper match + 84 event + 200
// avatar; points 321 = 200 base + 40 diary + 30 booster + 21 event + 30 avatar).
const REWARDS = {
  rnk: 2, srk: 2, pct: 30, pkc: 4, mkc: 11, asc: 3,
  grp: 45, bbrp: 15,
  ggd: 1234, bbg: 100, lbg: 200, nbbg: 150, beg: 84, abg: 200,
  bp: 321, dbb: 40, bbbp: 30, bebp: 21, abb: 30,
  bfe: 1200, gxp: 300, mxp: 4000, bxp: 60, becp: 20,
  bre: 5000, re: 5300,
  mlp: 1700, mli: true,
  ers: 9, abgm: 2, eers: true,
  hks: false,
};
const PRESETS = {
  // A rank match in the carnivore leagues that wins the promotion series from FOX1 to WOLF5 in its
  // third match.
  normal: { ...REWARDS, blg: 30, alg: 31, cnt: 10, sul: false, cdr: [], sct: false,
    uli: { unm: 1, lea: 30, wn: true, gpf: 30, gps: 25, gpt: 35, pc: 3, apc: 3, tgp: 90, eupg: true, supg: true } },
  // A scripted (tutorial) match: won, the points and gems the scenarios gave.
  scripted: { ...REWARDS, rnk: 1, srk: 1, gainedGem: 5, eers: false, ers: 0, abgm: 0, mli: false, mlp: 0,
    blg: 3, alg: 3, sct: false },
  // A tournament's final stage, won, with its points and kill gems.
  tournament: { ...REWARDS, rnk: 1, srk: 1, blg: 38, alg: 38, tlb: 3, ts: 4, tmfs: true, tbtp: 2400, tkbg: 6,
    sct: false },
};

// What --signin (as scripts/run starts the server) answers a signed-in account: the match it played
// (the queued match, whose first attack kills the only other player), won, with the base rewards
// of a win and no bonus (no booster, event or avatar applies), in the account's own league, which
// the game content's league table moves up once the rank points pass its limit. The account is
// credited with the gold, points, rank points and researcher experience, so the lobby after the
// match shows what the result promised. A request of no account gets the won "normal" preset.
const SIGNIN_ANSWERS = [{ fromAccount: true }];
const ACCOUNT_WIN = {
  rnk: 1, srk: 1, pct: 2, pkc: 1, mkc: 0, asc: 0,
  grp: 30, bbrp: 0,
  ggd: 500, bbg: 0, lbg: 0, nbbg: 0, beg: 0, abg: 0,
  bp: 200, dbb: 0, bbbp: 0, bebp: 0, abb: 0,
  bfe: 1200, gxp: 300, mxp: 4000, bxp: 0, becp: 0,
  mlp: 0, mli: false, ers: 0, abgm: 0, eers: false, hks: false,
  sct: false, cdr: [], sul: false, cnt: 0,
};
const RESEARCHER_EXP = 300;

// The point limit of each league (`RankPointUpperLimit` by `Code`) in the game content's table.
function leagueLimits(dir) {
  if (!dir) return new Map();
  try {
    const table = JSON.parse(fs.readFileSync(path.join(dir, 'metaData', 'league.json'), 'utf8'));
    return new Map((table.leaguers ?? []).filter((row) => Number.isFinite(row.RankPointUpperLimit))
      .map((row) => [row.Code, row.RankPointUpperLimit]));
  } catch {
    return new Map();
  }
}

function install(context) {
  const startup = context.args ?? {};
  let config = null;
  let served = 0;
  let requests = [];

  function reset() {
    config = startup.signin || startup.signinState ? { prefix: '/api', answers: SIGNIN_ANSWERS } : null;
    served = 0;
    requests = [];
  }
  reset();
  context.onReset(reset);

  function nextAnswer() {
    const answers = config.answers;
    if (answers.length === 0) return {};
    const answer = answers[Math.min(served, answers.length - 1)];
    served += 1;
    return answer;
  }

  // The account's win, credited to it; undefined for a request of no account.
  function accountResult(req) {
    const user = context.accountUser ? context.accountUser(req) : undefined;
    if (user === undefined) return undefined;
    const league = Number(user.leg ?? 0);
    const points = Number(user.lrp ?? 0) + ACCOUNT_WIN.grp;
    const limit = leagueLimits(startup.gameContent).get(league);
    const after = limit !== undefined && points > limit ? league + 1 : league;
    const researcher = Number(user.re ?? 0);
    const result = { ...ACCOUNT_WIN, blg: league, alg: after, bre: researcher, re: researcher + RESEARCHER_EXP };
    context.creditAccount(req, { gld: result.ggd, gpn: result.bp, lrp: result.grp, re: RESEARCHER_EXP },
      { leg: after });
    return result;
  }

  function play(answer, req, res) {
    if (answer.destroy) return req.socket.destroy();
    if (answer.status !== undefined) {
      const bytes = Buffer.from('failed', 'utf8');
      res.writeHead(answer.status, { 'Content-Type': 'text/plain', 'Content-Length': bytes.length });
      return res.end(bytes);
    }
    if (answer.cod !== undefined && answer.cod !== 200) {
      return sendEnvelope(res, answer.cod, undefined, answer.msg ?? 'failed', answer.eac ?? 0);
    }
    if (answer.noResult) return sendEnvelope(res, 200, undefined);
    if (answer.nullResult) return sendEnvelope(res, 200, { battleResult: null });
    if (answer.fromAccount) {
      // A tournament match the account entered (lib/tournament-content.js) is its won stage.
      const tournament = context.tournamentResult ? context.tournamentResult(req) : undefined;
      if (tournament !== undefined) {
        return sendEnvelope(res, 200, { battleResult: { ...PRESETS.tournament, ...tournament } });
      }
      const result = accountResult(req);
      if (result !== undefined) return sendEnvelope(res, 200, { battleResult: result });
      return sendEnvelope(res, 200, { battleResult: { ...PRESETS.normal, rnk: 1, srk: 1 } });
    }
    const preset = answer.preset === undefined ? {} : PRESETS[answer.preset];
    return sendEnvelope(res, 200, { battleResult: { ...preset, ...(answer.battleResult ?? {}) } });
  }

  context.addResponder((req, res, body) => {
    if (config === null || req.method !== 'POST') return false;
    if (req.url.split('?')[0] !== `${config.prefix}/battle/result`) return false;
    const session = Object.entries(req.headers).find(([name]) => name.toLowerCase() === 'x-vh-session');
    requests.push({
      seq: requests.length + 1,
      body: parseObject(body),
      raw: body.toString('utf8'),
      session: session ? session[1] : null,
    });
    const answer = nextAnswer();
    if (answer.delayMs) setTimeout(() => play(answer, req, res), answer.delayMs);
    else play(answer, req, res);
    return 'result';
  });

  context.addControl('POST', 'game/result', (req, res, body) => {
    const definition = parseObject(body.length ? body : Buffer.from('{}'));
    if (definition === null) return sendJson(res, 400, { error: 'result: JSON object expected' });
    const answers = definition.answers ?? [];
    if (!Array.isArray(answers) || answers.some((a) => a === null || typeof a !== 'object')) {
      return sendJson(res, 400, { error: 'result: answers must be a list of objects' });
    }
    const unknown = answers.find((a) => a.preset !== undefined && !Object.hasOwn(PRESETS, a.preset));
    if (unknown) {
      return sendJson(res, 400, {
        error: `result: preset must be one of ${Object.keys(PRESETS).join(', ')}, not ${JSON.stringify(unknown.preset)}`,
      });
    }
    config = { prefix: String(definition.prefix ?? '/api'), answers };
    served = 0;
    requests = [];
    return sendJson(res, 200, { answers: answers.length });
  });
  context.addControl('GET', 'game/result', (req, res) => {
    sendJson(res, 200, { requests });
  });
  context.addControl('GET', 'game/result/presets', (req, res) => {
    sendJson(res, 200, PRESETS);
  });
}

module.exports = { name: 'game-result', install, PRESETS };

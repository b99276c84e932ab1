'use strict';
// The signed-in player's statistics that the profile screen reads, under "/api", as envelopes:
//
//   GET /users/playCount                       {characterPlayCount: {t, m, c, w}}: games, the most
//                                              played character's games and class, wins
//   GET /battle/record/detailAll/{season}/{n}  {recordDetailList, userRadarInfoList, myRadarInfoList,
//                                              battleRecord}: that season's records (empty lists
//                                              and zero totals for a season the account has none of)
//   GET /users/{n}/histories                   {battleHistories}: the recent games, newest first
//
// A user number {n} other than the signed-in account's answers cod 9060; no signed-in account, cod
// 9061. What they answer is the account lobby's `profileRecords` ({playCount, seasons: {"<n>":
// record}, histories}), which profileRecords() below fills for the "profile" content set; without
// it every route answers zero counts and empty lists.
//
//   POST /__control/game/profile-records/fail {route: "playCount" | "records" | "histories",
//        status | cod (msg, eac) | destroy, times = 1 (0: always)}: the route's next requests fail
//   GET  /__control/game/profile-records      {requests: [url, ...]}: the requests of the three routes
// Requests show in the request log (`responder` "profile-records").

const { sendJson, sendEnvelope: envelope, readJson, sendFailure } = require('./http-io');

const MINUTE = 60;
const DAY_MS = 24 * 60 * 60 * 1000;
const RANK = 30;
const NORMAL = 20;
const TEAM = 40;
const TOURNAMENT = 50;
// The WOLF3 league (lib/... profile content's carnivore player) and the points that reach it.
const WOLF3 = 33;
const WOLF1 = 31;
const BEST_POINTS = 3300;

// The season numbers a client of this version asks for: the whole number before the first ".",
// and the one before it (at least 1).
function seasonsOf(appVersion) {
  const text = String(appVersion ?? '');
  const current = text === '' ? 0 : Number.parseInt(text.split('.')[0], 10) || 0;
  return { current, previous: Math.max(1, current - 1) };
}

function detail(userNum, season, chc, bmd, counts) {
  const c = {
    pcnt: 0, wcnt: 0, pkcnt: 0, mkcnt: 0, ascnt: 0, dcnt: 0, scnt: 0, sfcnt: 0, fecnt: 0, aecnt: 0,
    asc: 0, asf: 0, grp: 0, pdtm: 0, grd: 'NONE', phdam: 0, mhdam: 0, tphdam: 0, tpkcnt: 0, tmkcnt: 0,
    tasc: 0, tasf: 0, ...counts,
  };
  return { unm: userNum, lvl: 0, bmd, chc, cst: chc * 100 + 1, sea: season, ...c };
}

function radar(userNum, season, leg, chc, values) {
  return {
    snm: season, unm: userNum, bmd: RANK, chc, leg, pcnt: values.pcnt ?? 0, alv: values.alv ?? 0,
    amkc: values.amkc ?? 0, apd: values.apd ?? 0, aps: values.aps ?? 0, ama: values.ama ?? 0,
    grd: values.grd ?? 'NONE',
  };
}

// This season: rank games of two characters (their rows in the server's order: 9 before 1) and
// normal games of a third, the league's and the player's averages.
function currentSeason(userNum, season) {
  return {
    recordDetailList: [
      detail(userNum, season, 9, RANK, {
        pcnt: 5, wcnt: 1, pkcnt: 7, mkcnt: 14, ascnt: 2, dcnt: 4, pdtm: 2750, grd: 'B_PLUS', grp: 84,
      }),
      detail(userNum, season, 1, RANK, {
        pcnt: 7, wcnt: 2, pkcnt: 12, mkcnt: 20, ascnt: 3, dcnt: 5, pdtm: 5200, grd: 'A_PLUS', grp: 1234,
      }),
      detail(userNum, season, 47, NORMAL, { pcnt: 8, wcnt: 1, pkcnt: 5, mkcnt: 9, dcnt: 7, pdtm: 3000 }),
    ],
    userRadarInfoList: [
      radar(0, season, WOLF1, 0, { pcnt: 900, alv: 9, amkc: 5, apd: 400, aps: 480, ama: 95, grd: 'C' }),
      radar(0, season, WOLF3, 0, { pcnt: 640, alv: 11.6, amkc: 6.2, apd: 620.5, aps: 540, ama: 105, grd: 'B' }),
    ],
    myRadarInfoList: [
      radar(userNum, season, 0, 0, { pcnt: 12, alv: 14.2, amkc: 8.9, apd: 1234.7, aps: 75, ama: 130, grd: 'A_PLUS' }),
      radar(userNum, season, WOLF3, 1, { pcnt: 7, alv: 15, amkc: 9, apd: 1500, aps: 80, ama: 140, grd: 'S' }),
    ],
    battleRecord: {
      hbt: 0, cbt: 12, hrb: 0, avg: 4, rw: 3, nw: 1, hss: 2, ckl: 19, dea: 16, fst: 40, cps: 0, bct: 20,
      blp: BEST_POINTS, mpc: 1, mpcnt: 12,
    },
  };
}

// The season before: three characters, two of them tied on games (the earlier one is the best),
// 3 wins in 8 games.
function previousSeason(userNum, season) {
  return {
    recordDetailList: [
      detail(userNum, season, 31, RANK, {
        pcnt: 3, wcnt: 1, pkcnt: 4, mkcnt: 6, aecnt: 11, fecnt: 9, scnt: 30, sfcnt: 12, phdam: 2100,
        tpkcnt: 3, tmkcnt: 4, tasc: 2, tasf: 1, tphdam: 900, grd: 'B',
      }),
      detail(userNum, season, 1, RANK, {
        pcnt: 3, wcnt: 1, pkcnt: 6, mkcnt: 2, aecnt: 14, fecnt: 10, scnt: 25, sfcnt: 10, phdam: 3300,
        tpkcnt: 5, tmkcnt: 2, tasc: 4, tasf: 3, tphdam: 1450, grd: 'A',
      }),
      detail(userNum, season, 9, RANK, {
        pcnt: 2, wcnt: 1, pkcnt: 1, mkcnt: 9, aecnt: 5, fecnt: 4, scnt: 18, sfcnt: 7, phdam: 640,
        tpkcnt: 1, tmkcnt: 7, tasc: 1, tasf: 0, tphdam: 400, grd: 'C',
      }),
    ],
    userRadarInfoList: [
      radar(0, season, WOLF3, 0, { pcnt: 500, alv: 10, amkc: 5, apd: 550, aps: 500, ama: 100, grd: 'B' }),
    ],
    myRadarInfoList: [
      radar(userNum, season, 0, 0, { pcnt: 8, alv: 12, amkc: 7, apd: 760, aps: 610, ama: 115, grd: 'B_PLUS' }),
    ],
    battleRecord: {
      hbt: 0, cbt: 8, hrb: 0, avg: 5, rw: 3, nw: 0, hss: 1, ckl: 11, dea: 7, fst: 29, cps: 0, bct: 8,
      blp: BEST_POINTS - 150, mpc: 31, mpcnt: 3,
    },
  };
}

// Twelve recent games, newest first: solo rank and normal games, team games (a win, a loss, a draw),
// a final tournament game and one that lasted 65 minutes.
function histories(now) {
  const game = (i, fields) => ({
    knn: '', rcn: 0, skn: 101, pkc: 1, tdtc: 120.6, rak: 5, pts: 600 + i * 37, bdt: now - (i + 1) * DAY_MS / 4,
    cht: 31007, leg: 0, hed: 15001, wep: 11000, trk: 0, arm: 15002, pla: 18, mkc: 3, tdtm: 80.2, hea: 100,
    sta: 80, off: 12.4, def: 5, gfa: 0, bfa: 20, tfa: 0, pfa: 55, wfa: 0, lfa: 0, sfa: 0, clv: 7,
    inventoryItems: [52001, 52002, 21001], gmd: RANK, psid: 0, kut: 0, asc: 0, ddc: 1, rts: 0, bts: 0,
    tnm: 0, mpk: 30000, fpk: 0, spk: 0, upg: false, ts: 0, ...fields,
  });
  return [
    game(0, { rak: 1, pkc: 4, knn: '', psid: 1101 }),
    game(1, { gmd: TEAM, tnm: 1, rts: 3, bts: 1, asc: 2, ddc: 1, skn: 901 }),
    game(2, { gmd: TEAM, tnm: 2, rts: 3, bts: 1, asc: 1, ddc: 2, skn: 901 }),
    game(3, { gmd: TEAM, tnm: 1, rts: 2, bts: 2, asc: 0, ddc: 1 }),
    game(4, { gmd: TOURNAMENT, ts: 2, rak: 2, skn: 4701 }),
    game(5, { pts: 65 * MINUTE + 10, rak: 3, knn: 'Bram', kut: 1 }),
    game(6, { gmd: NORMAL, rak: 9, knn: 'MOB_NAME_1', kut: 2, inventoryItems: [52001, 52002, 21001, 61001, 11101, 15001, 31007] }),
    game(7, { gmd: NORMAL, rak: 4, psid: 1102 }),
    game(8, { rak: 6, skn: 3101, wep: 11101, knn: 'Brisk', kut: 1 }),
    game(9, { rak: 2, skn: 901, inventoryItems: [] }),
    game(10, { gmd: NORMAL, rak: 11, knn: 'MOB_NAME_1', kut: 2 }),
    game(11, { rak: 7, pts: 59 * MINUTE + 59 }),
  ];
}

// Fills the lobby's `profileRecords` for a new account of the "profile" content set: play counts,
// the current and the previous season's records of a client of `options.appVersion` (the client's
// default "0.0.0": seasons 0 and 1), and twelve recent games.
function profileRecords(lobby, account, now, options = {}) {
  const { current, previous } = seasonsOf(options.appVersion ?? '0.0.0');
  const userNum = account.userNum;
  const seasons = { [String(previous)]: previousSeason(userNum, previous) };
  // A version of season 1 asks for season 1 twice: the current records win.
  seasons[String(current)] = currentSeason(userNum, current);
  lobby.profileRecords = {
    playCount: { t: 20, m: 12, c: 1, w: 4 },
    seasons,
    histories: histories(now),
  };
  return lobby;
}

function emptyRecord() {
  return {
    recordDetailList: [], userRadarInfoList: [], myRadarInfoList: [],
    battleRecord: { blp: 0, avg: 0, ckl: 0, dea: 0, bct: 0, mpc: 0, mpcnt: 0 },
  };
}

function install(context) {
  const startup = context.args ?? {};
  const signInFromStart = Boolean(startup.signin || startup.signinState);
  let failures = [];
  let requests = [];
  const reset = () => {
    failures = [];
    requests = [];
  };
  context.onReset(reset);

  function routeOf(req) {
    if (req.method !== 'GET') return undefined;
    const url = req.url.split('?')[0];
    if (url === '/api/users/playCount') return { name: 'playCount' };
    let match = /^\/api\/battle\/record\/detailAll\/(-?\d+)\/(-?\d+)$/.exec(url);
    if (match) return { name: 'records', season: Number(match[1]), userNum: Number(match[2]) };
    match = /^\/api\/users\/(-?\d+)\/histories$/.exec(url);
    if (match) return { name: 'histories', userNum: Number(match[1]) };
    return undefined;
  }

  function takeFailure(name) {
    const failure = failures.find((f) => f.route === name && f.remaining !== 0);
    if (failure && failure.remaining > 0) failure.remaining -= 1;
    return failure;
  }

  context.addResponder((req, res) => {
    const route = routeOf(req);
    if (route === undefined) return false;
    const account = typeof context.signedInAccount === 'function' ? context.signedInAccount(req) : undefined;
    // Without the sign-in of the command line a request of no account is another route's (a
    // test's scripted envelope); with it, the session has expired.
    if (account === undefined && !signInFromStart) return false;
    requests.push(req.url);
    const failure = takeFailure(route.name);
    if (failure) {
      sendFailure(failure, req, res);
      return 'profile-records';
    }
    if (account === undefined) {
      envelope(res, 9061, null, 'session expired');
      return 'profile-records';
    }
    if (route.userNum !== undefined && route.userNum !== account.userNum) {
      envelope(res, 9060, null, 'not the signed-in player');
      return 'profile-records';
    }
    const lobby = typeof context.lobbyOf === 'function' ? context.lobbyOf(req) : undefined;
    const records = lobby?.profileRecords ?? {};
    if (route.name === 'playCount') {
      envelope(res, 200, { characterPlayCount: records.playCount ?? { t: 0, m: 0, c: 0, w: 0 } });
    } else if (route.name === 'records') {
      envelope(res, 200, records.seasons?.[String(route.season)] ?? emptyRecord());
    } else {
      envelope(res, 200, { battleHistories: records.histories ?? [] });
    }
    return 'profile-records';
  });

  context.addControl('POST', 'game/profile-records/fail', (req, res, body) => {
    const failure = readJson(body);
    if (!['playCount', 'records', 'histories'].includes(failure.route)) {
      return sendJson(res, 400, { error: 'game/profile-records/fail: route "playCount", "records" or "histories" expected' });
    }
    const times = failure.times ?? 1;
    failures.push({ ...failure, remaining: times === 0 ? -1 : times });
    return sendJson(res, 200, {});
  });
  context.addControl('GET', 'game/profile-records', (req, res) => sendJson(res, 200, { requests }));
}

module.exports = { name: 'profile-records', install, profileRecords, seasonsOf };

'use strict';
// The "tournament" content set (`--content tournament`, content-sets.js) and the live tournament the
// game routes answer for it (lib/game-lobby.js): the account plays in a carnivore league of the WOLF
// border (WOLF5, 3,200 rank points, its placement matches played) with 5,000 tournament points, in a tournament of two stages,
// each 10 minutes of entry and 20 of play, whose stage 1 began a minute before the account's first
// tournament request. The schedule runs on the server's clock:
//
//   GET  /tournament/summary        the stage of the clock (0 once the last stage is over or the
//                                   tournament was ended), the five leagues' entrants and prize
//                                   pools, the account's entries, its rank and ticket prices
//   POST /tournament/lastUpdate     the entry check: {stg, rk: 0, lb, tm} of the body's stage
//   POST /tournament/enter          (answered by lib/matching-socket.js with a seat; this module
//                                   keeps the body's entry: stage, mode, league, ranking 0)
//   POST /battle/result             (lib/game-result.js) while an entry waits for its match: the
//                                   "tournament" preset as a won preliminary of that stage, and
//                                   the entry ranks 1
//   GET  /tournament/rank/summary[/accrue], /tournament/rank[/accrue]/{league}/{offset}/{limit}
//                                   25 scripted players per league ("Racer 2-01" ...), the account
//                                   among them once it has an entry
//
// POST /__control/tournament/live {advance: true} moves the schedule one stage on (the start 30
// minutes earlier); {end: true} ends it; {entries: [{stg, rk, lb, tm}]} replaces the account's
// entries. It acts on the newest account given the set; answers {summary}.

const MINUTE = 60 * 1000;
const PLAYERS_PER_LEAGUE = 25;
const LEAGUES = [1, 2, 3, 4, 5];

function tournamentContent(lobby, account, now) {
  lobby.user = { ...(lobby.user ?? {}), leg: 31, lrp: 3200, tp: 5000 };
  // Placed already: the ten carnivore matches that place a player are behind it.
  lobby.lobby = { ...(lobby.lobby ?? {}), carnivorousTenPlay: 10 };
  lobby.tournament = {
    ...(lobby.tournament ?? {}),
    live: {
      startDtm: null, matchingMinutes: 10, stageMinutes: 20, maxStage: 2, leagueBorder: 2, ended: false,
      entries: [], waiting: null, userNum: account.userNum, nickname: account.user?.nnm ?? '',
    },
  };
  // The lobby learns of the start from its other answers before any summary is asked.
  lobby.tournamentStartDtm = now - MINUTE;
  return lobby;
}

// The stage length in milliseconds.
const stageMs = (live) => (live.matchingMinutes + live.stageMinutes) * MINUTE;

// Starts the schedule on the first request: stage 1 began a minute before it.
function begin(live, now) {
  if (live.startDtm === null) live.startDtm = now - MINUTE;
  return live;
}

function stageOf(live, now) {
  if (live.ended || live.startDtm === null || now < live.startDtm) return 0;
  const stage = Math.floor((now - live.startDtm) / stageMs(live)) + 1;
  return stage > live.maxStage ? 0 : stage;
}

// The scripted players of a league, the best first, and the account where its entry puts it.
function rankRows(live, league, accrue) {
  const rows = [];
  for (let i = 1; i <= PLAYERS_PER_LEAGUE; i += 1) {
    rows.push({
      un: 800000 + league * 100 + i, nn: `Racer ${league}-${String(i).padStart(2, '0')}`, lg: league, rk: i,
      sc: accrue ? (PLAYERS_PER_LEAGUE + 1 - i) * 100 : (PLAYERS_PER_LEAGUE + 1 - i) * 1000,
      wc: Math.max(0, 6 - Math.ceil(i / 5)),
      tel: [{ stg: 1, rk: Math.min(i, 9), lb: league, tm: 1 + (i % 4) }],
    });
  }
  const own = ownRow(live, accrue);
  if (own !== null && own.lg === league) {
    rows.splice(own.rk - 1, 0, own);
    rows.forEach((row, index) => { row.rk = index + 1; });
  }
  return rows;
}

function ownRow(live, accrue) {
  if (live.entries.length === 0) return null;
  const won = live.entries.filter((e) => e.rk === 1).length;
  return {
    un: live.userNum, nn: live.nickname, lg: live.entries[0].lb, rk: won > 0 ? 1 : PLAYERS_PER_LEAGUE + 1,
    sc: accrue ? won * 300 : won * 5000, wc: won, tel: live.entries.map((e) => ({ ...e })),
  };
}

function summary(live, now) {
  begin(live, now);
  const stage = stageOf(live, now);
  const own = ownRow(live, false);
  return {
    tournament: live.ended ? null : { md: 1, sd: live.startDtm },
    leagueBorder: live.leagueBorder, stage, serverTime: now,
    modeSetting: { md: live.matchingMinutes, sd: live.stageMinutes, ms: live.maxStage },
    stateList: LEAGUES.map((lb) => ({ lb, pc: PLAYERS_PER_LEAGUE + (own !== null && own.lg === lb ? 1 : 0), tr: lb * 100000 })),
    userEntryList: live.entries.map((e) => ({ ...e })),
    rank: own === null ? 0 : own.rk, totalParticipant: PLAYERS_PER_LEAGUE * LEAGUES.length + (own === null ? 0 : 1),
    isFinished: live.ended, typeTicketMap: { 1: 1, 2: 2, 3: 2, 4: 3 },
  };
}

const entryOf = (body) => ({
  stg: Number(body?.s) || 0, rk: 0, lb: Number(body?.lb) || 0, tm: Number(body?.t) || 0,
});

function check(live, body, now) {
  begin(live, now);
  return entryOf(body);
}

// Keeps the entry of a match about to be played; a second entry of one stage replaces the first.
function enter(live, body, now) {
  begin(live, now);
  const entry = entryOf(body);
  live.entries = live.entries.filter((e) => e.stg !== entry.stg);
  live.entries.push(entry);
  live.entries.sort((a, b) => a.stg - b.stg);
  live.waiting = entry.stg;
}

// The result of the match an entry waited for, as the fields that replace the "tournament" preset's;
// undefined when none waits.
function win(live) {
  if (live.waiting === null) return undefined;
  const entry = live.entries.find((e) => e.stg === live.waiting);
  live.waiting = null;
  if (entry === undefined) return undefined;
  entry.rk = 1;
  return { tlb: entry.lb, ts: entry.stg, tmfs: entry.stg === live.maxStage };
}

function rank(live, accrue, now) {
  begin(live, now);
  const own = ownRow(live, accrue);
  const league = own === null ? 5 : own.lg;
  return {
    rankEntry: own ?? { un: live.userNum, nn: live.nickname, lg: accrue ? live.leagueBorder : 0, rk: 0, sc: 0, wc: 0, tel: [] },
    rankEntryCount: Object.fromEntries(LEAGUES.map((lb) => [lb, rankRows(live, lb, accrue).length])),
    rankEntryList: rankRows(live, league, accrue).slice(0, 10),
  };
}

function rankPage(live, accrue, league, offset, limit) {
  const wanted = Number(league);
  const rows = wanted === 0 ? LEAGUES.flatMap((lb) => rankRows(live, lb, accrue)) : rankRows(live, wanted, accrue);
  return { rankEntryList: rows.slice(Number(offset), Number(offset) + Number(limit)) };
}

function control(live, definition, now) {
  begin(live, now);
  if (definition.advance === true) live.startDtm -= stageMs(live);
  if (definition.end === true) live.ended = true;
  if (Array.isArray(definition.entries)) live.entries = definition.entries.map((e) => ({ ...e }));
  return summary(live, now);
}

// The point shop of a live tournament: every product the table sells for tournament points, its
// skins on the banner.
function shop(products) {
  const productList = products.filter((row) => Number(row.pm) === 9);
  const showList = productList.filter((row) => /^[45]-/.test(String(row.gs?.c ?? ''))).map((row) => row.pid);
  return { productList, showList };
}

module.exports = {
  tournamentContent, tournamentLive: { summary, check, enter, win, rank, rankPage, control, shop },
};

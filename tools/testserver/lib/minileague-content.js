'use strict';
// The "community" content set's ranking and mini league (`--content community`, content-sets.js)
// and the live mini league the game routes answer for it (lib/game-lobby.js). The set makes the
// account a placed carnivore player of WOLF3 (3,400 rank points, its ten placement matches played)
// whose season ranking lists it among 150 players (lib/ranking-content.js), and gives it a mini
// league free to join:
//
//   GET /miniLeague/current   {miniLeague}: free to join (tier READY, no group) until a join; then
//                             the group, ended once its end has passed
//   GET /miniLeague/join      makes a group of ten of the account's tier ending `groupSeconds`
//                             (10; --mini-league-seconds S) after the join: the account at place
//                             `ownRank` (3) with nine scripted members: {miniLeague}; already in a
//                             group: cod 9400
//   GET /miniLeague/reward    once the group has ended: the reward band of the tier and place in
//                             the game content's mini-league table (metaData/miniLeague.json,
//                             the repository's content/server without --game-content),
//                             its gems credited (the balance in "X-Vh-GEM"), the tier moved by the
//                             standing, free to join again: {miniLeague, reward: goods | null};
//                             before the end: cod 9401; in no group: cod 9402
//
// The live state is the lobby's `miniLeagueLive` ({groupSeconds, ownRank, tier, group}), which
// POST /__control/game/lobby/account {userNum, miniLeagueLive: {...}} replaces.

const fs = require('fs');
const path = require('path');
const { rankingContent } = require('./ranking-content');

const WOLF3 = 33;
const GROUP_SIZE = 10;
const MEMBERS = ['Ilse', 'Brisk', 'Oskar', 'Marit', 'Tove', 'Jasper', 'Wenna', 'Corin', 'Aldo'];

function miniLeagueContent(lobby, account, now, options = {}) {
  lobby.user = { ...(lobby.user ?? {}), leg: WOLF3, lrp: 3400 };
  lobby.lobby = { ...(lobby.lobby ?? {}), carnivorousTenPlay: 10 };
  lobby.miniLeague = null;
  lobby.miniLeagueLive = {
    groupSeconds: Number.isFinite(options.miniLeagueSeconds) ? options.miniLeagueSeconds : 10,
    ownRank: 3, tier: 1, group: null, joins: 0,
  };
  rankingContent(lobby, account, now);
  return lobby;
}

// The game content's mini-league table (the repository's content without --game-content), read once.
const SHIPPED = path.join(__dirname, '..', '..', '..', 'content', 'server');
let table = null;
function tableOf(gameContent) {
  if (table === null) {
    const file = path.join(gameContent ?? SHIPPED, 'metaData', 'miniLeague.json');
    table = fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : { tier: [], rewards: [] };
  }
  return table;
}

class Refusal {
  constructor(cod, msg) {
    this.cod = cod;
    this.msg = msg;
  }
}

function entryOf(nickname, rank) {
  return { nickname, point: (GROUP_SIZE + 1 - rank) * 20, rank, winCount: Math.max(0, 4 - Math.floor(rank / 3)) };
}

// The league state the client reads: free to join without a group.
function stateOf(live, nickname) {
  if (live.group === null) {
    return {
      u: { tier: live.tier, groupId: null },
      g: { memberCount: 0, tier: live.tier, expireDtm: null },
      m: { nickname, point: 0, rank: 0, winCount: 0 },
      e: [],
    };
  }
  const group = live.group;
  return {
    u: { tier: group.tier, groupId: group.id },
    g: { memberCount: group.entries.length, tier: group.tier, expireDtm: group.expireDtm },
    m: group.entries.find((entry) => entry.nickname === nickname) ?? entryOf(nickname, live.ownRank),
    e: group.entries,
  };
}

const miniLeagueLive = {
  current(live, nickname) {
    return { miniLeague: stateOf(live, nickname) };
  },
  join(live, userNum, nickname, now) {
    if (live.group !== null) throw new Refusal(9400, 'already in a group');
    live.joins += 1;
    const others = MEMBERS.filter((name) => name !== nickname);
    const entries = [];
    let other = 0;
    for (let rank = 1; rank <= GROUP_SIZE; rank += 1) {
      entries.push(entryOf(rank === live.ownRank ? nickname : others[other++], rank));
    }
    live.group = {
      id: userNum * 1000 + live.joins, tier: live.tier, entries,
      expireDtm: now + Math.round(Number(live.groupSeconds) * 1000),
    };
    return { miniLeague: stateOf(live, nickname) };
  },
  // The reward of the ended group: {rst, gems}.
  reward(live, nickname, now, gameContent) {
    if (live.group === null) throw new Refusal(9402, 'in no group');
    if (now <= live.group.expireDtm) throw new Refusal(9401, 'the group has not ended');
    const { tier: tiers, rewards } = tableOf(gameContent);
    const rank = live.ownRank;
    const band = (rewards ?? []).find((row) => row.t === live.group.tier && row.sr <= rank && rank <= row.er);
    const borders = (tiers ?? []).find((row) => row.c === live.group.tier);
    if (borders && rank <= borders.p) live.tier = Math.min(6, live.tier + 1);
    else if (borders && rank >= borders.r) live.tier = Math.max(1, live.tier - 1);
    live.group = null;
    const reward = band ? { ...band.r } : null;
    const gems = reward && reward.c === '1-GEM' ? Number(reward.a ?? 0) : 0;
    return { rst: { miniLeague: stateOf(live, nickname), reward }, gems };
  },
};

module.exports = { miniLeagueContent, miniLeagueLive, Refusal };

'use strict';
// The content set "lobby" a new account is given with --content lobby (or the control's content
// list, see content-sets.js and game-lobby.js): what makes every lobby block show something, with
// its times counted from `now` (epoch milliseconds) so that the client's countdowns run:
//
//   - the active (first; without any, a made one) character dead since 59 minutes: a revival is an hour, so it revives a
//     minute after `now` (`revivalSeconds` after it with --revival-seconds);
//   - three buffs (bonus-reward events), listed out of their start order: gold from 1 h ago,
//     gorrin points from 2 h ago, quest experience from 30 min ago; each ends hours later;
//   - a running pass episode (episode 1, 1,250 points, not paid, two weeks left);
//   - a mini league: the account in a group of ten that ends in three days;
//   - a tournament that starts in 90 minutes, with its summary (stage 0, no entries yet);
//   - a streamer record and an own broadcast room that started 30 minutes ago;
//   - other streamers' live rooms and ready rooms (lib/broadcast-content.js);
//   - a gem-use event quest, open for a week.
//
// lobbyContent(lobby, account, now, {revivalSeconds}) changes the account's lobby in place (made from the defaults
// by game-lobby.js) and returns it.

const { broadcastContent } = require('./broadcast-content');

const MINUTE = 60 * 1000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

// The character status of a dead character, and the revival time after a death (an hour).
const DEAD = 3;
const REVIVAL = HOUR;

function lobbyContent(lobby, account, now, { revivalSeconds = 60 } = {}) {
  const unm = account.userNum;
  const nickname = account.user?.nnm ?? `Player${unm}`;

  // Defaults without characters (no game content) still get one to enter with.
  if (lobby.characters.length === 0) {
    lobby.characters.push({ cnm: unm * 100 + 1, unm, cls: 1, crd: 1, ast: 101, cpt: 2 });
    lobby.skins = [...(lobby.skins ?? []), { unm, cls: 1, ckt: 101, own: true }];
  }
  let active = lobby.characters.find((c) => c.cnm === lobby.activeCharacterNum);
  if (active === undefined) {
    active = lobby.characters[0];
    lobby.activeCharacterNum = active.cnm;
  }
  active.ctt = DEAD;
  active.ddm = now - REVIVAL + Math.round(revivalSeconds * 1000);

  const summary = lobby.lobby;
  summary.bonusRewardEvents = [
    { ty: 1, tg: 11, r: 50, bd: now - HOUR, ed: now + 3 * HOUR },
    { ty: 2, tg: 1, r: 100, bd: now - 2 * HOUR, ed: now + DAY },
    { ty: 3, tg: 111, r: 30, bd: now - 30 * MINUTE, ed: now + 6 * HOUR },
  ];
  summary.activeIlvennePass = {
    userNum: unm, episode: 1, point: 1250, status: 1, paid: false,
    createDtm: now - 7 * DAY, updateDtm: now - HOUR, expireDtm: now + 14 * DAY,
  };
  summary.progressList = [
    ...(summary.progressList ?? []),
    { qpid: unm * 10 + 1, qd: 100001, pg: 0, c: false, r: false, rt: 10, ed: now + 7 * DAY },
  ];

  lobby.miniLeague = {
    u: { tier: 2, groupId: unm },
    g: { memberCount: 10, tier: 2, expireDtm: now + 3 * DAY },
    m: { nickname, point: 0, rank: 10, winCount: 0 },
    e: [{ nickname, point: 0, rank: 10, winCount: 0 }],
  };

  const start = now + 90 * MINUTE;
  lobby.tournamentStartDtm = start;
  lobby.tournament = {
    ...(lobby.tournament ?? {}),
    summary: {
      tournament: { md: 1, sd: start }, leagueBorder: 1, stage: 0, serverTime: now,
      modeSetting: { md: 10, sd: 20, ms: 3 }, stateList: [], userEntryList: [],
      rank: 0, totalParticipant: 0, isFinished: false,
    },
  };

  lobby.broadcastInfo = { userNum: unm, registDtm: now - 30 * DAY, expireDtm: now + 30 * DAY, grade: 1 };
  lobby.broadcastRooms = {
    ...(lobby.broadcastRooms ?? {}),
    [unm]: {
      isBanner: false, unm, nnm: nickname, lrp: 0, leg: 0, ttl: `${nickname} live`, lanc: 'ko', pft: '1',
      wbad: `https://live.example.invalid/${unm}`, conc: 'talk', stdtm: now - 30 * MINUTE, eddtm: now + 90 * MINUTE,
    },
  };
  broadcastContent(lobby, now);
  return lobby;
}

module.exports = { lobbyContent, REVIVAL };

'use strict';
// The content set "quests" a new account is given with --content quests (or the control's content
// list, see content-sets.js and game-lobby.js): quests of every family for the quest screen, timed
// from `now` (epoch milliseconds, the account's first request), which game-quest.js answers and
// clears, and the lobby summary's reward flags and quest list taken from them:
//
//   - daily (1): a sign-in quest cleared, a rank-match quest under way, a victory received; a daily
//     event quest (4) under way; daily quests end at the next day's start (at most a day away);
//   - weekly (2): two received, one cleared and one under way, and the award quests 1001 to 1003
//     (earned by receiving 2, 3 and 4 weekly quests), ending in six days;
//   - pass (100, 101): the paid tier's quest 20501 cleared (an unpaid pass cannot take it), the free
//     20601 and 20602 cleared, 20603 under way, ending with the episode;
//   - growth (3): the mouse league's three (one received, one cleared, one under way) and one quest
//     under way in each league above it;
//   - a running, unpaid episode 1 of 150 points with two weeks left (unless another set gave one);
//   - the season pass's archive and purchases: a second episode finished (all 6,000 points, ended
//     ten days ago, stopped, since one episode runs at a time), which the pass routes
//     (game-pass.js) answer among the account's records, and 2,100 Experiment Memory: VHPass of
//     episode 1 (300), three steps (300) and the 1,500-point package (1,500).
//
// questContent(lobby, account, now) changes the account's lobby in place and returns it.

const clock = require('./run-clock');

const HOUR = 60 * 60 * 1000;
const DAY = 24 * HOUR;

function questContent(lobby, account, now) {
  const unm = account.userNum;
  if (!lobby.lobby.activeIlvennePass) {
    lobby.lobby.activeIlvennePass = {
      userNum: unm, episode: 1, point: 150, status: 1, paid: false,
      createDtm: now - 2 * DAY, updateDtm: now - HOUR, expireDtm: now + 14 * DAY,
    };
  }
  if (!(lobby.passProgress ?? []).some((record) => record.episode === 2)) {
    lobby.passProgress = [...(lobby.passProgress ?? []), {
      userNum: unm, episode: 2, point: 6000, status: 0, paid: false,
      createDtm: now - 40 * DAY, updateDtm: now - 12 * DAY, expireDtm: now - 10 * DAY,
    }];
  }
  lobby.user = { ...(lobby.user ?? {}), em: Math.max(Number(lobby.user?.em ?? 0), 2100) };
  const dayEnd = now - (now % DAY) + DAY;
  const weekEnd = now + 6 * DAY;
  const passEnd = lobby.lobby.activeIlvennePass.expireDtm;
  let n = 0;
  const quest = (qd, rt, pg, c, r, ed) => {
    n += 1;
    return { qpid: unm * 1000 + n, qd, pg, c, r, rt, ed };
  };
  lobby.quests = [
    quest(1101, 1, 0, true, false, dayEnd),
    quest(1102, 1, 1, false, false, dayEnd),
    quest(1103, 1, 1, true, true, dayEnd),
    quest(1104, 4, 0, false, false, dayEnd),
    quest(1201, 2, 10, true, true, weekEnd),
    quest(1202, 2, 5, true, true, weekEnd),
    quest(1203, 2, 20, true, false, weekEnd),
    quest(1204, 2, 3, false, false, weekEnd),
    quest(1001, 2, 0, false, false, weekEnd),
    quest(1002, 2, 0, false, false, weekEnd),
    quest(1003, 2, 0, false, false, weekEnd),
    quest(20501, 100, 1000, true, false, passEnd),
    quest(20601, 101, 0, true, false, dayEnd),
    quest(20602, 100, 3, true, false, passEnd),
    quest(20603, 100, 1, false, false, passEnd),
    quest(4101, 3, 1, true, true, passEnd),
    quest(4102, 3, 5, true, false, passEnd),
    quest(4103, 3, 2, false, false, passEnd),
    quest(4201, 3, 0, false, false, passEnd),
    quest(4301, 3, 0, false, false, passEnd),
    quest(4401, 3, 0, false, false, passEnd),
    quest(4501, 3, 0, false, false, passEnd),
    quest(4601, 3, 0, false, false, passEnd),
  ];
  // The summary carries the quests (the same records, so a clear shows in a later summary) and
  // flags read from them at each answer.
  const summary = lobby.lobby;
  summary.progressList = [...(summary.progressList ?? []), ...lobby.quests];
  const flags = questFlags(lobby);
  for (const name of Object.keys(flags)) {
    Object.defineProperty(summary, name, { enumerable: true, configurable: true, get: () => questFlags(lobby)[name] });
  }
  return lobby;
}

// The five reward flags of the summary and of /quest/clear/check: a family holds a quest that is
// cleared, not received and not expired. The weekly awards and the paid tier's quests of an unpaid
// pass do not count.
function questFlags(lobby, now = clock.now()) {
  const pass = lobby.lobby?.activeIlvennePass;
  const waiting = (types) => (lobby.quests ?? []).some((q) =>
    types.includes(q.rt) && q.c && !q.r && q.ed > now && !(q.qd >= 1001 && q.qd <= 1003) &&
    !(q.qd < 20600 && types.includes(100) && !(pass && pass.paid)));
  return {
    dailyQuestClear: waiting([1]),
    weeklyQuestClear: waiting([2]),
    tutorialQuestClear: waiting([3]),
    dailyEventQuestClear: waiting([4]),
    iPassQuestClear: waiting([100, 101]),
  };
}

module.exports = { questContent, questFlags };

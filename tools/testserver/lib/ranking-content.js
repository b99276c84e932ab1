'use strict';
// The season ranking of the "community" content set (lib/minileague-content.js), which
// lib/game-lobby.js answers for an account whose lobby holds `rankingLive`:
//
//   GET /rankings/top                        {myRanking, rankings}: 150 players by rank points,
//                                            ties among them (rows 4k+3 share the points of the row
//                                            before), the best 60 in LION1 and the rest in WOLF1,
//                                            and the account's own row of its rank points and
//                                            league at server place 151: its points are those of
//                                            the 70th and 71st rows (the client places it 70th)
//   GET /rankings/honor/{season}             {honor}: 120 players of any season from 1 (25 is
//                                            season 2.5), ties among them; season 0 or another
//                                            text: an empty list
//   GET /battle/record/all/{season}/{n}/{mode}  the season's records of the account
//                                            (lib/profile-records.js's, when it has them) with only
//                                            the characters' details of that battle mode; {n}
//                                            another than the signed-in player's: cod 9060

const FIRST = ['Ro', 'Ka', 'Vel', 'Sor', 'Tam', 'Lin', 'Mer', 'Os', 'Pel', 'Ur'];
const LAST = ['dric', 'vin', 'isa', 'bek', 'thel', 'onna', 'ric', 'ane', 'gard', 'mo'];
const LION1 = 40;
const WOLF1 = 35;

function nameOf(i) {
  return FIRST[i % 10] + LAST[(Math.floor(i / 10) + i) % 10] + (i >= 100 ? String(Math.floor(i / 100)) : '');
}

// The drop of points from row i-1 to row i (0-based): rows 4k+2 share the points of the row
// before them.
const drop = (i) => (i % 4 === 2 ? 0 : 15 + (i % 3) * 5);

// `count` rows of falling points whose row `at` (0-based) has `points`.
function rows(count, points, at, place) {
  let current = points;
  for (let i = 1; i <= at; i += 1) current += drop(i);
  const list = [];
  for (let i = 0; i < count; i += 1) {
    if (i > 0) current -= drop(i);
    list.push(place(i, current));
  }
  return list;
}

// The account's points are those of the 71st row, which shares them with the 70th.
const OWN_ROW = 70;

function topRankings(points) {
  // The server's places are plain positions; the client gives ties their shared place.
  return rows(150, points, OWN_ROW, (i, rankPoint) => ({
    rank: i + 1, rankPoint, nickname: nameOf(i), league: i < 60 ? LION1 : WOLF1, battleRecord: null,
  }));
}

function rankingContent(lobby) {
  lobby.rankingLive = true;
  return lobby;
}

const rankingLive = {
  top(lobby, nickname) {
    const own = Number(lobby.user?.lrp ?? 0);
    const rankings = topRankings(own);
    return {
      myRanking: { rank: 151, rankPoint: own, nickname, league: Number(lobby.user?.leg ?? 0), battleRecord: null },
      rankings,
    };
  },
  honor(season) {
    const n = Number(season);
    if (!Number.isInteger(n) || n < 1) return { honor: [] };
    return {
      honor: rows(120, 4000 + n * 10, 0, (i, sop) => ({
        num: n * 1000 + i + 1, sou: 900000 + i, nic: `${nameOf(i)}`, sop, rank: i + 1,
      })),
    };
  },
  records(lobby, season, mode) {
    const held = lobby.profileRecords?.seasons?.[String(season)];
    const record = held ?? {
      recordDetailList: [], userRadarInfoList: [], myRadarInfoList: [],
      battleRecord: { blp: 0, avg: 0, ckl: 0, dea: 0, bct: 0, mpc: 0, mpcnt: 0 },
    };
    return { ...record, recordDetailList: (record.recordDetailList ?? []).filter((d) => String(d.bmd) === String(mode)) };
  },
};

module.exports = { rankingContent, rankingLive, topRankings };

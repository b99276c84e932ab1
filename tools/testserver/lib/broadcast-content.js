'use strict';
// The live rooms and ready rooms of other streamers that the content set "lobby" adds
// (lib/lobby-content.js), so that the live screen lists rooms in several languages, with tags of
// every colour and ages of minutes and hours, and the ready-room list has rooms to show:
//
//   - live rooms of seven streamers: Korean, Japanese, two Thai (in the order "Thai dawn", "Thai
//     noon"), English, one stored as "etc" and one Vietnamese, started 5 minutes to 3 h 2 min ago;
//     their tags include "Rank,Cam", ",Team" and a name that is no tag;
//   - three ready rooms (`openRooms`): an open solo room, a team room with prizes and a solo room
//     with the password "4321" whose host watches.
//
// broadcastContent(lobby, now) changes the lobby in place and returns it; the rooms end two hours
// after `now`.

const MINUTE = 60 * 1000;
const HOUR = 60 * MINUTE;

const STREAMERS = [
  { unm: 910001, nnm: 'Hanul', lanc: 'ko', ttl: 'Ranked climb with Hanul', pft: 'Streamly', conc: 'Rank,Cam', lrp: 1800, age: 3 * HOUR + 2 * MINUTE },
  { unm: 910002, nnm: 'Sora', lanc: 'ja', ttl: 'Sora plays the new season', pft: 'Streamly', conc: 'Normal', lrp: 900, age: 59 * MINUTE },
  { unm: 910003, nnm: 'Niran', lanc: 'th', ttl: 'Thai dawn', pft: 'Flick', conc: ',Team', lrp: 400, age: 20 * MINUTE },
  { unm: 910004, nnm: 'Kanya', lanc: 'th', ttl: 'Thai noon', pft: 'Flick', conc: 'Gacha,Event', lrp: 2600, age: 5 * MINUTE },
  { unm: 910005, nnm: 'Maple', lanc: 'en', ttl: 'Walkthrough for beginners', pft: 'Streamly', conc: 'Walkthrough,Tournament', lrp: 1200, age: 2 * HOUR + 5 * MINUTE },
  { unm: 910006, nnm: 'Rafa', lanc: 'etc', ttl: 'Late-night squads', pft: 'Flick', conc: 'Team,chat', lrp: 50, age: 45 * MINUTE },
  { unm: 910007, nnm: 'Linh', lanc: 'vi', ttl: 'Linh on air', pft: 'Streamly', conc: 'Cam', lrp: 700, age: 90 * MINUTE },
];

const READY_ROOMS = [
  { rky: '200001', cat: 5, ttl: 'Open solo practice', hun: 910001, hunk: 'Hanul', lrp: 1800, bmd: 10, hobs: false, enpz: false, pzm: {}, pwd: '', mc: 10, cc: 3, bsh: '' },
  { rky: '200002', cat: 9, ttl: 'Team cup with prizes', hun: 910005, hunk: 'Maple', lrp: 1200, bmd: 41, hobs: false, enpz: true, pzm: { 0: 500, 1: 200 }, pwd: '', mc: 6, cc: 2, bsh: '' },
  { rky: '200003', cat: 7, ttl: 'Viewers only', hun: 910002, hunk: 'Sora', lrp: 900, bmd: 10, hobs: true, enpz: false, pzm: {}, pwd: '4321', mc: 10, cc: 1, bsh: '' },
];

function broadcastContent(lobby, now) {
  lobby.broadcastRooms = { ...(lobby.broadcastRooms ?? {}) };
  for (const s of STREAMERS) {
    lobby.broadcastRooms[s.unm] = {
      isBanner: false, unm: s.unm, nnm: s.nnm, lrp: s.lrp, leg: 0, ttl: s.ttl, lanc: s.lanc, pft: s.pft,
      wbad: `https://live.example.invalid/${s.nnm.toLowerCase()}`, conc: s.conc,
      stdtm: now - s.age, eddtm: now + 2 * HOUR,
    };
  }
  lobby.openRooms = READY_ROOMS.map((room) => ({ ...room, pzm: { ...room.pzm } }));
  return lobby;
}

module.exports = { broadcastContent };

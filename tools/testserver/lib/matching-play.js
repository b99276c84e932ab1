'use strict';
// What the match-making server does on its own, as a real one would, once a scripted answer is
// out: queues that find a match, team prepare rooms that hold several connections and scripted
// members, their chat, the owner's start and the leaving of members. Off until the server is
// started with --signin (as scripts/run starts it) or a test posts POST /__control/matching/play;
// the scenario's answers still come first, and a request it refuses (a code other than 200, no
// reply) changes nothing here.
//
// POST /__control/matching/play  {afterMs (3000), members ([{nickname, userNum, rankPoint,
//                                 chat, chatDelayMs}]), off}
//   afterMs   how long a queue (EnterMatching, or a team room's StartMatching) waits before its
//             "MatchingComplete", whose match-socket room ("Q-<n>" for one player, "T-<n>" for a
//             team room's players together) the seat's account plays (lib/queued-match.js)
//   members   scripted members who join every team room its owner creates (PrepareMatching with
//             host true), in the first "MatchingWaiting"; each says `chat` (when given) in a
//             "Chat" notification `chatDelayMs` (300) after joining
//   off       true: back to the scenario alone
// GET  /__control/matching/play   {afterMs, members, queued: [conn], rooms: [{roomKey, members:
//                                 [{nickname, scripted}], started}]}
// POST /__control/matching/room  {roomKey, members ([{nickname, userNum, rankPoint, chat,
//                                 chatDelayMs}])} opens a prepare room that only scripted members
//                                 hold, the first of them its owner, for a player to join by its
//                                 code; each member with a `chat` says it after every join of a
//                                 player; answers 409 while play is off or the key is taken
//
// A member's "PrepareMatching" ("ht" false) for a room nobody made is answered 2007 (CannotFindRoom).
// In a room: a "chat" goes to every connection of the room as "Chat" ({message, userNick,
// chatType, chatSubType}), the sender's own line too; "userBan" sends "userBaned" to that member
// (a scripted one simply goes) and the roster to the rest; "ExitMatching" or a closed connection
// leaves: the others hear "MatchingBreak" {nickname, matchingStart} and the new roster; a room
// without connections goes. "StartMatching" sends "MatchingStart" to every connection of the room,
// then, after afterMs, each its "MatchingComplete".

const clock = require('./run-clock');

const DEFAULT_AFTER_MS = 3000;
const CANNOT_FIND_ROOM = 2007;

// onTeamMatch(matchRoom, members) hears of every team room's match as it is found: its members
// [{userNum, nickname, scripted}] in the room's order.
function matchingPlay({ notify, connections, onTeamMatch = () => {} }) {
  let config = null;
  const rooms = new Map(); // roomKey -> {roomKey, members: [{c | null, user}], started}
  const timers = new Set();
  let nextMatch = 1;

  function later(ms, job) {
    const timer = clock.setTimeout(() => {
      timers.delete(timer);
      job();
    }, ms);
    timers.add(timer);
    return timer;
  }
  const send = (c, note) => {
    if (c.open) c.enqueue(() => notify(c, note));
  };

  function configure(definition) {
    if (definition === null || definition.off === true) {
      config = null;
    } else {
      const members = Array.isArray(definition.members) ? definition.members : [];
      config = {
        afterMs: typeof definition.afterMs === 'number' && definition.afterMs >= 0 ? definition.afterMs : DEFAULT_AFTER_MS,
        members: members.filter((m) => m && typeof m.nickname === 'string'),
      };
    }
    reset();
  }

  function reset() {
    for (const timer of timers) clock.clearTimeout(timer);
    timers.clear();
    rooms.clear();
    for (const c of connections()) c.play = undefined;
    nextMatch = 1;
  }

  const roster = (room) => ({
    roomKey: room.roomKey,
    matchingUserList: room.members.map(({ user }) => user),
  });
  const real = (room) => room.members.filter((m) => m.c !== null && m.c.open).map((m) => m.c);
  const sendRoster = (room) => {
    for (const c of real(room)) send(c, { method: 'MatchingWaiting', param: roster(room) });
  };

  function complete(c, matchRoom) {
    if (!c.open) return;
    c.play = undefined;
    send(c, { method: 'MatchingComplete', matchRoom });
  }

  // A tournament entry (battle mode 50) is found a tournament match ("TN-<n>"), which
  // lib/queued-match.js plays from its tournament template.
  function enterQueue(c, param) {
    const entry = { queued: true };
    c.play = entry;
    const tournament = Number(param?.matchingParam?.bm) === 50;
    entry.timer = later(config.afterMs, () => {
      if (c.play === entry) complete(c, `${tournament ? 'TN' : 'Q'}-${nextMatch++}`);
    });
  }

  function user(param, nickname) {
    const p = param && typeof param.matchingParam === 'object' && param.matchingParam !== null ? param.matchingParam : {};
    return {
      nnm: nickname,
      unm: Number(p.un) || 0,
      rp: Number(p.rp) || 0,
      tnm: 1,
      be: Boolean(p.be),
      ht: Boolean(p.ht),
    };
  }

  const scriptedUser = (m, host) => ({
    nnm: m.nickname, unm: Number(m.userNum) || 0, rp: Number(m.rankPoint) || 0, tnm: 1, be: false, ht: host,
  });

  // Each scripted member with a line says it, `chatDelayMs` (300) after the roster went out, unless
  // it has left the room by then.
  function greet(room, members) {
    for (const m of members) {
      if (typeof m.chat !== 'string') continue;
      later(typeof m.chatDelayMs === 'number' ? m.chatDelayMs : 300, () => {
        if (rooms.get(room.roomKey) !== room || !room.members.some((x) => x.c === null && x.user.nnm === m.nickname)) return;
        chat(room, m.nickname, { message: m.chat });
      });
    }
  }

  function enterRoom(c, param) {
    const roomKey = typeof param?.roomKey === 'string' && param.roomKey !== '' ? param.roomKey : `TEAM-${nextMatch++}`;
    const member = { c, user: user(param, typeof param?.nickname === 'string' ? param.nickname : '') };
    let room = rooms.get(roomKey);
    const created = room === undefined;
    if (created) {
      room = { roomKey, members: [], started: false, greeters: [] };
      rooms.set(roomKey, room);
    }
    room.members.push(member);
    c.play = { room };
    const scripted = created && member.user.ht ? config.members : [];
    for (const m of scripted) room.members.push({ c: null, user: scriptedUser(m, false) });
    sendRoster(room);
    greet(room, created ? scripted : room.greeters);
  }

  // A room held by scripted members alone, waiting for a player to join by its code.
  function openRoom(definition) {
    const roomKey = definition?.roomKey;
    const members = Array.isArray(definition?.members) ? definition.members.filter((m) => m && typeof m.nickname === 'string') : [];
    if (config === null || typeof roomKey !== 'string' || roomKey === '' || rooms.has(roomKey) || members.length === 0) {
      return false;
    }
    rooms.set(roomKey, {
      roomKey,
      members: members.map((m, i) => ({ c: null, user: scriptedUser(m, i === 0) })),
      started: false,
      greeters: members,
    });
    return true;
  }

  function chat(room, nickname, param) {
    const line = {
      message: typeof param?.message === 'string' ? param.message : '',
      userNick: nickname,
      chatType: Number(param?.chatType) || 0,
      chatSubType: Number(param?.chatSubType) || 0,
    };
    for (const c of real(room)) send(c, { method: 'Chat', param: line });
  }

  // Takes c out of its queue or room; the room's others hear of it.
  function leave(c) {
    const play = c.play;
    c.play = undefined;
    if (play === undefined) return;
    if (play.timer) clock.clearTimeout(play.timer);
    const room = play.room;
    if (room === undefined) return;
    const index = room.members.findIndex((m) => m.c === c);
    if (index < 0) return;
    const [gone] = room.members.splice(index, 1);
    // A room that only scripted members held before stays open for the next player.
    if (real(room).length === 0 && room.greeters.length === 0) {
      rooms.delete(room.roomKey);
      return;
    }
    for (const other of real(room)) {
      send(other, { method: 'MatchingBreak', param: { nickname: gone.user.nnm, matchingStart: room.started } });
    }
    sendRoster(room);
  }

  function ban(c, param) {
    const room = c.play?.room;
    const nickname = param?.banUserNick;
    if (room === undefined || typeof nickname !== 'string') return;
    const member = room.members.find((m) => m.user.nnm === nickname && m.c !== c);
    if (member === undefined) return;
    if (member.c === null) {
      room.members.splice(room.members.indexOf(member), 1);
    } else {
      member.c.play = undefined;
      room.members.splice(room.members.indexOf(member), 1);
      send(member.c, { method: 'userBaned' });
    }
    sendRoster(room);
  }

  function start(c) {
    const room = c.play?.room;
    if (room === undefined) return;
    room.started = true;
    const players = real(room);
    for (const p of players) send(p, { method: 'MatchingStart' });
    later(config.afterMs, () => {
      if (!rooms.has(room.roomKey)) return;
      rooms.delete(room.roomKey);
      const matchRoom = `T-${nextMatch++}`;
      onTeamMatch(matchRoom, room.members.map((m) => ({ userNum: m.user.unm, nickname: m.user.nnm, scripted: m.c === null })));
      for (const p of players) if (p.play?.room === room) complete(p, matchRoom);
    });
  }

  // A member's PrepareMatching for a room nobody made is refused as the server does (2007,
  // CannotFindRoom); the scenario's own refusals stand.
  function refuse(c, envelope, taken) {
    if (config === null || envelope.method !== 'PrepareMatching' || typeof taken.text === 'string') return undefined;
    if (taken.noReply || (typeof taken.code === 'number' && taken.code !== 200)) return undefined;
    const param = envelope.param;
    const host = Boolean(param?.matchingParam?.ht);
    if (host || rooms.has(param?.roomKey)) return undefined;
    return { code: CANNOT_FIND_ROOM, msg: 'no such room' };
  }

  // After the scenario answered `envelope` on c with `taken`.
  function after(c, envelope, taken) {
    if (config === null || typeof taken.text === 'string') return;
    if (typeof taken.code === 'number' && taken.code !== 200) return;
    const param = envelope.param;
    switch (envelope.method) {
      case 'EnterMatching':
        leave(c);
        enterQueue(c, param);
        break;
      case 'PrepareMatching':
        leave(c);
        enterRoom(c, param);
        break;
      case 'StartMatching':
        start(c);
        break;
      case 'ExitMatching':
        leave(c);
        break;
      case 'chat': {
        const room = c.play?.room;
        const me = room?.members.find((m) => m.c === c);
        if (me) chat(room, me.user.nnm, param);
        break;
      }
      case 'userBan':
        ban(c, param);
        break;
      default:
        break;
    }
  }

  function closed(c) {
    if (config !== null) leave(c);
  }

  const describe = () => ({
    active: config !== null,
    afterMs: config?.afterMs ?? null,
    members: config?.members ?? [],
    queued: connections().filter((c) => c.play?.queued).map((c) => c.conn),
    rooms: [...rooms.values()].map((room) => ({
      roomKey: room.roomKey,
      started: room.started,
      members: room.members.map((m) => ({ nickname: m.user.nnm, scripted: m.c === null })),
    })),
  });

  return { configure, reset, refuse, after, closed, describe, openRoom };
}

module.exports = { matchingPlay, DEFAULT_AFTER_MS };

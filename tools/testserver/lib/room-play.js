'use strict';
// Rooms that play on the match socket as the game's server plays them: a room per key that every
// connection entering it shares, with its owner (or observing host), the players who joined,
// scripted players who join, chat and leave, AI players, kicks, the two sides of a team private
// room and the start. Off until the server is started with --signin (as scripts/run starts it) or
// a test posts POST /__control/match/rooms; then every connection whose request is "createRoom",
// "createOpenRoom", "joinRoom" or "joinOpenRoom" enters a room of this play, and the play answers
// the room's requests on that connection ahead of the scenario. Other requests (and every request
// of a connection in no room) go on to the connection's own script or the shared scenario, so the
// scripted scenarios of the tests stand where the play is off.
//
// The player of a connection is the signed-in account its seat was given to (lib/seat-entry.js);
// for a seat without one, the next entry of the control's `players` ([{userNum, nickname}]), then
// "Guest<n>" (800000 + n).
//
// In a room (replies in the records' wire keys; "characters" are Character records {unm, unn,
// hst, tnm, cls, ast, leg, rtc, mcc}):
//   createRoom {battleSeatKey, battleMode} (modes 10, 12, 41, 60; another mode, a scenario's room,
//        is left to the script), createOpenRoom {battleSeatKey, openRoomInfo}
//        a new room with a fresh key ("100001", "100002", ...; digits, as a player types a code);
//        "openRoomInfo" (a broadcast ready room) gives the mode ("bmd"); its "hobs", or for
//        "createRoom" the "uob" of the battle options the seat was asked with, makes the creator
//        the observing host, who is in no seat. The reply: {characters,
//        userPerkListMap, userTitleListMap, userMatchingCardListMap, roomKey, observerNickName,
//        observerUserNum}. A new private or team private room gets the greeter (under --signin:
//        "Marlo"), who joins and says a line.
//   joinRoom {roomKey, battleSeatKey}, joinOpenRoom {battleSeatKey, roomKey}
//        the same reply for the room; the others hear "userJoin" {character, perkIdList,
//        titleCode, matchingCardCode}. Refused: 4021 (no such room), 4029 (full: 10 players, 6
//        in a team private room), 4098 (kicked from it before), 4108 (already started).
//   chat {message, chatType, chatSubType}   "userChat" {message, userNick, chatType, chatSubType}
//        to the others (a team line, chatType 5, to the sender's side only); the sender shows its
//        own line from the reply
//   requestAi       the owner's: an AI player joins ("userJoin" to everyone); 4101 when the room is
//        full, the sender does not own it, or it is a team private room
//   startRoom {roomKey}   the owner's (or observing host's): "exitBan" to everyone, then
//        "startGame" (the player's start data) to each player and "startObserve" to the observing
//        host, whose connection then plays the match's log (lib/observer-play.js, which also
//        lists the controls POST and GET /__control/match/observer); 4031 when the sender does not own the room, fewer than 2 play, or a team private
//        room is not 3 against 3. From then on each connection plays the room's match template
//        (scenarios/room-match.json) for its player
//   userBan {banUserNick}   the owner's, in a room that allows kicks (modes 10, 12, 41): the
//        kicked connection hears "userBaned" and is out (and refused with 4098 should it come
//        back), the others hear "userLeft" {character}; 4023 otherwise
//   changeTeam {teamFormationInfo: {runm, bunm}}   the owner's, in a team private room: the listed
//        players take the sides (others keep theirs); the reply {characters, observerNickName,
//        observerUserNum} and "changeTeamUser" {characters} to everyone; 4023 for a player not in
//        the room or a sender who may not
//   reloadMatchingTeams   {characters (red before blue), userPerkListMap, myTeamNumber}
//   leftRoom {waiting}, or the connection closing: the others hear "userLeft"; when the owner or
//        observing host leaves a room that has not started, every other connection hears
//        "userBaned" and the room closes; a room without connections goes
//
// POST /__control/match/rooms   {players: [{userNum, nickname}], greeter: {nickname, userNum,
//                                chat, joinDelayMs (400), chatDelayMs (300)} | null, startDelayMs
//                                (300), deadAfterMs (none: a room that waits this long breaks up
//                                as /dead does) | off: true} turns the play on (or off) and forgets
//                                its rooms
// GET  /__control/match/rooms   {active, rooms: [{roomKey, mode, started, observer, bans,
//                                members: [{userNum, nickname, teamNumber, host, kind ("player",
//                                "scripted", "ai"), conn}]}], invites: [{roomKey, userNum, friendNum}]}
// POST /__control/match/rooms/players  {roomKey (the newest room), count (1), players: [{nickname,
//                                userNum, teamNumber, chat}], chat}: scripted players join ("userJoin"
//                                to everyone); each with a line says it ("userChat"); 400 for an
//                                unknown or started room, 409 when it is full
// POST /__control/match/rooms/chat  {roomKey, nickname, message}: a scripted player says a line
// POST /__control/match/rooms/leave {roomKey, nickname}: a scripted or AI player leaves ("userLeft")
// POST /__control/match/rooms/open  {title, pwd (""), mode (10), host: {nickname ("Odile"), userNum
//                                (900160)}}: a ready room that a scripted streamer holds and no
//                                connection owns, listed by "/broadcast/openRoomList" and entered with
//                                "joinOpenRoom" (its password checked by "/ingame/joinOpen/…"); its
//                                host never starts it. {roomKey}; 400 while the play is off
// POST /__control/match/rooms/dead  {roomKey}: the room breaks up before its start, as when the
//                                start conditions were not met: every connection hears "dead"
//                                {leftUserCount, deadReasonResult: {drt: 7}, deathInformations: []}
//                                and the room closes
// A reset goes back to the command line's set-up.

const fs = require('fs');
const path = require('path');
const { sendJson, readJson } = require('./http-io');
const { seatOwners, seatOptions } = require('./seat-entry');
const { personalise } = require('./queued-match');
const { observerPlay } = require('./observer-play');
const clock = require('./run-clock');

const NO_ROOM = 4021;
const ROOM_FULL = 4029;
const BANNED = 4098;
const STARTED = 4108;
const AI_FAILED = 4101;
const START_FAILED = 4031;
const NO_PLAYER = 4023;

const TEAM_PRIVATE = 41;
// The modes of rooms entered with a room key: private 10, AI 12, team private 41, tutorial 60.
const ROOM_MODES = [10, 12, 41, 60];
const BAN_MODES = [10, 12, 41];
const MAX_PLAYERS = 10;
const MAX_TEAM_PLAYERS = 6;
const RED = 1;
const BLUE = 2;
const TEAM_CHAT = 5;
const NO_ACTION = 7;
const DEFAULT_START_DELAY_MS = 300;

// scripts/run's greeter: joins every new room and says hello.
const GREETER = { nickname: 'Marlo', userNum: 900201, chat: 'Hello! Glad to be in.', joinDelayMs: 400, chatDelayMs: 300 };
// Names of the scripted players a control call adds without naming them, and of AI players.
const SCRIPTED_NAMES = ['Sorrel', 'Tobin', 'Ulla', 'Vance', 'Wyn', 'Yara', 'Zeb', 'Ansa', 'Bexley', 'Cato'];
const AI_NAMES = ['Rook', 'Pike', 'Vesper', 'Quill', 'Tansy', 'Marl', 'Sedge', 'Lark', 'Nettle', 'Fern'];
// Looks the players enter with: character class and skin, by seat.
const LOOKS = [[1, 10101], [4, 40101], [2, 20101], [5, 50101], [3, 30101], [6, 60101], [7, 70101], [8, 80101]];
const MATCH_TEMPLATE = path.join(__dirname, '..', 'scenarios', 'room-match.json');

const clampedNumber = (value, fallback) => (typeof value === 'number' && Number.isFinite(value) && value >= 0 ? value : fallback);

function roomPlay(context, { push }) {
  let config = null;
  // The observing host's watch of a started room (lib/observer-play.js).
  const watching = observerPlay(context, { push: (c, note) => push(c, note), later: (ms, job) => later(ms, job) });
  let rooms = new Map(); // roomKey -> room
  const picks = new Map(); // a team room's match key -> {roomKey, players: userNum -> {c, ready}}
  let timers = new Set();
  let invites = [];
  let nextRoom = 1;
  let nextGuest = 1;
  let nextScripted = 0;
  let guestsTaken = 0;

  // The ready rooms that are open to join: each as its host sent it, with the room's own key, its
  // fill and seats, oldest first.
  context.openReadyRooms = () => [...rooms.values()]
    .filter((room) => room.openInfo && !room.started)
    .map((room) => ({ ...room.openInfo, rky: room.roomKey, cc: room.members.length, mc: capacity(room) }));

  function later(ms, job) {
    const timer = clock.setTimeout(() => {
      timers.delete(timer);
      job();
    }, ms);
    timers.add(timer);
  }

  function configure(definition) {
    for (const pick of picks.values()) for (const p of pick.players.values()) p.c.pick = undefined;
    picks.clear();
    for (const timer of timers) clock.clearTimeout(timer);
    timers = new Set();
    for (const room of rooms.values()) for (const m of room.members) if (m.c) m.c.room = undefined;
    rooms = new Map();
    watching.reset();
    invites = [];
    nextRoom = 1;
    nextGuest = 1;
    nextScripted = 0;
    guestsTaken = 0;
    if (definition === null || definition.off === true) {
      config = null;
      return;
    }
    const greeter = definition.greeter === undefined ? null : definition.greeter;
    config = {
      players: Array.isArray(definition.players) ? definition.players.filter((p) => p && typeof p.nickname === 'string') : [],
      greeter: greeter && typeof greeter.nickname === 'string' ? greeter : null,
      startDelayMs: clampedNumber(definition.startDelayMs, DEFAULT_START_DELAY_MS),
      // How long a room may wait for its start before it breaks up with "dead"; none by default.
      deadAfterMs: clampedNumber(definition.deadAfterMs, null),
    };
  }

  // ---- Members and their records ----

  const real = (room) => room.members.filter((m) => m.c && m.c.open).map((m) => m.c);
  const everyone = (room) => {
    const list = real(room);
    if (room.observer && room.observer.c && room.observer.c.open) list.push(room.observer.c);
    return list;
  };
  const capacity = (room) => (room.mode === TEAM_PRIVATE ? MAX_TEAM_PLAYERS : MAX_PLAYERS);
  const sendAll = (room, note, except) => {
    for (const c of everyone(room)) if (c !== except) push(c, note);
  };

  function character(m) {
    return {
      unm: m.userNum, unn: m.nickname, hst: m.host, tnm: m.teamNumber, cls: m.cls, ast: m.ast,
      leg: m.league, rtc: m.titleCode, mcc: m.matchingCardCode,
    };
  }
  const joinNote = (m) => ({
    method: 'userJoin',
    param: { character: character(m), perkIdList: m.perkIds, titleCode: m.titleCode, matchingCardCode: m.matchingCardCode },
  });
  const leftNote = (m) => ({ method: 'userLeft', param: { character: character(m), perkIdList: m.perkIds, titleCode: 0, matchingCardCode: 0 } });

  function roomResult(room) {
    const perks = {};
    const titles = {};
    const cards = {};
    for (const m of room.members) {
      if (m.perkIds.length > 0) perks[m.userNum] = m.perkIds;
      if (m.titleCode) titles[m.userNum] = m.titleCode;
      if (m.matchingCardCode) cards[m.userNum] = m.matchingCardCode;
    }
    return {
      characters: room.members.map(character),
      userPerkListMap: perks,
      userTitleListMap: titles,
      userMatchingCardListMap: cards,
      roomKey: room.roomKey,
      observerNickName: room.observer ? room.observer.nickname : '',
      observerUserNum: room.observer ? room.observer.userNum : 0,
    };
  }

  // The side a newcomer takes: in a team private room the smaller one, red when even.
  function sideFor(room) {
    if (room.mode !== TEAM_PRIVATE) return 0;
    const red = room.members.filter((m) => m.teamNumber === RED).length;
    const blue = room.members.filter((m) => m.teamNumber === BLUE).length;
    return blue < red ? BLUE : RED;
  }

  function member(room, { c = null, userNum, nickname, kind, teamNumber, league = 6, perkIds = [], titleCode = 0, matchingCardCode = 0 }) {
    const look = LOOKS[room.seats++ % LOOKS.length];
    return {
      c, userNum, nickname, kind, host: false,
      teamNumber: teamNumber === RED || teamNumber === BLUE ? teamNumber : sideFor(room),
      cls: look[0], ast: look[1], league, perkIds, titleCode, matchingCardCode,
    };
  }

  // The player of a connection: the seat's signed-in account, else the next configured player or guest.
  function identity(seatKey) {
    const owner = typeof seatKey === 'string' ? seatOwners(context).get(seatKey) : undefined;
    if (owner) return { userNum: owner.userNum, nickname: owner.nickname || `Player${owner.userNum}` };
    if (guestsTaken < config.players.length) {
      const p = config.players[guestsTaken++];
      return { userNum: Number(p.userNum) || 800000 + nextGuest++, nickname: p.nickname };
    }
    const n = nextGuest++;
    return { userNum: 800000 + n, nickname: `Guest${n}` };
  }

  // ---- Entering ----

  function create(c, param, openRoomInfo) {
    const me = identity(param.battleSeatKey);
    const mode = openRoomInfo ? Number(openRoomInfo.bmd) || 10 : Number(param.battleMode) || 10;
    const roomKey = String(100000 + nextRoom++);
    const room = { roomKey, mode, members: [], observer: null, bans: new Set(), started: false, seats: 0, nextAi: 0 };
    // A ready room keeps what its host set, for the ready-room list (context.openReadyRooms).
    if (openRoomInfo && Object.keys(openRoomInfo).length > 0) {
      room.openInfo = { ...openRoomInfo, hun: me.userNum, hunk: me.nickname, cat: clock.now() * 1000 + nextRoom };
    }
    rooms.set(roomKey, room);
    // An observing host: a ready room's "hobs", or the seat's battle options' "uob".
    const options = typeof param.battleSeatKey === 'string' ? seatOptions(context).get(param.battleSeatKey) : undefined;
    const observing = openRoomInfo ? openRoomInfo.hobs === true : Boolean(options && options.uob === true);
    if (observing) {
      room.observer = { c, ...me };
    } else {
      const m = member(room, { c, ...me, kind: 'player' });
      m.host = true;
      room.members.push(m);
    }
    c.room = { room, userNum: me.userNum };
    if (config.deadAfterMs !== null) {
      later(config.deadAfterMs, () => {
        if (rooms.get(roomKey) === room && !room.started) breakUp(room);
      });
    }
    // An AI room (12) is played against AI players only: no greeter there.
    if (config.greeter && (mode === 10 || mode === TEAM_PRIVATE)) {
      const g = config.greeter;
      later(clampedNumber(g.joinDelayMs, GREETER.joinDelayMs), () => {
        if (rooms.get(roomKey) !== room || room.started) return;
        addScripted(room, [{ nickname: g.nickname, userNum: g.userNum, chat: g.chat, chatDelayMs: g.chatDelayMs }]);
      });
    }
    return { result: roomResult(room) };
  }

  function join(c, param) {
    const room = rooms.get(String(param.roomKey ?? ''));
    if (room === undefined) return { code: NO_ROOM, msg: 'no such room' };
    const me = identity(param.battleSeatKey);
    if (room.bans.has(me.userNum)) return { code: BANNED, msg: 'kicked from this room' };
    if (room.started) return { code: STARTED, msg: 'the room has started' };
    const already = room.members.find((m) => m.userNum === me.userNum);
    if (already) {
      // The same player on a new connection takes the seat over.
      already.c = c;
    } else {
      if (room.members.length >= capacity(room)) return { code: ROOM_FULL, msg: 'the room is full' };
      const m = member(room, { c, ...me, kind: 'player' });
      room.members.push(m);
      sendAll(room, joinNote(m), c);
    }
    c.room = { room, userNum: me.userNum };
    return { result: roomResult(room) };
  }

  // Scripted players join (everyone hears "userJoin") and each with a line says it.
  function addScripted(room, players) {
    const added = [];
    for (const p of players) {
      if (room.members.length >= capacity(room)) break;
      const named = typeof p.nickname === 'string' && p.nickname !== '';
      const name = named ? p.nickname : SCRIPTED_NAMES[nextScripted % SCRIPTED_NAMES.length];
      const userNum = Number(p.userNum) || 900301 + nextScripted;
      if (!named || !Number(p.userNum)) nextScripted += 1;
      if (room.members.some((m) => m.userNum === userNum || m.nickname === name)) continue;
      const m = member(room, { userNum, nickname: name, kind: 'scripted', teamNumber: p.teamNumber, league: Number(p.league) || 8 });
      room.members.push(m);
      sendAll(room, joinNote(m));
      added.push(m);
      if (typeof p.chat === 'string' && p.chat !== '') {
        later(clampedNumber(p.chatDelayMs, 300), () => {
          if (rooms.get(room.roomKey) === room && room.members.includes(m)) say(room, m, p.chat);
        });
      }
    }
    return added;
  }

  function say(room, m, message, chatType = 0, chatSubType = 0, except = undefined) {
    const line = { method: 'userChat', param: { message, userNick: m.nickname, chatType, chatSubType } };
    for (const c of everyone(room)) {
      if (c === except) continue;
      if (chatType === TEAM_CHAT && room.mode === TEAM_PRIVATE) {
        const other = room.members.find((x) => x.c === c);
        if (!other || other.teamNumber !== m.teamNumber) continue;
      }
      push(c, line);
    }
  }

  // ---- Leaving ----

  function removeMember(room, m) {
    room.members.splice(room.members.indexOf(m), 1);
    if (m.c) m.c.room = undefined;
  }

  function closeRoom(room) {
    rooms.delete(room.roomKey);
    for (const m of room.members) if (m.c) m.c.room = undefined;
    if (room.observer && room.observer.c) room.observer.c.room = undefined;
  }

  // c leaves its room: the others hear of it; a host leaving a room that has not started closes it.
  function leave(c) {
    const place = c.room;
    if (place === undefined) return;
    const { room } = place;
    c.room = undefined;
    const isObserver = room.observer && room.observer.c === c;
    const m = room.members.find((x) => x.c === c);
    if (!isObserver && m === undefined) return;
    if ((isObserver || m.host) && !room.started) {
      if (m) removeMember(room, m);
      for (const other of everyone(room)) if (other !== c) push(other, { method: 'userBaned' });
      closeRoom(room);
      return;
    }
    if (isObserver) room.observer.c = null;
    else {
      removeMember(room, m);
      sendAll(room, leftNote(m));
    }
    if (real(room).length === 0 && !(room.observer && room.observer.c && room.observer.c.open)) closeRoom(room);
  }

  // The room breaks up before its start, as when its start conditions were not met for too long.
  function breakUp(room) {
    sendAll(room, {
      method: 'dead',
      param: { leftUserCount: room.members.length, deadReasonResult: { drt: NO_ACTION }, deathInformations: [] },
    });
    closeRoom(room);
  }

  // ---- The owner's requests ----

  const isHost = (room, c) => (room.observer ? room.observer.c === c : room.members.some((m) => m.c === c && m.host));

  function requestAi(c, room) {
    if (!isHost(room, c) || room.started || room.mode === TEAM_PRIVATE || room.members.length >= capacity(room)) {
      return { code: AI_FAILED, msg: 'no AI can join' };
    }
    const n = room.nextAi++;
    const m = member(room, { userNum: 990001 + n, nickname: AI_NAMES[n % AI_NAMES.length], kind: 'ai', league: 4 });
    room.members.push(m);
    sendAll(room, joinNote(m));
    return { result: {} };
  }

  function ban(c, room, param) {
    const target = room.members.find((m) => m.nickname === param.banUserNick && m.c !== c);
    if (!isHost(room, c) || !BAN_MODES.includes(room.mode) || room.started || target === undefined) {
      return { code: NO_PLAYER, msg: 'no player to kick' };
    }
    const kicked = target.c;
    removeMember(room, target);
    if (kicked) {
      room.bans.add(target.userNum);
      push(kicked, { method: 'userBaned' });
    }
    sendAll(room, leftNote(target), kicked ?? undefined);
    return { result: {} };
  }

  function changeTeam(c, room, param) {
    const formation = param.teamFormationInfo ?? {};
    const red = Array.isArray(formation.runm) ? formation.runm.map(Number) : [];
    const blue = Array.isArray(formation.bunm) ? formation.bunm.map(Number) : [];
    const known = (n) => room.members.some((m) => m.userNum === n);
    if (!isHost(room, c) || room.mode !== TEAM_PRIVATE || room.started || ![...red, ...blue].every(known)) {
      return { code: NO_PLAYER, msg: 'the sides cannot change' };
    }
    for (const m of room.members) {
      if (red.includes(m.userNum)) m.teamNumber = RED;
      else if (blue.includes(m.userNum)) m.teamNumber = BLUE;
    }
    const characters = room.members.map(character);
    sendAll(room, { method: 'changeTeamUser', param: { characters } });
    const result = roomResult(room);
    return { result: { characters, observerNickName: result.observerNickName, observerUserNum: result.observerUserNum } };
  }

  function startRoom(c, room) {
    const players = room.members.length;
    const red = room.members.filter((m) => m.teamNumber === RED).length;
    const fair = room.mode !== TEAM_PRIVATE || (players === MAX_TEAM_PLAYERS && red === 3);
    if (!isHost(room, c) || room.started || players < 2 || !fair) return { code: START_FAILED, msg: 'the room cannot start' };
    room.started = true;
    sendAll(room, { method: 'exitBan' });
    later(config.startDelayMs, () => {
      if (rooms.get(room.roomKey) !== room) return;
      for (const m of room.members) if (m.c && m.c.open) startPlayer(room, m);
      if (room.observer && room.observer.c && room.observer.c.open) {
        const data = observerStart(room);
        push(room.observer.c, { method: 'startObserve', param: data });
        watching.start(room, data);
      }
    });
    return { result: {} };
  }

  const averageLeague = (room) => Math.max(1, Math.round(room.members.reduce((sum, m) => sum + m.league, 0) / Math.max(1, room.members.length)));
  const information = (m) => ({ unn: m.nickname, unb: m.userNum, tnb: m.teamNumber, ast: m.ast, hea: 100, mha: 100, lef: 5, ai: m.kind === 'ai' });

  function startPlayer(room, m) {
    const param = {
      averageLeague: averageLeague(room), userNum: m.userNum, userNick: m.nickname, mode: room.mode,
      teamNumber: m.teamNumber, fieldType: 5, observerRoom: room.observer !== null,
      fieldCharacter: { unm: m.userNum, unn: m.nickname, cls: m.cls, ast: m.ast, tnm: m.teamNumber, cft: 5 },
      allInformations: room.members.map(information), tutorialNum: 0, tutorialCleared: false,
    };
    if (room.mode === TEAM_PRIVATE) {
      param.teamInven = { tib: room.members.filter((x) => x.teamNumber === m.teamNumber).map((x) => ({ unm: x.userNum, itd: 0 })) };
      param.scoreRed = 0;
      param.scoreBlue = 0;
    }
    push(m.c, { method: 'startGame', param });
    m.c.script = matchScript(room, m);
  }

  // A watched player as the match starts: where it stands and what it can take, whole, as the
  // players' own start and their enemies' records have it (the one-player view shows these bars
  // until the log's first update of the player).
  const observedPlayer = (m) => ({
    unm: m.userNum, unn: m.nickname, cls: m.cls, ast: m.ast, tnm: m.teamNumber, cft: 5, chs: 1, cht: 1,
    cha: { tmh: 100, hea: 100, mht: 100, tms: 100, sta: 100, msm: 100, off: 10, def: 5, lvl: 1, exp: 0, hst: 1 },
    cto: 10, ctd: 5,
  });

  function observerStart(room) {
    return {
      averageLeague: averageLeague(room), userNum: room.observer.userNum, userNick: room.observer.nickname,
      mode: room.mode, observer: true, observerRoom: true, isNight: false, fieldRestrictRemainSec: 90,
      restrictedFieldTypes: [], willRestrictFieldTypes: [],
      observerPlayers: room.members.map(observedPlayer),
      tutorialNum: 0,
    };
  }

  // The rest of the match for one player: the room's template with the player and the first
  // player of another side (or any other player) as the enemy.
  function matchScript(room, m) {
    let template;
    try {
      template = JSON.parse(fs.readFileSync(MATCH_TEMPLATE, 'utf8'));
    } catch (e) {
      process.stderr.write(`testserver rooms: ${e.message}\n`);
      return undefined;
    }
    const enemy = room.members.find((x) => x !== m && (room.mode !== TEAM_PRIVATE || x.teamNumber !== m.teamNumber))
      ?? room.members.find((x) => x !== m);
    const scenario = personalise(room.mode === TEAM_PRIVATE ? template.team : template.solo, {
      $userNum: m.userNum, $nickname: m.nickname, $roomKey: room.roomKey, $teamNumber: m.teamNumber,
      $enemyNum: enemy ? enemy.userNum : 0, $enemy: enemy ? enemy.nickname : '', $enemySkin: enemy ? enemy.ast : 0,
      $enemyTeam: enemy ? enemy.teamNumber : 0, $left: Math.max(0, room.members.length - 1),
    });
    return { scenario: { methods: scenario.methods, default: scenario.default ?? { code: 200 } }, used: new Map() };
  }

  function reloadTeams(c, room) {
    const sorted = [...room.members].sort((a, b) => a.teamNumber - b.teamNumber);
    const me = room.members.find((m) => m.c === c);
    const result = roomResult(room);
    return { result: { characters: sorted.map(character), userPerkListMap: result.userPerkListMap, myTeamNumber: me ? me.teamNumber : 0 } };
  }

  // ---- A team room's match, shared by its players ----
  //
  // A team room's match ("T-<n>", found by lib/matching-play.js and played for each account by
  // lib/queued-match.js from its template) may hold several players of the room, each on a
  // connection of its own: here they hear of each other's pick and readiness. With one player
  // the template stands alone.

  // The players of the team room, by lib/matching-play.js: their user numbers.
  const teamPlayers = (roomKey) => (context.teamMatches?.get(roomKey) ?? []).filter((m) => !m.scripted).map((m) => m.userNum);
  // The template's notes about a player who plays for themselves are theirs to send.
  const withoutPlayers = (notes, players) => (notes ?? []).filter((note) => !players.includes(note?.param?.userNumber));

  function pickAnswer(c, envelope, scripted, param) {
    if (envelope.method === 'joinMatchedRoom') {
      const roomKey = typeof param.roomKey === 'string' ? param.roomKey : '';
      if (!roomKey.startsWith('T-') || c.script === undefined) return undefined;
      let pick = picks.get(roomKey);
      if (pick === undefined) {
        pick = { roomKey, players: new Map() };
        picks.set(roomKey, pick);
      }
      const userNum = Number(param.userNum) || 0;
      pick.players.set(userNum, { c, ready: false });
      c.pick = { pick, userNum };
      const others = teamPlayers(roomKey).filter((n) => n !== userNum);
      if (others.length === 0 || scripted === undefined) return undefined;
      return { ...scripted, notifications: withoutPlayers(scripted.notifications, others) };
    }
    const place = c.pick;
    if (place === undefined || scripted === undefined) return undefined;
    const { pick, userNum } = place;
    const mates = () => [...pick.players.entries()].filter(([n, p]) => n !== userNum && p.c.open);
    switch (envelope.method) {
      case 'changeCharacter': {
        const note = {
          method: 'changedTeamCharacter',
          param: {
            userNumber: userNum, characterClass: Number(param.characterClass) || 0, skinType: Number(param.skinType) || 0,
            grade: Number(param.grade) || 0, potentialSkillId: Number(param.potentialSkillId) || 0,
            isActiveLive2d: Boolean(param.isActiveLive2d),
            perkList: [param.perkMain, param.perkFirst, param.perkSecond].map((n) => Number(n) || 0),
          },
        };
        for (const [, p] of mates()) push(p.c, note);
        return { result: { isChanged: true } };
      }
      case 'teamReadyStatus': {
        const status = { ...(scripted.result?.teamReadyStatus ?? {}) };
        for (const n of teamPlayers(pick.roomKey)) status[n] = pick.players.get(n)?.ready ?? false;
        return { ...scripted, result: { ...scripted.result, teamReadyStatus: status } };
      }
      case 'ready2Start': {
        const me = pick.players.get(userNum);
        if (me.ready) return { result: { wasStarted: false } };
        me.ready = true;
        for (const [, p] of mates()) push(p.c, { method: 'updateTeamReady', param: { userNumber: userNum, isReady: true } });
        const players = teamPlayers(pick.roomKey);
        const others = players.filter((n) => n !== userNum);
        if (!players.every((n) => n === userNum || pick.players.get(n)?.ready)) return { result: { wasStarted: false } };
        // The last one ready starts the match for everyone, as each one's template starts it.
        for (const [n, p] of mates()) {
          const theirs = p.c.script?.scenario?.methods?.ready2Start;
          const notes = (Array.isArray(theirs) ? theirs[0] : theirs)?.notifications;
          for (const note of withoutPlayers(notes, players.filter((x) => x !== n))) push(p.c, note);
        }
        return { ...scripted, notifications: withoutPlayers(scripted.notifications, others) };
      }
      case 'leftRoom':
        leavePick(c);
        return undefined;
      default:
        return undefined;
    }
  }

  function leavePick(c) {
    const place = c.pick;
    if (place === undefined) return;
    c.pick = undefined;
    const { pick, userNum } = place;
    const gone = pick.players.get(userNum);
    pick.players.delete(userNum);
    if (gone && !gone.ready) {
      const nickname = (context.teamMatches?.get(pick.roomKey) ?? []).find((m) => m.userNum === userNum)?.nickname ?? '';
      for (const [, p] of pick.players) {
        if (p.c.open) push(p.c, { method: 'userLeft', param: { character: { unm: userNum, unn: nickname, tnm: 1 } } });
      }
    }
    if (pick.players.size === 0) picks.delete(pick.roomKey);
  }

  // ---- The match socket's hooks ----

  // The play's answer to a request on c, in place of the scripted one; undefined leaves it to the script.
  function answer(c, envelope, scripted) {
    const param = envelope.param && typeof envelope.param === 'object' ? envelope.param : {};
    const picked = pickAnswer(c, envelope, scripted, param);
    if (picked !== undefined || c.pick !== undefined) return picked;
    if (config === null) return undefined;
    const watched = watching.answer(c, envelope);
    if (watched !== undefined) return watched;
    switch (envelope.method) {
      case 'createRoom':
        // Rooms of the room modes only: a scenario's room (another mode) is left to its script.
        if (!ROOM_MODES.includes(Number(param.battleMode))) return undefined;
        leave(c);
        return create(c, param, null);
      case 'createOpenRoom':
        leave(c);
        return create(c, param, param.openRoomInfo && typeof param.openRoomInfo === 'object' ? param.openRoomInfo : {});
      case 'joinRoom':
      case 'joinOpenRoom':
        leave(c);
        return join(c, param);
      default:
        break;
    }
    const room = c.room?.room;
    if (room === undefined) return undefined;
    const me = room.members.find((m) => m.c === c) ?? (room.observer?.c === c ? room.observer : undefined);
    switch (envelope.method) {
      case 'chat':
        if (me) say(room, me, typeof param.message === 'string' ? param.message : '', Number(param.chatType) || 0, Number(param.chatSubType) || 0, c);
        return { result: {} };
      case 'leftRoom':
        leave(c);
        return { result: {} };
      case 'requestAi':
        return requestAi(c, room);
      case 'startRoom':
        return startRoom(c, room);
      case 'userBan':
        return ban(c, room, param);
      case 'changeTeam':
        return changeTeam(c, room, param);
      case 'reloadMatchingTeams':
        return reloadTeams(c, room);
      default:
        return undefined;
    }
  }

  function closed(c) {
    leavePick(c);
    if (config !== null) leave(c);
  }

  // ---- For the control API and the friend invitations ----

  // A ready room of a scripted host: a player reaches it only through the ready-room list.
  function openHeld(definition) {
    const host = definition.host && typeof definition.host === 'object' ? definition.host : {};
    const nickname = typeof host.nickname === 'string' && host.nickname !== '' ? host.nickname : 'Odile';
    const userNum = Number(host.userNum) || 900160;
    const mode = Number(definition.mode) || 10;
    const roomKey = String(100000 + nextRoom++);
    const room = { roomKey, mode, members: [], observer: null, bans: new Set(), started: false, seats: 0, nextAi: 0 };
    room.openInfo = {
      ttl: String(definition.title ?? ''), pwd: String(definition.pwd ?? ''), bmd: mode, hobs: false, enpz: false,
      pzm: {}, lrp: 500, bsh: '', hun: userNum, hunk: nickname, cat: clock.now() * 1000 + nextRoom,
    };
    const m = member(room, { userNum, nickname, kind: 'scripted' });
    m.host = true;
    room.members.push(m);
    rooms.set(roomKey, room);
    return room;
  }

  function newestRoom() {
    let newest;
    for (const room of rooms.values()) newest = room;
    return newest;
  }

  const describe = () => ({
    active: config !== null,
    rooms: [...rooms.values()].map((room) => ({
      roomKey: room.roomKey,
      mode: room.mode,
      started: room.started,
      observer: room.observer ? { userNum: room.observer.userNum, nickname: room.observer.nickname, conn: room.observer.c?.conn ?? null } : null,
      bans: [...room.bans],
      members: room.members.map((m) => ({
        userNum: m.userNum, nickname: m.nickname, teamNumber: m.teamNumber, host: m.host, kind: m.kind, conn: m.c ? m.c.conn : null,
      })),
    })),
    invites,
  });

  // A friend invited to a room (lib/game-community.js, which refuses a repeated invitation): an
  // online friend joins the room, while it waits, as a scripted player.
  function invite({ roomKey, userNum, friend, joinDelayMs = 1000 }) {
    invites.push({ roomKey, userNum, friendNum: friend.userNum });
    const room = rooms.get(roomKey);
    if (room && friend.online && config !== null) {
      later(joinDelayMs, () => {
        if (rooms.get(roomKey) === room && !room.started) {
          addScripted(room, [{ nickname: friend.nickname, userNum: friend.userNum, league: friend.league, chat: friend.chat }]);
        }
      });
    }
  }

  function control(definitionRoom) {
    const room = definitionRoom === undefined ? newestRoom() : rooms.get(String(definitionRoom));
    return room;
  }

  return {
    configure, answer, closed, describe, invite, control, openHeld, addScripted, say, breakUp, sendAll, leftNote, removeMember,
    isActive: () => config !== null,
    observer: watching,
  };
}

function install(context) {
  const startup = context.args ?? {};
  const fromCommandLine = () => (startup.signin || startup.signinState ? { greeter: GREETER } : null);
  const play = roomPlay(context, { push: (c, note) => context.matchPush(c, note) });
  play.configure(fromCommandLine());
  context.onReset(() => play.configure(fromCommandLine()));
  context.matchPlay = play;
  context.roomPlay = play;

  context.addControl('POST', 'match/rooms', (req, res, body) => {
    play.configure(readJson(body));
    sendJson(res, 200, play.describe());
  });
  context.addControl('GET', 'match/rooms', (req, res) => sendJson(res, 200, play.describe()));

  const roomOf = (res, definition) => {
    if (!play.isActive()) {
      sendJson(res, 400, { error: 'rooms: the room play is off' });
      return undefined;
    }
    const room = play.control(definition.roomKey);
    if (room === undefined) sendJson(res, 400, { error: 'rooms: no such room' });
    return room;
  };

  context.addControl('POST', 'match/rooms/players', (req, res, body) => {
    const definition = readJson(body);
    const room = roomOf(res, definition);
    if (room === undefined) return undefined;
    if (room.started) return sendJson(res, 400, { error: 'rooms: the room has started' });
    const listed = Array.isArray(definition.players) ? definition.players : [];
    const count = Number.isInteger(definition.count) && definition.count > 0 ? definition.count : Math.max(1, listed.length);
    const players = [];
    for (let i = 0; i < count; i += 1) {
      const p = listed[i] && typeof listed[i] === 'object' ? { ...listed[i] } : {};
      if (p.chat === undefined && typeof definition.chat === 'string') p.chat = definition.chat;
      players.push(p);
    }
    const added = play.addScripted(room, players);
    const status = added.length < count ? 409 : 200;
    return sendJson(res, status, {
      roomKey: room.roomKey,
      added: added.map((m) => ({ userNum: m.userNum, nickname: m.nickname, teamNumber: m.teamNumber })),
      ...(status === 409 ? { error: 'rooms: the room is full' } : {}),
    });
  });

  const scriptedOf = (res, room, nickname) => {
    const m = room.members.find((x) => x.nickname === nickname && x.c === null);
    if (m === undefined) sendJson(res, 400, { error: 'rooms: no scripted player of that name' });
    return m;
  };

  context.addControl('POST', 'match/rooms/chat', (req, res, body) => {
    const definition = readJson(body);
    const room = roomOf(res, definition);
    if (room === undefined) return undefined;
    const m = scriptedOf(res, room, definition.nickname);
    if (m === undefined) return undefined;
    play.say(room, m, String(definition.message ?? ''));
    return sendJson(res, 200, {});
  });

  context.addControl('POST', 'match/rooms/leave', (req, res, body) => {
    const definition = readJson(body);
    const room = roomOf(res, definition);
    if (room === undefined) return undefined;
    const m = scriptedOf(res, room, definition.nickname);
    if (m === undefined) return undefined;
    play.removeMember(room, m);
    play.sendAll(room, play.leftNote(m));
    return sendJson(res, 200, {});
  });

  // The observing host's watch (lib/observer-play.js describes the fields).
  context.addControl('POST', 'match/observer', (req, res, body) => {
    const { status, body: reply } = play.observer.control(readJson(body), play);
    sendJson(res, status, reply);
  });
  context.addControl('GET', 'match/observer', (req, res) => sendJson(res, 200, play.observer.describe()));

  context.addControl('POST', 'match/rooms/open', (req, res, body) => {
    if (!play.isActive()) return sendJson(res, 400, { error: 'rooms: the room play is off' });
    return sendJson(res, 200, { roomKey: play.openHeld(readJson(body)).roomKey });
  });

  context.addControl('POST', 'match/rooms/dead', (req, res, body) => {
    const definition = readJson(body);
    const room = roomOf(res, definition);
    if (room === undefined) return undefined;
    play.breakUp(room);
    return sendJson(res, 200, { roomKey: room.roomKey });
  });
}

module.exports = { name: 'room-play', install, roomPlay };

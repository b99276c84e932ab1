'use strict';
// The game server's community routes, as API envelopes {"cod", "msg", "eac", "rst"}. Each account
// keeps its own friends, received requests, sent requests and recommendations for as long as the
// server runs, starting from the friends below and the lists its content set gave it (lib/community-content.js); a path's user number other than the
// signed-in account's answers cod 9060.
//
//   GET  {prefix}/community/friend/list/{userNum}
//        {"userFriendList": [FriendInformation {funm, nnm, leg, lrp, bat, rlv, fav, fpt, adtm,
//        lpdtm, lldtm, rtc}], "tournamentStartDtm": null}: the account's friends (the account itself
//        left out); they start as the four below, two of them online (signed in minutes ago), one of
//        those in league placement ("bat"), two offline for days
//   GET  {prefix}/community/request/receiveList/{userNum}   {newRequestArrived, userRequestList:
//        [RequestInformation {index, sun, run, requestType, mode, rstr, nickname, senderNickname,
//        league, isBatch, addDtm, researcherTitleCode, region}]}: the requests sent to the account;
//        the rooms it is invited to open on the match-making server from then on
//   GET  {prefix}/community/request/sendList/{userNum}      {newRequestArrived, userRequestList: the
//        open requests the account sent, userFriendList: the recommended players}
//   POST {prefix}/community/friend/find/{userNum}   body: the nickname as a JSON string
//   GET  {prefix}/community/friend/find/{nickname}/{userNum}
//        {userFriend: FriendInformation} of the player of exactly that nickname (a friend, a
//        recommended or requesting player, the account itself); cod 10151 for nobody
//   GET  {prefix}/community/friend/add/{userNum}/{friendNum}
//        sends a friend request: {newRequestArrived: false, userRequestList: the sent requests}; the
//        error code scripted for that friend number comes first (game/friend's "codes"), then 10162
//        oneself, 10152 a friend already, 10159 sent already, 10155 a player whose friend list is
//        full
//   GET  {prefix}/community/friend/cancel/{userNum}/{targetNum}   takes the sent request back
//        (the sent list); 10154 when there is none
//   GET  {prefix}/community/friend/accept/{userNum}/{senderNum}   the sender becomes a friend and
//        the request goes (the received list); 10154 when there is no such request, 10155 when the
//        sender's friend list is full
//   GET  {prefix}/community/friend/reject/{userNum}/{senderNum}   the request goes; 10154 none
//   GET  {prefix}/community/request/clearReceiveList/{userNum}     every received request goes
//   POST {prefix}/community/friend/delete/{userNum}   body: [user numbers]: those friends go
//        ({userFriendList, tournamentStartDtm: null}); a body that is no list of numbers: cod 400
//   GET  {prefix}/community/game/accept/{roomKey}/{userNum}   takes the invitation into that room
//        (the room key percent-decoded): the room is open on the match-making server for its
//        scripted members (as POST /__control/matching/room opens it) and the invitation goes;
//        10160 when no invitation names the room
//   GET  {prefix}/community/game/reject/{roomKey}/{userNum}   the invitation goes; 10160 none
//   POST {prefix}/community/game/invite/   body GameInviteInfo {rk, hunm, tunm, bm, ts}
//        answers cod 200 with {} the first time a friend is invited to a room, and 10159
//        (CANNOT_SEND_SAME_REQUEST) for the same friend and room again; a body without "rk" and
//        "tunm" gets cod 400. An online friend invited to a room of the match socket's room play
//        (lib/room-play.js) joins it a second later as a scripted player and says hello.
//
// Silent until POST /__control/game/friend {prefix = "/api", codes: {"<friendNum>": cod}, friends:
// [FriendInformation, with "online" and "chat" of our own]} sets it up (the friends default to the
// list below, and every account's lists start again), or from the start when the server was
// started with --signin (as scripts/run starts it); a reset goes back to that.
// GET /__control/game/friend answers {"requests": [{seq, userNum, friendNum}], "lists": [{seq,
// userNum}], "invites": [{seq, body, cod}], "calls": [{seq, method, url}]}, every request in
// arrival order ("calls" holds the requests of every community route).
// POST /__control/game/community/fail {route, times (1; 0 = always), status | cod, msg, eac | hold}:
// the next requests of that route (its pattern as written above, e.g.
// "/community/friend/delete/{userNum}") fail; POST /__control/game/community/answer {route, times,
// rst} answers them with cod 200 and that "rst" instead. POST /__control/game/community/lists
// {userNum, friends, received, sent, recommends, players, rooms} sets the lists of that account
// (each given list replaces its own; entries in the wire keys, their times as given). Requests
// show in the request log (`responder` "community").

const clock = require('./run-clock');

const { sendJson, sendEnvelope, parseObject, routeParams, envelopeBytes, sendBody, takeFailure, scriptFailure,
  answerFailure } = require('./http-io');

const CANNOT_SEND_SAME_REQUEST = 10159;
const MINUTE = 60 * 1000;
const DAY = 24 * 60 * MINUTE;
const FRIEND_ADD = 1;
const GAME_INVITE = 2;

// Everyone's friends at first: `online` and `chat` are this server's (who answers an invitation,
// and the line they say on joining); the rest are FriendInformation's wire keys.
const FRIENDS = [
  { funm: 900111, nnm: 'Ilse', leg: 12, lrp: 1240, bat: false, rlv: 14, fav: true, fpt: 320, rtc: 0, online: true,
    lastLoginAgoMs: 2 * MINUTE, chat: 'Thanks for the invite!' },
  { funm: 900112, nnm: 'Odo', leg: 27, lrp: 2710, bat: true, rlv: 9, fav: false, fpt: 80, rtc: 0, online: true,
    lastLoginAgoMs: 5 * MINUTE, chat: 'On my way.' },
  { funm: 900113, nnm: 'Pell', leg: 7, lrp: 640, bat: false, rlv: 5, fav: false, fpt: 40, rtc: 0, online: false,
    lastLoginAgoMs: 3 * DAY },
  { funm: 900114, nnm: 'Quen', leg: 18, lrp: 1810, bat: false, rlv: 21, fav: false, fpt: 150, rtc: 0, online: false,
    lastLoginAgoMs: 9 * DAY },
];
const OWN_KEYS = ['online', 'chat', 'lastLoginAgoMs', 'friendsFull', 'agoMs'];

// The routes: [method, pattern, handler(state, params, body, ctx)] under the prefix.
const LIST = '/community/friend/list/{userNum}';
const ADD = '/community/friend/add/{userNum}/{friendNum}';

function install(context) {
  const startup = context.args ?? {};
  let config = null;
  let requests = [];
  let lists = [];
  let invites = [];
  let calls = [];
  let failures = [];
  let held = [];
  // Each account's lists by user number; a new set-up of the friends starts them all again.
  let states = new Map();

  const defaults = () => ({ prefix: '/api', codes: {}, friends: FRIENDS });
  function reset() {
    config = startup.signin || startup.signinState ? defaults() : null;
    requests = [];
    lists = [];
    invites = [];
    calls = [];
    failures = [];
    for (const res of held) res.destroy();
    held = [];
    states = new Map();
  }
  reset();
  context.onReset(reset);

  // The account's community lists, made on first use: the friends set up, then what the account's
  // content set gave it (its lobby's communityContent, when the lobby module answers the request).
  function stateOf(req, userNum) {
    let state = states.get(userNum);
    if (state === undefined) {
      const lobby = req && typeof context.lobbyOf === 'function' ? context.lobbyOf(req) : undefined;
      const given = (lobby && lobby.communityContent) || {};
      state = {
        friends: (given.friends ?? config.friends).map((f) => ({ ...f })),
        received: (given.received ?? []).map((r) => ({ ...r })),
        sent: (given.sent ?? []).map((r) => ({ ...r })),
        recommends: (given.recommends ?? []).map((f) => ({ ...f })),
        players: (given.players ?? []).map((f) => ({ ...f })),
        rooms: (given.rooms ?? []).map((r) => ({ ...r })),
        nextIndex: given.nextIndex ?? 1000,
      };
      states.set(userNum, state);
    }
    return state;
  }

  // A friend record as the wire has it; times from `lastLoginAgoMs` (or agoMs) before now.
  function wireFriend(f, now) {
    const entry = Object.fromEntries(Object.entries(f).filter(([k]) => !OWN_KEYS.includes(k)));
    const ago = typeof f.lastLoginAgoMs === 'number' ? f.lastLoginAgoMs : (f.online ? MINUTE : DAY);
    return { adtm: now - 30 * DAY, lpdtm: now - ago - 10 * MINUTE, lldtm: now - ago, ...entry };
  }
  const wireRequest = (r, now) => {
    const entry = Object.fromEntries(Object.entries(r).filter(([k]) => !OWN_KEYS.includes(k)));
    return { addDtm: now - (typeof r.agoMs === 'number' ? r.agoMs : MINUTE), ...entry };
  };
  const friendList = (state, userNum, now) =>
    state.friends.filter((f) => String(f.funm) !== String(userNum)).map((f) => wireFriend(f, now));
  const requestList = (list, now) => list.map((r) => wireRequest(r, now));
  const same = (a, b) => String(a) === String(b);

  class Refusal {
    constructor(cod, msg) {
      this.cod = cod;
      this.msg = msg;
    }
  }

  // Every player the account could meet: its friends, the players of its lists, the friends set up.
  function players(state) {
    const all = [...state.friends, ...state.recommends, ...state.players, ...config.friends];
    return all;
  }
  function ownRecord(req, userNum) {
    const account = context.signedInAccount ? context.signedInAccount(req) : undefined;
    if (!account) return null;
    const user = account.user ?? {};
    return { funm: Number(userNum), nnm: user.nnm ?? '', leg: user.leg ?? 0, lrp: user.lrp ?? 0, bat: false,
      rlv: 1, rtc: 0, lastLoginAgoMs: 0 };
  }
  function findByNickname(req, state, userNum, nickname) {
    const own = ownRecord(req, userNum);
    if (own && own.nnm === nickname) return own;
    return players(state).find((p) => p.nnm === nickname);
  }

  // Opens the account's rooms (that one only, with a key) on the match-making server for their
  // scripted members; a room open already stays as it is.
  function openRooms(state, roomKey) {
    if (typeof context.openMatchingRoom !== 'function') return;
    for (const room of state.rooms) {
      if (roomKey === undefined || room.roomKey === roomKey) context.openMatchingRoom(room);
    }
  }

  const routes = [
    ['GET', LIST, (state, p, body, ctx) => {
      lists.push({ seq: lists.length + 1, userNum: p.userNum });
      return { userFriendList: friendList(state, p.userNum, ctx.now), tournamentStartDtm: null };
    }],
    ['GET', '/community/request/receiveList/{userNum}', (state, p, body, ctx) => {
      // The rooms the account is invited to are held from when the invitation is first seen.
      openRooms(state);
      return { newRequestArrived: false, userRequestList: requestList(state.received, ctx.now) };
    }],
    ['GET', '/community/request/sendList/{userNum}', (state, p, body, ctx) => ({
      newRequestArrived: false,
      userRequestList: requestList(state.sent, ctx.now),
      userFriendList: state.recommends.map((f) => wireFriend(f, ctx.now)),
    })],
    ['POST', '/community/friend/find/{userNum}', (state, p, body, ctx) => {
      let nickname;
      try {
        nickname = JSON.parse(body.toString('utf8'));
      } catch {
        nickname = undefined;
      }
      if (typeof nickname !== 'string') throw new Refusal(400, 'the nickname must be a JSON string');
      const found = findByNickname(ctx.req, state, p.userNum, nickname);
      if (!found) throw new Refusal(10151, 'no such player');
      return { userFriend: wireFriend(found, ctx.now) };
    }],
    ['GET', '/community/friend/find/{nickname}/{userNum}', (state, p, body, ctx) => {
      const found = findByNickname(ctx.req, state, p.userNum, p.nickname);
      if (!found) throw new Refusal(10151, 'no such player');
      return { userFriend: wireFriend(found, ctx.now) };
    }],
    ['GET', ADD, (state, p, body, ctx) => {
      requests.push({ seq: requests.length + 1, userNum: p.userNum, friendNum: p.friendNum });
      const cod = config.codes[p.friendNum];
      if (cod !== undefined && cod !== 200) throw new Refusal(cod, 'refused');
      if (cod === 200) return { newRequestArrived: false, userRequestList: [] };
      if (same(p.userNum, p.friendNum)) throw new Refusal(10162, 'oneself');
      if (state.friends.some((f) => same(f.funm, p.friendNum))) throw new Refusal(10152, 'a friend already');
      if (state.sent.some((r) => same(r.run, p.friendNum))) throw new Refusal(10159, 'sent already');
      // A player of no list (met in a match) is still a player the server knows.
      const target = players(state).find((f) => same(f.funm, p.friendNum))
        ?? { funm: Number(p.friendNum), nnm: `Player ${p.friendNum}`, leg: 0, bat: false, rtc: 0 };
      if (target.friendsFull) throw new Refusal(10155, 'their friend list is full');
      state.nextIndex += 1;
      state.sent.unshift({ index: state.nextIndex, sun: Number(p.userNum), run: target.funm, requestType: FRIEND_ADD,
        mode: 0, rstr: '', nickname: target.nnm, senderNickname: '', league: target.leg ?? 0, isBatch: Boolean(target.bat),
        researcherTitleCode: target.rtc ?? 0, region: '', addDtm: ctx.now });
      return { newRequestArrived: false, userRequestList: requestList(state.sent, ctx.now) };
    }],
    ['GET', '/community/friend/cancel/{userNum}/{targetNum}', (state, p, body, ctx) => {
      if (!state.sent.some((r) => same(r.run, p.targetNum))) throw new Refusal(10154, 'no such request');
      state.sent = state.sent.filter((r) => !same(r.run, p.targetNum));
      return { newRequestArrived: false, userRequestList: requestList(state.sent, ctx.now) };
    }],
    ['GET', '/community/friend/accept/{userNum}/{senderNum}', (state, p, body, ctx) => {
      const request = state.received.find((r) => r.requestType === FRIEND_ADD && same(r.sun, p.senderNum));
      if (!request) throw new Refusal(10154, 'no such request');
      const sender = players(state).find((f) => same(f.funm, p.senderNum));
      if (sender && sender.friendsFull) throw new Refusal(10155, 'their friend list is full');
      state.received = state.received.filter((r) => r !== request);
      if (!state.friends.some((f) => same(f.funm, p.senderNum))) {
        state.friends.unshift({ ...(sender ?? { funm: Number(p.senderNum), nnm: request.senderNickname }),
          adtm: ctx.now });
      }
      return { newRequestArrived: false, userRequestList: requestList(state.received, ctx.now) };
    }],
    ['GET', '/community/friend/reject/{userNum}/{senderNum}', (state, p, body, ctx) => {
      const before = state.received.length;
      state.received = state.received.filter((r) => !(r.requestType === FRIEND_ADD && same(r.sun, p.senderNum)));
      if (state.received.length === before) throw new Refusal(10154, 'no such request');
      return { newRequestArrived: false, userRequestList: requestList(state.received, ctx.now) };
    }],
    ['GET', '/community/request/clearReceiveList/{userNum}', (state) => {
      state.received = [];
      return { newRequestArrived: false, userRequestList: [] };
    }],
    ['POST', '/community/friend/delete/{userNum}', (state, p, body, ctx) => {
      let users;
      try {
        users = JSON.parse(body.toString('utf8'));
      } catch {
        users = undefined;
      }
      if (!Array.isArray(users) || users.some((u) => typeof u !== 'number')) {
        throw new Refusal(400, 'the body must be a list of user numbers');
      }
      state.friends = state.friends.filter((f) => !users.some((u) => same(u, f.funm)));
      return { userFriendList: friendList(state, p.userNum, ctx.now), tournamentStartDtm: null };
    }],
    ['GET', '/community/game/accept/{roomKey}/{userNum}', (state, p, body, ctx) => {
      const invitation = state.received.find((r) => r.requestType === GAME_INVITE && r.rstr === p.roomKey);
      if (!invitation) throw new Refusal(10160, 'no such room');
      openRooms(state, p.roomKey);
      state.received = state.received.filter((r) => r !== invitation);
      return { newRequestArrived: false, userRequestList: requestList(state.received, ctx.now) };
    }],
    ['GET', '/community/game/reject/{roomKey}/{userNum}', (state, p, body, ctx) => {
      const before = state.received.length;
      state.received = state.received.filter((r) => !(r.requestType === GAME_INVITE && r.rstr === p.roomKey));
      if (state.received.length === before) throw new Refusal(10160, 'no such room');
      return { newRequestArrived: false, userRequestList: requestList(state.received, ctx.now) };
    }],
  ];
  const ROUTE_PATTERNS = routes.map(([method, pattern]) => [method, pattern]);

  function invite(req, res, body) {
    const info = parseObject(body);
    if (info === null || typeof info.rk !== 'string' || info.rk === '' || info.tunm === undefined) {
      invites.push({ seq: invites.length + 1, body: info, cod: 400 });
      return sendEnvelope(res, 400, undefined, 'rk and tunm are required', 0);
    }
    const again = invites.some((i) => i.cod === 200 && i.body.rk === info.rk && String(i.body.tunm) === String(info.tunm));
    const cod = again ? CANNOT_SEND_SAME_REQUEST : 200;
    invites.push({ seq: invites.length + 1, body: info, cod });
    if (again) return sendEnvelope(res, cod, undefined, 'the invitation was sent already', 0);
    const friend = config.friends.find((f) => String(f.funm) === String(info.tunm));
    if (friend && context.roomPlay) {
      context.roomPlay.invite({
        roomKey: info.rk,
        userNum: Number(info.hunm) || 0,
        friend: { userNum: friend.funm, nickname: friend.nnm, league: friend.leg, online: Boolean(friend.online), chat: friend.chat },
      });
    }
    return sendEnvelope(res, 200, {});
  }

  context.addResponder((req, res, body) => {
    if (config === null) return false;
    const url = req.url.split('?')[0];
    if (!url.startsWith(config.prefix + '/')) return false;
    const rest = url.slice(config.prefix.length);
    if (req.method === 'POST' && rest === '/community/game/invite/') {
      calls.push({ seq: calls.length + 1, method: req.method, url: req.url });
      invite(req, res, body);
      return 'community';
    }
    const segments = rest.split('/');
    let found;
    for (const route of routes) {
      if (route[0] !== req.method) continue;
      const params = routeParams(route[1], segments);
      if (params !== undefined) {
        found = { route, params };
        break;
      }
    }
    if (found === undefined) return false;
    calls.push({ seq: calls.length + 1, method: req.method, url: req.url });
    const failure = takeFailure(failures, found.route[1]);
    if (failure && failure.rst !== undefined) {
      sendBody(res, 200, envelopeBytes(failure.rst));
      return 'community';
    }
    if (failure) {
      answerFailure(res, failure, held);
      return 'community';
    }
    const params = found.params;
    const account = context.signedInAccount ? context.signedInAccount(req) : undefined;
    let bytes;
    // A scripted refusal of a friend request answers before anything else, as it always has.
    const scripted = found.route[1] === ADD ? config.codes[params.friendNum] : undefined;
    if (scripted === undefined && account !== undefined && !same(params.userNum, account.userNum)) {
      if (found.route[1] === ADD) requests.push({ seq: requests.length + 1, userNum: params.userNum, friendNum: params.friendNum });
      bytes = envelopeBytes(null, { cod: 9060, msg: 'not the signed-in player' });
    } else {
      try {
        const state = stateOf(req, String(params.userNum));
        bytes = envelopeBytes(found.route[2](state, params, body ?? Buffer.alloc(0), { now: clock.now(), req }));
      } catch (error) {
        if (!(error instanceof Refusal)) throw error;
        bytes = envelopeBytes(null, { cod: error.cod, msg: error.msg });
      }
    }
    sendBody(res, 200, bytes);
    return 'community';
  });

  context.addControl('POST', 'game/friend', (req, res, body) => {
    const definition = parseObject(body.length ? body : Buffer.from('{}'));
    if (definition === null) return sendJson(res, 400, { error: 'friend: JSON object expected' });
    const codes = definition.codes ?? {};
    if (codes === null || typeof codes !== 'object' || Array.isArray(codes)
      || Object.values(codes).some((cod) => typeof cod !== 'number')) {
      return sendJson(res, 400, { error: 'friend: codes must map friend numbers to numbers' });
    }
    const friends = definition.friends ?? FRIENDS;
    if (!Array.isArray(friends) || friends.some((f) => f === null || typeof f !== 'object' || f.funm === undefined)) {
      return sendJson(res, 400, { error: 'friend: friends must be a list of records with "funm"' });
    }
    config = { prefix: String(definition.prefix ?? '/api'), codes, friends };
    requests = [];
    lists = [];
    invites = [];
    calls = [];
    states = new Map();
    return sendJson(res, 200, { codes: Object.keys(codes).length, friends: friends.length });
  });
  context.addControl('GET', 'game/friend', (req, res) => sendJson(res, 200, { requests, lists, invites, calls }));
  context.addControl('POST', 'game/community/fail', (req, res, body) =>
    scriptFailure(res, body, failures, ROUTE_PATTERNS, 'game/community/fail'));
  context.addControl('POST', 'game/community/answer', (req, res, body) =>
    scriptFailure(res, body, failures, ROUTE_PATTERNS, 'game/community/answer'));
  // The account's lists as a test wants them; the entries' own times ("adtm", "addDtm") stand.
  context.addControl('POST', 'game/community/lists', (req, res, body) => {
    const definition = parseObject(body.length ? body : Buffer.from('{}'));
    if (definition === null || definition.userNum === undefined || config === null) {
      return sendJson(res, 400, { error: 'community lists: {userNum, ...lists} once the routes answer' });
    }
    const state = stateOf(null, String(definition.userNum));
    for (const key of ['friends', 'received', 'sent', 'recommends', 'players', 'rooms']) {
      if (Array.isArray(definition[key])) state[key] = definition[key].map((e) => ({ ...e }));
    }
    return sendJson(res, 200, {});
  });
}

module.exports = { name: 'game-community', install, FRIENDS };

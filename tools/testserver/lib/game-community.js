'use strict';
// The game server's community routes, as API envelopes {"cod", "msg", "eac", "rst"}:
//
//   GET {prefix}/community/friend/add/{userNum}/{friendNum}
//        answers {"newRequestArrived": false, "userRequestList": []}, or the error code scripted
//        for that friend number (the refusals: 10152 already friends, 10155 the other's list is
//        full, 10156 no more requests, 10158 the other refuses requests, 10159 sent already,
//        10162 oneself), without "rst".
//   GET {prefix}/community/friend/list/{userNum}
//        {"userFriendList": [FriendInformation {funm, nnm, leg, lrp, bat, rlv, fav, fpt, adtm,
//        lpdtm, lldtm, rtc}], "tournamentStartDtm": null}: the friends of every account (the
//        account itself left out), two of them online (signed in minutes ago), one of those in
//        league placement ("bat"), two offline for days
//   POST {prefix}/community/game/invite/   body GameInviteInfo {rk, hunm, tunm, bm, ts}
//        answers cod 200 with {} the first time a friend is invited to a room, and 10159
//        (CANNOT_SEND_SAME_REQUEST) for the same friend and room again; a body without "rk" and
//        "tunm" gets cod 400. An online friend invited to a room of the match socket's room play
//        (lib/room-play.js) joins it a second later as a scripted player and says hello.
//
// Silent until POST /__control/game/friend {prefix = "/api", codes: {"<friendNum>": cod}, friends:
// [FriendInformation, with "online" and "chat" of our own]} sets it up (the friends default to the
// list above), or from the start when the server was started with --signin (as scripts/run
// starts it); a reset goes back to that. GET /__control/game/friend answers {"requests": [{seq,
// userNum, friendNum}], "lists": [{seq, userNum}], "invites": [{seq, body, cod}]}, every request
// in arrival order. Requests also show in the ordinary request log (`responder` "community").

const { sendJson, sendEnvelope, parseObject, routeParams } = require('./http-io');

const ADD_ROUTE = '/community/friend/add/{userNum}/{friendNum}';
const LIST_ROUTE = '/community/friend/list/{userNum}';
const INVITE_PATH = '/community/game/invite/';
const CANNOT_SEND_SAME_REQUEST = 10159;
const MINUTE = 60 * 1000;
const DAY = 24 * 60 * MINUTE;

// Everyone's friends: `online` and `chat` are this server's (who answers an invitation, and the
// line they say on joining); the rest are FriendInformation's wire keys.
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
const OWN_KEYS = ['online', 'chat', 'lastLoginAgoMs'];

function install(context) {
  const startup = context.args ?? {};
  let config = null;
  let requests = [];
  let lists = [];
  let invites = [];

  const defaults = () => ({ prefix: '/api', codes: {}, friends: FRIENDS });
  function reset() {
    config = startup.signin || startup.signinState ? defaults() : null;
    requests = [];
    lists = [];
    invites = [];
  }
  reset();
  context.onReset(reset);

  function friendList(userNum) {
    const now = Date.now();
    return config.friends.filter((f) => String(f.funm) !== String(userNum)).map((f) => {
      const entry = Object.fromEntries(Object.entries(f).filter(([k]) => !OWN_KEYS.includes(k)));
      const ago = typeof f.lastLoginAgoMs === 'number' ? f.lastLoginAgoMs : (f.online ? MINUTE : DAY);
      return { adtm: now - 30 * DAY, lpdtm: now - ago - 10 * MINUTE, lldtm: now - ago, ...entry };
    });
  }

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
    if (req.method === 'POST' && rest === INVITE_PATH) {
      invite(req, res, body);
      return 'community';
    }
    if (req.method !== 'GET') return false;
    const segments = rest.split('/');
    const listed = routeParams(LIST_ROUTE, segments);
    if (listed !== undefined) {
      lists.push({ seq: lists.length + 1, userNum: listed.userNum });
      sendEnvelope(res, 200, { userFriendList: friendList(listed.userNum), tournamentStartDtm: null });
      return 'community';
    }
    const params = routeParams(ADD_ROUTE, segments);
    if (params === undefined) return false;
    requests.push({ seq: requests.length + 1, userNum: params.userNum, friendNum: params.friendNum });
    const cod = config.codes[params.friendNum];
    if (cod !== undefined && cod !== 200) sendEnvelope(res, cod, undefined, 'refused', 0);
    else sendEnvelope(res, 200, { newRequestArrived: false, userRequestList: [] });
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
    return sendJson(res, 200, { codes: Object.keys(codes).length, friends: friends.length });
  });
  context.addControl('GET', 'game/friend', (req, res) => sendJson(res, 200, { requests, lists, invites }));
}

module.exports = { name: 'game-community', install, FRIENDS };

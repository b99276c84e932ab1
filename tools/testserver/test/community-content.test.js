'use strict';
// The community routes and the "community" content set: each account's own friends and lists,
// the searches, requests, cancels, accepts and rejects with their refusals, the deletion, the
// invitation whose room opens on the match-making server, another player's number and a scripted
// failure.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call } = require('../testing/server');

async function signIn(base, machine) {
  return (await call(base, 'POST', '/api/authenticate', {
    body: { authProvider: 0, machineNum: machine, authorizationCode: machine },
  })).json.rst;
}

function client(base, player) {
  const me = player.user.unm;
  const get = async (path) => (await call(base, 'GET', `/api${path.replace('{me}', me)}`, { session: player.session })).json;
  const post = async (path, body) =>
    (await call(base, 'POST', `/api${path.replace('{me}', me)}`, { body, session: player.session })).json;
  return { me, get, post };
}

const nicknames = (list) => list.map((e) => e.nnm ?? e.nickname ?? e.senderNickname);

test('a community account has the four friends, two requests, an invitation, a sent request and six recommendations', async (t) => {
  const { child, base } = await launchServer(['--signin', '--content', 'community']);
  t.after(() => child.kill());
  const player = await signIn(base, 'm-c1');
  const { me, get } = client(base, player);
  const user = (await call(base, 'POST', `/api/users/${me}`, { body: {}, session: player.session })).json.rst.user;
  assert.equal(user.leg, 33, 'a carnivore');
  assert.deepEqual(nicknames((await get('/community/friend/list/{me}')).rst.userFriendList), ['Ilse', 'Odo', 'Pell', 'Quen']);
  const received = (await get('/community/request/receiveList/{me}')).rst.userRequestList;
  assert.deepEqual(received.map((r) => [r.senderNickname, r.requestType]), [['Rook', 1], ['Saffa', 1], ['Ilse', 2]]);
  assert.equal(received[2].rstr, `ILSE-${me}`);
  assert.equal(received[2].mode, 40);
  assert.ok(received.every((r) => typeof r.addDtm === 'number'));
  const sent = (await get('/community/request/sendList/{me}')).rst;
  assert.deepEqual(sent.userRequestList.map((r) => r.nickname), ['Tamsin']);
  assert.deepEqual(nicknames(sent.userFriendList), ['Umber', 'Vale', 'Wick', 'Yarrow', 'Odo', 'Saffa']);
});

test('requests, cancels and deletions change only the account\'s own lists, and refusals say why', async (t) => {
  const { child, base } = await launchServer(['--signin', '--content', 'community']);
  t.after(() => child.kill());
  const first = client(base, await signIn(base, 'm-c2'));
  const second = client(base, await signIn(base, 'm-c3'));
  const cases = [
    ['a player of the recommendations', '/community/friend/add/{me}/900131', 200],
    ['the same player again', '/community/friend/add/{me}/900131', 10159],
    ['a friend already', '/community/friend/add/{me}/900112', 10152],
    ['oneself', `/community/friend/add/{me}/${first.me}`, 10162],
    ['a player whose friend list is full', '/community/friend/add/{me}/900134', 10155],
    ['a request never sent', '/community/friend/cancel/{me}/900132', 10154],
    ['a request sent', '/community/friend/cancel/{me}/900123', 200],
    ['another player\'s number', `/community/friend/list/${second.me}`, 9060],
  ];
  for (const [what, path, cod] of cases) assert.equal((await first.get(path)).cod, cod, what);
  const sent = (await first.get('/community/request/sendList/{me}')).rst.userRequestList;
  assert.deepEqual(sent.map((r) => [r.nickname, r.run]), [['Umber', 900131]]);

  const deleted = await first.post('/community/friend/delete/{me}', [900112, 900113]);
  assert.equal(deleted.cod, 200);
  assert.deepEqual(nicknames(deleted.rst.userFriendList), ['Ilse', 'Quen']);
  assert.equal((await first.post('/community/friend/delete/{me}', { not: 'a list' })).cod, 400);
  assert.deepEqual(nicknames((await second.get('/community/friend/list/{me}')).rst.userFriendList),
    ['Ilse', 'Odo', 'Pell', 'Quen'], 'the other account keeps its friends');

  const found = await first.post('/community/friend/find/{me}', 'Zinnia');
  assert.equal(found.cod, 200);
  assert.equal(found.rst.userFriend.funm, 900141);
  assert.equal((await first.post('/community/friend/find/{me}', 'Nobody')).cod, 10151);
});

test('accepting and rejecting requests, and the invitation that opens its room', async (t) => {
  const { child, base } = await launchServer(['--signin', '--content', 'community']);
  t.after(() => child.kill());
  const player = client(base, await signIn(base, 'm-c4'));
  const accepted = await player.get('/community/friend/accept/{me}/900121');
  assert.equal(accepted.cod, 200);
  assert.deepEqual(accepted.rst.userRequestList.map((r) => r.senderNickname), ['Saffa', 'Ilse']);
  assert.equal(nicknames((await player.get('/community/friend/list/{me}')).rst.userFriendList)[0], 'Rook');
  assert.equal((await player.get('/community/friend/accept/{me}/900121')).cod, 10154, 'answered already');
  assert.equal((await player.get('/community/friend/reject/{me}/900122')).cod, 200);

  // A key with "/" or "?" arrives as one percent-encoded segment and names no room here (fetch
  // would resolve an encoded ".."; the client's own test sends that one).
  for (const key of ['a/b', 'x?y=1']) {
    assert.equal((await player.get(`/community/game/accept/${encodeURIComponent(key)}/{me}`)).cod, 10160, key);
  }
  const key = encodeURIComponent(`ILSE-${player.me}`);
  const invitation = await player.get(`/community/game/accept/${key}/{me}`);
  assert.equal(invitation.cod, 200);
  assert.deepEqual(invitation.rst.userRequestList, []);
  const rooms = (await call(base, 'GET', '/__control/matching/play')).json.rooms;
  const room = rooms.find((r) => r.roomKey === `ILSE-${player.me}`);
  assert.ok(room, 'the room is open on the match-making server');
  assert.deepEqual(room.members.map((m) => m.nickname), ['Ilse']);
  assert.equal((await player.get(`/community/game/reject/${key}/{me}`)).cod, 10160, 'taken already');
});

test('each route fails on its control, and reject-all empties the received list', async (t) => {
  const { child, base } = await launchServer(['--signin', '--content', 'community']);
  t.after(() => child.kill());
  const player = client(base, await signIn(base, 'm-c5'));
  const fail = async (route, answer) =>
    call(base, 'POST', '/__control/game/community/fail', { body: { route, ...answer } });
  assert.equal((await fail('/community/friend/delete/{userNum}', { cod: 10157 })).status, 200);
  assert.equal((await player.post('/community/friend/delete/{me}', [900111])).cod, 10157);
  assert.equal((await player.post('/community/friend/delete/{me}', [900111])).cod, 200, 'only once');
  await fail('/community/request/receiveList/{userNum}', { status: 500 });
  assert.equal((await call(base, 'GET', `/api/community/request/receiveList/${player.me}`, { session: undefined })).status, 500);
  assert.equal((await fail('/nope', {})).status, 400);
  assert.deepEqual((await player.get('/community/request/clearReceiveList/{me}')).rst.userRequestList, []);
  assert.deepEqual((await player.get('/community/request/receiveList/{me}')).rst.userRequestList, []);
  const calls = (await call(base, 'GET', '/__control/game/friend')).json.calls;
  assert.ok(calls.some((c) => c.url === `/api/community/request/clearReceiveList/${player.me}`));
});

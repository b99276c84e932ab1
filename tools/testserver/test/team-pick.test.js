'use strict';
// A team room's match shared by two players of the room, each on a connection of its own, against
// the server as scripts/run starts it (--signin): the room is made and joined through the
// match-making socket, its match through the match socket.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer } = require('../testing/server');
const WebSocket = require('ws');


function startServer() {
  return launchServer(['--signin', '--matching-seconds', '0.1']);
}

// A socket that keeps every envelope it receives and can wait for one.
function connect(url) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url);
    ws.envelopes = [];
    ws.waiters = [];
    ws.nextId = 1;
    ws.on('message', (data) => {
      const envelope = JSON.parse(data.toString());
      ws.envelopes.push(envelope);
      ws.waiters = ws.waiters.filter((w) => !w(envelope));
    });
    ws.on('open', () => resolve(ws));
    ws.on('error', reject);
  });
}
function waitFor(ws, match, ms = 3000) {
  const found = ws.envelopes.find(match);
  if (found) return Promise.resolve(found);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('nothing arrived')), ms);
    ws.waiters.push((envelope) => {
      if (!match(envelope)) return false;
      clearTimeout(timer);
      resolve(envelope);
      return true;
    });
  });
}
async function request(ws, method, param = {}) {
  const id = ws.nextId++ + 1000 * (ws.base ?? 0);
  ws.send(JSON.stringify({ method, id, time: 0, param }));
  return waitFor(ws, (e) => e.id === id);
}
const notes = (ws, method) => ws.envelopes.filter((e) => e.method === method);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test('two players of a team room share its pick, and the last one ready starts it for both', async (t) => {
  const { child, port } = await startServer();
  t.after(() => child.kill());
  const api = async (method, route, body, session) => {
    const headers = session ? { 'X-Vh-Session': Buffer.from(JSON.stringify(session)).toString('base64') } : {};
    const res = await fetch(`http://127.0.0.1:${port}/api${route}`, { method, headers, body: body ? JSON.stringify(body) : undefined });
    return (await res.json()).rst;
  };
  const signIn = (identity) => api('POST', '/authenticate', { authProvider: 0, machineNum: `m-${identity}`, authorizationCode: identity });
  const owner = await signIn('owner');
  const member = await signIn('member');

  // The team room: the owner makes it, the member joins with its key, the owner starts the queue.
  const ownerSeat = (await api('POST', '/ingame/matching/team', {}, owner.session)).ingameServerInfo;
  const ownerQueue = await connect(ownerSeat.a);
  await request(ownerQueue, 'PrepareMatching', { roomKey: ownerSeat.rk, nickname: owner.user.nnm, matchingParam: { un: owner.user.unm, ht: true } });
  const memberSeat = (await api('POST', `/ingame/matchingInfo/${ownerSeat.rk}`, {}, member.session)).ingameServerInfo;
  const memberQueue = await connect(memberSeat.a);
  memberQueue.base = 1;
  await request(memberQueue, 'PrepareMatching', { roomKey: ownerSeat.rk, nickname: member.user.nnm, matchingParam: { un: member.user.unm, ht: false } });
  await request(ownerQueue, 'StartMatching', { roomKey: ownerSeat.rk });
  const found = await waitFor(ownerQueue, (e) => e.method === 'MatchingComplete');
  assert.equal((await waitFor(memberQueue, (e) => e.method === 'MatchingComplete')).param.roomKey, found.param.roomKey);

  const a = await connect(found.param.host);
  const b = await connect(found.param.host);
  b.base = 1;
  const joinedA = await request(a, 'joinMatchedRoom', { userNum: owner.user.unm, roomKey: found.param.roomKey, battleSeatKey: ownerSeat.t });
  const joinedB = await request(b, 'joinMatchedRoom', { userNum: member.user.unm, roomKey: found.param.roomKey, battleSeatKey: memberSeat.t });
  // Each one's team: themselves, the scripted Brisk and the other player in the third seat.
  const team = (joined) => joined.result.characters.filter((c) => c.tnm === 1).map((c) => c.unn);
  assert.deepEqual(team(joinedA), [owner.user.nnm, 'Brisk', member.user.nnm]);
  assert.deepEqual(team(joinedB), [member.user.nnm, 'Brisk', owner.user.nnm]);

  // Brisk picks on his own; the template's ready mark of the third seat is the other player's to send.
  await waitFor(a, (e) => e.method === 'changedTeamCharacter' && e.param.userNumber === 900001);
  await sleep(100);
  assert.deepEqual(notes(a, 'updateTeamReady'), []);

  const picked = await request(b, 'changeCharacter', {
    characterClass: 8, skinType: 80101, grade: 2, potentialSkillId: 9001, isActiveLive2d: true, perkMain: 11, perkFirst: 12, perkSecond: 13,
  });
  assert.deepEqual(picked.result, { isChanged: true });
  const heard = await waitFor(a, (e) => e.method === 'changedTeamCharacter' && e.param.userNumber === member.user.unm);
  assert.deepEqual(heard.param, {
    userNumber: member.user.unm, characterClass: 8, skinType: 80101, grade: 2, potentialSkillId: 9001, isActiveLive2d: true, perkList: [11, 12, 13],
  });

  const firstReady = await request(a, 'ready2Start');
  assert.equal(firstReady.result.wasStarted, false);
  assert.equal((await waitFor(b, (e) => e.method === 'updateTeamReady')).param.userNumber, owner.user.unm);
  const status = await request(b, 'teamReadyStatus');
  assert.equal(status.result.teamReadyStatus[owner.user.unm], true);
  assert.equal(status.result.teamReadyStatus[member.user.unm], false);
  await sleep(100);
  assert.deepEqual(notes(a, 'readyTeamGame'), [], 'nobody starts before the last one is ready');

  await request(b, 'ready2Start');
  for (const ws of [a, b]) {
    await waitFor(ws, (e) => e.method === 'readyTeamGame');
    const start = await waitFor(ws, (e) => e.method === 'startGame');
    assert.equal(start.param.mode, 40);
  }
  assert.equal((await waitFor(a, (e) => e.method === 'startGame')).param.userNum, owner.user.unm);
  assert.equal((await waitFor(b, (e) => e.method === 'startGame')).param.userNum, member.user.unm);
  for (const ws of [a, b, ownerQueue, memberQueue]) ws.close();
});

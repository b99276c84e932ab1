'use strict';
// A queue's match under --countdown-seconds: a second "startGame" follows the first by that time,
// which ends the waiting room's count-down; without the option the room counts down on its own.

const test = require('node:test');
const assert = require('node:assert/strict');
const WebSocket = require('ws');
const { launchServer, call } = require('../testing/server');

function connect(url) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url);
    ws.envelopes = [];
    ws.nextId = 1;
    ws.on('message', (data) => ws.envelopes.push({ at: Date.now(), envelope: JSON.parse(data.toString()) }));
    ws.on('open', () => resolve(ws));
    ws.on('error', reject);
  });
}
const send = (ws, method, param = {}) => {
  const id = ws.nextId++;
  ws.send(JSON.stringify({ method, id, time: 0, param }));
  return id;
};
async function waitFor(predicate, ms = 3000) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    const found = predicate();
    if (found) return found;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error('nothing came in time');
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Signs in, queues, joins the match found; the match socket and when the queue was entered.
async function queueAndJoin(base, identity) {
  const player = (await call(base, 'POST', '/api/authenticate', { body: { authProvider: 0, machineNum: `m-${identity}`, authorizationCode: identity } })).json.rst;
  const seat = (await call(base, 'POST', '/api/ingame/matching/normal', { body: {}, session: player.session })).json.rst.ingameServerInfo;
  const queue = await connect(seat.a);
  const queuedAt = Date.now();
  send(queue, 'EnterMatching');
  const found = (await waitFor(() => queue.envelopes.find((e) => e.envelope.method === 'MatchingComplete'))).envelope;
  const foundAfter = Date.now() - queuedAt;
  queue.close();
  const match = await connect(found.param.host);
  send(match, 'joinMatchedRoom', { userNum: player.user.unm, roomKey: found.param.roomKey, battleSeatKey: seat.t });
  return { match, foundAfter, userNum: player.user.unm };
}
const starts = (ws) => ws.envelopes.filter((e) => e.envelope.method === 'startGame');

test('--countdown-seconds ends a queue match\'s count-down with a second startGame after that time', async (t) => {
  const { child, base } = await launchServer(['--signin', '--matching-seconds', '0.2', '--countdown-seconds', '0.5']);
  t.after(() => child.kill());
  const { match, foundAfter, userNum } = await queueAndJoin(base, 'short');
  assert.ok(foundAfter >= 180, `the queue found its match after ${foundAfter} ms`);
  await waitFor(() => starts(match).length === 2);
  const [first, second] = starts(match);
  assert.ok(second.at - first.at >= 450, `the count-down ended after ${second.at - first.at} ms`);
  assert.deepEqual(second.envelope.param, first.envelope.param, 'the second start carries the same start data');
  assert.equal(first.envelope.param.userNum, userNum);
  await sleep(300);
  assert.equal(starts(match).length, 2);
  match.close();
});

test('without the option the match sends one startGame and the room counts down on its own', async (t) => {
  const { child, base } = await launchServer(['--signin', '--matching-seconds', '0.1']);
  t.after(() => child.kill());
  const { match } = await queueAndJoin(base, 'default');
  await waitFor(() => starts(match).length === 1);
  await sleep(600);
  assert.equal(starts(match).length, 1);
  match.close();
});

test('a count-down that is not a number of seconds is refused at the start', async () => {
  await assert.rejects(launchServer(['--signin', '--countdown-seconds', 'soon']));
});

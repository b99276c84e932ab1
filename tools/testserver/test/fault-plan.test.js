'use strict';
// The seeded fault plan: each socket and the HTTP API strike when the plan says, every fault shows
// in the received records, and a queued match whose connection dropped can be rejoined.

const test = require('node:test');
const assert = require('node:assert/strict');
const WebSocket = require('ws');
const { launchServer, call } = require('../testing/server');

// A socket that keeps what it receives and how it closed.
function connect(url) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url);
    ws.envelopes = [];
    ws.nextId = 1;
    ws.closed = new Promise((done) => ws.on('close', (code) => done(code)));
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
const replyTo = (ws, id) => ws.envelopes.find((e) => e.envelope.id === id);

test('the plan strikes each socket by frame count, method or stall, and records every fault', async (t) => {
  const { child, base, port } = await launchServer([]);
  t.after(() => child.kill());

  const plan = await call(base, 'POST', '/__control/faults', {
    body: {
      seed: 7,
      faults: [
        { socket: 'match', kind: 'drop', when: { method: 'attackFieldCharacter' } },
        { socket: 'matching', kind: 'close', code: 4000, reason: 'going', when: { frames: 2 } },
      ],
    },
  });
  assert.equal(plan.status, 200);
  assert.deepEqual(plan.json.faults.map((f) => f.struck), [null, null]);

  // The match socket answers until the attack, which is recorded, left unanswered and dropped.
  const match = await connect(`ws://127.0.0.1:${port}/match/a`);
  const search = send(match, 'search');
  await waitFor(() => replyTo(match, search));
  const attack = send(match, 'attackFieldCharacter');
  assert.equal(await match.closed, 1006, 'a drop sends no close frame');
  assert.equal(replyTo(match, attack), undefined);
  const received = (await call(base, 'GET', '/__control/match/received')).json.envelopes;
  assert.deepEqual(received.map((r) => (r.fault ? `fault ${r.fault.kind}` : r.envelope.method)),
    ['search', 'attackFieldCharacter', 'fault drop']);
  assert.equal(received[2].fault.method, 'attackFieldCharacter');
  assert.equal(received[2].fault.frame, 2);

  // The match-making socket closes with the plan's code at its second frame.
  const queue = await connect(`ws://127.0.0.1:${port}/matching/queue`);
  send(queue, 'Ping');
  send(queue, 'EnterMatching');
  assert.equal(await queue.closed, 4000);
  const queued = (await call(base, 'GET', '/__control/matching/received')).json.envelopes;
  assert.equal(queued.at(-1).fault.kind, 'close');
  assert.equal(queued.at(-1).fault.code, 4000);

  const after = (await call(base, 'GET', '/__control/faults')).json;
  assert.equal(after.faults[0].struck.method, 'attackFieldCharacter');
  assert.equal(after.faults[1].struck.frame, 2);
  assert.deepEqual(after.counts, { match: 2, matching: 2, http: 0 });

  // A stall holds the answer for its time, then the connection goes on in order.
  await call(base, 'POST', '/__control/faults', { body: { faults: [{ socket: 'match', kind: 'stall', ms: 400, when: { frames: 1 } }] } });
  const slow = await connect(`ws://127.0.0.1:${port}/match/b`);
  const sentAt = Date.now();
  const first = send(slow, 'search');
  const second = send(slow, 'search');
  await waitFor(() => replyTo(slow, second));
  assert.ok(replyTo(slow, first).at - sentAt >= 380, 'the stalled answer came early');
  assert.ok(replyTo(slow, first).at <= replyTo(slow, second).at, 'answers kept their order');
  slow.close();
});

test('a random moment is drawn from the seed, and a bad plan is refused', async (t) => {
  const { child, base } = await launchServer([]);
  t.after(() => child.kill());
  const draw = async (seed) => (await call(base, 'POST', '/__control/faults', {
    body: { seed, faults: [1, 2, 3, 4].map(() => ({ socket: 'match', kind: 'reset', when: { random: { min: 1, max: 50 } } })) },
  })).json.faults.map((f) => f.when.frames);
  const once = await draw(11);
  assert.deepEqual(await draw(11), once, 'the same seed draws the same moments');
  assert.notDeepEqual(await draw(12), once);
  for (const frames of once) assert.ok(frames >= 1 && frames <= 50);

  for (const [fault, error] of [
    [{ socket: 'lobby', kind: 'drop', when: { frames: 1 } }, /socket/],
    [{ socket: 'http', kind: 'close', when: { frames: 1 } }, /kind/],
    [{ socket: 'match', kind: 'status', when: { frames: 1 } }, /kind/],
    [{ socket: 'match', kind: 'stall', when: { frames: 1 } }, /ms/],
    [{ socket: 'match', kind: 'close', code: 1006, when: { frames: 1 } }, /close code/],
    [{ socket: 'match', kind: 'drop', when: { frames: 0 } }, /when/],
    [{ socket: 'match', kind: 'drop', when: { random: { min: 5, max: 2 } } }, /random/],
  ]) {
    const refused = await call(base, 'POST', '/__control/faults', { body: { faults: [fault] } });
    assert.equal(refused.status, 400, JSON.stringify(fault));
    assert.match(refused.json.error, error);
  }
});

test('HTTP faults answer an error status, cut the connection or stall, and the request log says so', async (t) => {
  const { child, base } = await launchServer(['--signin']);
  t.after(() => child.kill());
  await call(base, 'POST', '/__control/faults', {
    body: {
      faults: [
        { socket: 'http', kind: 'status', code: 502, when: { method: '/battle/running/request' } },
        { socket: 'http', kind: 'drop', when: { frames: 3 } },
        { socket: 'http', kind: 'stall', ms: 300, when: { frames: 4 } },
      ],
    },
  });
  const signedIn = (await call(base, 'POST', '/api/authenticate', { body: { authProvider: 0, machineNum: 'm-1', authorizationCode: 'a' } })).json.rst;
  const failed = await call(base, 'GET', '/api/battle/running/request', { session: signedIn.session });
  assert.equal(failed.status, 502);
  await assert.rejects(call(base, 'GET', '/api/battle/running/request', { session: signedIn.session }));
  const startedAt = Date.now();
  const late = await call(base, 'GET', '/api/battle/running/request', { session: signedIn.session });
  assert.ok(Date.now() - startedAt >= 280);
  assert.equal(late.json.cod, 10006, 'a stalled request is answered as usual');

  const requests = (await call(base, 'GET', '/__control/requests')).json.requests;
  assert.deepEqual(requests.map((r) => (r.fault ? r.fault.kind : null)), [null, 'status', 'drop', 'stall']);
  const plan = (await call(base, 'GET', '/__control/faults')).json;
  assert.deepEqual(plan.faults.map((f) => f.struck.seq), [2, 3, 4]);
});

test('a queued match whose connection dropped is found running and rejoined with its own script', async (t) => {
  const { child, base, port } = await launchServer(['--signin', '--matching-seconds', '0.1']);
  t.after(() => child.kill());
  const player = (await call(base, 'POST', '/api/authenticate', { body: { authProvider: 0, machineNum: 'm-2', authorizationCode: 'b' } })).json.rst;
  const seat = (await call(base, 'POST', '/api/ingame/matching/normal', { body: {}, session: player.session })).json.rst.ingameServerInfo;
  const queue = await connect(seat.a);
  send(queue, 'EnterMatching');
  const found = (await waitFor(() => queue.envelopes.find((e) => e.envelope.method === 'MatchingComplete'))).envelope;
  queue.close();

  const userNum = player.user.unm;
  const first = await connect(found.param.host);
  const join = send(first, 'joinMatchedRoom', { userNum, roomKey: found.param.roomKey, battleSeatKey: seat.t });
  await waitFor(() => replyTo(first, join));
  const running = (await call(base, 'GET', '/api/battle/running/request', { session: player.session })).json;
  assert.equal(running.cod, 200);
  assert.equal(running.rst.battleHost, found.param.host);
  const search = send(first, 'search');
  await waitFor(() => replyTo(first, search));

  await call(base, 'POST', '/__control/faults', { body: { faults: [{ socket: 'match', kind: 'reset', when: { method: 'search' } }] } });
  send(first, 'search');
  await first.closed;

  const again = await connect(running.rst.battleHost);
  const rejoin = send(again, 'reJoinRoom', { userNum });
  const rejoined = (await waitFor(() => replyTo(again, rejoin))).envelope;
  assert.equal(rejoined.code, 200);
  assert.equal(rejoined.result.userNum, userNum, 'the rejoin answers the match start data');
  const ready = send(again, 'ready2Move');
  assert.equal((await waitFor(() => replyTo(again, ready))).envelope.result.wasStarted, true);
  // The attack kills Bram on the new connection, and the match is over for the look-up.
  send(again, 'attackFieldCharacter');
  await waitFor(() => again.envelopes.find((e) => e.envelope.method === 'win'));
  assert.equal((await call(base, 'GET', '/api/battle/running/request', { session: player.session })).json.cod, 10006);
  again.close();
});

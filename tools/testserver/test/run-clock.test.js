'use strict';
// The game's clock (lib/run-clock.js) with --clock-file: it reads the time a client writes, skips a
// line written half, never goes back, and its timers wait for the written time rather than the
// machine's: a queue of two seconds finds its match only once the client's clock has moved two
// seconds on, however long that takes, and the match socket's time stamps are the client's time.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launchServer, call, connect } = require('../testing/server');
const clock = require('../lib/run-clock');

const line = (ms) => `${ms.toFixed(3).padStart(20)} ${ms.toFixed(3).padStart(20)}\n`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function tempFile(t) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'run-clock-'));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  return path.join(folder, 'clock');
}

test('a clock line holds two equal times; anything else is no reading', () => {
  assert.equal(clock.parseLine(line(1717203600016.667)), 1717203600016.667);
  for (const bad of ['', '   \n', '1717203600016.667\n', '1717203600016.667 1717203600016.000\n',
    '17172036 1717203600016.667\n', 'abc abc\n', '-5 -5\n', '1 2 3\n']) {
    assert.equal(clock.parseLine(bad), undefined, JSON.stringify(bad));
  }
});

test('following a file: the machine\'s time until a line is there, then the line\'s, never going back', async (t) => {
  const file = tempFile(t);
  clock.follow(file);
  const before = Date.now();
  assert.ok(Math.abs(clock.now() - before) < 1000, 'an empty file reads as the machine\'s time');

  const start = Date.UTC(2030, 5, 1, 1, 0, 0);
  fs.writeFileSync(file, line(start + 0.667));
  assert.equal(clock.now(), start, 'whole milliseconds, as Date.now() gives them');
  fs.writeFileSync(file, line(start));
  assert.equal(clock.now(), start);
  // A line half written (its numbers differ) keeps the last good time, and so does one that goes back.
  fs.writeFileSync(file, `${(start + 500).toFixed(3).padStart(20)} ${start.toFixed(3).padStart(20)}\n`);
  assert.equal(clock.now(), start);
  fs.writeFileSync(file, line(start - 60000));
  assert.equal(clock.now(), start);

  // A timer waits for the written time, not the machine's, and timers run in the order they are due.
  const ran = [];
  clock.setTimeout(() => ran.push('later'), 2000);
  clock.setTimeout(() => ran.push('sooner'), 1000);
  const cancelled = clock.setTimeout(() => ran.push('cancelled'), 500);
  clock.clearTimeout(cancelled);
  await sleep(100);
  assert.deepEqual(ran, [], 'no time has passed on the clock');
  fs.writeFileSync(file, line(start + 2500));
  await sleep(100);
  assert.deepEqual(ran, ['sooner', 'later']);
  assert.equal(await Promise.race([clock.sleep(0).then(() => 'slept'), sleep(500).then(() => 'stuck')]), 'slept');
});


test('with --clock-file a queue finds its match after the client\'s seconds, stamped with the client\'s time', async (t) => {
  const file = tempFile(t);
  const start = Date.UTC(2030, 5, 1, 1, 0, 0);
  fs.writeFileSync(file, line(start));
  const { child, base } = await launchServer(['--signin', '--matching-seconds', '2', '--clock-file', file]);
  t.after(() => child.kill());

  const player = (await call(base, 'POST', '/api/authenticate',
    { body: { authProvider: 0, machineNum: 'm-clock', authorizationCode: 'clock' } })).json.rst;
  const seat = (await call(base, 'POST', '/api/ingame/matching/normal', { body: {}, session: player.session })).json.rst.ingameServerInfo;
  const queue = await connect(seat.a);
  t.after(() => queue.close());
  queue.send(JSON.stringify({ method: 'EnterMatching', id: 1, time: 0, param: {} }));
  const found = () => queue.envelopes.find((e) => e.method === 'MatchingComplete');

  // Three real seconds pass with the client's clock standing still: nothing is found.
  await sleep(3000);
  assert.equal(found(), undefined, 'the queue went by the machine\'s clock');
  // The client's clock moves one second, then two: the match is found.
  fs.writeFileSync(file, line(start + 1000));
  await sleep(200);
  assert.equal(found(), undefined, 'found a second early');
  fs.writeFileSync(file, line(start + 2000));
  const deadline = Date.now() + 3000;
  while (!found() && Date.now() < deadline) await sleep(20);
  assert.ok(found(), 'the queue never finds its match');

  const match = await connect(found().param.host);
  t.after(() => match.close());
  match.send(JSON.stringify({ method: 'joinMatchedRoom', id: 1, time: 0,
    param: { userNum: player.user.unm, roomKey: found().param.roomKey, battleSeatKey: seat.t } }));
  while (match.envelopes.length === 0 && Date.now() < deadline + 3000) await sleep(20);
  assert.ok(match.envelopes.length > 0, 'the match socket answers nothing');
  assert.equal(match.envelopes[0].time, start + 2000, 'the reply is stamped with the client\'s time');
});

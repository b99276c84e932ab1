'use strict';
// The observing host's battle-action log (lib/observer-play.js): the default log and the one the
// server's --observer-log names, filled with the room's players, paged by the clock, and the
// second log's actions covering what the one-player view's stage acts out.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { observerPlay } = require('../lib/observer-play');

const SCENARIOS = path.join(__dirname, '..', 'scenarios');

function room() {
  return {
    roomKey: 'R1',
    members: [
      { userNum: 501, nickname: 'Marlo', ast: 10101, cls: 1 },
      { userNum: 502, nickname: 'Ilse', ast: 20101, cls: 2 },
    ],
    observer: { userNum: 900, c: { open: false } },
  };
}

function watchWith(args) {
  const play = observerPlay({ args }, { push: () => {}, later: () => {} });
  const watch = play.start(room(), { mode: 10 });
  play.control({ clockMs: 1e9, pageLimit: 1000 }, { say() {}, sendAll() {}, leftNote() {}, removeMember() {} });
  return { play, watch };
}

test('without --observer-log the room is watched through the default log', () => {
  const { watch } = watchWith({});
  assert.ok(watch.actions.length > 0);
  assert.equal(watch.actions[watch.actions.length - 1].at, 2, 'the log ends with the match end');
});

test('--observer-log names the log the observer watches, its players filled in', () => {
  const { play, watch } = watchWith({ observerLog: path.join(SCENARIOS, 'observer-detail-log.json') });
  const text = JSON.stringify(watch.actions);
  assert.ok(!text.includes('$p'), 'every placeholder is filled');
  assert.ok(text.includes('"unm":501') && text.includes('"unm":502'));
  const times = watch.actions.map((a) => a.tm);
  assert.deepEqual(times, [...times].sort((a, b) => a - b), 'the actions come in match time');
  assert.equal(play.answer({ open: false }, { method: 'observerInfo' }), undefined,
    'only the watching connection is answered');
  const reply = play.answer(watch.c, { method: 'observerInfo' });
  assert.equal(reply.result.battleActionList.length, watch.actions.length, 'the standing clock is past every action');
  assert.equal(reply.result.moreData, false);
  assert.equal(play.describe().watches[0].total, watch.actions.length);
});

test('the second log acts out every kind of action the one-player view stages', () => {
  const { watch } = watchWith({ observerLog: path.join(SCENARIOS, 'observer-detail-log.json') });
  const by = (at, where = () => true) => watch.actions.filter((a) => a.at === at && where(a));
  const searches = (po) => by(11, (a) => a.po === po);
  assert.equal(searches('2').length, 1, 'a search ending in a trap');
  assert.equal(searches('8').length, 1, 'a search with experience');
  assert.ok(searches('3').some((a) => a.t.length === 1), 'one enemy met');
  assert.ok(searches('3').some((a) => a.t.length === 2), 'two enemies at once');
  assert.equal(searches('4').length, 1, 'a monster met');
  assert.ok(by(22, (a) => a.po === '4').length > 0, 'a critical hit');
  assert.ok(by(22, (a) => a.po === '10').length > 0, 'a guarded hit');
  assert.ok(by(22, (a) => a.si === 1102).length === 2, 'a FIELD skill both ways');
  assert.equal(by(82).length, 1, 'a trap bomb');
  assert.equal(by(73).length, 1, 'a run-away');
  assert.deepEqual(by(61).map((a) => a.po), ['2', '3', '4'], 'rests of each casting type');
  assert.equal(by(45).length, 2, 'item use');
  assert.equal(by(46).length, 1, 'a craft');
  assert.equal(by(50).length, 1, 'an active skill');
  assert.equal(by(3).length, 1, 'hacking');
  assert.deepEqual(by(121).map((a) => a.po), ['7', '2'], 'a wound and a broken weapon');
  assert.equal(by(151).length, 1, 'a field effect');
  assert.ok(by(8, (a) => Array.isArray(a.t)).length === 1, 'a kill with a victim');
  assert.ok(by(7, (a) => a.t === undefined).length === 1, 'a kill without victims');
});

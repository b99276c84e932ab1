'use strict';
// The guided tutorials under --signin: --cleared-tutorials and --league for new accounts, the lobby
// summary's isDefaultPerk, and a tutorial room on a seat "/tutorial/startBattle/{n}" gave, which
// plays scenarios/tutorial-<n>.json and whose win marks the number cleared with its row's goods.

const path = require('path');
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call } = require('../testing/server');
const { connect, send, waitFor, reply, notice } = require('../testing/match-socket');

const CONTENT = path.join(__dirname, '..', '..', '..', 'content', 'server');


async function signIn(base, identity) {
  const made = await call(base, 'POST', '/__control/game/signin/account/new', {
    body: { provider: 1, identity, nickname: 'Wren' },
  });
  const { encryptedUserNum, userNum } = made.json.account;
  const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: identity } });
  return { session: login.json.rst.session, userNum };
}
const cleared = async (base, session) =>
  new Map((await call(base, 'GET', '/api/tutorial/list', { session })).json.rst.userTutorialList.map((t) => [t.ttn, t.clr]));

test('new accounts take the cleared tutorials and the league of the command line', async (t) => {
  const { child, base } = await launchServer(['--signin', '--game-content', CONTENT, '--cleared-tutorials', '101',
    '--league', '6']);
  t.after(() => child.kill());
  const { session, userNum } = await signIn(base, 'tutorial-1');
  const list = await cleared(base, session);
  assert.deepEqual([1, 2, 101].map((n) => list.get(n)), [true, true, true], 'the basic training and those before it');
  assert.deepEqual([201, 202, 301].map((n) => list.get(n)), [false, false, false]);
  const user = (await call(base, 'POST', `/api/users/${userNum}`, { body: {}, session })).json.rst.user;
  assert.equal(user.leg, 6);
  const summary = (await call(base, 'GET', '/api/lobby', { session })).json.rst;
  assert.equal(summary.isDefaultPerk, true, 'only the default perk set');
});

test('a bad tutorial list is refused at the start', async () => {
  await assert.rejects(launchServer(['--signin', '--cleared-tutorials', 'basic']));
  await assert.rejects(launchServer(['--signin', '--league', '-1']));
});

test('a guided room plays its number\'s template and its win clears the number with its goods', async (t) => {
  const { child, base } = await launchServer(['--signin', '--game-content', CONTENT]);
  t.after(() => child.kill());
  const { session, userNum } = await signIn(base, 'tutorial-2');
  const userOf = async () => (await call(base, 'POST', `/api/users/${userNum}`, { body: {}, session })).json.rst.user;
  const goldBefore = (await userOf()).gld;
  const start = (await call(base, 'POST', '/api/tutorial/startBattle/201', { body: {}, session })).json.rst;
  const seat = start.ingameServerInfo;
  const match = await connect(seat.a);
  t.after(() => match.close());
  const created = await reply(match, send(match, 'createTutorialRoom', { battleSeatKey: seat.t, battleMode: 60 }));
  assert.ok(created.result.roomKey.startsWith('TUTORIAL-'));
  await reply(match, send(match, 'startRoom', { roomKey: created.result.roomKey }));
  const started = (await notice(match, 'startGame')).param;
  assert.equal(started.tutorialNum, 201);
  assert.equal(started.tutorialCleared, false);
  assert.equal(started.userNum, userNum);
  const ai = started.allInformations.filter((i) => String(i.unn).startsWith('AI_'));
  assert.deepEqual(ai.map((i) => i.unn), ['AI_HALVI', 'AI_EDRIC', 'AI_TAMSIN'], 'classes 8, 31 and 20');
  assert.equal(started.fieldCharacter.cft, 23, 'the match begins in the starting area');

  const location = await reply(match, send(match, 'everythingLocation', { varietyLocation: 10 }));
  assert.deepEqual(location.result.enemyInformations.map((e) => e.unn), ['AI_HALVI', 'AI_EDRIC', 'AI_TAMSIN']);
  for (const [method, param] of [['ready2Find', { userNum: 9001 }], ['useSiren', { userNum: 9001 }],
    ['saveTutorialStep', { tutorialNum: 201, tutorialStep: 3 }]]) {
    const answered = await reply(match, send(match, method, param));
    assert.ok(answered.result !== undefined, method);
  }
  assert.equal((await cleared(base, session)).get(201), false);
  const readyAt = Date.now();
  send(match, 'ready2Move');
  await waitFor(() => match.envelopes.find((e) => e.method === 'win'), 40000);
  assert.ok(Date.now() - readyAt >= 10000, 'the win comes after the guided steps have had their time');
  const deaths = match.envelopes.filter((e) => e.method === 'dead').map((e) => e.param.deathInformations[0].nnm);
  assert.deepEqual(deaths, ['AI_HALVI', 'AI_EDRIC', 'AI_TAMSIN'], 'the win follows the last AI player');
  assert.equal((await cleared(base, session)).get(201), true);
  assert.equal((await userOf()).gld, goldBefore + 800, 'the row of 201 gives 800 gold');
});

test('a guided match left after a saved step is named at the next start and rejoined at that step', async (t) => {
  const fs = require('fs');
  const os = require('os');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'guided-rejoin-'));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  const stateFile = path.join(folder, 'state.json');
  const args = ['--signin-state', stateFile, '--game-content', CONTENT];

  // The first run: the match of 202 saves step 3 and the client goes (its process quits).
  let userNum;
  {
    const { child, base } = await launchServer(args);
    // Also on a failed assertion below, which would leave this first server running.
    t.after(() => child.kill());
    const signed = await signIn(base, 'tutorial-rejoin');
    userNum = signed.userNum;
    const { session } = signed;
    const seat = (await call(base, 'POST', '/api/tutorial/startBattle/202', { body: {}, session })).json.rst.ingameServerInfo;
    const match = await connect(seat.a);
    const created = await reply(match, send(match, 'createTutorialRoom', { battleSeatKey: seat.t, battleMode: 60 }));
    await reply(match, send(match, 'startRoom', { roomKey: created.result.roomKey }));
    const started = (await notice(match, 'startGame')).param;
    assert.deepEqual(started.allInformations.slice(1).map((i) => i.unn), ['AI_MAREN', 'AI_JESPER', 'AI_NIKO', 'AI_ARDEN'],
      'classes 13, 10, 14 and the last, 1');
    assert.equal((await call(base, 'GET', '/api/checkRunningBattle', { session })).json.cod, 200,
      'nothing is named before a step is saved');
    await reply(match, send(match, 'saveTutorialStep', { tutorialNum: 202, tutorialStep: 2 }));
    await reply(match, send(match, 'saveTutorialStep', { tutorialNum: 202, tutorialStep: 3 }));
    const running = await call(base, 'GET', '/api/checkRunningBattle', { session });
    assert.deepEqual([running.json.cod, running.json.eac], [10005, 3], 'the match is named while it runs');
    match.terminate();
    child.kill();
    await new Promise((resolve) => child.on('exit', resolve));
  }

  // The next start on the same state: the lobby's first request sends the client back, the look-up
  // gives the room's address, and the rejoin answers the tutorial and its last saved step.
  const { child, base } = await launchServer(args);
  t.after(() => child.kill());
  const account = (await call(base, 'GET', '/__control/game/signin')).json.accounts.find((a) => a.userNum === userNum);
  const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum: account.encryptedUserNum, machineNum: 'tutorial-rejoin' } });
  const session = login.json.rst.session;
  const lobby = await call(base, 'GET', '/api/lobby', { session });
  assert.deepEqual([lobby.json.cod, lobby.json.eac], [10005, 3]);
  assert.equal((await call(base, 'GET', '/api/lobby', { session })).json.cod, 200, 'offered once a run');
  assert.equal((await call(base, 'GET', '/api/checkRunningBattle', { session })).json.cod, 10005);
  const battle = (await call(base, 'GET', '/api/battle/running/request', { session })).json.rst;
  assert.equal(battle.isStarted, true);
  assert.ok(battle.roomKey.startsWith('TUTORIAL-'));
  assert.equal(battle.battleHost, `ws://127.0.0.1:${new URL(base).port}/match/${battle.roomKey}`, 'this run\'s address');
  const back = await connect(`ws://127.0.0.1:${new URL(base).port}/match/${battle.roomKey}`);
  t.after(() => back.close());
  const rejoined = await reply(back, send(back, 'reJoinRoom', { userNum }));
  assert.deepEqual([rejoined.result.tutorialNum, rejoined.result.tutorialStep, rejoined.result.tutorialCleared],
    [202, 3, false]);
  assert.equal((await reply(back, send(back, 'ready2Move'))).result.wasStarted, true);

  // Leaving the match for good forgets it.
  await reply(back, send(back, 'gameExit'));
  assert.equal((await call(base, 'GET', '/api/checkRunningBattle', { session })).json.cod, 200);
});

test('the second guided match raises the restriction step to 2 and is won after its last AI player', async (t) => {
  const { child, base } = await launchServer(['--signin', '--game-content', CONTENT]);
  t.after(() => child.kill());
  const { session } = await signIn(base, 'tutorial-3');
  const seat = (await call(base, 'POST', '/api/tutorial/startBattle/202', { body: {}, session })).json.rst.ingameServerInfo;
  const match = await connect(seat.a);
  t.after(() => match.close());
  const created = await reply(match, send(match, 'createTutorialRoom', { battleSeatKey: seat.t, battleMode: 60 }));
  await reply(match, send(match, 'startRoom', { roomKey: created.result.roomKey }));
  await notice(match, 'startGame');
  send(match, 'ready2Move');
  await notice(match, 'readyGame');
  // The match plays on while the overlay's requests are answered at once.
  const askedAt = Date.now();
  await reply(match, send(match, 'saveTutorialStep', { tutorialNum: 202, tutorialStep: 2 }));
  assert.ok(Date.now() - askedAt < 2000, 'the save is not held back by the timed play');
  await waitFor(() => match.envelopes.find((e) => e.method === 'win'), 40000);
  const steps = match.envelopes.filter((e) => e.method === 'restrictField').map((e) => e.param.restrictionFieldStep);
  assert.deepEqual(steps, [1, 2]);
  const deaths = match.envelopes.filter((e) => e.method === 'dead').map((e) => e.param.deathInformations[0].nnm);
  assert.equal(deaths.at(-1), 'AI_ARDEN', 'the last AI player of class 1 falls last');
  assert.equal((await cleared(base, session)).get(202), true);
});

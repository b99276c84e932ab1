'use strict';
// The lobby's bag routes on a test state: a save sets the flags of the held goods it names (never
// a client-made one), an experience ticket used leaves its trial skin and one sold is gone, a
// ticket not held is refused, and the membership answers the claimable gems.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call } = require('../testing/server');

function stop(server) {
  return new Promise((resolve) => {
    server.child.removeAllListeners('exit');
    server.child.on('exit', resolve);
    server.child.kill();
  });
}

test('the bag\'s save, ticket use and sale, and membership answers', async () => {
  const server = await launchServer([]);
  const base = `http://127.0.0.1:${server.port}`;
  try {
    const control = await call(base, 'POST', '/__control/game/lobby', {
      body: {
        availableGem: 40,
        invenGoodsList: [
          { c: '19-RED', a: 1, n: 12, un: 5, ia: false },
          { c: '19-BLUE', a: 1, n: 30, un: 5, ia: true },
          { c: '27-105', a: 2, n: 40, un: 5, ia: false },
        ],
      },
    });
    assert.equal(control.status, 200);

    const saved = await call(base, 'POST', '/api/inven/updateActive', {
      body: [{ c: '19-DEFAULT_LANTERN', a: 1, n: 0, ia: false }, { c: '19-RED', a: 1, n: 12, ia: true },
        { c: '19-BLUE', a: 1, n: 30, ia: false }],
    });
    assert.equal(saved.json.cod, 200);
    const flags = Object.fromEntries(saved.json.rst.invenGoodsList.map((g) => [g.c, g.ia]));
    assert.deepEqual(flags, { '19-RED': true, '19-BLUE': false, '27-105': false });

    const used = await call(base, 'GET', '/api/inven/use/EXPERIENCE_TICKET/105');
    assert.equal(used.json.cod, 200);
    const afterUse = used.json.rst.invenGoodsList;
    assert.equal(afterUse.find((g) => g.c === '27-105').a, 1);
    const trial = afterUse.find((g) => g.c === '28-105');
    assert.ok(trial !== undefined && Number.isInteger(trial.ed));

    const sold = await call(base, 'GET', '/api/inven/sell/EXPERIENCE_TICKET/105');
    assert.equal(sold.json.rst.invenGoodsList.some((g) => g.c === '27-105'), false);
    const none = await call(base, 'GET', '/api/inven/sell/EXPERIENCE_TICKET/105');
    assert.equal(none.json.cod, 9304);

    const membership = await call(base, 'GET', '/api/membership');
    assert.deepEqual(membership.json.rst, { ersAvailableGem: 40 });
  } finally {
    await stop(server);
  }
});

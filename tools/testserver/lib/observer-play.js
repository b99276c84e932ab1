'use strict';
// The battle-action log of a room's match as its observing host watches it (lib/room-play.js
// starts it when it sends "startObserve"): "readyGame" shortly after, then every "observerInfo"
// is answered with the actions of the log (scenarios/observer-log.json, or the file of the server's
// --observer-log, filled with the room's
// players) whose match time has come and that this observer has not had yet, at most a page of
// them, "moreData" when more are due. The match clock runs from the start (the log's
// "startDelayMs" after "startObserve"; before it the reply's match time is negative) in real
// time, unless a control has set it, after which it stands where the control puts it. The reply
// stamps: "startDtm" the match start, "curDtm" the start plus the clock (milliseconds since 1970).
// "playerStatus" answers the log's final statuses, "gameExit" {} (the observer gives up),
// "reJoinRoom" from the observer's user number the start data again with "observer" true, on any
// connection (the watch goes on there); until the observer leaves, the running-match look-up
// (lib/game-signin.js) answers with the watched room's match socket.
//
// POST /__control/match/observer {roomKey (the newest watch), one or more of:
//     clockMs: n            the clock stands at n (match milliseconds)
//     advanceMs: n          the clock moves on by n and stands there
//     realClock: true       the clock runs in real time again from where it stands
//     pageLimit: n          actions per reply
//     repeatPage: true      the next reply carries the last page of actions again
//     chat: {nickname, message}   a player's line ("userChat") to the observer
//     leave: {nickname}     a player leaves ("userLeft")
//     exception: {msg}      "exception" to the observer
//     drop: true            the observer's connection ends without a close frame
//     actions: [...]        replaces the rest of the log (in the log's form, placeholders filled)}
// GET  /__control/match/observer   {watches: [{roomKey, clockMs, total, sent, polls, pages,
//     repeats, statusAsked, exits, rejoins, userNum, conn}]}

const fs = require('fs');
const path = require('path');
const { personalise } = require('./queued-match');
const clock = require('./run-clock');

const LOG_FILE = path.join(__dirname, '..', 'scenarios', 'observer-log.json');

function observerPlay(context, { push, later }) {
  let watches = []; // newest last

  function readLog() {
    try {
      return JSON.parse(fs.readFileSync((context.args && context.args.observerLog) || LOG_FILE, 'utf8'));
    } catch (e) {
      process.stderr.write(`testserver observer: ${e.message}\n`);
      return { actions: [], statuses: [] };
    }
  }

  function placeholders(room) {
    const values = {};
    room.members.forEach((m, i) => {
      const n = i + 1;
      values[`$p${n}`] = m.userNum;
      values[`$p${n}Name`] = m.nickname;
      values[`$p${n}Skin`] = m.ast;
      values[`$p${n}Class`] = m.cls;
    });
    return values;
  }

  // A log entry names only players who are there.
  function fill(entries, room) {
    const values = placeholders(room);
    const filled = personalise(entries, values);
    const known = (v) => !(typeof v === 'string' && v.startsWith('$p'));
    return filled.filter((entry) => JSON.stringify(entry).split('"').every(known));
  }

  function start(room, startData) {
    const log = readLog();
    const watch = {
      room,
      roomKey: room.roomKey,
      userNum: room.observer.userNum,
      c: room.observer.c,
      startData,
      startAt: clock.now() + (Number(log.startDelayMs) || 0),
      standing: null, // {clockMs} while a control holds the clock
      pageLimit: Number(log.pageLimit) || 8,
      actions: fill(log.actions ?? [], room),
      statuses: fill(log.statuses ?? [], room),
      sent: 0,
      lastPage: [],
      repeatNext: false,
      polls: 0,
      pages: 0,
      repeats: 0,
      statusAsked: 0,
      exits: 0,
      rejoins: 0,
    };
    watches = watches.filter((w) => w.roomKey !== room.roomKey);
    watches.push(watch);
    // The running-match look-up answers with the watch until the observer leaves, so a client whose
    // connection dropped reconnects into it.
    if (context.setLiveBattle && watch.c) {
      context.setLiveBattle(watch.userNum, {
        isStarted: true, battleHost: `ws://${watch.c.host}/match/${room.roomKey}`, isChatRestricted: false,
        roomKey: room.roomKey,
      });
    }
    later(Number(log.readyDelayMs) || 0, () => {
      if (watch.c && watch.c.open) push(watch.c, { method: 'readyGame' });
    });
    return watch;
  }

  const clockOf = (watch) => (watch.standing !== null ? watch.standing.clockMs : clock.now() - watch.startAt);

  function page(watch) {
    watch.polls += 1;
    const clock = clockOf(watch);
    let list;
    if (watch.repeatNext) {
      watch.repeatNext = false;
      watch.repeats += 1;
      list = watch.lastPage;
    } else {
      list = [];
      while (watch.sent < watch.actions.length && list.length < watch.pageLimit && watch.actions[watch.sent].tm <= clock) {
        list.push(watch.actions[watch.sent]);
        watch.sent += 1;
      }
      if (list.length > 0) watch.lastPage = list;
    }
    if (list.length > 0) watch.pages += 1;
    const moreData = watch.sent < watch.actions.length && watch.actions[watch.sent].tm <= clock;
    return { result: { battleActionList: list, moreData, startDtm: watch.startAt, curDtm: watch.startAt + clock } };
  }

  const watchOf = (c) => watches.find((w) => w.c === c);

  // The observer's requests; undefined leaves them to the room play or the script.
  function answer(c, envelope) {
    const param = envelope.param && typeof envelope.param === 'object' ? envelope.param : {};
    if (envelope.method === 'reJoinRoom') {
      const userNum = Number(Array.isArray(envelope.param) ? envelope.param[0] : param.userNum);
      const watch = [...watches].reverse().find((w) => w.userNum === userNum);
      if (watch === undefined) return undefined;
      watch.c = c;
      watch.rejoins += 1;
      if (watch.room.observer) watch.room.observer.c = c;
      c.room = { room: watch.room, userNum };
      return { result: { ...watch.startData, observer: true } };
    }
    const watch = watchOf(c);
    if (watch === undefined) return undefined;
    switch (envelope.method) {
      case 'observerInfo':
        return page(watch);
      case 'playerStatus':
        watch.statusAsked += 1;
        return { result: { fieldCharacterStatus: watch.statuses } };
      case 'gameExit':
        watch.exits += 1;
        if (context.setLiveBattle) context.setLiveBattle(watch.userNum, null);
        return { result: {} };
      case 'leftRoom':
        // The room play answers it; the watch is over.
        if (context.setLiveBattle) context.setLiveBattle(watch.userNum, null);
        return undefined;
      default:
        return undefined;
    }
  }

  function control(definition, { say, sendAll, leftNote, removeMember }) {
    const watch = definition.roomKey === undefined ? watches[watches.length - 1] : watches.find((w) => w.roomKey === String(definition.roomKey));
    if (watch === undefined) return { status: 400, body: { error: 'observer: no watched room' } };
    if (typeof definition.clockMs === 'number') watch.standing = { clockMs: definition.clockMs };
    if (typeof definition.advanceMs === 'number') watch.standing = { clockMs: clockOf(watch) + definition.advanceMs };
    if (definition.realClock === true && watch.standing !== null) {
      watch.startAt = clock.now() - watch.standing.clockMs;
      watch.standing = null;
    }
    if (Number.isInteger(definition.pageLimit) && definition.pageLimit > 0) watch.pageLimit = definition.pageLimit;
    if (definition.repeatPage === true) watch.repeatNext = true;
    if (Array.isArray(definition.actions)) watch.actions = watch.actions.slice(0, watch.sent).concat(fill(definition.actions, watch.room));
    const room = watch.room;
    if (definition.chat && typeof definition.chat === 'object') {
      const m = room.members.find((x) => x.nickname === definition.chat.nickname) ?? room.members[0];
      if (m && watch.c && watch.c.open) {
        push(watch.c, { method: 'userChat', param: { message: String(definition.chat.message ?? ''), userNick: m.nickname, chatType: 0, chatSubType: 0 } });
      }
    }
    if (definition.leave && typeof definition.leave === 'object') {
      const m = room.members.find((x) => x.nickname === definition.leave.nickname);
      if (m) {
        removeMember(room, m);
        sendAll(room, leftNote(m));
      }
    }
    if (definition.exception && typeof definition.exception === 'object' && watch.c && watch.c.open) {
      push(watch.c, { method: 'exception', param: { msg: String(definition.exception.msg ?? 'server fault') } });
    }
    if (definition.drop === true && watch.c && watch.c.open) watch.c.ws._socket.destroy();
    void say;
    return { status: 200, body: describe() };
  }

  const describe = () => ({
    watches: watches.map((w) => ({
      roomKey: w.roomKey, clockMs: clockOf(w), total: w.actions.length, sent: w.sent, polls: w.polls, pages: w.pages,
      repeats: w.repeats, statusAsked: w.statusAsked, exits: w.exits, rejoins: w.rejoins, userNum: w.userNum,
      conn: w.c ? w.c.conn : null,
    })),
  });

  function reset() {
    watches = [];
  }

  return { start, answer, control, describe, reset };
}

module.exports = { observerPlay };

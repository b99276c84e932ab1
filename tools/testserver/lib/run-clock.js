'use strict';
// The clock of what the game times: a queue that finds its match, a waiting room's count-down, a
// scripted member's line, a guided match's timeline, the observers' replay, the time stamps of the
// match socket and the instants the lobby's content is made with (a revival, an expiry).
//
// By default it is the machine's clock (Date.now() and setTimeout). Started with
// --clock-file FILE (scripts/run gives the client's), it keeps to a client's clock instead: the
// client writes its calendar time to FILE at the start of every frame (the client's own
// --clock-file; the line is "<ms since 1970> <the same again>", each right-aligned in 20 characters,
// and a line whose two numbers differ is one read half-written and skipped). An unpaced client's
// frames race the real clock, and its count-downs pass in frames; the server's then pass with them,
// so that what the client reads from the server's times stays coherent with its own clock.
//
// What stands in for the network stays on the real clock, whatever this one does: an answer
// held back to be late (a route's, a control's or the fault plan's delay, a stalled socket), since
// the client's time-outs are real seconds.
//
// Until the file holds a time (before the client's first frame), the clock reads the machine's.
// It never goes back once it follows. Timers due on it are looked at every few milliseconds of
// real time while any is pending.

const fs = require('fs');

const POLL_MS = 2;
const LINE_BYTES = 64;

let file = null; // {fd, path}
let followed = null; // the last good reading of the file, ms since 1970
const pending = new Set(); // followed timers: {due, job, cancelled}
let poller = null;

// The time a clock file's line holds, or undefined for a line half-written, empty or malformed.
function parseLine(text) {
  const parts = text.trim().split(/\s+/);
  if (parts.length !== 2) return undefined;
  const [a, b] = parts.map(Number);
  if (!Number.isFinite(a) || a < 0 || a !== b) return undefined;
  return a;
}

function readFile() {
  if (file === null) return undefined;
  const buffer = Buffer.alloc(LINE_BYTES);
  let got = 0;
  try {
    got = fs.readSync(file.fd, buffer, 0, LINE_BYTES, 0);
  } catch {
    return undefined;
  }
  return parseLine(buffer.toString('latin1', 0, got));
}

// Whole milliseconds since 1970 on the game's clock, as Date.now() gives them.
function now() {
  if (file === null) return Date.now();
  const reading = readFile();
  if (reading !== undefined && (followed === null || reading > followed)) followed = reading;
  return followed === null ? Date.now() : Math.floor(followed);
}

function poll() {
  poller = null;
  if (pending.size === 0) return;
  const at = now();
  // In the order they are due; a job may add timers, which wait for the next look.
  const due = [...pending].filter((t) => t.due <= at).sort((x, y) => x.due - y.due || x.seq - y.seq);
  for (const timer of due) {
    pending.delete(timer);
    if (!timer.cancelled) timer.job();
  }
  if (pending.size > 0) poller = setTimeout(poll, POLL_MS);
}

let nextSeq = 1;

// Runs `job` once `ms` have passed on the game's clock; the handle goes to clearTimeout. It has
// the real timers' ref() and unref(), which change nothing here (the server ends with its input).
function setTimeoutOnClock(job, ms) {
  const delay = Math.max(0, Number(ms) || 0);
  if (file === null) {
    const timer = setTimeout(job, delay);
    return { real: timer, ref() { timer.ref(); return this; }, unref() { timer.unref(); return this; } };
  }
  const timer = { due: now() + delay, job, cancelled: false, seq: nextSeq++, ref() { return this; }, unref() { return this; } };
  pending.add(timer);
  if (poller === null) poller = setTimeout(poll, POLL_MS);
  return timer;
}

function clearTimeoutOnClock(timer) {
  if (!timer) return;
  if (timer.real) {
    clearTimeout(timer.real);
    return;
  }
  timer.cancelled = true;
  pending.delete(timer);
}

// A promise that settles once `ms` have passed on the game's clock.
const sleep = (ms) => new Promise((resolve) => setTimeoutOnClock(resolve, ms));

// Keeps to the client's clock written to `path` from now on (it need not exist yet: scripts/run
// makes it empty before the client starts).
function follow(path) {
  if (file !== null) fs.closeSync(file.fd);
  const fd = fs.openSync(path, fs.constants.O_RDONLY | fs.constants.O_CREAT, 0o644);
  file = { fd, path };
  followed = null;
}

function following() {
  return file !== null;
}

module.exports = {
  now, setTimeout: setTimeoutOnClock, clearTimeout: clearTimeoutOnClock, sleep, follow, following, parseLine,
};

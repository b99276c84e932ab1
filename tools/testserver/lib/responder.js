'use strict';
// Plays one route's answer on a response: optional stalls, chunk pacing, a connection cut
// in the middle of the body. Every timer is dropped when the connection goes away, so a
// client that gives up never leaves work behind.

function answer(route, req, res) {
  const socket = req.socket;
  const timers = new Set();
  let gone = false;
  const onGone = () => {
    gone = true;
    for (const t of timers) clearTimeout(t);
    timers.clear();
  };
  socket.once('close', onGone);
  const later = (ms, fn) => {
    if (gone) return;
    const t = setTimeout(() => {
      timers.delete(t);
      if (!gone) fn();
    }, ms);
    timers.add(t);
  };

  if (route.destroyConnection) {
    socket.destroy();
    return;
  }

  const body = route.body;
  const sendHead = () => {
    const headers = route.headers.slice();
    const named = (name) => {
      for (let i = 0; i < headers.length; i += 2) if (headers[i].toLowerCase() === name) return true;
      return false;
    };
    if (!route.chunked && !named('content-length')) headers.push('Content-Length', String(body.length));
    if (route.closeConnection && !named('connection')) headers.push('Connection', 'close');
    if (route.statusMessage !== undefined) res.writeHead(route.status, route.statusMessage, headers);
    else res.writeHead(route.status, headers);
    if (typeof res.flushHeaders === 'function') res.flushHeaders();
  };

  // Where the body stops early: at a stall point (then continues) or at a cut (then the socket dies).
  const stallAt = route.stallAfterBodyBytes;
  const cutAt = route.closeAfterBodyBytes;

  let offset = 0;
  let stalled = false;
  const pump = () => {
    while (!gone) {
      if (cutAt !== undefined && offset >= cutAt) {
        // Let the bytes written so far reach the client, then cut without a proper end.
        res.socket?.end();
        later(50, () => socket.destroy());
        return;
      }
      if (stallAt !== undefined && !stalled && offset >= stallAt) {
        stalled = true;
        later(route.stallSeconds * 1000, pump);
        return;
      }
      if (offset >= body.length) {
        res.end();
        if (route.closeConnection) res.once('finish', () => socket.end());
        return;
      }
      let end = Math.min(body.length, offset + route.chunkBytes);
      if (cutAt !== undefined && cutAt > offset) end = Math.min(end, cutAt);
      if (stallAt !== undefined && !stalled && stallAt > offset) end = Math.min(end, stallAt);
      const chunk = body.subarray(offset, end);
      offset = end;
      const flowing = res.write(chunk);
      if (route.chunkIntervalMs > 0) {
        later(route.chunkIntervalMs, pump);
        return;
      }
      if (!flowing) {
        res.once('drain', pump);
        return;
      }
    }
  };

  const start = () => {
    sendHead();
    pump();
  };
  if (route.stallSeconds > 0 && stallAt === undefined) later(route.stallSeconds * 1000, start);
  else start();
}

module.exports = { answer };

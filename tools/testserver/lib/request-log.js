'use strict';
// What the server received, in arrival order, for tests to read back. Each connection gets
// a number the first time a request arrives on it, so a test can tell a reused connection
// from a new one.

class RequestLog {
  constructor() {
    this.entries = [];
    this.nextSeq = 1;
    this.nextConnectionId = 1;
    this.connectionIds = new WeakMap();
  }

  connectionId(socket) {
    let id = this.connectionIds.get(socket);
    if (id === undefined) {
      id = this.nextConnectionId++;
      this.connectionIds.set(socket, id);
    }
    return id;
  }

  record(req, body, extra = {}) {
    const headers = [];
    for (let i = 0; i < req.rawHeaders.length; i += 2) headers.push([req.rawHeaders[i], req.rawHeaders[i + 1]]);
    const entry = {
      seq: this.nextSeq++,
      connectionId: this.connectionId(req.socket),
      tls: Boolean(req.socket.encrypted),
      method: req.method,
      url: req.url,
      httpVersion: req.httpVersion,
      headers,
      bodyBase64: body.toString('base64'),
      bodyLength: body.length,
      ...extra,
    };
    this.entries.push(entry);
    return entry;
  }

  reset() {
    this.entries = [];
  }
}

module.exports = { RequestLog };

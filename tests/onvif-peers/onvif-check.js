'use strict';
// Discovers ONVIF devices with the `onvif` package (WS-Discovery Probe), then
// asks each discovered device for its time (no credentials) and its device
// information (WS-Security UsernameToken). Prints one summary line and, for a
// device that does not meet the expectation, one line about it.
//
//   node onvif-check.js --devices N --password P --expect described|refused [--wait-ms T]
//
// Exits 0 when exactly N devices were discovered and every one was described
// (expect described) or refused as not authorized (expect refused).
const { Discovery, Cam } = require('onvif');
const { options, finish, serialOf } = require('./check-common');

const args = options(process.argv.slice(2));
const inFlightLimit = 32;
const requestTimeoutMs = 5000;
const started = process.hrtime.bigint();
const endpoints = new Map();
const queue = [];
const outcomes = { described: 0, refused: 0, problems: [] };
let inFlight = 0;
let discoveryErrors = 0;
let lastAnswerMs = 0;

function elapsedMs() {
  return Number(process.hrtime.bigint() - started) / 1e6;
}

function report(done) {
  const line = `onvif: discovered ${endpoints.size}, described ${outcomes.described}, ` +
    `refused ${outcomes.refused}, discovery errors ${discoveryErrors}, ` +
    `all answered at ${lastAnswerMs.toFixed(0)} ms`;
  finish(line, args, endpoints.size, outcomes, done);
}

function settled() {
  lastAnswerMs = elapsedMs();
  inFlight -= 1;
  if (outcomes.described + outcomes.refused + outcomes.problems.length === args.devices &&
      endpoints.size === args.devices) {
    report(true);
  }
  next();
}

function ask(endpoint, xaddr) {
  const url = new URL(xaddr);
  const cam = new Cam({
    hostname: url.hostname,
    port: Number(url.port || 80),
    path: url.pathname,
    username: 'admin',
    password: args.password,
    timeout: requestTimeoutMs,
    autoconnect: false,
  });
  cam.getSystemDateAndTime((timeError) => {
    if (timeError) {
      outcomes.problems.push(`${endpoint}: no time: ${timeError.message}`);
      settled();
      return;
    }
    cam.getDeviceInformation((error, info) => {
      if (error) {
        if (/not authorized/i.test(error.message)) {
          outcomes.refused += 1;
        } else {
          outcomes.problems.push(`${endpoint}: ${error.message}`);
        }
      } else if (info.manufacturer === 'camsim' && info.serialNumber === serialOf(endpoint)) {
        outcomes.described += 1;
      } else {
        outcomes.problems.push(`${endpoint}: unexpected information ${JSON.stringify(info)}`);
      }
      settled();
    });
  });
}

function next() {
  while (inFlight < inFlightLimit && queue.length > 0) {
    inFlight += 1;
    const [endpoint, xaddr] = queue.shift();
    ask(endpoint, xaddr);
  }
}

Discovery.on('error', () => {
  discoveryErrors += 1;
});
Discovery.on('device', (match) => {
  const found = match && match.probeMatches && match.probeMatches.probeMatch;
  if (!found || !found.endpointReference || typeof found.XAddrs !== 'string') {
    return;
  }
  const endpoint = found.endpointReference.address;
  if (endpoints.has(endpoint)) {
    return;
  }
  const xaddr = found.XAddrs.split(/\s+/)[0];
  endpoints.set(endpoint, xaddr);
  queue.push([endpoint, xaddr]);
  next();
});
Discovery.probe({ timeout: args.waitMs, resolve: false }, () => {
  if (inFlight === 0 && queue.length === 0) {
    report(false);
  }
});
setTimeout(() => report(false), args.waitMs + requestTimeoutMs * 2);

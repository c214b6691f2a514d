'use strict';
// Discovers ONVIF devices with the `node-onvif` package (its startProbe), then
// asks each device's device service for its device information with the
// given password. Same command line and verdict as onvif-check.js.
const onvif = require('node-onvif');
const { options, finish, serialOf } = require('./check-common');

const args = options(process.argv.slice(2));
const inFlightLimit = 32;
const started = process.hrtime.bigint();

async function describe(info, outcomes) {
  const device = new onvif.OnvifDevice({ xaddr: info.xaddrs[0], user: 'admin', pass: args.password });
  try {
    const result = await device.services.device.getDeviceInformation();
    const answer = result.data.GetDeviceInformationResponse;
    if (answer.Manufacturer === 'camsim' && answer.SerialNumber === serialOf(info.urn)) {
      outcomes.described += 1;
    } else {
      outcomes.problems.push(`${info.urn}: unexpected information ${JSON.stringify(answer)}`);
    }
  } catch (error) {
    if (/not authorized/i.test(String(error))) {
      outcomes.refused += 1;
    } else {
      outcomes.problems.push(`${info.urn}: ${error}`);
    }
  }
}

async function main() {
  const found = await onvif.startProbe();
  const devices = new Map();
  for (const info of found) {
    if (info.types.includes('dn:NetworkVideoTransmitter')) devices.set(info.urn, info);
  }
  const outcomes = { described: 0, refused: 0, problems: [] };
  const pending = [...devices.values()];
  const workers = Array.from({ length: inFlightLimit }, async () => {
    while (pending.length > 0) await describe(pending.shift(), outcomes);
  });
  await Promise.all(workers);
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  finish(`node-onvif: discovered ${devices.size}, described ${outcomes.described}, ` +
    `refused ${outcomes.refused}, all answered at ${ms.toFixed(0)} ms`,
  args, devices.size, outcomes, true);
}

main().catch((error) => {
  console.log(`node-onvif: ${error}`);
  console.log('check FAILED');
  process.exit(1);
});

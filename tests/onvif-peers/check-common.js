'use strict';
// What the two client checks share: their command line, the expected serial
// number of a camsim device, and the verdict.

function options(argv) {
  const args = { devices: 0, password: '', expect: 'described', waitMs: 3000 };
  for (let i = 0; i < argv.length; i += 2) {
    const value = argv[i + 1];
    if (argv[i] === '--devices') args.devices = Number(value);
    else if (argv[i] === '--password') args.password = value;
    else if (argv[i] === '--expect') args.expect = value;
    else if (argv[i] === '--wait-ms') args.waitMs = Number(value);
    else throw new Error(`unknown option ${argv[i]}`);
  }
  if (!Number.isInteger(args.devices) || args.devices < 1 ||
      !['described', 'refused'].includes(args.expect)) {
    throw new Error('usage: --devices N --password P --expect described|refused [--wait-ms T]');
  }
  return args;
}

// camsim's serial numbers are "CS" and the last twelve digits of the endpoint.
function serialOf(endpoint) {
  return `CS${String(endpoint).slice(-12)}`;
}

let finished = false;

// A run that ends before its verdict has failed.
process.on('exit', (code) => {
  if (!finished) {
    console.log('check FAILED: ended without a verdict');
    process.exitCode = code || 1;
  }
});

function finish(line, args, discovered, outcomes, complete) {
  if (finished) return;
  finished = true;
  console.log(line);
  for (const problem of outcomes.problems.slice(0, 20)) console.log(`  ${problem}`);
  const wanted = args.expect === 'described' ? outcomes.described : outcomes.refused;
  const ok = complete && discovered === args.devices && wanted === args.devices;
  console.log(ok ? 'check passed' : 'check FAILED');
  process.exit(ok ? 0 : 1);
}

module.exports = { options, finish, serialOf };

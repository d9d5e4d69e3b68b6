// Every page command in WebAssembly (zandrel.mjs in node) beside the native
// build (zandrel-cli --csv, the same sources), at the inputs of
// bench/page_commands_bench.cpp and the README's Speed table; then the
// slowest input known, pressed in headless Chromium.
//
//   node bench/web_bench.mjs build/web/site build/native/cli/zandrel-cli
//     ErlangBLines/typical        wasm 4.1 µs   native 2.6 µs   1.6x
//     ...
//     Chromium: Extended Erlang B lines at 1e18, 0.0101, 100: 190 ms
//
// Each side runs its command repeatedly for about 0.3 s and reports the mean;
// both include their front end (JSON or CSV, the text conversion), which is
// small beside any search.
import { spawnSync } from 'node:child_process';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [siteDir, cli] = process.argv.slice(2).map((p) => resolve(p));
const { loadZandrel } = await import(pathToFileURL(join(siteDir, 'zandrel.mjs')));
const zandrel = await loadZandrel();

// name, page, command, fields: as in bench/page_commands_bench.cpp.
const kCases = [
  ['ErlangBBlocking/typical', 'erlang-b', 'blocking', { traffic: '10', lines: '15' }],
  ['ErlangBBlocking/worst', 'erlang-b', 'blocking', { traffic: '6.89032729e+12', lines: '6.89032728e+12' }],
  ['ErlangBLines/typical', 'erlang-b', 'lines', { traffic: '10', desired: '1' }],
  ['ErlangBLines/worst', 'erlang-b', 'lines', { traffic: '1.71515927e+11', desired: '0.013085' }],
  ['ErlangBLines/worst_literal', 'erlang-b', 'lines', { traffic: '2.86410632e+11', desired: '0.013010' }],
  ['ErlangBTraffic/typical', 'erlang-b', 'traffic', { lines: '18', desired: '1' }],
  ['ErlangBTraffic/worst', 'erlang-b', 'traffic', { lines: '8.48401983e+11', desired: '0.011929' }],
  ['ErlangBTraffic/worst_literal', 'erlang-b', 'traffic', { lines: '5.4977599e+11', desired: '0.010251' }],
  ['ExtendedErlangBBlocking/typical', 'extended-erlang-b', 'blocking', { traffic: '10', lines: '15', recall: '50' }],
  ['ExtendedErlangBBlocking/worst', 'extended-erlang-b', 'blocking', { traffic: '4.32883314e+11', lines: '4.32887541e+11', recall: '96.602818' }],
  ['ExtendedErlangBLines/typical', 'extended-erlang-b', 'lines', { traffic: '100', desired: '5', recall: '50' }],
  ['ExtendedErlangBLines/worst', 'extended-erlang-b', 'lines', { traffic: '2.89438722e+12', desired: '0.010566', recall: '84.201776' }],
  ['ExtendedErlangBLines/worst_literal', 'extended-erlang-b', 'lines', { traffic: '1.35761188e+15', desired: '0.011', recall: '59.3797504' }],
  ['ExtendedErlangBLines/1e18', 'extended-erlang-b', 'lines', { traffic: '1e18', desired: '0.0101', recall: '100' }],
  ['ExtendedErlangBTraffic/typical', 'extended-erlang-b', 'traffic', { lines: '15', desired: '5', recall: '50' }],
  ['ExtendedErlangBTraffic/worst', 'extended-erlang-b', 'traffic', { lines: '1.41231557e+15', desired: '0.011264', recall: '100' }],
  ['ExtendedErlangBTraffic/worst_literal', 'extended-erlang-b', 'traffic', { lines: '2.69005e+15', desired: '0.05516', recall: '66.3' }],
  ['ErlangCWaiting/typical', 'erlang-c', 'waiting', { traffic: '10', lines: '12' }],
  ['ErlangCWaiting/worst', 'erlang-c', 'waiting', { traffic: '238048405', lines: '238121439' }],
  ['ErlangCLines/typical', 'erlang-c', 'lines', { 'desired-waiting': '20', traffic: '10' }],
  ['ErlangCLines/worst', 'erlang-c', 'lines', { 'desired-waiting': '0.027569', traffic: '489498754' }],
  ['ErlangCTraffic/typical', 'erlang-c', 'traffic', { 'desired-waiting': '20', lines: '15' }],
  ['ErlangCTraffic/worst', 'erlang-c', 'traffic', { 'desired-waiting': '7.800134', lines: '495870069' }],
  ['ErlangCWaitTime/typical', 'erlang-c', 'wait-time', { traffic: '10', lines: '13', 'hold-time': '180' }],
  ['ErlangCWaitTime/worst', 'erlang-c', 'wait-time', { traffic: '238037044', lines: '238110150', 'hold-time': '250.314649' }],
  ['ErlangCLinesForWaitTime/typical', 'erlang-c', 'lines-for-wait-time', { 'desired-wait-time': '20', traffic: '10', 'hold-time': '180' }],
  ['ErlangCLinesForWaitTime/worst', 'erlang-c', 'lines-for-wait-time', { 'desired-wait-time': '0.000575', traffic: '479253856', 'hold-time': '225.189058' }],
  ['ErlangCLinesForQueueLength/typical', 'erlang-c', 'lines-for-queue-length', { 'desired-queue-length': '0.5', traffic: '10' }],
  ['ErlangCLinesForQueueLength/worst', 'erlang-c', 'lines-for-queue-length', { 'desired-queue-length': '0.022051', traffic: '484567273' }],
  ['ErlangCWaitBeyond/typical', 'erlang-c', 'wait-beyond', { traffic: '10', lines: '13', 'hold-time': '180', threshold: '20' }],
  ['ErlangCWaitBeyond/worst', 'erlang-c', 'wait-beyond', { traffic: '238033420', lines: '238110146', 'hold-time': '250.314649', threshold: '0.177193' }],
  ['ErlangCLinesForWaitBeyond/typical', 'erlang-c', 'lines-for-wait-beyond', { 'desired-beyond': '20', traffic: '10', 'hold-time': '180', threshold: '20' }],
  ['ErlangCLinesForWaitBeyond/worst', 'erlang-c', 'lines-for-wait-beyond', { 'desired-beyond': '16.150558', traffic: '500000000', 'hold-time': '5334.45756', threshold: '2313.663376' }],
];

const kSeconds = 0.3;

function timeWasm(page, command, fields) {
  zandrel.runCommand(page, command, fields);  // compiled and warm
  let runs = 0;
  const start = performance.now();
  let elapsed = 0;
  do {
    zandrel.runCommand(page, command, fields);
    ++runs;
    elapsed = (performance.now() - start) / 1000;
  } while (elapsed < kSeconds);
  return { seconds: elapsed / runs, runs };
}

// rows copies of one row through zandrel-cli --csv, less an empty run's time.
function timeNative(page, command, fields, rows) {
  const names = Object.keys(fields);
  const row = names.map((n) => fields[n]).join(',');
  const run = (count) => {
    const input = `${names.join(',')}\n${`${row}\n`.repeat(count)}`;
    const start = performance.now();
    const result = spawnSync(cli, [page, command, '--csv'], { input, maxBuffer: 1 << 30 });
    if (result.status !== 0) throw new Error(result.stderr.toString());
    return (performance.now() - start) / 1000;
  };
  const empty = Math.min(run(0), run(0));
  return Math.max(run(rows) - empty, 0) / rows;
}

const format = (seconds) =>
  seconds >= 1e-3 ? `${(seconds * 1e3).toFixed(seconds >= 0.1 ? 0 : 1)} ms` : `${(seconds * 1e6).toFixed(1)} µs`;

console.log('| Case | WebAssembly (node) | Native | Ratio |');
console.log('|---|---|---|---|');
const ratios = [];
for (const [name, page, command, fields] of kCases) {
  const wasm = timeWasm(page, command, fields);
  const native = timeNative(page, command, fields, Math.max(1, Math.min(wasm.runs, 200000)));
  const ratio = wasm.seconds / native;
  ratios.push(ratio);
  console.log(`| ${name} | ${format(wasm.seconds)} | ${format(native)} | ${ratio.toFixed(2)}× |`);
}
ratios.sort((a, b) => a - b);
console.log(`\nRatio WebAssembly / native: median ${ratios[ratios.length >> 1].toFixed(2)}×, ` +
  `from ${ratios[0].toFixed(2)}× to ${ratios[ratios.length - 1].toFixed(2)}×`);

// The slowest input known, as a person meets it: typed into the page in
// Chromium, the button pressed, until the result stands in the field.
if (process.env.ZANDREL_BENCH_BROWSER !== '0') {
  const { launchChromium, openSite, serveSite } = await import('../tests/web/browser.mjs');
  const site = await serveSite(siteDir);
  const browser = await launchChromium();
  try {
    const page = await openSite(browser, site.url);
    await page.click('[role="tab"][data-page="extended-erlang-b"]');
    const times = [];
    for (let i = 0; i < 5; ++i) {
      times.push(await page.evaluate(() => {
        const field = (id) => document.querySelector(`#page [data-control-id="${id}"]`);
        field(1011).value = '1e18';
        field(1004).value = '0.0101';
        field(1014).value = '100';
        field(1009).value = '';
        const start = performance.now();
        field(1003).click();
        const elapsed = performance.now() - start;
        if (field(1009).value === '') throw new Error('no lines written');
        return elapsed;
      }));
    }
    times.sort((a, b) => a - b);
    console.log(`\nChromium, the page's button: Extended Erlang B lines at traffic "1e18", ` +
      `desired "0.0101", recall "100": median ${times[2].toFixed(0)} ms (of 5; ` +
      `${times[0].toFixed(0)} to ${times[4].toFixed(0)} ms)`);

    // From the press to the drawn curve, and from "Make table"
    // to the shown table of 1,000 rows, at typical inputs.
    const extras = [];
    for (let i = 0; i < 5; ++i) {
      await page.click('[role="tab"][data-page="erlang-b"]');
      extras.push(await page.evaluate(async () => {
        const field = (id) => document.querySelector(`#page [data-control-id="${id}"]`);
        const until = (test) => new Promise((done) => {
          const look = () => (test() ? done(performance.now()) : requestAnimationFrame(look));
          look();
        });
        field(1011).value = '10';
        field(1004).value = '1';
        let start = performance.now();
        field(1003).click();
        const curve = (await until(() => document.querySelector('.curve-box[data-ready]'))) - start;
        document.querySelector('.table-command').value = 'lines';
        document.querySelector('.table-command').dispatchEvent(new Event('change'));
        document.querySelector('.table-from').value = '0.1';
        document.querySelector('.table-to').value = '100';
        document.querySelector('.table-step').value = '0.1';
        start = performance.now();
        document.querySelector('.table-make').click();
        const table = (await until(() => document.querySelector('.table-panel[data-ready]'))) - start;
        // A table of more than 500 rows draws those in view; aria-rowcount
        // counts them all, the header too.
        return { curve, table, rows: Number(document.querySelector('table.sweep').getAttribute('aria-rowcount')) - 1,
          points: document.querySelectorAll('.curve .point').length };
      }));
    }
    const median = (key) => extras.map((e) => e[key]).sort((a, b) => a - b)[2];
    console.log(`Chromium: Erlang B lines at a 10, 1 %: the curve (${extras[0].points} points) ${median('curve').toFixed(0)} ms ` +
      `after the press; a table of ${extras[0].rows} rows (traffic 0.1 to 100) ` +
      `${median('table').toFixed(0)} ms after "Make table" (medians of 5)`);
  } finally {
    await browser.close();
    await site.close();
  }
}

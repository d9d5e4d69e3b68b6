// One staffing row in WebAssembly (zandrel.mjs in node), Erlang C beside
// Erlang A (a mean patience of 120 s) at the rows of
// bench/staffing_bench.cpp: AHT 180 s, 80 % within 20 s, 100 to 1,200,000
// calls in half an hour (about 10 to 100,000 agents).
//
//   node bench/web_staffing_bench.mjs build/web/site
//     | 100 calls | 14 / 12 agents | 21 µs | 40 µs | 1.9 |
//
// Each row runs repeatedly for about 0.3 s, Erlang C and Erlang A in turn
// three times, and the medians are shown.
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [siteDir] = process.argv.slice(2).map((p) => resolve(p));
const { loadZandrel } = await import(pathToFileURL(join(siteDir, 'zandrel.mjs')));
const zandrel = await loadZandrel();

const kSeconds = 0.3;

function timeRow(fields) {
  const first = zandrel.runCommand('staffing', 'staffing', fields);  // warm
  let runs = 0;
  const start = performance.now();
  let elapsed = 0;
  do {
    zandrel.runCommand('staffing', 'staffing', fields);
    ++runs;
    elapsed = (performance.now() - start) / 1000;
  } while (elapsed < kSeconds);
  return { seconds: elapsed / runs, agents: first.outputs.agents };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const format = (seconds) =>
  seconds >= 1e-3 ? `${(seconds * 1e3).toFixed(2)} ms` : `${(seconds * 1e6).toFixed(1)} µs`;

console.log('| Row | Agents C / A | Erlang C | Erlang A | A / C |');
console.log('|---|---|---|---|---|');
for (const calls of [100, 1000, 10000, 100000, 1200000]) {
  const c = { calls: String(calls), aht: '180', 'service-level': '80', 'answer-within': '20' };
  const a = { ...c, patience: '120' };
  const tc = [];
  const ta = [];
  let agents = '';
  for (let i = 0; i < 3; ++i) {
    const rc = timeRow(c);
    const ra = timeRow(a);
    tc.push(rc.seconds);
    ta.push(ra.seconds);
    agents = `${rc.agents} / ${ra.agents}`;
  }
  console.log(`| ${calls.toLocaleString('en-US')} calls | ${agents} | ${format(median(tc))} | ` +
    `${format(median(ta))} | ${(median(ta) / median(tc)).toFixed(2)} |`);
}

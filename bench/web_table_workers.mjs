// How big tables in the browser go with the cores: their rows split among
// one worker per core (navigator.hardwareConcurrency, set here for each
// run), in headless Chromium (Debian's, through puppeteer-core). The sweep
// is Extended Erlang B's lines at 1 % blocking and 50 % recall, traffic 1 to
// 10,000 by 1 (a search a row); the table of intervals is 10,000 intervals
// of 1 to 300 calls with AHT 240 s, 80 % in 20 s and a mean patience of
// 120 s (Erlang A). Timed from the press on "Make table" until the table
// stands, after one run that starts the workers.
//
//   node bench/web_table_workers.mjs build/web/site [runs]
//     Extended Erlang B sweep, 10,000 rows
//     1 core      4,469 ms (median of 3)    2,238 rows/s
//     2 cores     ...
import { cpus } from 'node:os';
import { resolve } from 'node:path';

import { launchChromium, openSite, serveSite } from '../tests/web/browser.mjs';
import { fillIntervals, fillSweep } from './web_tables.mjs';

const [siteArg = 'build/web/site', runsArg = '3'] = process.argv.slice(2);
const siteDir = resolve(siteArg);
const runs = Number(runsArg);
const kRows = 10000;

function timeTable(page, [make, panelSelector]) {
  return page.evaluate((makeSelector, selector) => new Promise((done) => {
    const panel = document.querySelector(selector);
    delete panel.dataset.ready;
    const start = performance.now();
    const watch = new MutationObserver(() => {
      if (!panel.dataset.ready) return;
      watch.disconnect();
      done({ ms: performance.now() - start, ready: panel.dataset.ready,
        workers: document.querySelector('.extras').dataset.tableWorkers });
    });
    watch.observe(panel, { attributes: true, attributeFilter: ['data-ready'] });
    document.querySelector(makeSelector).click();
  }), make, panelSelector);
}

const sweep = (page) => fillSweep(page, 'extended-erlang-b', { 1004: '1', 1014: '50' },
  { command: 'lines', field: 'traffic', from: '1', to: String(kRows), step: '1' });
const intervals = (page) =>
  fillIntervals(page, { aht: '240', 'service-level': '80', 'answer-within': '20', patience: '120' }, kRows);

const kCases = [['Extended Erlang B sweep, 10,000 rows', sweep], ['Staffing with patience, 10,000 intervals', intervals]];

const site = await serveSite(siteDir);
const browser = await launchChromium();
try {
  const all = cpus().length;
  const counts = [...new Set([1, 2, 4, 8, all].filter((n) => n <= all))];
  for (const [name, prepare] of kCases) {
    console.log(name);
    for (const cores of counts) {
      const page = await openSite(browser, site.url, { width: 1366, height: 768 }, { cores });
      const selectors = await prepare(page);
      await timeTable(page, selectors);
      const times = [];
      for (let i = 0; i < runs; ++i) {
        const result = await timeTable(page, selectors);
        if (result.ready !== 'true') throw new Error(`${name}: ${JSON.stringify(result)}`);
        times.push(result.ms);
      }
      times.sort((a, b) => a - b);
      const median = times[times.length >> 1];
      const label = `${cores} ${cores === 1 ? 'core' : 'cores'}`;
      console.log(`  ${label.padEnd(10)} ${Math.round(median).toLocaleString('en').padStart(6)} ms ` +
        `(median of ${runs})  ${Math.round(kRows / (median / 1000)).toLocaleString('en').padStart(7)} rows/s`);
      if (page.problems.length) throw new Error(page.problems.join('\n'));
      await page.close();
    }
  }
} finally {
  await browser.close();
  await site.close();
}

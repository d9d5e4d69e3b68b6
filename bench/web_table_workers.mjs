// How a big table in the browser goes with the cores: the table panel's
// rows split among one worker per core (navigator.hardwareConcurrency, set
// here for each run), in headless Chromium (Debian's, through
// puppeteer-core). The table is Extended Erlang B's Lines:n,Traffic:a ->
// lines at 1 % blocking and 50 % recall, traffic 1 to 10,000 by 1: a search
// per row, about 0.3 ms each. Timed from the press on "Make table" until the
// table stands, after one run that starts the workers.
//
//   node bench/web_table_workers.mjs build/web/site [runs]
//     1 core      3,436 ms (median of 3)     2,911 rows/s
//     2 cores     ...
import { cpus } from 'node:os';
import { resolve } from 'node:path';

import { launchChromium, openSite, serveSite } from '../tests/web/browser.mjs';

const [siteArg = 'build/web/site', runsArg = '3'] = process.argv.slice(2);
const siteDir = resolve(siteArg);
const runs = Number(runsArg);
const kRows = 10000;

async function timeTable(page) {
  return page.evaluate(() => new Promise((done) => {
    const panel = document.querySelector('.table-panel');
    delete panel.dataset.ready;
    const start = performance.now();
    const watch = new MutationObserver(() => {
      if (!panel.dataset.ready) return;
      watch.disconnect();
      done({ ms: performance.now() - start, ready: panel.dataset.ready,
        workers: document.querySelector('.extras').dataset.tableWorkers });
    });
    watch.observe(panel, { attributes: true, attributeFilter: ['data-ready'] });
    document.querySelector('.table-make').click();
  }));
}

const site = await serveSite(siteDir);
const browser = await launchChromium();
try {
  const all = cpus().length;
  const counts = [...new Set([1, 2, 4, 8, all].filter((n) => n <= all))];
  for (const cores of counts) {
    const page = await openSite(browser, site.url, { width: 1366, height: 768 }, { cores });
    await page.click('[role="tab"][data-page="extended-erlang-b"]');
    await page.evaluate((rows) => {
      document.querySelector('#page [data-control-id="1004"]').value = '1';
      document.querySelector('#page [data-control-id="1014"]').value = '50';
      const set = (selector, value) => {
        const control = document.querySelector(selector);
        control.value = value;
        control.dispatchEvent(new Event('change'));
      };
      set('.table-command', 'lines');
      set('.table-field', 'traffic');
      set('.table-from', '1');
      set('.table-to', String(rows));
      set('.table-step', '1');
    }, kRows);
    await timeTable(page);
    const times = [];
    for (let i = 0; i < runs; ++i) {
      const result = await timeTable(page);
      if (result.ready !== 'true') throw new Error(JSON.stringify(result));
      times.push(result.ms);
    }
    times.sort((a, b) => a - b);
    const median = times[times.length >> 1];
    const label = `${cores} ${cores === 1 ? 'core' : 'cores'}`;
    console.log(`${label.padEnd(10)} ${Math.round(median).toLocaleString('en').padStart(6)} ms ` +
      `(median of ${runs})  ${Math.round(kRows / (median / 1000)).toLocaleString('en').padStart(7)} rows/s`);
    if (page.problems.length) throw new Error(page.problems.join('\n'));
    await page.close();
  }
} finally {
  await browser.close();
  await site.close();
}

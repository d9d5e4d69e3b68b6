// How long the page holds a frame while a big table is made, in headless
// Chromium (Debian's, through puppeteer-core): from the press on "Make
// table" until the table stands and two more frames have been painted, the
// longest gap between two requestAnimationFrame callbacks and the longest
// task a PerformanceObserver reports ("longtask": tasks over 50 ms, layout
// included), and the time until the table is shown.
//
//   node bench/web_table_frames.mjs build/web/site [runs]
//     Erlang B, 10,000 rows    longest frame gap 17 ms (median of 5; 17 ms to 17 ms)
//                              longest task none over 50 ms
//                              table shown 93 ms (median of 5; 91 ms to 96 ms) after the press
//     Staffing, 10,000 rows    ...
//
// "None over 50 ms": the observer hears of no shorter task.
// Erlang B's table is Traffic:a,Desired Blocking -> Lines:n at 1 % with the
// traffic from 0.01 to 100 by 0.01; Staffing's is 10,000 intervals of 1 to
// 300 calls (AHT 240 s, 80 % in 20 s, max occupancy 85 %, shrinkage 30 %)
// typed into the table of intervals. The window is 1366 x 768.
import { resolve } from 'node:path';

import { launchChromium, openSite, serveSite } from '../tests/web/browser.mjs';
import { fillIntervals, fillSweep } from './web_tables.mjs';

const [siteArg = 'build/web/site', runsArg = '5'] = process.argv.slice(2);
const siteDir = resolve(siteArg);
const runs = Number(runsArg);

// Starts watching frames and tasks, presses the button, and resolves once
// the panel is ready and two frames more have come.
function measureInPage(makeSelector, panelSelector) {
  return new Promise((resolveMeasure) => {
    const tasks = [];
    const observer = new PerformanceObserver((list) => tasks.push(...list.getEntries()));
    observer.observe({ type: 'longtask' });
    const panel = document.querySelector(panelSelector);
    let last = performance.now();
    let gap = 0;
    let framesAfter = -1;
    let shown = 0;
    const start = performance.now();
    const frame = (now) => {
      gap = Math.max(gap, now - last);
      last = now;
      if (framesAfter < 0 && panel.dataset.ready) framesAfter = 0;
      // The frame after the one that laid the table out: it stands painted.
      if (framesAfter >= 0 && ++framesAfter === 2) shown = now - start;
      if (framesAfter > 2) {
        // Long tasks are reported a moment after they end.
        setTimeout(() => {
          observer.disconnect();
          const longest = Math.max(0, ...tasks.filter((t) => t.startTime >= start).map((t) => t.duration));
          resolveMeasure({ gap, longest, shown, ready: panel.dataset.ready,
            rows: panel.querySelector('table')?.getAttribute('aria-rowcount') ??
              panel.querySelectorAll('tbody tr').length });
        }, 100);
        return;
      }
      requestAnimationFrame(frame);
    };
    requestAnimationFrame((now) => {
      last = now;
      document.querySelector(makeSelector).click();
      requestAnimationFrame(frame);
    });
  });
}

async function erlangBTable(page) {
  const [make, panel] = await fillSweep(page, 'erlang-b', { 1004: '1' },
    { command: 'lines', field: 'traffic', from: '0.01', to: '100', step: '0.01' });
  return page.evaluate(measureInPage, make, panel);
}

async function staffingTable(page) {
  const fields = { aht: '240', 'service-level': '80', 'answer-within': '20', 'max-occupancy': '85', shrinkage: '30' };
  const [make, panel] = await fillIntervals(page, fields, 10000);
  return page.evaluate(measureInPage, make, panel);
}

const kCases = [['Erlang B, 10,000 rows', erlangBTable], ['Staffing, 10,000 rows', staffingTable]];

const site = await serveSite(siteDir);
const browser = await launchChromium();
try {
  const page = await openSite(browser, site.url, { width: 1366, height: 768 });
  const spread = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const ms = (v) => `${v.toFixed(0)} ms`;
    return `${ms(sorted[sorted.length >> 1])} (median of ${sorted.length}; ${ms(sorted[0])} to ${ms(sorted.at(-1))})`;
  };
  for (const [name, run] of kCases) {
    const results = [];
    // One run first, so that the worker and its WebAssembly are loaded.
    await run(page);
    for (let i = 0; i < runs; ++i) results.push(await run(page));
    if (results.some((r) => r.ready !== 'true' || Number(r.rows) < 10000)) {
      throw new Error(`${name}: ${JSON.stringify(results[0])}`);
    }
    const longest = results.map((r) => r.longest);
    console.log(`${name.padEnd(24)} longest frame gap ${spread(results.map((r) => r.gap))}`);
    console.log(`${''.padEnd(24)} longest task ${Math.max(...longest) === 0 ? 'none over 50 ms' : spread(longest)}`);
    console.log(`${''.padEnd(24)} table shown ${spread(results.map((r) => r.shown))} after the press`);
  }
  if (page.problems.length) throw new Error(page.problems.join('\n'));
} finally {
  await browser.close();
  await site.close();
}

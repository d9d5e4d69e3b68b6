// How long a key typed into the Staffing tab's Calls takes to paint with a
// table of 200,000 intervals loaded and made, in headless Chromium (Debian's,
// through puppeteer-core): the Event Timing API's duration of each key's
// interaction (key down to the next paint, in steps of 8 ms; the browser
// reports none under 16 ms), the longest of its events. Two ways to hold
// the table: loaded as a file (held beside the text box, which shows its
// first lines), and typed into the box whole, as a paste of it was held
// before.
//
//   node bench/web_typing_frames.mjs build/web/site [keys]
//     200,000 rows, loaded file   key to paint 24 ms (median of 20; 16 ms to 32 ms)
//     200,000 rows, in the box    key to paint 104 ms (median of 20; ...)
//
// The rows are "r1,1" .. of 1 to 300 calls (AHT 240 s, 80 % in 20 s); the
// window is 1366 x 768, and the keys are typed 150 ms apart.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { launchChromium, openSite, serveSite } from '../tests/web/browser.mjs';

const [siteArg = 'build/web/site', keysArg = '20'] = process.argv.slice(2);
const siteDir = resolve(siteArg);
const keys = Number(keysArg);
const kRows = 200000;
const kFields = { aht: '240', 'service-level': '80', 'answer-within': '20' };

const lines = ['interval,calls'];
for (let i = 0; i < kRows; ++i) lines.push(`r${i + 1},${1 + ((i * 37) % 300)}`);
const table = `${lines.join('\n')}\n`;
const scratch = mkdtempSync(join(tmpdir(), 'zandrel-typing-'));
const file = join(scratch, 'day.csv');
writeFileSync(file, table);

// The table loaded as a file, or typed into the box whole.
const kCases = [
  ['200,000 rows, loaded file', (page) => page.$('.intervals-file').then((input) => input.uploadFile(file))],
  ['200,000 rows, in the box', (page) => page.$eval('.intervals-text', (area, text) => {
    area.value = text;
    area.dispatchEvent(new Event('input', { bubbles: true }));
  }, table)],
];

// Each key's interaction: the longest duration among its events, in ms
// (0 where none reached the 16 ms the browser reports).
async function typeAndTime(page) {
  await page.click('#page input[data-name="calls"]:not(.output)', { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await new Promise((done) => setTimeout(done, 300));
  await page.evaluate(() => {
    window.keyTimes = new Map();
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (!entry.interactionId || !entry.name.startsWith('key')) continue;
        window.keyTimes.set(entry.interactionId, Math.max(window.keyTimes.get(entry.interactionId) ?? 0, entry.duration));
      }
    }).observe({ type: 'event', durationThreshold: 16, buffered: false });
  });
  const typed = [];
  for (let k = 0; k < keys; ++k) {
    const key = String((k * 7) % 10);
    await page.keyboard.press(key);
    typed.push(key);
    await new Promise((done) => setTimeout(done, 150));
  }
  await new Promise((done) => setTimeout(done, 300));
  const times = await page.evaluate(() => [...window.keyTimes.values()]);
  // Keys whose interaction stayed under the threshold count as 0 ms.
  return [...times, ...Array(Math.max(0, typed.length - times.length)).fill(0)];
}

const site = await serveSite(siteDir);
const browser = await launchChromium();
try {
  const spread = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const ms = (v) => (v === 0 ? 'under 16 ms' : `${v.toFixed(0)} ms`);
    return `${ms(sorted[sorted.length >> 1])} (median of ${sorted.length}; ${ms(sorted[0])} to ${ms(sorted.at(-1))})`;
  };
  for (const [name, load] of kCases) {
    const page = await openSite(browser, `${site.url}#staffing`, { width: 1366, height: 768 });
    await page.waitForSelector('#page[data-page="staffing"]');
    await page.evaluate((fields) => {
      for (const [field, text] of Object.entries(fields)) {
        document.querySelector(`#page input[data-name="${field}"]:not(.output)`).value = text;
      }
    }, kFields);
    await load(page);
    await page.click('.intervals-make');
    await page.waitForSelector('.intervals-panel[data-ready]', { timeout: 300000 });
    const rows = await page.$eval('table.intervals', (t) => t.getAttribute('aria-rowcount'));
    if (rows !== String(kRows + 1)) throw new Error(`${name}: ${rows} rows`);
    console.log(`${name.padEnd(28)} key to paint ${spread(await typeAndTime(page))}`);
    if (page.problems.length) throw new Error(page.problems.join('\n'));
    await page.close();
  }
} finally {
  await browser.close();
  await site.close();
  rmSync(scratch, { recursive: true, force: true });
}

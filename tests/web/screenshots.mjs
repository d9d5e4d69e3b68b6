// Screenshots of the three tabs of the browser page, each after one
// calculation, and of the Staffing tab with a day of intervals at 1366 x 768,
// into a folder (docs/ for the README):
//
//   node tests/web/screenshots.mjs build/web/site docs
//     -> docs/web-erlang-b.png, docs/web-extended-erlang-b.png,
//        docs/web-erlang-c.png, docs/web-phone.png, docs/web-curve.png,
//        docs/web-table.png, docs/web-staffing.png, docs/web-staffing-chart.png,
//        docs/web-read-as.png, docs/web-dark.png
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, openSite, serveSite, setText } from './browser.mjs';

const [siteDir, outDir] = process.argv.slice(2).map((p) => resolve(p));

// What is typed and pressed before each picture.
const kShots = [
  { page: 'erlang-b', typed: { 1011: '10', 1004: '1' }, press: 1003 },
  { page: 'extended-erlang-b', typed: { 1011: '10', 1009: '15', 1014: '50' }, press: 1008 },
  { page: 'erlang-c', typed: { 1011: '10', 1009: '13', 1006: '180', 1020: '20' }, press: 1038 },
];

const site = await serveSite(siteDir);
const browser = await launchChromium();
try {
  const page = await openSite(browser, site.url, { width: 800, height: 700, deviceScaleFactor: 1 });
  for (const shot of kShots) {
    await page.click(`[role="tab"][data-page="${shot.page}"]`);
    for (const [id, text] of Object.entries(shot.typed)) {
      await setText(page, `#page [data-control-id="${id}"]`, text);
    }
    await page.click(`#page [data-control-id="${shot.press}"]`);
    const window = await page.$('.window');
    await window.screenshot({ path: join(outDir, `web-${shot.page}.png`) });
  }
  // A curve and a table of the Erlang B page.
  await page.setViewport({ width: 800, height: 1400 });
  await page.click('[role="tab"][data-page="erlang-b"]');
  await setText(page, '#page [data-control-id="1011"]', '10');
  await setText(page, '#page [data-control-id="1004"]', '1');
  await page.click('#page [data-control-id="1003"]');
  await page.waitForSelector('.curve-box[data-ready="true"]');
  await page.hover('.curve .point.answer');
  await (await page.$('.curve-panel')).screenshot({ path: join(outDir, 'web-curve.png') });
  await page.select('.table-command', 'lines');
  await page.type('.table-from', '1');
  await page.type('.table-to', '200');
  await page.click('.table-make');
  await page.waitForSelector('.table-panel[data-ready="true"]');
  await (await page.$('.table-panel')).screenshot({ path: join(outDir, 'web-table.png') });

  // The Staffing tab with the README's day of 48 intervals, on a laptop's
  // screen: the form left, the table beside it.
  await page.setViewport({ width: 1366, height: 768, deviceScaleFactor: 1 });
  await page.click('[role="tab"][data-page="staffing"]');
  const typed = { calls: '100', aht: '240', 'service-level': '80', 'answer-within': '20', 'max-occupancy': '85', shrinkage: '30' };
  for (const [name, text] of Object.entries(typed)) {
    await page.type(`#page input[data-name="${name}"]:not(.output)`, text);
  }
  await page.click('.staffing-run');
  const example = join(dirname(fileURLToPath(import.meta.url)), '../../docs/staffing-example.csv');
  await page.focus('.intervals-text');
  await page.keyboard.sendCharacter(readFileSync(example, 'utf8').replaceAll(',', '\t'));
  await page.click('.intervals-make');
  await page.waitForSelector('.intervals-panel[data-ready="true"]');
  await page.evaluate(() => scrollTo(0, 0));
  await page.screenshot({ path: join(outDir, 'web-staffing.png') });
  // Its chart of agents and staff, the cursor on 10:00 by the keyboard.
  await page.$eval('.bars', (chart) => chart.focus());
  await page.keyboard.press('Home');
  for (let i = 0; i < 20; ++i) await page.keyboard.press('ArrowRight');
  await (await page.$('.bars-panel')).screenshot({ path: join(outDir, 'web-staffing-chart.png') });

  await page.setViewport({ width: 360, height: 900 });
  await page.click('[role="tab"][data-page="erlang-b"]');
  await setText(page, '#page [data-control-id="1011"]', '10');
  await setText(page, '#page [data-control-id="1004"]', '1');
  await page.click('#page [data-control-id="1003"]');
  await page.screenshot({ path: join(outDir, 'web-phone.png'), fullPage: true });

  // A text read in part, and its note.
  await page.setViewport({ width: 800, height: 700, deviceScaleFactor: 1 });
  await setText(page, '#page [data-control-id="1011"]', '10,5');
  await (await page.$('.window')).screenshot({ path: join(outDir, 'web-read-as.png') });

  // Dark mode at 1366 x 768: Erlang B with its curve and a table.
  await page.setViewport({ width: 1366, height: 768, deviceScaleFactor: 1 });
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  await setText(page, '#page [data-control-id="1011"]', '10');
  await page.click('#page [data-control-id="1003"]');
  await page.waitForSelector('.curve-box[data-ready="true"]');
  await page.select('.table-command', 'lines');
  await setText(page, '.table-from', '1');
  await setText(page, '.table-to', '200');
  await page.click('.table-make');
  await page.waitForSelector('.table-panel[data-ready="true"]');
  await page.screenshot({ path: join(outDir, 'web-dark.png') });
  if (page.problems.length) throw new Error(page.problems.join('\n'));
} finally {
  await browser.close();
  await site.close();
}

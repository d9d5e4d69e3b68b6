// The page at the sizes people use, in real headless Chromium: a desktop
// (the classic page left, the tables beside it; the 48-interval staffing
// table whole at 1366 x 768; the six tabs in two rows from 1,024 px), a
// phone on a touch screen (390 x 844: after a tap on a command its answer is
// on the screen and no field has the focus, so no on-screen keyboard opens;
// every control a 44 px target, text in fields 16 px), and print to PDF on
// A4 and Letter (every row and column of the staffing table, the header on
// each page, no buttons, helpers or file pickers; a classic table printed
// alone, its header on each page).
//
//   ZANDREL_SITE=build/web/site ZANDREL_NATIVE_CLI=build/native/cli/zandrel-cli \
//     node --test tests/web/layout.test.mjs
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { browserSession, fieldSelector as field, openSite, setText } from './browser.mjs';
import { cliPath, parseCsv, runCli } from './native_cli.mjs';

const siteDir = resolve(process.env.ZANDREL_SITE ?? 'build/web/site');
const { loadZandrel } = await import(pathToFileURL(join(siteDir, 'zandrel.mjs')));
const zandrel = await loadZandrel();
const { pages } = zandrel.pageTables();
const example = join(dirname(fileURLToPath(import.meta.url)), '../../docs/staffing-example.csv');
// The README's day of 48 intervals.
const kExampleOptions = { calls: '100', aht: '240', 'service-level': '80', 'answer-within': '20', 'max-occupancy': '85', shrinkage: '30' };
const kPhone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

const session = browserSession(siteDir);

const address = (page, texts) =>
  `${session.url}#${page}${Object.entries(texts).map(([name, text]) => `&${name}=${encodeURIComponent(text)}`).join('')}`;

// The Staffing tab with the 48 intervals made into a table.
async function openExampleTable(viewport, options = kExampleOptions) {
  const page = await openSite(session.browser, address('staffing', options), viewport);
  await page.focus('.intervals-text');
  await page.keyboard.sendCharacter(readFileSync(example, 'utf8'));
  await page.click('.intervals-make');
  await page.waitForSelector('.intervals-panel[data-ready="true"]');
  return page;
}

function box(page, selector) {
  return page.$eval(selector, (e) => JSON.parse(JSON.stringify(e.getBoundingClientRect())));
}

test('1366 x 768: the classic page left, the 48-interval table beside it with all its columns, with and without a patience', async () => {
  for (const options of [kExampleOptions, { ...kExampleOptions, patience: '120' }]) {
    const page = await openExampleTable({ width: 1366, height: 768 }, options);
    // The form's command and its chart (with a patience two curves and a
    // longer legend) widen nothing.
    const form = (await box(page, '.staffing-form')).width;
    await page.click('.staffing-run');
    await page.waitForSelector('.service-curve-box[data-ready="true"]');
    assert.equal((await box(page, '.staffing-form')).width, form, 'the form keeps its width');
    const [window, extras] = [await box(page, '.window'), await box(page, '.extras')];
    assert.ok(window.right <= extras.left && Math.abs(window.top - extras.top) < 2, 'side by side');
    assert.ok(extras.width >= 2 * window.width, `the results use the rest: ${extras.width} px`);
    const columns = await page.evaluate(() => {
      const scroll = document.querySelector('.intervals-panel .table-scroll');
      const edge = scroll.getBoundingClientRect().right;
      return {
        sideways: scroll.scrollWidth - scroll.clientWidth,
        page: document.documentElement.scrollWidth,
        outside: [...scroll.querySelectorAll('th')].filter((th) => th.getBoundingClientRect().right > edge + 0.5)
          .map((th) => th.textContent),
        names: [...scroll.querySelectorAll('th')].map((th) => th.title),
      };
    });
    const native = runCli(cliPath(), ['staffing', '--csv', '--keep', 'interval',
      ...Object.entries(options).filter(([name]) => name !== 'calls').map(([n, t]) => `--${n}=${t}`)],
    readFileSync(example));
    // Every column with a value in some row (those empty in all, as the
    // risk figures without a risk, are left out; the CSV keeps them).
    const [header, ...rows] = parseCsv(native.stdout);
    const filled = header.filter((_, i) => rows.some((row) => row[i]));
    assert.ok(filled.includes('staff') && filled.includes('occupancy'), filled.join());
    assert.deepEqual(columns.names, filled);
    assert.equal(columns.sideways, 0, 'the table scrolls sideways');
    assert.deepEqual(columns.outside, []);
    assert.ok(columns.page <= 1366, `the page is ${columns.page} px wide`);
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

// Widths in px: the tabs (the window's three, Engset, Finite Queue and
// Staffing) stand in two rows from 1,024 px, the results beside
// the page from 1,100 px, below it under that.
const kWidths = [
  { width: 1024, beside: false },
  { width: 1099, beside: false },
  { width: 1100, beside: true },
  { width: 1920, beside: true },
];

test('the tabs in two rows from 1,024 px, the results beside the page from 1,100 px, the chart as wide as its room', async () => {
  const page = await openSite(session.browser, address('erlang-b', { traffic: '10', desired: '1' }), { width: 1024, height: 768 });
  await page.click(field(1003));
  await page.waitForSelector('.curve-box[data-ready="true"]');
  for (const { width, beside } of kWidths) {
    await page.setViewport({ width, height: 768 });
    // The window's three tabs and Engset in the first row, the chosen one 2
    // px higher than the others; Finite Queue and Staffing in the second.
    const tops = await page.$$eval('[role="tab"]', (tabs) => tabs.map((t) => t.getBoundingClientRect().top));
    assert.equal(tops.length, 6);
    const [first, second] = [tops.slice(0, 4), tops.slice(4)];
    assert.ok(Math.max(...first) - Math.min(...first) < 4, `${width} px: tabs at ${tops}`);
    assert.ok(Math.abs(second[0] - second[1]) < 4 && second[0] > Math.max(...first) + 10, `${width} px: tabs at ${tops}`);
    const [window, curve] = [await box(page, '.window'), await box(page, '.curve-panel')];
    assert.equal(curve.left >= window.right, beside, `${width} px`);
    assert.equal(curve.top >= window.bottom, !beside, `${width} px`);
    assert.ok(await page.evaluate((w) => document.documentElement.scrollWidth <= w, width), `${width} px`);
    // The chart takes the width its panel has, up to 1,200 px.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const chart = await page.evaluate(() => ({ drawn: document.querySelector('.curve').getBoundingClientRect().width,
      room: document.querySelector('.curve-box').clientWidth }));
    assert.ok(Math.abs(chart.drawn - Math.min(1200, chart.room)) <= 1, `${width} px: ${JSON.stringify(chart)}`);
  }
  await page.close();
});

// ---- A phone ---------------------------------------------------------------

// A tap, then what shows it was handled: the browser sends the click of a
// tap after the tap itself.
async function tap(page, selector, handled) {
  await page.tap(selector);
  await page.waitForFunction(handled, { timeout: 30000 });
}

const focusedIs = (id) => `document.activeElement?.dataset.controlId === '${id}'`;
const markedIs = (id) => `document.querySelector('#page [data-control-id="${id}"].marked') !== null`;

// Where a command left the page: the focused element, the marked field and
// whether field id is on the screen.
function touchState(page, id) {
  return page.evaluate((selector) => {
    const written = document.querySelector(selector)?.getBoundingClientRect();
    return {
      focused: document.activeElement?.matches('input, textarea') ? document.activeElement.dataset.controlId ?? 'input' : null,
      marked: [...document.querySelectorAll('.marked')].map((e) => e.dataset.controlId ?? e.dataset.name),
      inView: !!written && written.top >= 0 && written.bottom <= innerHeight,
    };
  }, id === undefined ? null : field(id));
}

// The field a command writes first (a text, not the clearing before) and
// the one the window focuses after it.
function expectedOf(pageIndex, button, texts) {
  const calls = zandrel.pressButton(pageIndex, button, texts);
  return {
    written: calls.find((c) => 'set' in c && c.text !== '')?.set,
    focus: calls.find((c) => 'focus' in c)?.focus,
    error: calls.some((c) => 'error' in c),
  };
}

// Erlang C's commands tapped at the bottom of the page's column; texts by
// control ID.
const kErlangC = { 1011: '10', 1009: '13', 1006: '180', 1020: '20', 1019: '', 1004: '', 1014: '', 1021: '' };
const kTaps = [
  { button: 1008, texts: kErlangC },
  { button: 1038, texts: kErlangC },
  { button: 1036, texts: { ...kErlangC, 1004: '30' } },
  { button: 1039, texts: { ...kErlangC, 1021: '10' } },
  { button: 1003, texts: kErlangC },  // P(>0) empty: the message, then its field
];

test('390 x 844 on a touch screen: after a tap on a command its answer is on the screen, no field focused', async () => {
  const page = await openSite(session.browser, `${session.url}#erlang-c`, kPhone);
  assert.ok(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'a coarse pointer');
  // Before any tap the page marks "a (erl)", as the window would focus it.
  assert.deepEqual(await touchState(page), { focused: null, marked: ['1011'], inView: false });
  const erlangC = pages.findIndex((p) => p.name === 'erlang-c');
  for (const { button, texts } of kTaps) {
    await page.evaluate((all) => {
      for (const [id, text] of Object.entries(all)) document.querySelector(`#page [data-control-id="${id}"]`).value = text;
    }, texts);
    const expected = expectedOf(erlangC, button, texts);
    // Typing in a field opens the keyboard; the tap on the button closes it.
    await tap(page, field(1011), focusedIs(1011));
    if (expected.error) {
      await tap(page, field(button), "document.querySelector('.error-box').open");
      await tap(page, '.error-box button', markedIs(expected.focus));
    } else {
      await tap(page, field(button), markedIs(expected.focus));
    }
    const shown = expected.written ?? expected.focus;
    const state = await touchState(page, shown);
    assert.deepEqual(state, { focused: null, marked: [String(expected.focus)], inView: true }, `button ${button}`);
    if (expected.written) {
      const written = zandrel.pressButton(erlangC, button, texts).filter((c) => c.set === expected.written).at(-1);
      assert.equal(await page.$eval(field(expected.written), (f) => f.value), written.text);
    }
  }
  // A tap on the marked field focuses it and clears the mark.
  await tap(page, field(1011), focusedIs(1011));
  assert.deepEqual(await touchState(page), { focused: '1011', marked: [], inView: false });
  // A mouse click or a key moves the focus as the window does, on the same
  // screen.
  await page.evaluate(() => scrollTo(0, 0));
  await page.click(field(1008));
  assert.deepEqual((await touchState(page)), { focused: '1011', marked: [], inView: false });
  // A tap on a tab marks the new page's field.
  await tap(page, '[role="tab"][data-page="erlang-b"]', "document.body.dataset.page === 'erlang-b'");
  assert.deepEqual(await touchState(page), { focused: null, marked: ['1011'], inView: false });
  // The traffic helper, below the page, marks the field it wrote and shows it.
  await page.$eval('.helper-calls', (f) => { f.value = '360'; });
  await page.$eval('.helper-seconds', (f) => { f.value = '100'; });
  await tap(page, '.helper-calls', "document.activeElement.matches('.helper-calls')");
  await tap(page, '.helper-set', `${markedIs(1011)} && !document.activeElement.matches('input')`);
  assert.deepEqual(await touchState(page, 1011), { focused: null, marked: ['1011'], inView: true });
  assert.equal(await page.$eval(field(1011), (f) => f.value), zandrel.trafficFromCalls('360', '100'));
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The Staffing tab's command tapped: its answer, or the input its message
// names, marked and on the screen.
const kStaffingTaps = [
  { texts: kExampleOptions, shown: '#page input.output[data-name="traffic"]', marked: [], agents: '17' },
  { texts: { ...kExampleOptions, aht: '3m' }, shown: '#page input[data-name="aht"]', marked: ['aht'], agents: '' },
];

test('390 x 844 on a touch screen: the Staffing tab shows its answer after a tap, no field focused', async () => {
  for (const { texts, shown, marked, agents } of kStaffingTaps) {
    const page = await openSite(session.browser, address('staffing', texts), kPhone);
    await tap(page, '#page input[data-name="calls"]', "document.activeElement.dataset.name === 'calls'");
    if (marked.length) {
      await tap(page, '.staffing-run', "document.querySelector('.error-box').open");
      await tap(page, '.error-box button', `document.querySelector('#page [data-name="${marked[0]}"].marked') !== null`);
    } else {
      await tap(page, '.staffing-run', "document.querySelector('#page input.output[data-name=agents]').value !== ''");
    }
    const state = await page.evaluate((selector) => {
      const answer = document.querySelector(selector).getBoundingClientRect();
      return {
        focused: document.activeElement.matches('input, textarea'),
        marked: [...document.querySelectorAll('.marked')].map((e) => e.dataset.name),
        inView: answer.top >= 0 && answer.bottom <= innerHeight,
        agents: document.querySelector('#page input.output[data-name="agents"]').value,
      };
    }, shown);
    assert.deepEqual(state, { focused: false, marked, inView: true, agents });
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

// Every control in view that a finger presses: its height (at least
// least px) and width (at least 24 px), and the text size of those one types
// into where least is a finger's 44 px. A box ticked through its label is
// measured by its label.
function smallTargets(page, least = 44) {
  return page.evaluate((tall) => {
    const controls = document.querySelectorAll(
      'button, input, select, textarea, a[href], [role="tab"], [tabindex]:not([tabindex="-1"])');
    const found = [];
    for (const control of controls) {
      // A chart's points are reached by keys and read in its table, not
      // tapped.
      if (!control.getClientRects().length || control.closest('dialog:not([open]), svg')) continue;
      if (getComputedStyle(control).visibility === 'hidden') continue;
      const target = control.matches('[type="checkbox"], [type="radio"]') ? control.closest('label') ?? control : control;
      const { height, width } = target.getBoundingClientRect();
      const typed = control.matches('input:not([type="checkbox"], [type="radio"], [type="file"]), select, textarea');
      const size = parseFloat(getComputedStyle(control).fontSize);
      const name = control.dataset.controlId ?? control.className ?? control.tagName;
      if (height < tall) found.push(`${name}: ${height.toFixed(1)} px tall`);
      if (width < 24) found.push(`${name}: ${width.toFixed(1)} px wide`);
      if (tall >= 44 && typed && size < 16) found.push(`${name}: ${size} px text`);
    }
    return found;
  }, least);
}

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// axe-core's target-size (WCAG 2.2 AA: 24 px, or room around a smaller one).
async function axeTargetSize(page) {
  if (!(await page.evaluate(() => typeof axe !== 'undefined'))) await page.evaluate(readFileSync(axePath, 'utf8'));
  return page.evaluate(async () => (await axe.run(document, { runOnly: ['target-size'] })).violations
    .flatMap((v) => v.nodes.map((n) => n.target.join(' '))));
}

// The sizes people use: [viewport, the least height of a target]. A tablet
// has a coarse pointer too, and so 44 px targets.
const kTargetScreens = [
  [kPhone, 44],
  [{ width: 768, height: 1024, isMobile: true, hasTouch: true }, 44],
  [{ width: 768, height: 1024 }, 24],
  [{ width: 1366, height: 768 }, 24],
  [{ width: 1920, height: 1080 }, 24],
];

test('every control a 24 px target at 390, 768, 1366 and 1920 px, 44 px tall where the pointer is coarse; axe target-size clean', async () => {
  for (const [viewport, least] of kTargetScreens) {
    const page = await openSite(session.browser, `${session.url}#erlang-b&traffic=1e19&lines=5`, viewport);
    const at = `${viewport.width} px${viewport.hasTouch ? ' touch' : ''}`;
    const found = [];
    const check = async (what) => {
      for (const small of await smallTargets(page, least)) found.push(`${at} ${what}: ${small}`);
      for (const node of await axeTargetSize(page)) found.push(`${at} ${what}: axe target-size ${node}`);
    };
    await page.click(field(1008));
    await page.waitForSelector('.error-box[open]');
    await check('the error box');
    await page.keyboard.press('Enter');
    await page.waitForSelector('body:not([data-running])');
    for (const [name, texts, press] of [['erlang-b', { traffic: '10', desired: '1' }, 1003],
      ['extended-erlang-b', { traffic: '10', lines: '15', recall: '50' }, 1008],
      ['erlang-c', { traffic: '10', lines: '13', 'hold-time': '180', threshold: '20' }, 1038]]) {
      await page.goto(address(name, texts));
      await page.waitForSelector('body[data-ready="true"]');
      await check(`${name} empty`);
      await page.click(field(press));
      await page.waitForSelector('.curve-box[data-ready="true"]');
      await page.$eval('.curve-points', (details) => { details.open = true; });
      await setText(page, '.table-from', '1');
      await setText(page, '.table-to', '20');
      await page.click('.table-make');
      await page.waitForSelector('.table-panel[data-ready="true"]');
      await check(`${name} with a curve and a table`);
    }
    // The forms of the pages without a window part, and a classic table.
    for (const [name, texts, press] of [['engset', { sources: '40', traffic: '10', lines: '17' }, 2021],
      ['finite-queue', { traffic: '10', lines: '12', places: '5', 'hold-time': '180', threshold: '20' }, 3021]]) {
      await page.goto(address(name, texts));
      await page.waitForSelector('body[data-ready="true"]');
      await check(`${name} empty`);
      await page.click(field(press));
      await page.waitForSelector('.curve-box[data-ready="true"]');
      await setText(page, '.classic-to', '20');
      await page.click('.classic-make');
      await page.waitForSelector('.classic-panel[data-ready="true"]');
      await check(`${name} with a curve and a classic table`);
    }
    await page.goto(address('staffing', { ...kExampleOptions, patience: '120' }));
    await page.waitForSelector('body[data-ready="true"]');
    await page.click('.staffing-run');
    await page.waitForSelector('.service-curve-box[data-ready="true"]');
    await page.$eval('.intervals-text', (text) => {
      text.value = 'calls\n100\n250\n';
      text.dispatchEvent(new Event('input'));
    });
    await page.click('.intervals-make');
    await page.waitForSelector('.intervals-panel[data-ready]');
    await check('staffing with a result and a table');
    assert.deepEqual(found, []);
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test('390 x 844: every control at least 44 px tall, text in fields at least 16 px', async () => {
  const page = await openSite(session.browser, `${session.url}#erlang-b`, kPhone);
  // The states that bring controls: the error box, a curve, a table and its
  // download; the Staffing tab with a table of intervals.
  await tap(page, field(1003), "document.querySelector('.error-box').open");
  assert.deepEqual(await smallTargets(page), [], 'the error box');
  await tap(page, '.error-box button', "!document.querySelector('.error-box').open");
  for (const table of [...pages].reverse()) {
    await tap(page, `[role="tab"][data-page="${table.name}"]`, `document.body.dataset.page === '${table.name}'`);
    assert.deepEqual(await smallTargets(page), [], table.name);
  }
  await page.evaluate(() => {
    document.querySelector('#page [data-control-id="1011"]').value = '10';
    document.querySelector('#page [data-control-id="1004"]').value = '1';
  });
  await tap(page, field(1003), "document.querySelector('.curve-box[data-ready=\"true\"]') !== null");
  await setText(page, '.table-from', '1');
  await setText(page, '.table-to', '20');
  await tap(page, '.table-make', "document.querySelector('.table-panel[data-ready=\"true\"]') !== null");
  assert.deepEqual(await smallTargets(page), [], 'erlang-b with a curve and a table');
  await tap(page, '[role="tab"][data-page="staffing"]', "document.body.dataset.page === 'staffing'");
  await page.focus('.intervals-text');
  await page.keyboard.sendCharacter('calls\n100\n250\n');
  await tap(page, '.intervals-make', "document.querySelector('.intervals-panel[data-ready]') !== null");
  assert.deepEqual(await smallTargets(page), [], 'staffing with a table');
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 390), 'no sideways scrolling');
  assert.deepEqual(page.problems, []);
  await page.close();
});

// ---- Print -----------------------------------------------------------------

// The text of a PDF, page by page, laid out as printed.
function pdfPages(bytes) {
  const run = spawnSync('pdftotext', ['-layout', '-', '-'], { input: bytes, maxBuffer: 1 << 26 });
  if (run.error) throw new Error(`pdftotext (poppler-utils) is needed: ${run.error.message}`);
  assert.equal(run.status, 0, run.stderr.toString());
  return run.stdout.toString('utf8').split('\f').filter((text) => text.trim() !== '');
}

// A row of the table: a time of day, then a number (not the chart's times).
const kRowLine = /^\s*\d\d:\d\d\s+[\d.]+(\s|$)/m;
const words = (line) => line.trim().split(/\s+/).filter(Boolean);

test('print on A4 and Letter: the 48-interval table whole, its header on each page, no buttons', async () => {
  const page = await openExampleTable({ width: 1366, height: 768 });
  await page.click('.staffing-run');
  await page.waitForSelector('body:not([data-running])');
  const native = runCli(cliPath(), ['staffing', '--csv', '--keep', 'interval',
    ...Object.entries(kExampleOptions).filter(([name]) => name !== 'calls').map(([n, t]) => `--${n}=${t}`)],
  readFileSync(example));
  const [, ...rows] = parseCsv(native.stdout);
  const header = await page.$$eval('table.intervals th', (ths) => ths.map((th) => th.textContent).join(' '));
  const outputs = await page.$$eval('#page input.output', (fields) => fields.map((f) => f.value));
  for (const format of ['A4', 'Letter']) {
    const printed = pdfPages(await page.pdf({ format }));
    assert.ok(printed.length >= 2, `${format}: ${printed.length} pages`);
    const lines = printed.flatMap((text) => text.split('\n'));
    // Each row once, in order, every cell of it on its line.
    const rowLines = lines.filter((line) => kRowLine.test(line)).map(words);
    assert.deepEqual(rowLines, rows.map((row) => row.filter((cell) => cell !== '')), format);
    const pagesWithRows = printed.filter((text) => kRowLine.test(text));
    assert.ok(pagesWithRows.length >= 2, `${format}: the table spans pages`);
    // Above the first row of each page, every word of the header (which
    // may wrap).
    for (const text of pagesWithRows) {
      const above = words(text.slice(0, text.search(kRowLine)));
      const missing = words(header).filter((word) => !above.includes(word));
      assert.deepEqual(missing, [], `${format}: a page without the header`);
    }
    const all = printed.join('\n');
    for (const value of outputs) assert.ok(all.includes(value), `${format}: output ${value}`);
    for (const hidden of ['Choose File', 'No file chosen', 'Make table', 'Download CSV', 'Columns by', '->', 'Paste rows']) {
      assert.ok(!all.includes(hidden), `${format}: "${hidden}" printed`);
    }
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The classic table of a page, made in its panel from the form's fields.
async function classicTable(page, { from, to, targets }) {
  await setText(page, '.classic-from', from);
  await setText(page, '.classic-to', to);
  if (targets !== undefined) await setText(page, '.classic-targets', targets);
  await page.click('.classic-make');
  await page.waitForSelector('.classic-panel[data-ready="true"]');
  return page.$$eval('.classic-panel table tbody tr:not(.gap)', (trs) =>
    trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent)));
}

test('classic tables as zandrel-cli PAGE table writes them; "Print table" prints the table alone, its header on each A4 and Letter page', async () => {
  const page = await openSite(session.browser, address('engset', { sources: '40', traffic: '7' }), { width: 1366, height: 768 });
  const engset = await classicTable(page, { from: '38', to: '40', targets: '1, 5' });
  const engsetCli = parseCsv(runCli(cliPath(), ['engset', 'table', '--sources', '40', '--lines', '38:40', '--desired', '1,5'], '').stdout);
  assert.deepEqual(engset, engsetCli.slice(1), 'engset: each cell, and the error of 40 lines');

  await page.goto(address('erlang-b', {}));
  await page.waitForSelector('body[data-ready="true"]');
  const cells = await classicTable(page, { from: '1', to: '200' });
  const [header, ...rows] = parseCsv(runCli(cliPath(), ['erlang-b', 'table', '--lines', '1:200',
    '--desired', '0.1,0.5,1,2,5'], '').stdout);
  assert.deepEqual(header, ['lines', '0.1', '0.5', '1', '2', '5', 'error']);
  // No row has an error, so the error column is left out.
  assert.deepEqual(cells, rows.map((row) => row.slice(0, -1)));
  const heading = await page.$$eval('.classic-panel th', (ths) => ths.map((th) => th.textContent));
  assert.deepEqual(heading, ['Lines:n', '0.1 %', '0.5 %', '1 %', '2 %', '5 %']);
  await page.evaluate(() => {
    window.print = () => {};
  });
  const kClassicRow = /^\s*\d+\s+\d+\.\d{3}\s+\d+\.\d{3}/m;
  for (const format of ['A4', 'Letter']) {
    // Each press prints once: the page is whole again after the print.
    await page.click('.classic-print');
    assert.equal(await page.evaluate(() => document.body.dataset.print), 'classic');
    const printed = pdfPages(await page.pdf({ format }));
    assert.ok(printed.length >= 3, `${format}: ${printed.length} pages`);
    const rowLines = printed.flatMap((text) => text.split('\n')).filter((line) => kClassicRow.test(line)).map(words);
    assert.deepEqual(rowLines, rows.map((row) => row.slice(0, -1)), format);
    for (const text of printed.filter((t) => kClassicRow.test(t))) {
      const above = words(text.slice(0, text.search(kClassicRow)));
      for (const word of ['Lines:n', '0.1', '0.5', '%']) assert.ok(above.includes(word), `${format}: a page without "${word}" above its rows`);
    }
    const all = printed.join('\n');
    for (const hidden of ['Erlang B V4.0', 'Traffic from calls', 'Make classic table', 'Print table', 'Curve']) {
      assert.ok(!all.includes(hidden), `${format}: "${hidden}" printed`);
    }
    assert.equal(await page.evaluate(() => document.body.dataset.print), undefined, `${format}: whole again`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('print of a page: its fields, its curve and its table; no helper, buttons or other tabs', async () => {
  const page = await openSite(session.browser, address('erlang-b', { traffic: '10', desired: '1' }));
  await page.click(field(1003));
  await page.waitForSelector('.curve-box[data-ready="true"]');
  await page.select('.table-command', 'lines');
  await setText(page, '.table-from', '1');
  await setText(page, '.table-to', '120');
  await page.click('.table-make');
  await page.waitForSelector('.table-panel[data-ready="true"]');
  await page.emulateMediaType('print');
  const printed = await page.evaluate(() => {
    const shown = (selector) => [...document.querySelectorAll(selector)].filter((e) => e.getClientRects().length &&
      getComputedStyle(e).visibility !== 'hidden').length;
    const scroll = document.querySelector('.table-panel .table-scroll');
    return {
      fields: shown('#page .field'), curve: shown('.curve-panel svg.chart'), rows: shown('.table-panel tbody tr'),
      clipped: scroll.scrollHeight > scroll.clientHeight + 1 || scroll.scrollWidth > scroll.clientWidth + 1,
      buttons: shown('button:not([role="tab"])'), helper: shown('.helper'), pickers: shown('select, input[type="file"]'),
      tabs: [...document.querySelectorAll('[role="tab"]')].filter((t) => t.getClientRects().length).map((t) => t.dataset.page),
    };
  });
  assert.deepEqual(printed, { fields: 4, curve: 1, rows: 120, clipped: false, buttons: 0, helper: 0, pickers: 0, tabs: ['erlang-b'] });
  const text = pdfPages(await page.pdf({ format: 'A4' })).join('\n');
  assert.match(text, /Blocking:B\(%\)\s+0\.714/);
  assert.ok(!text.includes('Traffic from calls'));
  await page.close();
});

// The words of a PDF's pages with their boxes in points (pdftotext -bbox),
// and its page as pixels at 72 dpi, one per point (pdftoppm).
function pdfWords(bytes) {
  const run = spawnSync('pdftotext', ['-bbox', '-', '-'], { input: bytes, maxBuffer: 1 << 26 });
  assert.equal(run.status, 0, run.stderr.toString());
  return run.stdout.toString('utf8').split('<page ').slice(1).map((page) =>
    [...page.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)]
      .map(([, x0, y0, x1, y1, text]) => ({ x0: Number(x0), y0: Number(y0), x1: Number(x1), y1: Number(y1),
        text: text.replace(/&gt;/g, '>').replace(/&lt;/g, '<').replace(/&quot;/g, '"').replace(/&amp;/g, '&') })));
}

function pdfPixels(bytes, pageNumber) {
  const run = spawnSync('pdftoppm', ['-r', '72', '-f', String(pageNumber), '-l', String(pageNumber), '-'],
    { input: bytes, maxBuffer: 1 << 28 });
  assert.equal(run.status, 0, run.stderr.toString());
  // Binary PPM: "P6\n<width> <height>\n255\n" then RGB.
  const header = run.stdout.subarray(0, 40).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  const [width, height] = [Number(header[1]), Number(header[2])];
  const data = run.stdout.subarray(header[0].length);
  return { width, height, at: (x, y) => data.subarray(3 * (y * width + x), 3 * (y * width + x) + 3) };
}

// The charts printed with their legends: [address, what draws the chart].
const kPrintedLegends = [
  ['#erlang-c&traffic=10&lines=13&hold-time=180&threshold=20', field(1038)],
  ['#staffing&calls=100&aht=180&service-level=80&answer-within=20&patience=120', '.staffing-run'],
];

test('printed charts carry their keys: each series name on paper beside its key, without background graphics', async () => {
  const page = await openSite(session.browser, session.url, { width: 1366, height: 768 });
  for (const [where, press] of kPrintedLegends) {
    await page.goto(session.url + where);
    await page.waitForSelector('body[data-ready="true"]');
    await page.click(press);
    await page.waitForSelector('.curve-box[data-ready="true"]');
    const names = await page.$$eval('.curve-legend .legend', (entries) => entries.map((e) => e.textContent));
    const bytes = await page.pdf({ format: 'A4', printBackground: false });
    const pages = pdfWords(bytes);
    for (const name of names) {
      const words = name.split(/\s+/);
      let found = null;
      pages.forEach((list, p) => list.forEach((word, i) => {
        if (!found && words.every((w, k) => list[i + k]?.text === w)) found = { page: p + 1, word };
      }));
      assert.ok(found, `${where}: "${name}" is not on paper`);
      // Left of its first word, within the key's 18 pt and its margin,
      // something is drawn in a colour that is not the paper's.
      const pixels = pdfPixels(bytes, found.page);
      let inked = 0;
      for (let x = Math.floor(found.word.x0) - 24; x < Math.floor(found.word.x0) - 1; ++x) {
        for (let y = Math.floor(found.word.y0); y <= Math.ceil(found.word.y1); ++y) {
          const [r, g, b] = pixels.at(x, y);
          if (r + g + b < 600) ++inked;
        }
      }
      assert.ok(inked >= 6, `${where}: no key beside "${name}" (${inked} inked pixels)`);
    }
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The browser page by keyboard and to assistive technology, in headless
// Chromium: the Tab order and no trap, a command reached and pressed by
// keyboard alone on every tab, fields kept per tab, the note beside a text
// read in part, axe-core in every state of every tab (light and dark), and
// the small mends of the window's look.
//
//   ZANDREL_SITE=build/web/site node --test tests/web/keyboard.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { browserSession, fieldSelector, fieldValues, openSite, setText } from './browser.mjs';

const siteDir = resolve(process.env.ZANDREL_SITE ?? 'build/web/site');
const { loadZandrel } = await import(pathToFileURL(join(siteDir, 'zandrel.mjs')));
const zandrel = await loadZandrel();
const { pages, staffing } = zandrel.pageTables();
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const session = browserSession(siteDir);

const tableOf = (name) => (name === 'staffing' ? staffing : pages.find((p) => p.name === name));
// What has the focus: a page control's ID, "tab:NAME", the last class of
// anything else, or "body" once the focus has left the document.
const focused = (page) => page.evaluate(() => {
  const active = document.activeElement;
  if (!active || active === document.body) return 'body';
  if (active.getAttribute('role') === 'tab') return `tab:${active.dataset.page}`;
  if (active.closest('#page') && active.dataset.controlId) return Number(active.dataset.controlId);
  return active.classList[active.classList.length - 1] ?? active.tagName;
});

async function tab(page, shift = false) {
  if (shift) await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  if (shift) await page.keyboard.up('Shift');
  return focused(page);
}

async function showTab(page, name) {
  await page.click(`[role="tab"][data-page="${name}"]`);
  await page.waitForSelector(`#page[data-page="${name}"]`);
}

// The Tab order of each tab after the tab itself, to the first of the
// extras, as the page reads: the page's fields in the order of the window's
// cycle, then its buttons top to bottom, then its other fields (outputs);
// on the Staffing tab its inputs, its button, its outputs.
const kTabOrders = {
  'erlang-b': [1011, 1009, 1004, 1008, 1003, 1002, 1006, 'helper-calls'],
  'extended-erlang-b': [1011, 1009, 1004, 1014, 1008, 1003, 1002, 1006, 'helper-calls'],
  'erlang-c': [1011, 1009, 1019, 1014, 1006, 1004, 1020, 1021, 1048, 1008, 1003, 1037, 1002, 1035, 1036, 1038, 1039,
    1028, 1029, 1030, 1031, 1034, 1032, 'helper-calls'],
  // A page without a window part in reading order: fields, buttons, outputs.
  engset: [2001, 2002, 2003, 2004, 2021, 2022, 2023, 2011, 2012, 2013, 2014, 'helper-calls'],
  'finite-queue': [3001, 3002, 3003, 3004, 3005, 3006, 3007, 3021, 3022, 3023,
    3011, 3012, 3013, 3014, 3015, 3016, 3017, 'helper-calls'],
  staffing: [...staffing.fields.map((f) => f.id), 'staffing-run', ...staffing.outputs.map((f) => f.id), 'intervals-text'],
};

test('Tab and Shift+Tab go through the tab, the page and the extras, and nothing holds the focus', async () => {
  const page = await openSite(session.browser, session.url);
  for (const [name, order] of Object.entries(kTabOrders)) {
    await showTab(page, name);
    // From the first field back to the tab, then into the page (on Erlang B
    // through the Blocking output and on) and out of it to the extras.
    await page.focus(fieldSelector(order[0]));
    assert.equal(await tab(page, true), `tab:${name}`);
    const forward = [];
    for (let i = 0; i < order.length; ++i) forward.push(await tab(page));
    assert.deepEqual(forward, order, name);
    // On to the end of the document, each control once.
    const seen = new Set(forward);
    for (let next = await tab(page); next !== 'body'; next = await tab(page)) {
      assert.ok(!seen.has(next), `${name}: ${next} twice`);
      seen.add(next);
      assert.ok(seen.size < 60, `${name}: the focus never leaves`);
    }
    assert.equal(await tab(page), `tab:${name}`, `${name}: Tab after the document comes round to the tab`);
    // And the same way back.
    await page.focus(`.${order.at(-1)}`);
    const backward = [];
    for (let i = 0; i < order.length; ++i) backward.push(await tab(page, true));
    assert.deepEqual(backward, [...order.slice(0, -1).reverse(), `tab:${name}`], `${name} backward`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// A task done with the keyboard alone: to the tab list, by arrow keys to the
// tab, Tab into the page, each text typed over what the field holds, Tab on
// to the command's button, then Enter or Space.
const kTasks = [
  { page: 'erlang-b', command: 'lines', typed: { traffic: '10', desired: '1' }, key: 'Enter' },
  { page: 'extended-erlang-b', command: 'blocking', typed: { traffic: '10', lines: '15', recall: '50' }, key: 'Space' },
  { page: 'erlang-c', command: 'wait-beyond', typed: { traffic: '10', lines: '13', 'hold-time': '180', threshold: '20' }, key: 'Enter' },
  { page: 'erlang-c', command: 'lines', typed: { traffic: '10', 'desired-waiting': 'abc' }, key: 'Space' },
  { page: 'staffing', command: 'staffing', typed: { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20' }, key: 'Enter' },
  { page: 'staffing', command: 'staffing', typed: { calls: '100', aht: '180', 'service-level': '120' }, key: 'Space' },
  { page: 'erlang-b', command: 'blocking', typed: { traffic: '1e19', lines: '5' }, key: 'Enter' },
  { page: 'engset', command: 'lines', typed: { sources: '40', traffic: '10', desired: '1' }, key: 'Enter' },
  { page: 'finite-queue', command: 'places', typed: { traffic: '20', lines: '10', 'desired-blocking': '40' }, key: 'Space' },
  { page: 'finite-queue', command: 'lines', typed: { traffic: '10', places: '5', 'hold-time': '180', threshold: '20', 'desired-beyond': '10' }, key: 'Enter' },
];

test('by keyboard alone every tab reaches its command, presses it with Enter or Space, gets its texts and hears them', async () => {
  const page = await openSite(session.browser, session.url);
  const tabNames = [...pages.map((p) => p.name), 'staffing'];
  for (const task of kTasks) {
    const table = tableOf(task.page);
    const isStaffing = task.page === 'staffing';
    const command = isStaffing ? null : table.commands.find((c) => c.name === task.command);
    const reads = new Map(table.fields.filter((f) => f.name in task.typed && (isStaffing || command.reads.includes(f.id)))
      .map((f) => [f.id, task.typed[f.name]]));
    const button = isStaffing ? 'staffing-run' : command.button;
    // Shift+Tab back to the tab list, arrows to the task's tab.
    let at = await focused(page);
    for (let i = 0; !String(at).startsWith('tab:'); ++i) {
      assert.ok(i < 40, 'the tab list is reached');
      at = await tab(page, true);
    }
    while (at !== `tab:${task.page}`) {
      const step = tabNames.indexOf(task.page) > tabNames.indexOf(at.slice(4)) ? 'ArrowRight' : 'ArrowLeft';
      await page.keyboard.press(step);
      at = await focused(page);
    }
    assert.equal(await page.$eval('#page', (p) => p.dataset.page), task.page);
    for (let i = 0; at !== button; ++i) {
      assert.ok(i < 30, `${task.page} ${task.command}: the button is reached`);
      at = await tab(page);
      if (reads.has(at)) {
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyA');
        await page.keyboard.up('Control');
        await page.keyboard.type(reads.get(at));
      }
    }
    // The command gets the texts typed and those the tab kept; it writes,
    // shows its message and moves the focus as the window's page does.
    const before = await fieldValues(page);
    for (const [id, text] of reads) assert.equal(before[id], text);
    let expected;
    if (isStaffing) {
      const run = zandrel.runCommand('staffing', 'staffing', Object.fromEntries(table.fields.map((f) => [f.name, before[f.id]])));
      expected = { values: { ...before }, error: run.error, focus: table.fields.find((f) => f.name === run.focus)?.id ?? button };
      for (const output of table.outputs) expected.values[output.id] = run.outputs[output.name] ?? '';
    } else {
      const calls = zandrel.pressButton(pages.indexOf(table), button, before);
      expected = { values: { ...before }, error: calls.find((c) => 'error' in c)?.error ?? null,
        focus: calls.find((c) => 'focus' in c)?.focus ?? button };
      for (const call of calls.filter((c) => 'set' in c)) expected.values[call.set] = call.text;
    }
    // Said after it: each text written, by its field's label, in the order
    // written ("Lines:n 18, Blocking:B(%) 0.714"), then the message shown.
    const labelOf = (id) => [...table.fields, ...table.outputs].find((f) => f.id === id).label;
    const said = isStaffing
      ? table.outputs.filter((o) => expected.values[o.id] !== '').map((o) => `${o.label} ${expected.values[o.id]}`)
      : zandrel.pressButton(pages.indexOf(table), button, before).filter((c) => 'set' in c && c.text !== '')
        .map((c) => `${labelOf(c.set)} ${c.text}`);
    await page.$eval('.announcement', (region) => { region.textContent = ''; });
    await page.keyboard.press(task.key);
    const where = `${task.page} ${task.command} by ${task.key}`;
    if (expected.error !== null) {
      await page.waitForSelector('.error-box[open]');
      said.push(await page.$eval('#error-message', (p) => p.textContent));
      assert.equal(said.at(-1), expected.error, where);
      assert.equal(await focused(page), 'BUTTON', `${where}: OK has the focus`);
      await page.keyboard.press('Enter');
    }
    await page.waitForSelector('body:not([data-running])');
    assert.equal(await page.$eval('.error-box', (d) => d.open), false);
    assert.deepEqual(await fieldValues(page), expected.values, where);
    if (expected.error === null) assert.notDeepEqual(expected.values, before, `${where} wrote nothing`);
    assert.equal(await focused(page), expected.focus, `${where}: the focus after it`);
    const region = await page.waitForFunction(() => document.querySelector('.announcement[role="status"]').textContent);
    assert.equal(await region.jsonValue(), said.join(', '), `${where}: what is said`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('each tab keeps its fields while another is shown; the address follows the visible tab', async () => {
  const page = await openSite(session.browser, session.url);
  // Typing 7 in Traffic, going to Erlang C and back shows 7 again.
  await page.keyboard.type('7');
  assert.equal(await page.evaluate(() => location.hash), '#erlang-b&traffic=7');
  await showTab(page, 'erlang-c');
  assert.equal((await fieldValues(page))[1011], '');
  assert.equal(await page.evaluate(() => location.hash), '#erlang-c');
  await showTab(page, 'erlang-b');
  assert.equal((await fieldValues(page))[1011], '7');
  assert.equal(await page.evaluate(() => location.hash), '#erlang-b&traffic=7');
  // Every input of every tab, and what a command wrote, through visits of
  // the other tabs by click and by arrow keys.
  const kept = {};
  for (const name of Object.keys(kTabOrders)) {
    await showTab(page, name);
    for (const [i, field] of tableOf(name).fields.entries()) {
      await setText(page, fieldSelector(field.id), `${i + 1}${name.length}`);
    }
    if (name === 'erlang-b') await page.click(fieldSelector(1003));
    kept[name] = await fieldValues(page);
  }
  assert.notEqual(kept['erlang-b'][1006], '', 'the command wrote Blocking');
  await page.focus('[role="tab"][data-page="staffing"]');
  for (const name of ['finite-queue', 'engset', 'erlang-c', 'extended-erlang-b', 'erlang-b']) {
    await page.keyboard.press('ArrowLeft');
    assert.deepEqual(await fieldValues(page), kept[name], `${name} by arrow key`);
  }
  for (const name of ['staffing', 'erlang-c']) {
    await showTab(page, name);
    assert.deepEqual(await fieldValues(page), kept[name], `${name} by click`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// What the note beside a field says after a text is typed into it ('' no
// note), and for a field no command reads, that it has none.
const kNotes = [
  { page: 'erlang-b', id: 1011, text: '10,5', note: 'read as 10' },
  { page: 'erlang-b', id: 1011, text: '1,000', note: 'read as 1' },
  { page: 'erlang-b', id: 1011, text: ' 10 ', note: '' },
  { page: 'erlang-b', id: 1011, text: '1e3', note: '' },
  { page: 'erlang-b', id: 1011, text: 'abc', note: 'read as 0' },
  { page: 'erlang-b', id: 1011, text: '', note: '' },
  { page: 'erlang-b', id: 1004, text: '1e3', note: 'read as 1' },
  { page: 'erlang-b', id: 1009, text: '15 lines', note: 'read as 15' },
  { page: 'extended-erlang-b', id: 1014, text: '50%', note: 'read as 50' },
  { page: 'erlang-c', id: 1011, text: '0.1234567890123456789x', note: 'read as 0.123456789012346' },
  { page: 'erlang-c', id: 1020, text: '20', note: '' },
  { page: 'erlang-c', id: 1020, text: '1e2', note: 'read as 100 by a,n,h,T -> P(>T); as 1 by P(>T),a,h,T -> n' },
  { page: 'erlang-c', id: 1020, text: '2,5', note: 'read as 2' },
  { page: 'erlang-c', id: 1028, text: '1,5', note: null },
];

test('a text the page reads in part gets a note of what it read, and nothing else changes', async () => {
  const page = await openSite(session.browser, session.url);
  const noteOf = (id) => page.evaluate((selector) => {
    const field = document.querySelector(selector);
    const note = field.nextElementSibling?.matches('.read-note') ? field.nextElementSibling : null;
    return note && { text: note.textContent, shown: note.checkVisibility(), describes: field.getAttribute('aria-describedby') === note.id,
      marked: field.classList.contains('read-in-part') };
  }, fieldSelector(id));
  for (const c of kNotes) {
    if (await page.$eval('#page', (p) => p.dataset.page) !== c.page) await showTab(page, c.page);
    await setText(page, fieldSelector(c.id), c.text);
    const where = `${c.page} ${c.id} "${c.text}"`;
    const note = await noteOf(c.id);
    if (c.note === null) {
      assert.equal(note, null, where);
      continue;
    }
    assert.deepEqual(note, { text: c.note, shown: c.note !== '', describes: true, marked: c.note !== '' }, where);
    if (c.note !== '') {
      const { description } = await page.accessibility.snapshot({ root: await page.$(fieldSelector(c.id)) });
      assert.equal(description, c.note, `${where}: the field's description`);
    }
  }
  // The command reads "10,5" as the window does, the text stays as typed,
  // the focus goes where the command puts it, and the note stays.
  await showTab(page, 'erlang-b');
  await setText(page, fieldSelector(1011), '10,5');
  await setText(page, fieldSelector(1004), '1');
  assert.equal((await noteOf(1011)).shown, false, 'the note shows with the focus only');
  await page.click(fieldSelector(1003));
  const expected = zandrel.runCommand('erlang-b', 'lines', { traffic: '10,5', desired: '1' }, { asTyped: true });
  const values = await fieldValues(page);
  assert.deepEqual([values[1011], values[1006], values[1009]], ['10,5', expected.outputs.blocking, expected.outputs.lines]);
  assert.equal(values[1009], '18');
  assert.equal(await focused(page), 1011);
  assert.deepEqual(await noteOf(1011), { text: 'read as 10', shown: true, describes: true, marked: true });
  assert.equal(await page.$eval('.error-box', (d) => d.open), false);
  // At phone width the note stands under its field without the focus.
  await page.setViewport({ width: 390, height: 844 });
  await page.focus(fieldSelector(1004));
  assert.equal((await noteOf(1011)).shown, true);
  assert.deepEqual(page.problems, []);
  await page.close();
});

async function axeViolations(page, scheme) {
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
  return page.evaluate(async () => (await axe.run(document)).violations.map((v) =>
    `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}

// Inputs that give each tab a result, a curve and a table, and an error.
const kAxeStates = [
  { page: 'erlang-b', result: { 1011: '10', 1009: '15' }, press: 1008, vary: 'traffic', failing: { 1011: '1e19' } },
  { page: 'extended-erlang-b', result: { 1011: '10', 1009: '15', 1014: '50' }, press: 1008, vary: 'recall', failing: { 1014: '150' } },
  { page: 'erlang-c', result: { 1011: '10', 1009: '13', 1006: '180', 1020: '20' }, press: 1038, vary: 'lines', failing: { 1009: '5' } },
  { page: 'engset', result: { 2001: '40', 2002: '10', 2003: '17' }, press: 2021, vary: 'traffic', failing: { 2001: '5' } },
  { page: 'finite-queue', result: { 3001: '10', 3002: '12', 3003: '5', 3004: '180', 3005: '20' }, press: 3021, vary: 'places',
    failing: { 3003: '-1' } },
  { page: 'staffing', result: { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20' }, failing: { calls: 'x' } },
];

test('axe-core finds no violation on any tab: empty, with a result, with a curve and a table, with the error box open', async () => {
  const page = await openSite(session.browser, session.url);
  // Evaluated, not added as a script: the page's policy runs none but its own.
  await page.evaluate(readFileSync(axePath, 'utf8'));
  const found = [];
  const check = async (what) => {
    for (const scheme of ['light', 'dark']) {
      for (const violation of await axeViolations(page, scheme)) found.push(`${what} (${scheme}): ${violation}`);
    }
  };
  const type = async (state, texts) => {
    for (const [key, text] of Object.entries(texts)) {
      await setText(page, state.page === 'staffing' ? `#page input[data-name="${key}"]:not(.output)` : fieldSelector(key), text);
    }
  };
  for (const state of kAxeStates) {
    await showTab(page, state.page);
    await check(`${state.page} empty`);
    await type(state, state.result);
    if (state.page === 'staffing') {
      await page.click('.staffing-run');
      await check(`${state.page} with a result`);
      await page.focus('.intervals-text');
      await page.keyboard.sendCharacter('interval\tcalls\n08:00\t100\n08:30\t-5\n');
      await page.click('.intervals-make');
      await page.waitForSelector('.intervals-panel[data-ready]');
      await check(`${state.page} with a table and its chart`);
    } else {
      await page.click(fieldSelector(state.press));
      await page.waitForSelector('.curve-box[data-ready="true"]');
      await check(`${state.page} with a result and a curve`);
      await page.select('.table-field', state.vary);
      await setText(page, '.table-from', '-1');
      await setText(page, '.table-to', '60');
      await page.click('.table-make');
      await page.waitForSelector('.table-panel[data-ready="true"]');
      await check(`${state.page} with a curve and a table`);
      if (await page.$('.classic-make')) {
        await setText(page, '.classic-to', '20');
        await page.click('.classic-make');
        await page.waitForSelector('.classic-panel[data-ready="true"]');
        await check(`${state.page} with a classic table`);
      }
    }
    await type(state, state.failing);
    await page.click(state.page === 'staffing' ? '.staffing-run' : fieldSelector(state.press));
    await page.waitForSelector('.error-box[open]');
    await check(`${state.page} with the error box open`);
    await page.keyboard.press('Enter');
    await page.waitForSelector('body:not([data-running])');
  }
  // The wide and the phone layout: the Staffing tab with its table, and
  // Erlang C with the texts it kept, a result and its curve.
  for (const viewport of [{ width: 1366, height: 768 }, { width: 390, height: 844 }]) {
    await page.setViewport(viewport);
    await showTab(page, 'staffing');
    await check(`staffing at ${viewport.width} px`);
    await showTab(page, 'erlang-c');
    await setText(page, fieldSelector(1009), '13');
    await page.click(fieldSelector(1008));
    await page.waitForSelector('.curve-box[data-ready="true"]');
    await check(`erlang-c at ${viewport.width} px`);
  }
  assert.deepEqual(found, []);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// WCAG's contrast ratio of two rgb()/rgba() colours (the alpha ignored).
function contrast(a, b) {
  const luminance = (color) => {
    const [r, g, b] = color.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

test('the window\'s small flaws are mended in the browser', async () => {
  const page = await openSite(session.browser, session.url);
  for (const table of pages) {
    await showTab(page, table.name);
    // A label's text ends at least 3 px before its field, whole, on the
    // field's line.
    const labels = await page.$$eval('#page .row', (rows) => rows.filter((row) => row.querySelector('.label'))
      .map((row) => {
        const label = row.querySelector('.label');
        const range = document.createRange();
        range.selectNodeContents(label);
        const text = range.getBoundingClientRect();
        const box = label.getBoundingClientRect();
        const field = row.querySelector('.field').getBoundingClientRect();
        return { label: label.textContent, gap: field.left - text.right, whole: label.scrollWidth <= label.clientWidth,
          offLine: Math.abs((box.top + box.bottom) / 2 - (field.top + field.bottom) / 2) };
      }));
    for (const label of labels) {
      const where = `${table.name} "${label.label}"`;
      assert.ok(label.gap >= 3, `${where}: ${label.gap} px before its field`);
      assert.ok(label.whole, `${where} is cut off`);
      assert.ok(label.offLine <= 2, `${where}: ${label.offLine} px off its field's line`);
    }
    // Every field: room for the caret after the last digit, and a 2 px ring
    // at 3:1 against the field and the window's face around it.
    for (const field of table.controls.filter((c) => c.kind === 'field')) {
      await page.focus(fieldSelector(field.id));
      const look = await page.$eval(fieldSelector(field.id), (input) => {
        const style = getComputedStyle(input);
        return { padding: parseFloat(style.paddingRight), ring: parseFloat(style.outlineWidth), style: style.outlineStyle,
          color: style.outlineColor, inside: style.backgroundColor,
          around: getComputedStyle(document.querySelector('.window')).backgroundColor };
      });
      const where = `${table.name} ${field.id}`;
      assert.ok(look.padding >= 3, `${where}: ${look.padding} px for the caret`);
      assert.ok(look.ring >= 2 && look.style === 'solid', `${where}: ring ${look.ring} px ${look.style}`);
      assert.ok(contrast(look.color, look.inside) >= 3 && contrast(look.color, look.around) >= 3, `${where}: ring colour`);
    }
    // Button names without the caption's trailing blank.
    for (const command of table.commands) {
      const { name } = await page.accessibility.snapshot({ root: await page.$(fieldSelector(command.button)) });
      assert.equal(name, command.caption.trim(), `${table.name} ${command.name}`);
    }
  }
  // Table headings are the page's labels, units and all; the "error" column
  // shows only when a row has an error.
  await showTab(page, 'erlang-b');
  await setText(page, fieldSelector(1004), '1');
  const headings = async (from) => {
    await setText(page, '.table-from', from);
    await setText(page, '.table-to', '3');
    await page.click('.table-make');
    await page.waitForSelector('.table-panel[data-ready="true"]');
    return page.$$eval('table.sweep tr', (rows) => rows.map((row) => [...row.cells].map((c) => c.textContent)));
  };
  await page.select('.table-command', 'lines');
  const whole = await headings('1');
  assert.deepEqual(whole[0], ['Traffic:a(erl)', 'Blocking:B(%)', 'Lines:n']);
  assert.ok(whole.every((row) => row.length === 3));
  const failing = await headings('-1');
  assert.deepEqual(failing[0], ['Traffic:a(erl)', 'Blocking:B(%)', 'Lines:n', 'error']);
  assert.deepEqual(failing[1], ['-1', '', '', 'traffic -1 is below 0']);
  // Dark mode darkens what stands around the window, not the window; the
  // focus ring there stands out from the dark.
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  await page.focus('.helper-calls');
  const dark = await page.evaluate(() => {
    const color = (selector, property = 'backgroundColor') => getComputedStyle(document.querySelector(selector))[property];
    return { body: color('body'), panel: color('.table-panel'), text: color('.table-panel', 'color'),
      window: color('.window'), ring: color('.helper-calls', 'outlineColor') };
  });
  assert.ok(contrast(dark.body, 'rgb(0, 0, 0)') < 1.5 && contrast(dark.panel, 'rgb(0, 0, 0)') < 1.5, JSON.stringify(dark));
  assert.ok(contrast(dark.text, dark.panel) >= 7);
  assert.equal(dark.window, 'rgb(240, 240, 240)');
  assert.ok(contrast(dark.ring, dark.panel) >= 3);
  assert.deepEqual(page.problems, []);
  await page.close();
});

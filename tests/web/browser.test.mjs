// The browser page in real headless Chromium: tabs, layout, keyboard typing,
// the Enter cycle, every button, the error box and the focus after it,
// phone width, big pastes, and the site opened from file://. (Tab order,
// fields kept per tab, notes and axe-core: keyboard.test.mjs.) Results are
// checked against zandrel.mjs in node read as typed, as the window reads,
// which the exactness test ties to the native build.
//
//   ZANDREL_SITE=build/web/site node --test tests/web/browser.test.mjs
import assert from 'node:assert/strict';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { browserSession, fieldSelector, fieldValues, openSite, setText } from './browser.mjs';

const siteDir = resolve(process.env.ZANDREL_SITE ?? 'build/web/site');
const { loadZandrel } = await import(pathToFileURL(join(siteDir, 'zandrel.mjs')));
const zandrel = await loadZandrel();
const { pages } = zandrel.pageTables();
// The pages with a window part; the others are forms built from their
// definitions.
const windowPages = pages.filter((p) => p.controls.length > 0);
const formPages = pages.filter((p) => p.controls.length === 0);

const session = browserSession(siteDir);

async function freshPage(viewport) {
  return openSite(session.browser, session.url, viewport);
}

const focusedId = (page) =>
  page.evaluate(() => document.activeElement?.dataset?.controlId ?? null);

async function showTab(page, name) {
  await page.click(`[role="tab"][data-page="${name}"]`);
  await page.waitForSelector(`#page[data-page="${name}"]`);
}

// Types each text into its field with the keyboard, in place of the text a
// tab kept there: the field clicked, its text selected and typed over.
async function typeFields(page, byId) {
  for (const [id, text] of Object.entries(byId)) await setText(page, fieldSelector(id), text);
}

test('the window\'s three tabs, the form pages and Staffing in the ARIA tab pattern, captions as the window\'s', async () => {
  const page = await freshPage();
  const tabs = await page.$$eval('[role="tablist"] [role="tab"]', (list) =>
    list.map((t) => [t.textContent, t.getAttribute('aria-selected')]));
  assert.deepEqual(tabs, [
    ['Erlang B V4.0', 'true'],
    ['Extended Erlang B V2.1', 'false'],
    ['Erlang C V2.1', 'false'],
    ['Engset', 'false'],
    ['Finite Queue', 'false'],
    ['Staffing', 'false'],
  ]);
  await showTab(page, 'erlang-c');
  const selected = await page.$$eval('[role="tab"]', (list) => list.map((t) => t.getAttribute('aria-selected')));
  assert.deepEqual(selected, ['false', 'false', 'true', 'false', 'false', 'false']);
  assert.equal(await page.$eval('[role="tabpanel"]', (p) => p.getAttribute('aria-labelledby')), 'tab-erlang-c');
  // Arrow keys move between tabs, End and Home to the last and first.
  await page.focus('[role="tab"][data-page="erlang-c"]');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.$eval('#page', (p) => p.dataset.page), 'engset');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.$eval('#page', (p) => p.dataset.page), 'staffing');
  assert.equal(await page.$eval('[role="tabpanel"]', (p) => p.getAttribute('aria-labelledby')), 'tab-staffing');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.$eval('#page', (p) => p.dataset.page), 'erlang-b');
  await page.keyboard.press('End');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.page), 'staffing');
  await page.keyboard.press('Home');
  assert.equal(await page.$eval('#page', (p) => p.dataset.page), 'erlang-b');
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Where the browser mends the window's look: Erlang C's Output "Lq" label
// stands level with its field, not 5 px above it, and so do the labels 2 px
// off their field's line, which the raised page would draw more than 2 px
// off.
const kMendedLabels = {
  'erlang-b': { 1005: { y: 158 } },
  'erlang-c': { 1001: { y: 189 }, 1022: { y: 364 }, 1026: { y: 424 } },
};
// Tops and heights are raised so that the lowest field or button is 24 px:
// Erlang B's and Extended Erlang B's fields are 20 px in the window, Erlang
// C's 18 px.
const kRaised = { 'erlang-b': 24 / 20, 'extended-erlang-b': 24 / 20, 'erlang-c': 24 / 18 };

test('every control at its window position, with its caption and control ID', async () => {
  const page = await freshPage();
  for (const table of windowPages) {
    await showTab(page, table.name);
    const drawn = await page.$$eval('#page [data-control-id]', (elements) => {
      const origin = document.querySelector('#page').getBoundingClientRect();
      return elements.map((e) => {
        const box = e.getBoundingClientRect();
        return {
          id: Number(e.dataset.controlId),
          tag: e.tagName,
          text: e.matches('.group') ? e.querySelector('.group-caption').textContent : e.textContent,
          x: Math.round(box.left - origin.left),
          y: Math.round(box.top - origin.top),
          w: Math.round(box.width),
          h: Math.round(box.height),
        };
      });
    });
    assert.equal(drawn.length, table.controls.length, table.name);
    for (const control of table.controls) {
      const element = drawn.find((d) => d.id === control.id);
      assert.ok(element, `${table.name} ${control.id}`);
      const where = `${table.name} ${control.id}`;
      const drawnAt = { ...control, ...kMendedLabels[table.name]?.[control.id] };
      const scale = kRaised[table.name];
      assert.deepEqual([element.x, element.y, element.w, element.h],
        [drawnAt.x, Math.round(drawnAt.y * scale), drawnAt.w, Math.round(drawnAt.h * scale)], where);
      if (control.kind === 'field') assert.equal(element.tag, 'INPUT', where);
      else assert.equal(element.text, control.caption, where);
      if (control.kind === 'button') assert.equal(element.tag, 'BUTTON', where);
    }
  }
  // The trailing blank of a caption is kept (not in the button's name).
  assert.equal(await page.$eval('[data-control-id="1008"]', (b) => b.textContent),
    'a,n -> P(>0),Lq');
  await showTab(page, 'erlang-b');
  assert.equal(await page.$eval('[data-control-id="1008"]', (b) => b.textContent),
    'Traffic:a,Lines:n -> Blocking:B ');
  await page.close();
});

// The cycles as the window runs them; fields outside keep the focus.
const kCycles = {
  'erlang-b': { cycle: [1011, 1009, 1004], stays: [1006] },
  'extended-erlang-b': { cycle: [1011, 1009, 1004, 1014], stays: [1006] },
  'erlang-c': {
    cycle: [1011, 1009, 1019, 1014, 1006, 1004, 1020, 1021],
    stays: [1028, 1029, 1030, 1031, 1034, 1032],
  },
};

// (Tab and Shift+Tab go through the whole page in the browser: see
// keyboard.test.mjs.)
test('Enter and Shift+Enter move the focus along each page\'s cycle', async () => {
  const page = await freshPage();
  for (const [name, { cycle, stays }] of Object.entries(kCycles)) {
    await showTab(page, name);
    assert.equal(await focusedId(page), '1011', `${name}: focus on a new page`);
    for (let step = 0; step < cycle.length * 2; ++step) {
      const shift = step % 2 === 1;
      if (shift) await page.keyboard.down('Shift');
      await page.keyboard.press('Enter');
      if (shift) await page.keyboard.up('Shift');
      assert.equal(await focusedId(page), String(cycle[(step + 1) % cycle.length]), `${name} step ${step}`);
    }
    for (const id of stays) {
      await page.focus(fieldSelector(id));
      await page.keyboard.press('Enter');
      assert.equal(await focusedId(page), String(id), `${name}: ${id} keeps the focus`);
    }
    assert.equal(await page.$eval('.error-box', (d) => d.open), false, `${name}: Enter in a field ran nothing`);
    assert.ok(Object.values(await fieldValues(page)).every((v) => v === ''));
  }
  await page.close();
});

// Typical inputs of every command (the README's benchmark inputs).
const kTypical = {
  'erlang-b': { traffic: '10', lines: '15', desired: '1' },
  'extended-erlang-b': { traffic: '10', lines: '15', desired: '5', recall: '50' },
  'erlang-c': {
    traffic: '10', lines: '13', 'desired-waiting': '20', 'desired-queue-length': '0.5',
    'hold-time': '180', 'desired-wait-time': '20', threshold: '20', 'desired-beyond': '20',
  },
  engset: { sources: '40', traffic: '10', lines: '17', desired: '1' },
  'finite-queue': {
    traffic: '10', lines: '12', places: '5', 'hold-time': '180', threshold: '20',
    'desired-blocking': '1', 'desired-beyond': '10',
  },
};

// A page without a window part: every field and output labelled by its
// definition's label, its buttons with their captions, in reading order
// (fields, buttons, outputs), and Enter moving from field to field.
test('the form pages: labelled fields, buttons and read-only outputs from the definition, Enter to the next field', async () => {
  const page = await freshPage();
  for (const table of formPages) {
    await showTab(page, table.name);
    const drawn = await page.$$eval('#page [data-control-id]', (elements) => elements.map((e) => ({
      id: Number(e.dataset.controlId),
      tag: e.tagName,
      label: e.labels?.[0]?.textContent ?? e.textContent,
      readOnly: e.readOnly ?? false,
    })));
    const fieldIds = new Set(table.fields.map((f) => f.id));
    const expected = [
      ...table.fields.map((f) => ({ id: f.id, tag: 'INPUT', label: f.label, readOnly: false })),
      ...table.commands.map((c) => ({ id: c.button, tag: 'BUTTON', label: c.caption, readOnly: false })),
      ...table.outputs.filter((o) => !fieldIds.has(o.id))
        .map((o) => ({ id: o.id, tag: 'INPUT', label: o.label, readOnly: true })),
    ];
    assert.deepEqual(drawn, expected, table.name);
    assert.equal(await focusedId(page), String(table.fields[0].id), `${table.name}: focus on a new page`);
    for (let step = 1; step <= table.fields.length; ++step) {
      await page.keyboard.press('Enter');
      assert.equal(await focusedId(page), String(table.fields[step % table.fields.length].id), `${table.name} step ${step}`);
    }
    assert.equal(await page.$eval('.error-box', (d) => d.open), false);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('every button runs its command: the texts of runCommand, focus where it says', async () => {
  const page = await freshPage();
  for (const table of pages) {
    for (const command of table.commands) {
      await showTab(page, table.name);
      const read = table.fields.filter((f) => command.reads.includes(f.id));
      await typeFields(page, Object.fromEntries(read.map((f) => [f.id, kTypical[table.name][f.name]])));
      await page.click(fieldSelector(command.button));
      const expected = zandrel.runCommand(table.name, command.name,
        Object.fromEntries(read.map((f) => [f.name, kTypical[table.name][f.name]])), { asTyped: true });
      assert.equal(expected.error, null);
      const values = await fieldValues(page);
      for (const output of table.outputs.filter((o) => command.writes.includes(o.id))) {
        assert.equal(values[output.id], expected.outputs[output.name] ?? '', `${command.name} ${output.name}`);
      }
      const focus = table.fields.find((f) => f.name === expected.focus)?.id;
      assert.equal(await focusedId(page), String(focus), `${command.name} focus`);
    }
  }
  // The README's example, digit for digit.
  await showTab(page, 'erlang-b');
  await typeFields(page, { 1011: '10', 1004: '1' });
  await page.click(fieldSelector(1003));
  const values = await fieldValues(page);
  assert.deepEqual([values[1006], values[1009]], ['0.714', '18']);
  // All Clear empties every field and focuses 1011.
  await showTab(page, 'erlang-c');
  await typeFields(page, { 1011: '10', 1009: '13', 1006: '180' });
  await page.click(fieldSelector(1035));
  await page.click(fieldSelector(1048));
  assert.ok(Object.values(await fieldValues(page)).every((v) => v === ''));
  assert.equal(await focusedId(page), '1011');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a failed check opens the modal "Calculation Error" box; the focus follows the command', async () => {
  const page = await freshPage();
  const cases = [
    ['erlang-b', 'blocking', { traffic: '1e19', lines: '5' }],
    ['erlang-b', 'lines', { traffic: '10', desired: '100' }],
    ['extended-erlang-b', 'blocking', { traffic: '10', lines: '15', recall: '150' }],
    ['erlang-c', 'wait-beyond', { traffic: '10', lines: '5', 'hold-time': '180', threshold: '20' }],
    ['erlang-c', 'lines', { traffic: '10', 'desired-waiting': 'abc' }],
  ];
  for (const [name, commandName, fields] of cases) {
    const table = pages.find((p) => p.name === name);
    const command = table.commands.find((c) => c.name === commandName);
    const expected = zandrel.runCommand(name, commandName, fields, { asTyped: true });
    assert.ok(expected.error, `${name} ${commandName} fails`);
    await showTab(page, name);
    const typed = {};
    for (const field of table.fields) if (field.name in fields) typed[field.id] = fields[field.name];
    await typeFields(page, typed);
    await page.click(fieldSelector(command.button));
    await page.waitForSelector('.error-box[open]');
    const box = await page.$eval('.error-box', (d) => ({
      title: d.querySelector('h1').textContent,
      message: d.querySelector('#error-message').textContent,
      buttons: [...d.querySelectorAll('button')].map((b) => b.textContent),
      modal: d.matches(':modal'),
    }));
    assert.deepEqual(box, { title: 'Calculation Error', message: expected.error, buttons: ['OK'], modal: true });
    // Nothing else takes input while it is open.
    await page.click(`[role="tab"][data-page="${name === 'erlang-c' ? 'erlang-b' : 'erlang-c'}"]`).catch(() => {});
    assert.equal(await page.$eval('#page', (p) => p.dataset.page), name);
    const focus = table.fields.find((f) => f.name === expected.focus)?.id;
    assert.notEqual(await focusedId(page), String(focus));
    await page.keyboard.press(commandName === 'lines' ? 'Escape' : 'Enter');
    await page.waitForSelector('body:not([data-running])');
    assert.equal(await focusedId(page), String(focus), `${name} ${commandName}: focus after the box`);
  }
  await page.close();
});

// The window empties a page on a change of tab; the browser keeps its texts
// (keyboard.test.mjs holds every tab to that).
test('a change of tab builds the page anew, the focus on 1011, its texts as left', async () => {
  const page = await freshPage();
  await typeFields(page, { 1011: '10', 1009: '15' });
  await page.click(fieldSelector(1008));
  const before = await fieldValues(page);
  await showTab(page, 'extended-erlang-b');
  assert.ok(Object.values(await fieldValues(page)).every((v) => v === ''));
  await showTab(page, 'erlang-b');
  assert.deepEqual(await fieldValues(page), before);
  assert.equal(await focusedId(page), '1011');
  await page.keyboard.type('7');
  assert.equal((await fieldValues(page))['1011'], '107');
  await page.close();
});

test('phone width: fields stack under their labels, nothing wider than the screen', async () => {
  const page = await freshPage({ width: 375, height: 800 });
  for (const table of pages) {
    await showTab(page, table.name);
    const layout = await page.evaluate(() => {
      const rows = [...document.querySelectorAll('#page .row')].map((row) => {
        const [label, field] = [row.querySelector('.label'), row.querySelector('.field')];
        const l = label?.getBoundingClientRect();
        const f = field.getBoundingClientRect();
        return { below: !l || f.top >= l.bottom - 1, left: !l || Math.abs(f.left - l.left) < 2, width: f.width };
      });
      return { rows, scrollWidth: document.documentElement.scrollWidth };
    });
    assert.ok(layout.scrollWidth <= 375, `${table.name}: ${layout.scrollWidth} px wide`);
    for (const row of layout.rows) {
      assert.ok(row.below && row.left, table.name);
      assert.ok(row.width > 300, table.name);
    }
  }
  await showTab(page, 'erlang-b');
  await typeFields(page, { 1011: '10', 1004: '1' });
  await page.click(fieldSelector(1003));
  assert.equal((await fieldValues(page))['1009'], '18');
  await page.close();
});

test('a 1 MB paste and random Unicode typing give the texts of runCommand', async () => {
  const page = await freshPage();
  const big = `${'9'.repeat(999_990)}.5é中😀`;
  await page.focus(fieldSelector(1011));
  await page.evaluate((text) => document.execCommand('insertText', false, text), big);
  assert.equal((await fieldValues(page))['1011'].length, big.length);
  await page.click(fieldSelector(1008));
  await page.waitForSelector('.error-box[open]');
  const expected = zandrel.runCommand('erlang-b', 'blocking', { traffic: big }, { asTyped: true });
  assert.equal(await page.$eval('#error-message', (p) => p.textContent), expected.error);
  await page.keyboard.press('Enter');

  await showTab(page, 'erlang-c');
  const texts = ['１０', '1\u00a00', 'é5', '😀', '\u2212 3', 'ÿ', '10€'];
  for (const [i, text] of texts.entries()) {
    await page.evaluate((id, t) => {
      const field = document.querySelector(`#page [data-control-id="${id}"]`);
      field.focus();
      field.value = '';
      document.execCommand('insertText', false, t);
    }, [1011, 1009][i % 2], text);
    await page.click(fieldSelector(1008));
    const open = await page.$eval('.error-box', (d) => d.open);
    const values = await fieldValues(page);
    const result = zandrel.runCommand('erlang-c', 'waiting', { traffic: values[1011], lines: values[1009] },
      { asTyped: true });
    if (open) {
      assert.equal(await page.$eval('#error-message', (p) => p.textContent), result.error);
      await page.keyboard.press('Enter');
    } else {
      assert.equal(values[1030], result.outputs.waiting ?? '');
    }
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the site opened from file:// calculates', async () => {
  const page = await session.browser.newPage();
  await page.goto(pathToFileURL(join(siteDir, 'index.html')).href);
  await page.waitForSelector('body[data-ready="true"]');
  await page.keyboard.type('10');
  await page.click(fieldSelector(1004));
  await page.keyboard.type('1');
  await page.click(fieldSelector(1003));
  const values = await fieldValues(page);
  assert.deepEqual([values[1006], values[1009]], ['0.714', '18']);
  await page.close();
});

// The big tables the browser benchmarks make, filled in as a script would:
// page fields by control ID, the table panel's command and sweep, and the
// Staffing tab's form and table of intervals.
//
//   await fillSweep(page, 'erlang-b', {1004: '1'},
//     {command: 'lines', field: 'traffic', from: '0.01', to: '100', step: '0.01'})
//     -> '.table-make' and '.table-panel', to press and to watch
//   await fillIntervals(page, {aht: '240', ...}, 10000)
//     -> 10,000 intervals "r1,1" .. of 1 to 300 calls, the interval column
//        kept; '.intervals-make' and '.intervals-panel'

export async function fillSweep(page, tab, typed, sweep) {
  await page.click(`[role="tab"][data-page="${tab}"]`);
  await page.evaluate((fields, { command, field, from, to, step }) => {
    for (const [id, text] of Object.entries(fields)) {
      document.querySelector(`#page [data-control-id="${id}"]`).value = text;
    }
    const set = (selector, value) => {
      const control = document.querySelector(selector);
      control.value = value;
      control.dispatchEvent(new Event('change'));
    };
    set('.table-command', command);
    set('.table-field', field);
    set('.table-from', from);
    set('.table-to', to);
    set('.table-step', step);
  }, typed, sweep);
  return ['.table-make', '.table-panel'];
}

export async function fillIntervals(page, fields, rows) {
  await page.click('[role="tab"][data-page="staffing"]');
  await page.evaluate((form, count) => {
    for (const [name, text] of Object.entries(form)) {
      document.querySelector(`#page input[data-name="${name}"]:not(.output)`).value = text;
    }
    const lines = ['interval,calls'];
    for (let i = 0; i < count; ++i) lines.push(`r${i + 1},${1 + ((i * 37) % 300)}`);
    const typeInto = (selector, value) => {
      const control = document.querySelector(selector);
      control.value = value;
      control.dispatchEvent(new Event('input', { bubbles: true }));
    };
    typeInto('.intervals-text', `${lines.join('\n')}\n`);
    typeInto('.intervals-keep', 'interval');
  }, fields, rows);
  return ['.intervals-make', '.intervals-panel'];
}

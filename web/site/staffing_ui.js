// The Staffing tab: zandrel-cli staffing in the browser. Not in the window,
// so it has a layout of its own; every label, help line and caption comes
// from the staffing tables (pageTables().staffing: StaffingInputs(),
// StaffingOutputs() and the command's caption), and every number from the
// staffing command:
//
//   - one interval: the inputs (a word input, service-level-of, as a choice
//     of its words), the command's button, the outputs; a row's
//     message opens the "Calculation Error" box and the focus goes to the
//     input it names, as on the pages, marked invalid until typed into. The
//     inputs are read strictly, as zandrel-cli reads them: "3m", "#N/A" or an
//     empty calls is refused by the input's label ('AHT (sec) "3m" is not a
//     number', 'Calls is empty');
//   - a table of intervals, pasted from a spreadsheet (tabs) or loaded from
//     a CSV file (a long one held beside the text box, held_table.js), run
//     in the workers with a progress bar; the form's fields
//     fill what the table has no column for. It shows the rows (a row's
//     message inline, in its "error" cell, and how many rows have errors)
//     and downloads them as CSV, byte for byte what zandrel-cli staffing
//     --csv writes for the same rows and options: "Columns by" Semicolon is
//     --delimiter ';' (read and written; Tab and Comma write commas),
//     "Decimal comma" is --decimal-comma, "Decimal point" --decimal-point,
//     "Keep" is --keep; under the rows,
//     the day summary of zandrel-cli's --summary (daySummary), labelled by
//     pageTables().staffing.summary;
//   - below the result, the service level against agents for Erlang C and,
//     with a patience, Erlang A (staffing_curve.js);
//   - the agents per interval as bars and, with a shrinkage, the staff as a
//     step line over them (chart_view.js), each bar's title the row's
//     agents text.
//
//   calls 100, AHT 180, service level 80, answer within 20
//     -> Traffic (erl) 10.000, Agents 14, Service level (%) 88.835, ...
import { announcement } from './announce.js';
import { chartView } from './chart_view.js';
import { rowsNote, rowsTable, runCsvJob } from './csv_jobs.js';
import { element, labelOf, markInvalid } from './dom.js';
import { heldTable, kShownLines } from './held_table.js';
import { pageExtras } from './page_extras.js';
import { staffingCurve } from './staffing_curve.js';
import { switchField } from './switch_field.js';
import { touchFocus } from './touch_focus.js';
export const staffingUi = (() => {
  if (typeof document === 'undefined') return null;
  const kDelimiters = [['\t', 'Tab'], [',', 'Comma'], [';', 'Semicolon']];

  // The delimiter a table's first line uses: a tab from a spreadsheet, else
  // a semicolon where there is no comma, else a comma.
  function delimiterOf(text) {
    const firstLine = text.split(/\r\n|\r|\n/, 1)[0];
    if (firstLine.includes('\t')) return '\t';
    if (firstLine.includes(';') && !firstLine.includes(',')) return ';';
    return ',';
  }

  // The columns "Keep" starts with, until it is typed into: those that name
  // no input, so a time slot "interval" ("08:30") is carried through, as
  // planners name it (its length is the input interval-minutes).
  function keptColumns(table, text, delimiter) {
    const [first = ''] = text.split(/\r\n|\r|\n/, 1);
    const header = first.split(delimiter).map((cell) => cell.trim().replace(/^"(.*)"$/, '$1'));
    return header.filter((name) => name !== '' &&
      !table.fields.some((entry) => entry.name === name.toLowerCase()));
  }

  function labelledRow(entry, control) {
    control.id = `staffing-${entry.name}`;
    const label = element('label', { class: 'staffing-label', for: control.id, text: entry.label });
    if (entry.about) label.title = entry.about;
    return element('div', { class: 'staffing-row' }, label, control);
  }

  // The form of one interval. showError(message) opens the error box and
  // resolves once it is closed.
  function buildForm(table, zandrel, showError, curve) {
    // An input that is on or off is a checkbox (its text "1" or empty); a
    // word input (service-level-of) a choice of its words, the first (its
    // meaning when empty) chosen.
    const inputs = table.fields.map((entry) => {
      const named = { 'data-control-id': entry.id, 'data-name': entry.name, title: entry.about };
      if (entry.switch) return switchField(named);
      if (entry.words.length > 0) {
        return element('select', { class: 'field', ...named },
          ...entry.words.map((word) => element('option', { value: word, text: word })));
      }
      return element('input', {
        type: 'text', class: 'field', inputmode: 'decimal', autocomplete: 'off', spellcheck: 'false', ...named,
      });
    });
    const outputs = table.outputs.map((entry) => element('input', {
      type: 'text', class: 'field output', readonly: '',
      'data-control-id': entry.id, 'data-name': entry.name, title: entry.about,
    }));
    const button = element('button', { type: 'button', class: 'button staffing-run', text: table.caption });
    const form = element('div', { class: 'staffing-form' },
      element('fieldset', { class: 'staffing-group' }, element('legend', { text: 'Input' }),
        ...table.fields.map((entry, i) => labelledRow(entry, inputs[i]))),
      button,
      element('fieldset', { class: 'staffing-group' }, element('legend', { text: 'Output' }),
        ...table.outputs.map((entry, i) => labelledRow(entry, outputs[i]))));

    let running = false;
    const run = async () => {
      if (running) return;
      running = true;
      document.body.dataset.running = 'true';
      try {
        const fields = Object.fromEntries(table.fields.map((entry, i) => [entry.name, inputs[i].value]));
        const result = zandrel.runCommand(table.name, table.command, fields);
        table.outputs.forEach((entry, i) => {
          outputs[i].value = result.outputs[entry.name] ?? '';
        });
        if (result.error === null) curve.refresh(fields);
        else curve.clear();
        for (const input of inputs) input.removeAttribute('aria-invalid');
        const said = table.outputs.map((entry, i) => (outputs[i].value === '' ? '' : `${entry.label} ${outputs[i].value}`));
        const focus = table.fields.findIndex((entry) => entry.name === result.focus);
        if (result.error !== null) {
          if (focus >= 0) markInvalid(inputs[focus]);
          said.push(await showError(result.problem?.labelled ?? result.error));
        }
        if (focus >= 0) touchFocus.moveFocus(inputs[focus]);
        touchFocus.showAnswer(outputs.find((output) => output.value !== '') ?? inputs[focus]);
        announcement.say(said);
      } finally {
        running = false;
        delete document.body.dataset.running;
      }
    };
    button.addEventListener('click', run);
    // Enter in an input or a choice runs the command; there is no focus
    // cycle to follow.
    form.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing || !event.target.matches('input:not(.output), select')) return;
      event.preventDefault();
      run();
    });
    return { form, inputs };
  }

  // The agents per interval as bars, the staff (where a shrinkage gives
  // it) as a step line over them. rows: [{label, agents, staff, message}],
  // names: {agents, staff, row} (the outputs' labels, the x axis's title).
  function drawPeople(box, rows, names) {
    const numberOf = (text) => (text === '' ? NaN : Number(text));
    const agents = rows.map((row) => numberOf(row.agents));
    const staff = rows.map((row) => numberOf(row.staff));
    const withStaff = staff.some(Number.isFinite);
    const barText = (row) => (row.message ? `${row.label}: ${row.message}` : `${row.label}: ${names.agents} ${row.agents}`);
    const describe = (i) => (rows[i].message || !withStaff ? barText(rows[i])
      : `${barText(rows[i])}, ${names.staff} ${rows[i].staff}`);
    const yTitle = withStaff ? `${names.agents} and ${names.staff.toLowerCase()} (people)` : `${names.agents} (people)`;
    const readout = element('p', { class: 'bars-readout', 'aria-live': 'polite' });
    // Every k-th row named under the axis, k so that the names fit.
    const xTicks = (count) => {
      const every = Math.max(1, Math.ceil(rows.length / count));
      const ticks = [];
      for (let i = 0; i < rows.length; i += every) ticks.push({ at: i, text: rows[i].label });
      return ticks;
    };
    const render = (width) => chartView.draw({
      className: 'bars', width, xs: rows.map((_, i) => i), bands: true, xTicks, yScale: 'linear',
      label: `${yTitle} in ${rows.length} rows. The arrow keys step through the rows; the table above lists every value.`,
      xTitle: names.row, yTitle,
      series: [
        { className: 'agents', kind: 'bar', values: agents,
          point: (i) => ({ class: rows[i].message ? 'bar error' : 'bar', title: barText(rows[i]),
            data: { 'data-row': i, 'data-text': rows[i].agents } }) },
        ...(withStaff ? [{ className: 'staff', kind: 'step', values: staff }] : []),
      ],
      targets: [], mark: null, readout: describe, readoutElement: readout,
    });
    const holder = element('div', { class: 'chart-holder' });
    const legend = chartView.legend([{ key: 'bar', className: 'agents', text: names.agents },
      ...(withStaff ? [{ key: 'line', className: 'staff', text: names.staff }] : [])]);
    box.replaceChildren(legend, holder, readout);
    chartView.fit(holder, render);
  }

  // With the risk figures, a chart below the bars: each row's service level
  // as a step line in the band from its P5 to its P95, the target dashed
  // across. rows: [{label, level, low, high, chance, message}], names: the
  // outputs' labels by name and the x axis's title (row); target: a number
  // or NaN. Appended to box, after the bars.
  //   {label: '08:30', level: '88.835', low: '59.000', high: '100.000',
  //    chance: '81.190'} -> "08:30: Service level (%) 88.835, SL P5 (%)
  //   59.000 to SL P95 (%) 100.000, Chance of target (%) 81.190"
  function drawSpread(box, rows, names, target) {
    const numberOf = (text) => (text === '' ? NaN : Number(text));
    const low = rows.map((row) => numberOf(row.low));
    const high = rows.map((row) => numberOf(row.high));
    const describe = (i) => (rows[i].message ? `${rows[i].label}: ${rows[i].message}`
      : `${rows[i].label}: ${names.level} ${rows[i].level}, ${names.low} ${rows[i].low} to ${names.high} ` +
        `${rows[i].high}, ${names.chance} ${rows[i].chance}`);
    const shown = low.map((v, i) => i).filter((i) => Number.isFinite(low[i]));
    const lowest = shown.reduce((best, i) => (best === null || low[i] < low[best] ? i : best), null);
    const worst = lowest === null ? '' : ` The lowest ${names.low} is ${rows[lowest].low}, at ${rows[lowest].label}.`;
    const readout = element('p', { class: 'bars-readout', 'aria-live': 'polite' });
    const xTicks = (count) => {
      const every = Math.max(1, Math.ceil(rows.length / count));
      const ticks = [];
      for (let i = 0; i < rows.length; i += every) ticks.push({ at: i, text: rows[i].label });
      return ticks;
    };
    const render = (width) => chartView.draw({
      className: 'bars spread', width, xs: rows.map((_, i) => i), bands: true, xTicks, yScale: 'linear',
      label: `${names.level} in ${rows.length} rows, in a band from ${names.low} to ${names.high}.${worst} ` +
        'The arrow keys step through the rows; the table above lists every value.',
      xTitle: names.row, yTitle: names.level,
      series: [
        { className: 'spread-band', kind: 'band', values: low, highs: high },
        { className: 'spread-level', kind: 'step', values: rows.map((row) => numberOf(row.level)) },
      ],
      targets: Number.isFinite(target) ? [{ value: target, text: `${target} %` }] : [],
      mark: null, readout: describe, readoutElement: readout,
    });
    const holder = element('div', { class: 'chart-holder' });
    const legend = chartView.legend([
      { key: 'band', className: 'spread-band', text: `${names.low} to ${names.high}` },
      { key: 'line', className: 'spread-level', text: names.level },
      ...(Number.isFinite(target) ? [{ key: 'target', className: 'target', text: 'Target' }] : [])]);
    box.append(element('h3', { class: 'spread-title', text: `${names.level} per interval, ${names.low} to ${names.high}` }),
      legend, holder, readout);
    chartView.fit(holder, render);
  }

  // The day summary in box: a table of the figures the day has, and a
  // sentence on the peak that a screen reader announces as it changes.
  //   {rows: 3, calls: '300.000', ..., 'peak-agents': '24',
  //    'peak-interval': '08:30'} -> "Day summary of 3 rows: Peak agents 24,
  //   Peak interval 08:30." and a row per figure
  function showDaySummary(box, note, entries, day) {
    const labelled = (name) => entries.find((entry) => entry.name === name)?.label ?? name;
    const given = entries.filter((entry) => day[entry.name] !== null && day[entry.name] !== undefined);
    const table = element('table', { class: 'day-summary' },
      element('caption', { text: 'Day summary' }),
      element('tbody', {}, ...given.map((entry) => element('tr', { 'data-name': entry.name },
        element('th', { scope: 'row', title: entry.about, text: entry.label }),
        element('td', { text: String(day[entry.name]) })))));
    const peakAt = day['peak-interval'] !== null ? 'peak-interval' : 'peak-line';
    note.textContent = day['peak-agents'] === null ? `Day summary of ${day.rows} rows: none computed.`
      : `Day summary of ${day.rows} rows: ${labelled('peak-agents')} ${day['peak-agents']}, ` +
        `${labelled(peakAt)} ${day[peakAt]}.`;
    box.replaceChildren(note, table);
    box.hidden = false;
  }

  // The table of intervals and its chart, below the form.
  function buildIntervals(table, zandrel, inputs) {
    const agentsLabel = labelOf(table, 'agents');
    const staffLabel = labelOf(table, 'staff');
    // What the box holds when a long table is held beside it (held_table.js).
    const heldNote = element('p', { class: 'intervals-held', id: 'intervals-held', role: 'status' });
    const text = element('textarea', { class: 'intervals-text', rows: '6', spellcheck: 'false',
      'aria-label': 'Intervals: a header row of names, then one row per interval', 'aria-describedby': heldNote.id,
      placeholder: `${['interval', 'calls'].join('\t')}\n00:00\t12\n00:30\t8` });
    const file = element('input', { type: 'file', class: 'intervals-file', accept: '.csv,.tsv,.txt,text/csv,text/plain' });
    const delimiter = element('select', { class: 'intervals-delimiter' },
      ...kDelimiters.map(([value, name]) => element('option', { value, text: name })));
    const decimalComma = element('input', { type: 'checkbox', class: 'intervals-decimal-comma',
      title: '"1,5" is 1.5; points are refused, and the outputs are written with a comma' });
    // With semicolons and neither box, "1.234" is refused: it may mean 1234.
    const decimalPoint = element('input', { type: 'checkbox', class: 'intervals-decimal-point',
      title: '"1.234" is 1.234, also in a semicolon table' });
    // One decimal sign at a time.
    decimalComma.addEventListener('change', () => { if (decimalComma.checked) decimalPoint.checked = false; });
    decimalPoint.addEventListener('change', () => { if (decimalPoint.checked) decimalComma.checked = false; });
    const keep = element('input', { type: 'text', class: 'intervals-keep', size: '12', spellcheck: 'false',
      title: 'columns carried through unchanged, never read as fields' });
    const make = element('button', { type: 'button', class: 'intervals-make', text: 'Make table' });
    const download = element('a', { class: 'intervals-download', hidden: '', text: 'Download CSV', download: 'staffing.csv' });
    const progressBar = element('progress', { class: 'intervals-progress', hidden: '', 'aria-label': 'Intervals progress' });
    const message = element('p', { class: 'intervals-message', role: 'status' });
    const scroll = element('div', { class: 'table-scroll' });
    const bars = element('div', { class: 'bars-box' });
    // A stop for the keyboard, so its figures can be reached and read.
    const daySummary = element('div', { class: 'day-summary-box', role: 'region', 'aria-label': 'Day summary',
      tabindex: '0', hidden: '' });
    const daySummaryNote = element('p', { class: 'day-summary-note', role: 'status' });

    // A loaded file runs on its own bytes, as zandrel-cli reads them, until
    // the text is edited; so does a long paste, held beside the box. Editing
    // the box makes its text the table.
    let fileBytes = null;
    let keepTyped = false;
    keep.addEventListener('input', () => {
      keepTyped = true;
    });
    const tableChanged = () => {
      delimiter.value = delimiterOf(text.value);
      if (!keepTyped) keep.value = keptColumns(table, text.value, delimiter.value).join(',');
    };
    // shown: the table's text; name: the file's, or null for a paste.
    const holdTable = (shown, name) => {
      const held = heldTable(shown);
      text.value = held ? held.shown : shown;
      heldNote.textContent = held ? `${name ?? 'Pasted table'}: ${held.rows} rows. The box shows its first ` +
        `${kShownLines} lines; editing it replaces the ${name === null ? 'pasted table' : 'file'}.` : '';
      tableChanged();
    };
    text.addEventListener('input', () => {
      fileBytes = null;
      heldNote.textContent = '';
      tableChanged();
    });
    text.addEventListener('paste', (event) => {
      const pasted = event.clipboardData?.getData('text/plain') ?? '';
      const { selectionStart: from, selectionEnd: to, value } = text;
      const whole = value.slice(0, from) + pasted + value.slice(to);
      if (heldTable(whole) === null) return;  // the box takes it as usual
      event.preventDefault();
      fileBytes = zandrel.toAnsi(whole);
      holdTable(whole, null);
      delete section.dataset.loaded;
    });
    file.addEventListener('change', async () => {
      const chosen = file.files?.[0];
      if (!chosen) return;
      const bytes = new Uint8Array(await chosen.arrayBuffer());
      // Shown as zandrel-cli reads it: UTF-16 by its mark, else UTF-8 where
      // it is, else Windows-1252.
      const utf16 = { 0xfffe: 'utf-16le', 0xfeff: 'utf-16be' }[(bytes[0] << 8) | bytes[1]];
      let shown;
      try {
        shown = new TextDecoder(utf16 ?? 'utf-8', { fatal: !utf16 }).decode(bytes);
      } catch {
        shown = zandrel.fromAnsi(bytes);
      }
      fileBytes = bytes;
      holdTable(shown, chosen.name);
      section.dataset.loaded = chosen.name;
    });

    make.addEventListener('click', () => {
      const fields = Object.fromEntries(table.fields.map((entry, i) => [entry.name, inputs[i].value]));
      const written = delimiter.value === ';' ? ';' : ',';
      const of = { page: table.name, keep: keep.value.trim(), delimiter: written };
      const job = { kind: 'intervals', of, fields, delimiter: delimiter.value,
        table: fileBytes ?? zandrel.toAnsi(text.value), options: { decimalComma: decimalComma.checked, decimalPoint: decimalPoint.checked } };
      daySummary.hidden = true;
      const fieldOf = (problem) => inputs[table.fields.findIndex((entry) => entry.name === problem.field)];
      const parts = { panel: section, isCurrent: () => section.isConnected, progressBar, message, download, scroll,
        onError: () => bars.replaceChildren(), fieldOf, delimiter: written };
      runCsvJob(job, parts, async (records, done, stillNewest) => {
        const [header, ...rows] = records;
        const agents = header.indexOf('agents');
        const error = header.length - 1;
        // Column names match in any case; a kept column is no field.
        const kept = keep.value.split(',').map((name) => name.trim().toLowerCase());
        const entryOf = (name) => (kept.includes(name.toLowerCase()) ? undefined
          : table.outputs.find((entry) => entry.name === name) ??
            table.fields.find((entry) => entry.name === name.toLowerCase()));
        // A row is named by its first kept column, else by its number.
        const keptColumn = header.findIndex((name) => kept.includes(name.toLowerCase()));
        rowsTable(scroll, 'sweep intervals', records, (name) =>
          element('th', { title: name, text: entryOf(name)?.label ?? name }));
        // A record that cannot be read ends the table; its message follows.
        message.textContent = [rowsNote(records), done.message].filter(Boolean).join('. ');
        if (done.summary !== undefined && !done.message) {
          showDaySummary(daySummary, daySummaryNote, table.summary, zandrel.daySummary(done.summary));
        }
        if (!(await stillNewest())) return;
        const staff = header.indexOf('staff');
        drawPeople(bars, rows.map((row, i) => ({
          label: keptColumn >= 0 ? row[keptColumn] : String(i + 1),
          agents: row[agents] ?? '', staff: row[staff] ?? '', message: row[error] ?? '',
        })), { agents: agentsLabel, staff: staffLabel, row: keptColumn >= 0 ? header[keptColumn] : 'Row' });
        const column = (name) => header.indexOf(name);
        if (rows.some((row) => (row[column('service-level-p5')] ?? '') !== '')) {
          const cell = (row, name) => row[column(name)] ?? '';
          const label = (name) => labelOf(table, name);
          drawSpread(bars, rows.map((row, i) => ({
            label: keptColumn >= 0 ? row[keptColumn] : String(i + 1), level: cell(row, 'achieved-service-level'),
            low: cell(row, 'service-level-p5'), high: cell(row, 'service-level-p95'),
            chance: cell(row, 'chance-of-target'), message: row[error] ?? '',
          })), { level: label('achieved-service-level'), low: label('service-level-p5'), high: label('service-level-p95'),
            chance: label('chance-of-target'), row: keptColumn >= 0 ? header[keptColumn] : 'Row' },
          column('service-level') >= 0 ? NaN : Number(fields['service-level'] || NaN));
        }
        section.dataset.ready = done.message ? 'error' : 'true';
      });
    });

    const section = element('section', { class: 'intervals-panel', 'aria-label': 'Intervals' },
      element('h2', { text: 'Intervals' }),
      element('p', { class: 'intervals-note',
        text: 'Paste rows from a spreadsheet or load a CSV file: a header row of names, then one row per interval. The form above fills every field the table has no column for.' }),
      text, heldNote,
      element('div', { class: 'table-controls' },
        element('label', {}, element('span', { text: 'Load ' }), file),
        element('label', {}, element('span', { text: 'Columns by ' }), delimiter),
        element('label', {}, decimalComma, element('span', { text: ' Decimal comma' })),
        element('label', {}, decimalPoint, element('span', { text: ' Decimal point' })),
        element('label', {}, element('span', { text: 'Keep ' }), keep),
        make, download),
      progressBar, message, scroll, daySummary);
    const chartTitle = `${agentsLabel} and ${staffLabel.toLowerCase()} per interval`;
    const chartSection = element('section', { class: 'bars-panel', 'aria-label': chartTitle },
      element('h2', { text: chartTitle }), bars);
    return [section, chartSection];
  }

  return {
    // The tab's panel and the sections below it; field(id) finds an input.
    build(table, zandrel, showError) {
      const panel = element('div', { class: 'staffing-page', id: 'page', role: 'tabpanel',
        'aria-labelledby': `tab-${table.name}`, 'data-page': table.name });
      const curve = staffingCurve.build(table, zandrel);
      const { form, inputs } = buildForm(table, zandrel, showError, curve);
      panel.append(form, curve.section);
      panel.addEventListener('input', () => pageExtras.writeAddress());
      return { panel, sections: buildIntervals(table, zandrel, inputs) };
    },
  };
})();

// What the browser page offers beyond the window, below it: the address that
// holds the tab and the field texts, a traffic helper, a curve after each
// command and a table panel. Every number shown comes from the page commands
// (curves and tables through job_pool.js and work_jobs.js); the helper only writes a text
// into the traffic field. A curve mirrors the window, so it reads the
// fields as typed; the table panel is zandrel-cli's --sweep and reads them
// strictly, a field left empty being one not given. A table whose rows
// carry errors says how many beside it ("3 of 48 rows have errors"), as
// zandrel-cli does, and each such row shows its error.
//
//   #erlang-b&traffic=10&desired=1   opens Erlang B with those two fields
//                                    filled, and runs nothing
//   after "Traffic:a,Desired Blocking -> Lines:n" with a 10, 1 %:
//     a curve of B(%) at n = 3 .. 27 on a log axis, the target 1 % a line,
//     the point n = 18 marked
//   after it with traffic "1e18" on Extended Erlang B: 'No curve: at n =
//     1.00000101509890e+018 the page gives no value ("Lines Overflow.").'
const pageExtras = (() => {
  const kProgressAfterMs = 150;  // work shorter than this shows no bar

  let extras;         // the section below the window
  let current = null; // {index, table, field, zandrel, parts}

  // ---- The address -------------------------------------------------------

  // A broken escape ("%E2" alone) stands for itself.
  function decode(text) {
    try {
      return decodeURIComponent(text);
    } catch {
      return text;
    }
  }

  function readAddress(pages) {
    const parts = location.hash.replace(/^#/, '').split('&').filter(Boolean);
    const index = pages.findIndex((p) => p.name === decode(parts[0] ?? ''));
    if (index < 0) return null;
    const texts = {};
    for (const part of parts.slice(1)) {
      const equals = part.indexOf('=');
      if (equals < 0) continue;
      const name = decode(part.slice(0, equals));
      const field = pages[index].fields.find((f) => f.name === name);
      if (field) texts[field.id] = decode(part.slice(equals + 1).replace(/\+/g, ' '));
    }
    return { index, texts };
  }

  function writeAddress() {
    if (!current) return;
    let hash = `#${current.table.name}`;
    for (const field of current.table.fields) {
      const text = current.field(field.id)?.value ?? '';
      if (text !== '') hash += `&${field.name}=${encodeURIComponent(text)}`;
    }
    if (hash !== location.hash) history.replaceState(null, '', hash);
  }

  const utf8Decoder = new TextDecoder('utf-8');
  const newestCsvJob = new WeakMap();  // panel -> the id of its newest job
  const markedField = new WeakMap();   // panel -> the field its message names

  // A field a message names is marked until it is typed into.
  function markInvalid(field) {
    field.setAttribute('aria-invalid', 'true');
    field.addEventListener('input', () => field.removeAttribute('aria-invalid'), { once: true });
  }
  const nextTask = () => new Promise((resolve) => {
    setTimeout(resolve, 0);
  });

  // A job whose answer is a CSV (the table panel's, the table of intervals):
  // the panel starts afresh and shows the progress; at the end, unless
  // isCurrent() says the panel has gone, it shows the job's message, or offers
  // the CSV for download and hands its records, split at delimiter, to
  // onTable(records, done, stillNewest), which sets panel.dataset.ready
  // last. Reading the records and drawing them are tasks of their own, so
  // that no frame waits for both at 10,000 rows; onTable may await
  // stillNewest() between its own parts, and stops where it says false (the
  // panel has gone, or a newer job has come). A job refused for a field's
  // sake says so by the field's label, and fieldOf(problem) gives the field
  // to mark and focus.
  function runCsvJob(job, { panel, isCurrent, progressBar, message, download, scroll, onError, fieldOf,
    delimiter = ',' }, onTable) {
    delete panel.dataset.ready;
    markedField.get(panel)?.removeAttribute('aria-invalid');
    message.textContent = '';
    download.hidden = true;
    const progress = progressFor(progressBar);
    const stillNewest = async () => {
      await nextTask();
      return isCurrent() && newestCsvJob.get(panel) === job.id;
    };
    jobPool.start(job, progress.update, async (done) => {
      progress.finish();
      if (!isCurrent()) return;
      if (done.error) {
        message.textContent = done.problem?.labelled ?? done.error;
        scroll.replaceChildren();
        onError?.();
        const field = done.problem ? fieldOf?.(done.problem) : null;
        if (field) {
          markInvalid(field);
          markedField.set(panel, field);
          touchFocus.moveFocus(field);
        }
        panel.dataset.ready = 'error';
        return;
      }
      if (download.href.startsWith('blob:')) URL.revokeObjectURL(download.href);
      download.href = URL.createObjectURL(new Blob([done.csv], { type: 'text/csv' }));
      download.hidden = false;
      if (!(await stillNewest())) return;
      // UTF-8, as zandrel-cli writes it; a leading byte order mark goes.
      const records = parseCsv(utf8Decoder.decode(done.csv), delimiter);
      if (!(await stillNewest())) return;
      onTable(records, done, stillNewest);
    });
    newestCsvJob.set(panel, job.id);
  }

  // The rows of a CSV job as a table in its scroll box (rows_view.js); a
  // row whose "error" (the last column) holds a message is marked and shows
  // it. headerCell(name) makes a th.
  function rowsTable(scroll, className, records, headerCell) {
    rowsView.show(scroll, className, records, headerCell);
  }

  // What a panel says beside its table: "48 rows", or "3 of 48 rows have
  // errors" as zandrel-cli counts them.
  function rowsNote([header, ...rows]) {
    const failed = rows.filter((row) => row[header.length - 1]).length;
    return failed ? `${failed} of ${rows.length} rows have errors` : `${rows.length} rows`;
  }

  // A progress bar that shows only once work takes longer than a moment.
  function progressFor(bar) {
    bar.hidden = true;
    bar.value = 0;
    const timer = setTimeout(() => {
      bar.hidden = false;
    }, kProgressAfterMs);
    return {
      update(done, total) {
        bar.max = total;
        bar.value = done;
      },
      finish() {
        clearTimeout(timer);
        bar.hidden = true;
      },
    };
  }

  // ---- Small DOM helpers -------------------------------------------------

  function element(tag, attributes = {}, ...children) {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
      if (name === 'text') made.textContent = value;
      else made.setAttribute(name, value);
    }
    made.append(...children);
    return made;
  }

  const fieldId = (table, name) => table.fields.find((f) => f.name === name)?.id;
  const outputId = (table, name) => table.outputs.find((o) => o.name === name)?.id;
  const labelOf = (table, name) => table.outputs.find((o) => o.name === name)?.label ?? name;
  // A table column's heading: the page's label, with its unit ("Blocking:B(%)").
  const columnLabel = (table, name) =>
    table.fields.find((f) => f.name === name)?.label ?? table.outputs.find((o) => o.name === name)?.label ?? name;

  // ---- The traffic helper ------------------------------------------------

  function buildHelper() {
    const calls = element('input', { type: 'text', class: 'helper-calls', inputmode: 'decimal', 'aria-label': 'Calls per hour' });
    const seconds = element('input', { type: 'text', class: 'helper-seconds', inputmode: 'decimal', 'aria-label': 'Average holding time (s)' });
    const button = element('button', { type: 'button', class: 'helper-set' });
    const trafficLabel = current.table.fields.find((f) => f.name === 'traffic').label;
    button.textContent = `→ ${trafficLabel}`;
    button.addEventListener('click', () => {
      const field = current.field(fieldId(current.table, 'traffic'));
      field.value = current.zandrel.trafficFromCalls(calls.value, seconds.value);
      writeAddress();
      touchFocus.moveFocus(field);
      touchFocus.showAnswer(field);
    });
    return element('div', { class: 'helper', role: 'group', 'aria-label': 'Traffic from calls' },
      element('span', { text: 'Traffic from calls:' }),
      element('label', {}, calls, element('span', { text: ' calls/h × ' })),
      element('label', {}, seconds, element('span', { text: ' s ' })),
      button);
  }

  // ---- Curves ------------------------------------------------------------

  // A text as the number a curve puts on its axis; NaN for none. Reads the
  // leading number as the window does ("10abc" is 10).
  function numberOf(text) {
    if (text === null || text === undefined || text.trim() === '') return NaN;
    const whole = Number(text.trim());
    return Number.isFinite(whole) ? whole : parseFloat(text);
  }

  // The output a series plots: the y axis's title and the field of its
  // target, from the page's definition.
  const curveOutput = (table, name) => table.outputs.find((o) => o.name === name);

  // What the curve after command plots, from the page's fields as they
  // stand: the series its definition lists, against lines n around the
  // answer (the n a command wrote or read). Traffic and lines are the
  // outputs' texts where the command wrote them, else the fields'; a series
  // reads its command's other fields, and a series after the first is
  // drawn only when those are given. A series has a target when the command
  // reads its field. {sentence} where no curve can be drawn.
  function curveJob(command) {
    const { table, field } = current;
    const text = (id) => (id === undefined ? '' : field(id)?.value ?? '');
    const shown = (name) => text(outputId(table, name)) || text(fieldId(table, name));
    const answerText = shown('lines').trim();
    const answer = Math.round(numberOf(answerText));
    if (!Number.isFinite(answer)) return { sentence: `No curve: the lines n "${answerText}" are no number.` };
    if (answer < 1) return { sentence: `No curve: the answer is n = ${answer}, and a curve needs at least 1 line.` };
    const fields = { traffic: shown('traffic') };
    const series = [];
    for (const [i, s] of command.curve.entries()) {
      const reads = table.commands.find((c) => c.name === s.command).reads
        .map((id) => table.fields.find((f) => f.id === id).name)
        .filter((name) => name !== 'traffic' && name !== 'lines');
      if (i > 0 && reads.some((name) => text(fieldId(table, name)) === '')) continue;
      for (const name of reads) fields[name] = text(fieldId(table, name));
      series.push({ command: s.command, output: s.output });
    }
    const targets = series.map((s) => {
      const id = fieldId(table, curveOutput(table, s.output).target);
      return command.reads.includes(id) ? numberOf(text(id)) : NaN;
    });
    return { kind: 'curve', page: table.name, answer, answerText, fields, series, targets };
  }

  // The curve of a job's points; scale 'linear' or 'log', else the one
  // that suits the values.
  function drawCurve(box, job, points, scale) {
    const { table } = current;
    const labels = job.series.map((s) => labelOf(table, s.output));
    const titles = job.series.map((s) => curveOutput(table, s.output).curveTitle);
    const linesLabel = table.fields.find((f) => f.name === 'lines').label;
    const mark = points.findIndex((p) => p.n === job.answer);
    const values = job.series.map((_, s) => points.map((p) => numberOf(p.texts[s])));
    const yScale = scale ?? chartView.autoScale(values.flat());
    const textAt = (i, s) => points[i].texts[s] ?? 'no value';
    const describe = (i) => `n = ${points[i].n}: ${labels.map((label, s) => `${label} ${textAt(i, s)}`).join(', ')}`;
    // A target names its series where there are two.
    const targets = job.targets.flatMap((value, s) => (Number.isFinite(value)
      ? [{ value, series: s, text: `target ${labels.length > 1 ? `${labels[s]} ` : ''}${chartView.tickText(value)}` }]
      : []));
    const readout = element('p', { class: 'curve-readout', 'aria-live': 'polite' });
    const render = (width) => chartView.draw({
      className: 'curve', width, xs: points.map((p) => p.n), yScale,
      label: `${titles.join(' and ')} against lines n, from n = ${points[0].n} to ${points.at(-1).n}` +
        `${mark >= 0 ? `; the answer n = ${job.answer} is marked` : ''}` +
        `${targets.length ? `; ${targets.map((t) => t.text).join(', ')}` : ''}` +
        `; ${yScale === 'log' ? 'logarithmic' : 'linear'} scale. The arrow keys step through the points.`,
      xTitle: 'Lines n', yTitle: titles.length === 1 ? titles[0] : 'Share of calls (%)',
      series: job.series.map((series, s) => ({
        className: `series-${s}`, kind: 'line', values: values[s],
        point: (i) => ({
          class: `point series-${s}${i === mark ? ' answer' : ''}`,
          data: { 'data-n': points[i].n, 'data-series': series.output, 'data-text': points[i].texts[s] },
          title: `n = ${points[i].n}: ${labels[s]} ${points[i].texts[s]}`,
        }),
      })),
      targets, mark: mark >= 0 ? mark : null, markText: `n = ${job.answer}`,
      readout: describe, readoutElement: readout,
    });
    const holder = element('div', { class: 'chart-holder' });
    const scaleBox = element('input', { type: 'checkbox', class: 'curve-log' });
    scaleBox.checked = yScale === 'log';
    scaleBox.addEventListener('change', () => {
      drawCurve(box, job, points, scaleBox.checked ? 'log' : 'linear');
      box.querySelector('.curve-log').focus();
    });
    const legend = chartView.legend([
      ...titles.map((title, s) => ({ key: 'line', className: `series-${s}`, text: title })),
      ...targets.map((t) => ({ key: 'target', className: `target series-${t.series}`, text: `T${t.text.slice(1)}` })),
      ...(mark >= 0 ? [{ key: 'answer', className: 'answer', text: `Answer n = ${job.answer}` }] : [])]);
    const rows = points.map((point, i) => element('tr', i === mark ? { class: 'answer' } : {},
      element('th', { scope: 'row', text: i === mark ? `${point.n} (answer)` : String(point.n) }),
      ...job.series.map((_, s) => element('td', { text: point.texts[s] ?? '' }))));
    const pointsTable = element('details', { class: 'curve-points' },
      element('summary', { text: `The ${points.length} points as a table` }),
      element('table', { class: 'points' },
        element('thead', {}, element('tr', {}, element('th', { scope: 'col', text: linesLabel }),
          ...labels.map((label) => element('th', { scope: 'col', text: label })))),
        element('tbody', {}, ...rows)));
    box.replaceChildren(
      element('div', { class: 'curve-top' }, legend,
        element('label', { class: 'curve-scale' }, scaleBox, element('span', { text: ' Log scale' }))),
      holder, readout, pointsTable);
    chartView.fit(holder, render);
    box.dataset.answer = String(job.answer);
    box.dataset.scale = yScale;
  }

  function refreshCurve(command) {
    const box = current.parts.curve;
    const job = curveJob(command);
    delete box.dataset.ready;
    const note = current.parts.curveNote;
    note.textContent = '';
    if (job.sentence) {
      box.replaceChildren();
      note.textContent = job.sentence;
      box.dataset.ready = 'none';
      return;
    }
    const progress = progressFor(current.parts.curveProgress);
    const parts = current.parts;
    jobPool.start(job, progress.update, (message) => {
      progress.finish();
      if (current?.parts !== parts) return;
      if (message.points.length === 0) {
        box.replaceChildren();
        note.textContent = `No curve: at n = ${job.answerText} the page gives no value ("${message.message}").`;
        box.dataset.ready = 'none';
        return;
      }
      drawCurve(box, job, message.points);
      box.dataset.ready = 'true';
    });
  }

  // ---- The table panel ---------------------------------------------------

  // RFC 4180 records as zandrel-cli writes them: lines end in LF (CRLF with
  // --crlf), a field in quotes may hold the delimiter, quotes and breaks.
  function parseCsv(text, delimiter = ',') {
    const records = [];
    let record = [];
    let cell = '';
    let quoted = false;
    for (let i = 0; i < text.length; ++i) {
      const c = text[i];
      if (quoted) {
        if (c === '"' && text[i + 1] === '"') {
          cell += '"';
          ++i;
        } else if (c === '"') quoted = false;
        else cell += c;
      } else if (c === '"') quoted = true;
      else if (c === delimiter) {
        record.push(cell);
        cell = '';
      } else if (c === '\n' || (c === '\r' && text[i + 1] === '\n')) {
        record.push(cell);
        records.push(record);
        record = [];
        cell = '';
        if (c === '\r') ++i;
      } else cell += c;
    }
    return records;
  }

  function buildTablePanel() {
    const { table } = current;
    const command = element('select', { class: 'table-command', 'aria-label': 'Command' },
      ...table.commands.map((c) => element('option', { value: c.name, text: c.caption })));
    const vary = element('select', { class: 'table-field', 'aria-label': 'Field to vary' });
    const from = element('input', { type: 'text', class: 'table-from', 'aria-label': 'From', size: 8 });
    const to = element('input', { type: 'text', class: 'table-to', 'aria-label': 'To', size: 8 });
    const step = element('input', { type: 'text', class: 'table-step', 'aria-label': 'Step', size: 6, value: '1' });
    const make = element('button', { type: 'button', class: 'table-make', text: 'Make table' });
    const download = element('a', { class: 'table-download', hidden: '', text: 'Download CSV' });
    const progressBar = element('progress', { class: 'table-progress', hidden: '', 'aria-label': 'Table progress' });
    const message = element('p', { class: 'table-message', role: 'status' });
    const scroll = element('div', { class: 'table-scroll' });
    const fillVary = () => {
      const chosen = table.commands.find((c) => c.name === command.value);
      vary.replaceChildren(...table.fields.filter((f) => chosen.reads.includes(f.id))
        .map((f) => element('option', { value: f.name, text: f.label })));
    };
    command.addEventListener('change', fillVary);
    fillVary();
    make.addEventListener('click', () => {
      // An empty field is one not given: strictly, zandrel-cli then names
      // the field the command needs, where "" would fail every row.
      const fields = {};
      for (const field of table.fields) {
        const text = current.field(field.id).value;
        if (field.name !== vary.value && text !== '') fields[field.name] = text;
      }
      const job = { kind: 'table', page: table.name, command: command.value,
        sweep: `${vary.value}=${from.value}:${to.value}:${step.value}`, fields };
      const panel = current.parts.tablePanel;
      const isCurrent = () => current?.parts.tablePanel === panel;
      // From, To and Step by the sweep's parts; a field by its name.
      const parts = { from, to, step };
      const fieldOf = (problem) => (problem.part ? parts[problem.part]
        : current.field(table.fields.find((f) => f.name === problem.field)?.id));
      runCsvJob(job, { panel, isCurrent, progressBar, message, download, scroll, fieldOf }, (records) => {
        rowsTable(scroll, 'sweep', records, (name) => element('th', { title: name, text: columnLabel(table, name) }));
        download.download = `${table.name}-${job.command}-${vary.value}.csv`;
        message.textContent = rowsNote(records);
        panel.dataset.ready = 'true';
      });
    });
    return element('section', { class: 'table-panel', 'aria-label': 'Table' },
      element('h2', { text: 'Table' }),
      element('div', { class: 'table-controls' },
        element('label', {}, element('span', { text: 'Command ' }), command),
        element('label', {}, element('span', { text: 'Vary ' }), vary),
        element('label', {}, element('span', { text: 'from ' }), from),
        element('label', {}, element('span', { text: 'to ' }), to),
        element('label', {}, element('span', { text: 'step ' }), step),
        make, download),
      progressBar, message, scroll);
  }

  // ---- Hooks for page_ui.js ----------------------------------------------

  // The section below the window, found once; the job pool reads the page's
  // module and leaves its flags there.
  function attach() {
    if (extras) return;
    extras = document.querySelector('.extras');
    jobPool.attach({ zandrel: () => current.zandrel, note: (name, value) => { extras.dataset[name] = value; } });
  }

  return {
    readAddress,
    writeAddress,
    // For the Staffing tab (staffing_ui.js), which has no window behind it.
    tools: { element, runCsvJob, rowsTable, rowsNote, labelOf, markInvalid },
    // The Staffing tab was built: the address follows its fields, and its
    // sections stand below it.
    formBuilt(page, sections) {
      attach();
      current = { ...page, parts: {} };
      extras.replaceChildren(...sections);
      writeAddress();
    },
    // A page was built: its helper, curve box and table panel start afresh.
    pageBuilt(page) {
      attach();
      current = { ...page, parts: {} };
      const curve = element('div', { class: 'curve-box' });
      const curveProgress = element('progress', { class: 'curve-progress', hidden: '', 'aria-label': 'Curve' });
      // Where no curve can be drawn, this says why.
      const curveNote = element('p', { class: 'curve-note', role: 'status' });
      const tablePanel = buildTablePanel();
      current.parts = { curve, curveProgress, curveNote, tablePanel };
      extras.replaceChildren(buildHelper(),
        element('section', { class: 'curve-panel', 'aria-label': 'Curve' },
          element('h2', { text: 'Curve' }), curveProgress, curveNote, curve),
        tablePanel);
      writeAddress();
    },
    // A button ran to its end; succeeded is false when it showed a message.
    commandDone(buttonId, succeeded) {
      const command = current.table.commands.find((c) => c.button === buttonId);
      if (command && succeeded) refreshCurve(command);
      else if (!command) {
        current.parts.curve.replaceChildren();
        current.parts.curveNote.textContent = '';
      }
      writeAddress();
    },
  };
})();

// The table panel: pick a command and one field to vary FROM..TO by STEP,
// the other fields taken from the page; zandrel-cli's --sweep, read
// strictly (a field left empty is one not given), shown and downloaded as
// CSV.
//
//   Lines for desired 1 and traffic 1 to 3 by 1 -> 3 rows, "3 rows"
import { columnLabel, element } from './dom.js';
import { rowsNote, rowsTable, runCsvJob } from './csv_jobs.js';

// page: {table, field(id)}.
export function buildTablePanel(page) {
  const { table } = page;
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
  // The fields the command reads as numbers: a word field (staffing's
  // service-level-of) takes no value of a sweep.
  const fillVary = () => {
    const chosen = table.commands.find((c) => c.name === command.value);
    const swept = chosen.reads.filter((id, i) => chosen.readers[i] !== 'word');
    vary.replaceChildren(...table.fields.filter((f) => swept.includes(f.id))
      .map((f) => element('option', { value: f.name, text: f.label })));
  };
  command.addEventListener('change', fillVary);
  fillVary();
  make.addEventListener('click', () => {
    // An empty field is one not given: strictly, zandrel-cli then names
    // the field the command needs, where "" would fail every row.
    const fields = {};
    for (const field of table.fields) {
      const text = page.field(field.id).value;
      if (field.name !== vary.value && text !== '') fields[field.name] = text;
    }
    const job = { kind: 'table', page: table.name, command: command.value,
      sweep: `${vary.value}=${from.value}:${to.value}:${step.value}`, fields };
    const isCurrent = () => panel.isConnected;
    // From, To and Step by the sweep's parts; a field by its name.
    const parts = { from, to, step };
    const fieldOf = (problem) => (problem.part ? parts[problem.part]
      : page.field(table.fields.find((f) => f.name === problem.field)?.id));
    runCsvJob(job, { panel, isCurrent, progressBar, message, download, scroll, fieldOf }, (records) => {
      rowsTable(scroll, 'sweep', records, (name) => element('th', { title: name, text: columnLabel(table, name) }));
      download.download = `${table.name}-${job.command}-${vary.value}.csv`;
      message.textContent = rowsNote(records);
      panel.dataset.ready = 'true';
    });
  });
  const panel = element('section', { class: 'table-panel', 'aria-label': 'Table' },
    element('h2', { text: 'Table' }),
    element('div', { class: 'table-controls' },
      element('label', {}, element('span', { text: 'Command ' }), command),
      element('label', {}, element('span', { text: 'Vary ' }), vary),
      element('label', {}, element('span', { text: 'from ' }), from),
      element('label', {}, element('span', { text: 'to ' }), to),
      element('label', {}, element('span', { text: 'step ' }), step),
      make, download),
    progressBar, message, scroll);
  return panel;
}

// The classic table of a page that has one (Erlang B, Engset, Finite
// Queue): zandrel-cli PAGE table, a row for each lines n from..to, a column
// for each target, each cell the largest traffic whose blocking is at most
// its target, run in the worker like the table panel. The page's other
// fields that the cells read (Engset's sources, the finite queue's places)
// come from the form, read strictly (a field left empty is one not given).
// "Print table" prints the table alone, its header on every printed page.
//
//   Erlang B, lines 1 to 200, targets 0.1,0.5,1,2,5 -> 200 rows of 5 cells,
//     "200 rows"
import { columnLabel, element, labelOf } from './dom.js';
import { rowsNote, rowsTable, runCsvJob } from './csv_jobs.js';

// page: {table, field(id)}; table.table names the rows' field, the
// columns' field and the cells' output.
export function buildClassicPanel(page) {
  const { table } = page;
  const entry = table.table;
  const rowsLabel = columnLabel(table, entry.rows);
  const targetsLabel = columnLabel(table, entry.columns);
  const from = element('input', { type: 'text', class: 'classic-from', 'aria-label': `${rowsLabel} from`, size: 6, value: '1' });
  const to = element('input', { type: 'text', class: 'classic-to', 'aria-label': `${rowsLabel} to`, size: 6, value: '200' });
  const targets = element('input', { type: 'text', class: 'classic-targets', 'aria-label': `${targetsLabel}, separated by commas`, size: 18, value: '0.1,0.5,1,2,5' });
  const make = element('button', { type: 'button', class: 'classic-make', text: 'Make classic table' });
  const print = element('button', { type: 'button', class: 'classic-print', text: 'Print table', disabled: '' });
  const download = element('a', { class: 'classic-download', hidden: '', text: 'Download CSV' });
  const progressBar = element('progress', { class: 'classic-progress', hidden: '', 'aria-label': 'Classic table progress' });
  const message = element('p', { class: 'classic-message', role: 'status' });
  const caption = element('p', { class: 'classic-caption' });
  // Named apart from the table panel's rows, beside it on the page.
  const scroll = element('div', { class: 'table-scroll classic-scroll', 'aria-label': 'Rows of the classic table' });
  make.addEventListener('click', () => {
    // The other fields as the table panel gives them: an empty one is one
    // not given, and one the cells do not read is passed over.
    const fields = {};
    for (const field of table.fields) {
      if (field.name === entry.rows || field.name === entry.columns) continue;
      const text = page.field(field.id)?.value ?? '';
      if (text !== '') fields[field.name] = text;
    }
    fields[entry.rows] = `${from.value.trim()}:${to.value.trim()}`;
    fields[entry.columns] = targets.value.replace(/\s+/g, '');
    const job = { kind: 'table', page: table.name, command: 'table', sweep: '', fields };
    const isCurrent = () => panel.isConnected;
    // The rows' and the targets' problems are this panel's fields; any
    // other names the page's field.
    const fieldOf = (problem) => {
      if (problem.field === entry.rows) return from;
      if (problem.field === entry.columns) return targets;
      return page.field(table.fields.find((f) => f.name === problem.field)?.id);
    };
    print.disabled = true;
    caption.textContent = '';
    runCsvJob(job, { panel, isCurrent, progressBar, message, download, scroll, fieldOf }, (records) => {
      const header = (name) => element('th', { scope: 'col',
        text: name === entry.rows ? rowsLabel : name === 'error' ? 'error' : `${name} %` });
      rowsTable(scroll, 'sweep classic', records, header);
      download.download = `${table.name}-table.csv`;
      caption.textContent = `${labelOf(table, entry.cells)} whose blocking is at most each ${targetsLabel}, ` +
        `by ${rowsLabel}`;
      message.textContent = rowsNote(records);
      print.disabled = false;
      panel.dataset.ready = 'true';
    });
  });
  print.addEventListener('click', () => {
    document.body.dataset.print = 'classic';
    addEventListener('afterprint', () => delete document.body.dataset.print, { once: true });
    window.print();
  });
  const panel = element('section', { class: 'classic-panel', 'aria-label': 'Classic table' },
    element('h2', { text: 'Classic table' }),
    element('div', { class: 'table-controls' },
      element('label', {}, element('span', { text: `${rowsLabel} from ` }), from),
      element('label', {}, element('span', { text: 'to ' }), to),
      element('label', {}, element('span', { text: `${targetsLabel} ` }), targets),
      make, print, download),
    progressBar, message, caption, scroll);
  return panel;
}

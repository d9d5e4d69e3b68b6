// Jobs whose answer is a CSV (the table panel's sweep, the table of
// intervals), run apart from typing by the job pool, and what a panel shows
// of them: a progress bar after a moment, the message, the download and the
// rows.
//
//   runCsvJob({kind: 'table', ...}, parts, (records) => ...)
//     -> a table of the CSV's records, "48 rows" or "3 of 48 rows have errors"
import { parseCsv } from './csv.js';
import { markInvalid } from './dom.js';
import { jobPool } from './job_pool.js';
import { rowsView } from './rows_view.js';
import { touchFocus } from './touch_focus.js';

const kProgressAfterMs = 150;  // work shorter than this shows no bar

const utf8Decoder = new TextDecoder('utf-8');
const newestCsvJob = new WeakMap();  // panel -> the id of its newest job
const markedField = new WeakMap();   // panel -> the field its message names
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
export function runCsvJob(job, { panel, isCurrent, progressBar, message, download, scroll, onError, fieldOf,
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
export function rowsTable(scroll, className, records, headerCell) {
  rowsView.show(scroll, className, records, headerCell);
}

// What a panel says beside its table: "48 rows", or "3 of 48 rows have
// errors" as zandrel-cli counts them.
export function rowsNote([header, ...rows]) {
  const failed = rows.filter((row) => row[header.length - 1]).length;
  return failed ? `${failed} of ${rows.length} rows have errors` : `${rows.length} rows`;
}

// A progress bar that shows only once work takes longer than a moment.
export function progressFor(bar) {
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

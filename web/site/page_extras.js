// What the browser page offers beyond the window, below it: the address that
// holds the tab and the field texts (address.js), a traffic helper
// (traffic_helper.js), a curve after each command (curves.js), a table
// panel (table_panel.js) and, on a page that has one, its classic table
// (classic_table.js). Every number shown comes from the page commands
// (curves and tables through job_pool.js and work_jobs.js); the helper only
// writes a text into the traffic field. A curve mirrors the window, so it
// reads the fields as typed; the table panel is zandrel-cli's --sweep and
// reads them strictly.
//
//   pageExtras.pageBuilt({index: 0, table, field, zandrel})
//     -> the helper, an empty curve, the table panel and the classic table
//        below the window
//   pageExtras.commandDone(1003, true) -> the curve of that command
import { writeAddress as addressOf } from './address.js';
import { buildClassicPanel } from './classic_table.js';
import { refreshCurve } from './curves.js';
import { element } from './dom.js';
import { jobPool } from './job_pool.js';
import { buildTablePanel } from './table_panel.js';
import { buildHelper } from './traffic_helper.js';

let extras;         // the section below the window
let current = null; // {index, table, field, zandrel, parts}

function writeAddress() {
  if (current) addressOf(current.table, current.field);
}

// The section below the window, found once; the job pool reads the page's
// module and leaves its flags there.
function attach() {
  if (extras) return;
  extras = document.querySelector('.extras');
  jobPool.attach({ zandrel: () => current.zandrel, note: (name, value) => { extras.dataset[name] = value; } });
}

export const pageExtras = {
  writeAddress,
  // The Staffing tab was built: the address follows its fields, and its
  // sections stand below it.
  formBuilt(page, sections) {
    attach();
    current = { ...page, parts: {} };
    extras.replaceChildren(...sections);
    writeAddress();
  },
  // A page was built: its helper, curve box, table panel and classic
  // table start afresh.
  pageBuilt(page) {
    attach();
    current = { ...page, parts: {} };
    const curve = element('div', { class: 'curve-box' });
    const curveProgress = element('progress', { class: 'curve-progress', hidden: '', 'aria-label': 'Curve' });
    // Where no curve can be drawn, this says why.
    const curveNote = element('p', { class: 'curve-note', role: 'status' });
    const tablePanel = buildTablePanel(current);
    const classicPanel = current.table.table ? buildClassicPanel(current) : null;
    current.parts = { curve, curveProgress, curveNote, tablePanel, classicPanel };
    extras.replaceChildren(buildHelper(current, writeAddress),
      element('section', { class: 'curve-panel', 'aria-label': 'Curve' },
        element('h2', { text: 'Curve' }), curveProgress, curveNote, curve),
      tablePanel, ...(classicPanel ? [classicPanel] : []));
    writeAddress();
  },
  // A button ran to its end; succeeded is false when it showed a message.
  commandDone(buttonId, succeeded) {
    const command = current.table.commands.find((c) => c.button === buttonId);
    if (command && succeeded) refreshCurve(current, command);
    else if (!command) {
      current.parts.curve.replaceChildren();
      current.parts.curveNote.textContent = '';
    }
    writeAddress();
  },
};

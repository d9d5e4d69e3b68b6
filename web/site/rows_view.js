// The rows of a table in its scroll box, fast at up to 10,000 rows: a
// table of more than kWholeRows rows has in the document only the rows in
// view and a screenful either side, between two empty rows as tall as the
// rows left out, so that no frame waits for the layout of thousands of rows.
// Its columns are set as wide as their longest text, so that they stay put
// while it scrolls; aria-rowcount and aria-rowindex tell a screen reader
// where each row stands, and printing draws every row. A row whose "error"
// (the last column) holds a message is marked and shows it. A column empty
// in every row (the error column where no row has one, staffing's risk
// figures without a risk) is left out; the CSV keeps it.
//
//   rowsView.show(scroll, 'sweep', [header, ...rows], (name) => th)
//     48 rows     -> a table of 48 rows
//     10,000 rows -> a table of about 80 rows at a time, aria-rowcount 10001
export const rowsView = (() => {
  const kWholeRows = 500;
  const kBeyondView = 30;  // rows drawn past each edge of the view
  const kGuessedRowPx = 19;
  const inPart = new Set();  // the tables drawn in part: {table, drawAll, drawInView}

  // columns: the indices of the row's cells that are shown.
  function rowElement(row, error, index, columns) {
    const tr = document.createElement('tr');
    if (row[error]) tr.className = 'error';
    if (index !== null) tr.setAttribute('aria-rowindex', String(index + 2));
    for (const i of columns) {
      const td = document.createElement('td');
      td.textContent = row[i] ?? '';
      if (i === error && row[i]) td.className = 'message';
      tr.append(td);
    }
    return tr;
  }

  function gapRow(columns) {
    const tr = document.createElement('tr');
    tr.className = 'gap';
    tr.setAttribute('aria-hidden', 'true');
    const td = document.createElement('td');
    td.colSpan = columns.length;
    tr.append(td);
    return tr;
  }

  // Fills scroll (a box that scrolls) with the table of records, the
  // header's cells made by headerCell(name).
  function show(scroll, className, [header, ...rows], headerCell) {
    const error = header.length - 1;
    // With no rows, every column but the error column.
    const columns = header.map((_, i) => i).filter((i) =>
      (rows.length === 0 ? i !== error : rows.some((row) => row[i])));
    const headRow = document.createElement('tr');
    headRow.append(...columns.map((i) => header[i]).map((name) => {
      const th = headerCell(name);
      th.setAttribute('scope', 'col');
      return th;
    }));
    const head = document.createElement('thead');
    head.append(headRow);
    const body = document.createElement('tbody');
    const table = document.createElement('table');
    table.className = className;
    table.append(head, body);
    // A box that scrolls is a stop for the keyboard, which scrolls it.
    scroll.tabIndex = 0;
    scroll.setAttribute('role', 'region');
    if (!scroll.hasAttribute('aria-label')) scroll.setAttribute('aria-label', 'Rows of the table');
    scroll.replaceChildren(table);
    scroll.scrollTop = 0;
    if (rows.length <= kWholeRows) {
      const fragment = document.createDocumentFragment();
      for (const row of rows) fragment.append(rowElement(row, error, null, columns));
      body.append(fragment);
      return;
    }

    table.classList.add('in-part');
    table.setAttribute('aria-rowcount', String(rows.length + 1));
    headRow.setAttribute('aria-rowindex', '1');
    const longest = header.map(() => 1);
    for (const row of rows) {
      for (let i = 0; i < row.length; ++i) longest[i] = Math.max(longest[i], row[i].length);
    }
    [...headRow.children].forEach((th, k) => {
      th.style.minWidth = `${longest[columns[k]]}ch`;
    });
    const above = gapRow(columns);
    const below = gapRow(columns);
    let rowPx = 0;
    let drawn = '';
    const drawRows = (first, last) => {
      const px = rowPx || kGuessedRowPx;
      above.firstChild.style.height = `${first * px}px`;
      below.firstChild.style.height = `${(rows.length - last) * px}px`;
      const fragment = document.createDocumentFragment();
      fragment.append(above);
      for (let i = first; i < last; ++i) fragment.append(rowElement(rows[i], error, i, columns));
      fragment.append(below);
      body.replaceChildren(fragment);
    };
    const drawInView = () => {
      const px = rowPx || kGuessedRowPx;
      const first = Math.max(0, Math.floor((scroll.scrollTop - head.offsetHeight) / px) - kBeyondView);
      const last = Math.min(rows.length, first + Math.ceil(scroll.clientHeight / px) + 2 * kBeyondView);
      if (drawn === `${first}:${last}`) return;
      drawn = `${first}:${last}`;
      drawRows(first, last);
      if (!rowPx && last - first > 1) {
        // The rows' real spacing (a fraction of a pixel, where borders
        // collapse), once: the gaps follow it.
        const top = (row) => row.getBoundingClientRect().top;
        rowPx = (top(below.previousSibling) - top(above.nextSibling)) / (last - first - 1);
        drawn = '';
        if (rowPx > 0) drawInView();
      }
    };
    let pending = false;
    scroll.addEventListener('scroll', () => {
      if (pending || !table.isConnected) return;
      pending = true;
      requestAnimationFrame(() => {
        pending = false;
        if (table.isConnected) drawInView();
      });
    });
    const drawAll = () => {
      drawn = '';
      drawRows(0, rows.length);
    };
    inPart.add({ table, drawAll, drawInView });
    drawInView();
  }

  // Drops the tables that have left the page; calls act on the others.
  function eachInPart(act) {
    for (const view of inPart) {
      if (view.table.isConnected) act(view);
      else inPart.delete(view);
    }
  }

  if (typeof window !== 'undefined' && typeof document !== 'undefined') {
    window.addEventListener('resize', () => eachInPart((view) => view.drawInView()));
    window.addEventListener('beforeprint', () => eachInPart((view) => view.drawAll()));
    window.addEventListener('afterprint', () => eachInPart((view) => view.drawInView()));
  }

  return { show };
})();

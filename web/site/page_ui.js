// The three pages in the browser, drawn from the tables that the C++ side
// exports (pageTables(): the catalogue and the window's layouts, focus cycles
// and button routes), so no caption is written here. As in the window:
//
//   - a change of tab builds its page from nothing, with empty fields and the
//     focus on field 1011;
//   - Tab and Enter (Shift or not) move the focus along the page's cycle; in a
//     field outside the cycle, or on a button, they leave it where it is, and
//     Enter never presses a button;
//   - a button runs the command the window routes it to, and the page replays
//     what the command did in its order: texts written, the "Calculation
//     Error" box (modal, one OK button), then the focus. On a touch screen
//     the focus only marks its field, and the answer is brought into view
//     (touch_focus.js).
//
// Below about 500 px the page drops the window's coordinates and stacks its
// fields, each under its label. What lies beyond the window (address, curves,
// tables) is page_extras.js; the fourth tab, Staffing, is staffing_ui.js. In the worker this script also runs in, there is
// no page to build.
(() => {
  if (typeof document === 'undefined') return;
  const kGroupCaptionDrop = 7;  // a group box's frame starts mid-caption
  const kRightColumn = 200;     // Erlang C's buttons stand right of this x

  const tablist = document.querySelector('.tabs');
  const pageArea = document.querySelector('.page-area');
  const errorBox = document.querySelector('.error-box');
  const errorMessage = document.querySelector('#error-message');

  function inside(control, group) {
    return control.x >= group.x && control.y >= group.y &&
      control.x + control.w <= group.x + group.w &&
      control.y + control.h <= group.y + group.h;
  }

  // The right-aligned label on a field's line, left of it.
  function labelOf(field, labels) {
    let best = null;
    let bestGap = Infinity;
    for (const label of labels) {
      const gap = Math.abs((label.y + label.h / 2) - (field.y + field.h / 2));
      if (label.align !== 'right' || label.x + label.w > field.x + 2) continue;
      if (gap <= 6 && gap < bestGap) {
        best = label;
        bestGap = gap;
      }
    }
    return best;
  }

  function place(element, control, origin) {
    element.dataset.controlId = String(control.id);
    element.style.setProperty('--x', String(control.x - origin.x));
    element.style.setProperty('--y', String(control.y - origin.y));
    element.style.setProperty('--cw', String(control.w));
    element.style.setProperty('--ch', String(control.h));
    return element;
  }

  function makeElement(control, origin) {
    switch (control.kind) {
      case 'field': {
        const input = document.createElement('input');
        input.type = 'text';
        input.className = 'field';
        input.autocomplete = 'off';
        input.spellcheck = false;
        input.setAttribute('autocapitalize', 'off');
        input.id = `control-${control.id}`;
        return place(input, control, origin);
      }
      case 'button': {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'button';
        button.textContent = control.caption;
        return place(button, control, origin);
      }
      case 'group': {
        const group = document.createElement('div');
        group.className = 'group';
        group.setAttribute('role', 'group');
        const caption = document.createElement('span');
        caption.className = 'group-caption';
        caption.id = `control-${control.id}`;
        caption.textContent = control.caption;
        group.setAttribute('aria-labelledby', caption.id);
        group.append(caption);
        return place(group, control, origin);
      }
      default: {
        const label = document.createElement('div');
        label.className = `label ${control.align}`;
        label.id = `control-${control.id}`;
        label.textContent = control.caption;
        return place(label, control, origin);
      }
    }
  }

  // The controls of one container (the page or a group box), in reading
  // order: a field with its label as one row, the right column last.
  function fillContainer(container, controls, origin, columns) {
    const labels = controls.filter((c) => c.kind === 'label');
    const paired = new Set();
    const items = [];
    for (const control of controls) {
      if (control.kind !== 'field') continue;
      const label = labelOf(control, labels);
      const row = document.createElement('div');
      row.className = 'row';
      const field = makeElement(control, origin);
      if (label) {
        paired.add(label);
        const labelElement = makeElement(label, origin);
        field.setAttribute('aria-labelledby', labelElement.id);
        row.append(labelElement);
      }
      row.append(field);
      items.push({ control, element: row });
    }
    for (const control of controls) {
      if (control.kind === 'field' || paired.has(control)) continue;
      items.push({ control, element: makeElement(control, origin) });
    }
    // A control of the right column follows the left-hand item it stands
    // beside (Erlang C's buttons follow the group box they face).
    const column = (c) => (columns && c.x >= kRightColumn ? 1 : 0);
    const band = (c) => {
      if (column(c) === 0) return c.y;
      const beside = items.find(({ control: l }) =>
        column(l) === 0 && l.y <= c.y && c.y < l.y + l.h);
      return beside ? beside.control.y : c.y;
    };
    items.sort((a, b) => band(a.control) - band(b.control) ||
      column(a.control) - column(b.control) ||
      a.control.y - b.control.y || a.control.x - b.control.x);
    for (const item of items) container.append(item.element);
    return items;
  }

  function buildPage(page, index) {
    const panel = document.createElement('div');
    panel.className = 'page';
    panel.id = 'page';
    panel.setAttribute('role', 'tabpanel');
    panel.setAttribute('aria-labelledby', `tab-${page.name}`);
    panel.dataset.page = page.name;

    const groups = page.controls.filter((c) => c.kind === 'group');
    const groupOf = (c) => (c.kind === 'group' ? null : groups.find((g) => inside(c, g)));
    const topLevel = page.controls.filter((c) => !groupOf(c));
    const items = fillContainer(panel, topLevel, { x: 0, y: 0 }, true);
    for (const { control, element } of items) {
      if (control.kind !== 'group') continue;
      const members = page.controls.filter((c) => groupOf(c) === control);
      fillContainer(element, members, control, false);
    }
    let width = 0;
    let height = 0;
    for (const c of page.controls) {
      width = Math.max(width, c.x + c.w);
      height = Math.max(height, c.y + c.h);
    }
    panel.style.setProperty('--pw', String(width + 12));
    panel.style.setProperty('--ph', String(height + 12));

    const successors = new Map(page.cycle.map(([id, next]) => [id, next]));
    const routes = new Set(page.routes);
    const control = (id) => panel.querySelector(`[data-control-id="${id}"]`);

    panel.addEventListener('keydown', (event) => {
      if (event.key !== 'Tab' && event.key !== 'Enter') return;
      if (event.isComposing || errorBox.open) return;
      const target = event.target;
      if (!(target instanceof HTMLElement) || !target.dataset.controlId) return;
      event.preventDefault();
      const next = successors.get(Number(target.dataset.controlId));
      if (target.classList.contains('field') && next) control(next)?.focus();
    });

    let running = false;
    panel.addEventListener('click', async (event) => {
      const button = event.target instanceof Element && event.target.closest('.button');
      if (!button || running) return;
      const id = Number(button.dataset.controlId);
      if (!routes.has(id)) return;
      running = true;
      document.body.dataset.running = 'true';  // for scripts that drive the page
      try {
        const fields = {};
        for (const field of panel.querySelectorAll('.field')) {
          fields[field.dataset.controlId] = field.value;
        }
        let succeeded = true;
        let written = null;  // the first field given a text, shown on a touch screen
        let focused = null;
        for (const call of zandrelPage.pressButton(index, id, fields)) {
          if ('set' in call) {
            const field = control(call.set);
            if (field) field.value = call.text;
            if (field && call.text !== '') written ??= field;
          } else if ('error' in call) {
            succeeded = false;
            await showCalculationError(call.error);
          } else if ('focus' in call) {
            focused = control(call.focus);
            touchFocus.moveFocus(focused);
          }
        }
        touchFocus.showAnswer(written ?? focused);
        if (panel.isConnected) pageExtras.commandDone(id, succeeded);
      } finally {
        running = false;
        delete document.body.dataset.running;
      }
    });
    panel.addEventListener('input', () => pageExtras.writeAddress());
    return panel;
  }

  // As in a message box: the OK button keeps the focus, and Enter presses
  // it wherever the focus is.
  const okButton = errorBox.querySelector('button');
  errorBox.addEventListener('click', () => okButton.focus());
  errorBox.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    errorBox.close('ok');
  });

  function showCalculationError(message) {
    errorMessage.textContent = message;
    errorBox.returnValue = '';
    return new Promise((resolve) => {
      errorBox.addEventListener('close', () => resolve(), { once: true });
      errorBox.showModal();
    });
  }

  let zandrelPage;
  let pages = [];
  let tabPages = [];  // the pages, then staffing
  const tabs = [];

  // texts: field texts by control ID, as an address brings them.
  function selectTab(index, texts = {}) {
    tabs.forEach((tab, i) => {
      tab.setAttribute('aria-selected', String(i === index));
      tab.tabIndex = i === index ? 0 : -1;
    });
    const table = tabPages[index];
    const staffing = index >= pages.length
      ? staffingUi.build(table, zandrelPage, showCalculationError) : null;
    const panel = staffing ? staffing.panel : buildPage(table, index);
    pageArea.replaceChildren(panel);
    document.body.dataset.page = table.name;
    const control = (id) => panel.querySelector(`[data-control-id="${id}"]`);
    for (const [id, text] of Object.entries(texts)) {
      if (control(id)) control(id).value = text;
    }
    const page = { index, table, field: control, zandrel: zandrelPage };
    if (staffing) {
      touchFocus.moveFocus(control(table.fields[0].id));
      pageExtras.formBuilt(page, staffing.sections);
    } else {
      touchFocus.moveFocus(control(1011));
      pageExtras.pageBuilt(page);
    }
  }

  function openAddress() {
    const address = pageExtras.readAddress(tabPages);
    selectTab(address?.index ?? 0, address?.texts);
  }

  function buildTabs() {
    tabPages.forEach((page, index) => {
      const tab = document.createElement('button');
      tab.type = 'button';
      tab.id = `tab-${page.name}`;
      tab.setAttribute('role', 'tab');
      tab.setAttribute('aria-controls', 'page');
      tab.dataset.page = page.name;
      tab.textContent = page.title;
      tab.addEventListener('click', () => selectTab(index));
      tab.addEventListener('keydown', (event) => {
        const moves = { ArrowRight: 1, ArrowLeft: -1 };
        let next = null;
        if (event.key in moves) next = (index + moves[event.key] + tabPages.length) % tabPages.length;
        if (event.key === 'Home') next = 0;
        if (event.key === 'End') next = tabPages.length - 1;
        if (next === null) return;
        event.preventDefault();
        selectTab(next);
        tabs[next].focus();
      });
      tabs.push(tab);
      tablist.append(tab);
    });
  }

  loadZandrel().then((loaded) => {
    zandrelPage = loaded;
    const tables = loaded.pageTables();
    pages = tables.pages;
    tabPages = [...pages, tables.staffing];
    buildTabs();
    openAddress();
    window.addEventListener('hashchange', () => {
      if (!errorBox.open) openAddress();
    });
    document.body.dataset.ready = 'true';
  });
})();

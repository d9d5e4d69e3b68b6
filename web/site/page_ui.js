// The pages in the browser, drawn from the tables that the C++ side exports
// (pageTables(): the catalogue and the window's layouts, focus cycles and
// button routes), so no caption is written here. A page without a window
// part (Engset, finite queue) is a form built from its definition: labelled
// fields, its command buttons and read-only outputs (form_page.js). As in
// the window:
//
//   - a change of tab builds its page anew, with the focus on field 1011;
//   - Enter (Shift or not) in a field moves the focus along the page's
//     cycle; in a field outside the cycle it leaves it where it is;
//   - a button runs the command the window routes it to, and the page replays
//     what the command did in its order: texts written, the "Calculation
//     Error" box (modal, one OK button), then the focus. On a touch screen
//     the focus only marks its field, and the answer is brought into view
//     (touch_focus.js).
//
// Where a person needs the browser to differ, it does: each tab keeps its
// field texts while another is shown (the window empties them); Tab and
// Shift+Tab go through the whole document, the page's fields in the order of
// its cycle, then its buttons (tab_order.js), where the window's Tab keeps to
// the cycle; Enter or Space on a button presses it; a field whose text the
// page reads only in part says what it read (read_notes.js); labels the
// window draws off their field's line or against it are mended, and a
// button's accessible name has no trailing blank.
//
// Below about 500 px the page drops the window's coordinates and stacks its
// fields, each under its label. What lies beyond the window (address, curves,
// tables) is page_extras.js; the fourth tab, Staffing, is staffing_ui.js.
import { readAddress } from './address.js';
import { announcement } from './announce.js';
import { buildForm } from './form_page.js';
import { pageExtras } from './page_extras.js';
import { readNotes } from './read_notes.js';
import { staffingUi } from './staffing_ui.js';
import { tabOrder } from './tab_order.js';
import { touchFocus } from './touch_focus.js';
import { loadZandrel } from './zandrel.mjs';
export function startPage() {
  const kGroupCaptionDrop = 7;  // a group box's frame starts mid-caption
  const kRightColumn = 200;     // Erlang C's buttons stand right of this x
  const kFirstField = 1011;     // a new page's focus, where its cycle starts
  const kLabelOffLine = 2;      // px a label's middle may stand off its field's
  const kLabelGap = 4;          // px at least between a label's text and its field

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
        // The caption keeps the window's trailing blank; the name has none.
        if (control.caption.trim() !== control.caption) button.setAttribute('aria-label', control.caption.trim());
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

  let measure = null;  // a canvas context in the page's font
  const notesOf = new WeakMap();  // a page's panel -> its read notes

  // A label on its field's line as the browser draws it (its page raised by
  // scale): level with the field where the window has it further off (Erlang C's Output "Lq", 5 px
  // above), its text at least kLabelGap px before the field ("P(>0) (%)"
  // touches it there), and in a smaller size where the font at hand is
  // wider than the window's Tahoma, rather than cut off.
  function mendLabel(element, label, field, origin, scale) {
    const offLine = (label.y + label.h / 2) - (field.y + field.h / 2);
    if (Math.abs(offLine) * scale > kLabelOffLine) {
      element.style.setProperty('--y', String(field.y + Math.round((field.h - label.h) / 2) - origin.y));
    }
    const gap = field.x - (label.x + label.w);
    const fill = Math.max(0, kLabelGap - gap);
    if (fill > 0) element.style.setProperty('--gap-fill', String(fill));
    if (!measure) {
      measure = document.createElement('canvas').getContext('2d');
      measure.font = getComputedStyle(pageArea).font;
    }
    const width = measure.measureText(label.caption).width;
    if (width > label.w - fill) element.style.setProperty('--fit', (Math.floor((label.w - fill) / width * 100) / 100).toFixed(2));
  }

  // The controls of one container (the page or a group box), in reading
  // order: a field with its label as one row, the right column last.
  function fillContainer(container, controls, origin, columns, scale) {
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
        mendLabel(labelElement, label, control, origin, scale);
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

  // A page with a window part, at the window's coordinates; gives its
  // focus cycle.
  function buildLayout(page, panel) {
    const groups = page.controls.filter((c) => c.kind === 'group');
    const groupOf = (c) => (c.kind === 'group' ? null : groups.find((g) => inside(c, g)));
    const topLevel = page.controls.filter((c) => !groupOf(c));
    // The lowest field or button: the page's tops and heights are raised
    // by scale until it is a 24 px target (zandrel.css).
    const targets = page.controls.filter((c) => c.kind === 'field' || c.kind === 'button');
    const lowest = Math.min(...targets.map((c) => c.h));
    const scale = Math.max(1, 24 / lowest);
    panel.style.setProperty('--minh', String(lowest));
    const items = fillContainer(panel, topLevel, { x: 0, y: 0 }, true, scale);
    for (const { control, element } of items) {
      if (control.kind !== 'group') continue;
      const members = page.controls.filter((c) => groupOf(c) === control);
      fillContainer(element, members, control, false, scale);
    }
    let width = 0;
    let height = 0;
    for (const c of page.controls) {
      width = Math.max(width, c.x + c.w);
      height = Math.max(height, c.y + c.h);
    }
    panel.style.setProperty('--pw', String(width + 12));
    panel.style.setProperty('--ph', String(height + 12));
    return new Map(page.cycle.map(([id, next]) => [id, next]));
  }

  // The first field of a page: the window's 1011, or a form's first field.
  const firstFieldOf = (page) => (page.controls.length > 0 ? kFirstField : page.fields[0].id);

  function buildPage(page, index) {
    const windowed = page.controls.length > 0;
    const panel = document.createElement('div');
    panel.className = windowed ? 'page' : 'form-page';
    panel.id = 'page';
    panel.setAttribute('role', 'tabpanel');
    panel.setAttribute('aria-labelledby', `tab-${page.name}`);
    panel.dataset.page = page.name;
    const successors = windowed ? buildLayout(page, panel) : buildForm(page, panel);
    const routes = new Set(page.routes);
    const control = (id) => panel.querySelector(`[data-control-id="${id}"]`);

    // Enter in a field follows the cycle; on a button it presses it.
    panel.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing || errorBox.open) return;
      const target = event.target;
      if (!(target instanceof HTMLElement) || !target.classList.contains('field')) return;
      event.preventDefault();
      const next = successors.get(Number(target.dataset.controlId));
      if (next) control(next)?.focus();
    });
    if (windowed) tabOrder.usePage(panel, successors, kFirstField);
    else tabOrder.useBrowserOrder();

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
        const said = [];  // "Lines:n 18", then the message shown
        for (const call of zandrelPage.pressButton(index, id, fields)) {
          if ('set' in call) {
            const field = control(call.set);
            if (field) field.value = call.text;
            if (field && call.text !== '') {
              written ??= field;
              const label = document.getElementById(field.getAttribute('aria-labelledby'));
              said.push(`${label ? `${label.textContent.trim()} ` : ''}${call.text}`);
            }
          } else if ('error' in call) {
            succeeded = false;
            said.push(await showCalculationError(call.error));
          } else if ('focus' in call) {
            focused = control(call.focus);
            touchFocus.moveFocus(focused);
          }
        }
        notes.refresh();
        touchFocus.showAnswer(written ?? focused);
        announcement.say(said);
        if (panel.isConnected) pageExtras.commandDone(id, succeeded);
      } finally {
        running = false;
        delete document.body.dataset.running;
      }
    });
    const notes = readNotes.attach(panel, page, zandrelPage);
    panel.addEventListener('input', (event) => {
      notes.refresh(event.target);
      pageExtras.writeAddress();
    });
    notesOf.set(panel, notes);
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

  // Resolves with the text the box showed, once it is closed.
  function showCalculationError(message) {
    errorMessage.textContent = message;
    errorBox.returnValue = '';
    return new Promise((resolve) => {
      errorBox.addEventListener('close', () => resolve(errorMessage.textContent), { once: true });
      errorBox.showModal();
    });
  }

  let zandrelPage;
  let pages = [];
  let tabPages = [];  // the pages, then staffing
  const tabs = [];
  const keptTexts = new Map();  // tab index -> {control ID: text}
  let shownTab = -1;

  function fieldTexts(panel) {
    return Object.fromEntries([...panel.querySelectorAll('.field[data-control-id]')]
      .map((field) => [field.dataset.controlId, field.value]));
  }

  // texts: field texts by control ID, as an address brings them; without
  // them the tab shows what it held when it was last shown.
  function selectTab(index, texts = null) {
    const shown = pageArea.querySelector('#page');
    if (shown && shownTab >= 0) keptTexts.set(shownTab, fieldTexts(shown));
    shownTab = index;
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
    for (const [id, text] of Object.entries(texts ?? keptTexts.get(index) ?? {})) {
      if (control(id)) control(id).value = text;
    }
    const page = { index, table, field: control, zandrel: zandrelPage };
    if (staffing) {
      tabOrder.useBrowserOrder();
      touchFocus.moveFocus(control(table.fields[0].id));
      pageExtras.formBuilt(page, staffing.sections);
    } else {
      notesOf.get(panel).refresh();
      touchFocus.moveFocus(control(firstFieldOf(table)));
      pageExtras.pageBuilt(page);
    }
  }

  function openAddress() {
    const address = readAddress(tabPages);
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
}

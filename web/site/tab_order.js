// Where Tab and Shift+Tab go. The browser's own order everywhere, except
// into, through and out of a window's page, where it is: the fields in the
// order of the page's focus cycle from field 1011 on, then its buttons in
// reading order, then the page's other fields (outputs outside the cycle),
// as the page reads: its inputs, the commands on them, what they wrote.
// Tab from the last of them goes on to what follows the page (the extras),
// Shift+Tab from the first back to the selected tab: nothing holds the focus.
// Enter keeps the window's cycle (page_ui.js).
//
//   Erlang B: tab -> 1011 -> 1009 -> 1004 -> its three buttons -> 1006
//             -> the traffic helper ...; Shift+Tab the same way back
export const tabOrder = (() => {
  if (typeof document === 'undefined') return null;
  const kFocusable = 'a[href], button, input, select, textarea, summary, [tabindex], [contenteditable]';

  function tabbable(element) {
    return element.tabIndex >= 0 && !element.disabled && !element.closest('[inert]') &&
      element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
  }

  // The page's controls in their Tab order.
  function pageOrder(panel, successors, first) {
    const order = [];
    const seen = new Set();
    for (let id = first; id && !seen.has(id); id = successors.get(id)) {
      seen.add(id);
      const field = panel.querySelector(`.field[data-control-id="${id}"]`);
      if (field) order.push(field);
    }
    order.push(...panel.querySelectorAll('.button'));
    for (const field of panel.querySelectorAll('.field')) {
      if (!seen.has(Number(field.dataset.controlId))) order.push(field);
    }
    return order.filter(tabbable);
  }

  // The first element the browser would Tab to after the panel (forward), or
  // before it (backward), outside it.
  function beside(panel, forward) {
    const candidates = [...document.querySelectorAll(kFocusable)];
    if (!forward) candidates.reverse();
    const side = forward ? Node.DOCUMENT_POSITION_FOLLOWING : Node.DOCUMENT_POSITION_PRECEDING;
    return candidates.find((element) => !panel.contains(element) &&
      (panel.compareDocumentPosition(element) & side) !== 0 && tabbable(element)) ?? null;
  }

  let current = null;  // {panel, successors, first}

  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab' || event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
    if (!current?.panel.isConnected || document.querySelector('dialog[open]')) return;
    const { panel } = current;
    const forward = !event.shiftKey;
    const active = document.activeElement;
    const order = pageOrder(panel, current.successors, current.first);
    if (order.length === 0) return;
    let next = null;
    const at = order.indexOf(active);
    if (at >= 0) {
      next = order[at + (forward ? 1 : -1)] ?? beside(panel, forward);
    } else if (!panel.contains(active) && active === beside(panel, !forward)) {
      next = forward ? order[0] : order[order.length - 1];
    }
    if (!next) return;
    event.preventDefault();
    next.focus();
  });

  return {
    // A window's page was built: successors maps a field's control ID to the
    // next in its cycle (0 or none: outside it); first starts the cycle.
    usePage(panel, successors, first) {
      current = { panel, successors, first };
    },
    // A page without a window behind it keeps the browser's order.
    useBrowserOrder() {
      current = null;
    },
  };
})();

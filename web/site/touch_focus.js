// The focus a command or a change of tab moves, on a touch screen. In the
// window a command puts the focus on a field (the Erlang pages on "a (erl)",
// a message on the field it names); on a phone that would open the
// on-screen keyboard over the answer, and scroll to the field. So when the
// person pressed with a finger or a pen (or, before any press, when the
// screen's pointer is coarse), the field is only marked, the focus leaves
// any field it was in, and the first field the command wrote is brought into
// view; a mouse or a keyboard moves the focus as the window does:
//
//   tap on "a,n -> P(>0),Lq" at 390 x 844
//     -> "a (erl)" marked, no field focused, P(>0) (%) on the screen
//   the same button clicked or pressed with Enter
//     -> "a (erl)" focused, as in the window
//
// A tap on the marked field (or any focus) clears the mark.
export const touchFocus = (() => {
  if (typeof document === 'undefined') return null;  // this script also runs in the worker
  const coarse = matchMedia('(pointer: coarse)');
  let lastPress = null;  // the pointerType of the last press, or "keyboard"

  document.addEventListener('pointerdown', (event) => {
    lastPress = event.pointerType;
  }, true);
  document.addEventListener('keydown', () => {
    lastPress = 'keyboard';
  }, true);
  document.addEventListener('focusin', () => unmark());

  const touching = () => lastPress === 'touch' || lastPress === 'pen' ||
    (lastPress === null && coarse.matches);

  function unmark() {
    for (const field of document.querySelectorAll('.marked')) field.classList.remove('marked');
  }

  function inView(element) {
    const box = element.getBoundingClientRect();
    return box.top >= 0 && box.bottom <= innerHeight && box.left >= 0 && box.right <= innerWidth;
  }

  return {
    // Focuses field, or on a touch screen marks it.
    moveFocus(field) {
      if (!field) return;
      if (!touching()) {
        field.focus();
        return;
      }
      if (document.activeElement?.matches('input, textarea')) document.activeElement.blur();
      unmark();
      field.classList.add('marked');
    },
    // After a command on a touch screen: field (the first it wrote, else the
    // one it marked), with its label, on the screen.
    showAnswer(field) {
      if (!field || !touching()) return;
      // A row drawn at the window's coordinates has no box of its own.
      const row = field.closest('.row, .staffing-row');
      const shown = row?.getClientRects().length ? row : field;
      if (!inView(shown)) shown.scrollIntoView({ block: 'center' });
    },
  };
})();

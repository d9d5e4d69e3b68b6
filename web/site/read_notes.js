// The note beside a field whose text the page reads only in part: what the
// commands that read the field take from it, by the readers the page tables
// name (readText). It changes no text, message or focus of the page. A field
// read whole, empty or holding blanks alone has none; where the commands
// reading a field take different values from it, the note names them.
//
//   Traffic:a(erl) "10,5"   -> "read as 10"
//   Traffic:a(erl) "1,000"  -> "read as 1"
//   Traffic:a(erl) "10"     -> no note
//   Erlang C's T (sec) "1e2"
//     -> "read as 100 by a,n,h,T -> P(>T); as 1 by P(>T),a,h,T -> n"
//        (the second knows no exponent)
//
// The note stands under its field while the field has the focus or the
// pointer, always at phone width, and is the field's description for screen
// readers; the field is marked while it has a note.
export const readNotes = (() => {
  if (typeof document === 'undefined') return null;

  // field control ID -> Map(reader -> captions of the commands reading it so)
  function readersOf(table) {
    const byField = new Map();
    for (const command of table.commands) {
      command.reads.forEach((id, i) => {
        if (!byField.has(id)) byField.set(id, new Map());
        const readers = byField.get(id);
        const reader = command.readers[i];
        if (!readers.has(reader)) readers.set(reader, []);
        readers.get(reader).push(command.caption.trim());
      });
    }
    return byField;
  }

  // 15 significant digits at most, as a person reads a value.
  function valueText(value) {
    return Number.isFinite(value) ? String(Number(value.toPrecision(15))) : String(value);
  }

  function noteText(zandrel, readers, text) {
    const readings = [...readers].map(([reader, captions]) => {
      const { whole, value } = zandrel.readText(reader, text);
      return { whole, captions, value: valueText(value) };
    });
    if (readings.every((r) => r.whole)) return '';
    if (readings.every((r) => r.value === readings[0].value)) return `read as ${readings[0].value}`;
    return `read ${readings.map((r) => `as ${r.value} by ${r.captions.join(', ')}`).join('; ')}`;
  }

  return {
    // Notes for the fields of a window's page; refresh(field) after typing,
    // refresh() after texts were written.
    attach(panel, table, zandrel) {
      const notes = new Map();  // field -> {readers, note}
      for (const [id, readers] of readersOf(table)) {
        const field = panel.querySelector(`.field[data-control-id="${id}"]`);
        if (!field) continue;
        const note = document.createElement('span');
        note.className = 'read-note';
        note.id = `read-note-${id}`;
        for (const name of ['--x', '--y', '--cw', '--ch']) note.style.setProperty(name, field.style.getPropertyValue(name));
        field.after(note);
        field.setAttribute('aria-describedby', note.id);
        notes.set(field, { readers, note });
      }
      const refresh = (field) => {
        const entry = notes.get(field);
        if (!entry) return;
        const text = noteText(zandrel, entry.readers, field.value);
        if (entry.note.textContent !== text) entry.note.textContent = text;
        field.classList.toggle('read-in-part', text !== '');
      };
      return {
        refresh(field) {
          if (field) refresh(field);
          else for (const each of notes.keys()) refresh(each);
        },
      };
    },
  };
})();

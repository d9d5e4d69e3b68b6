// A table too long for a text box, held beside it: the box gets its first
// lines, a note beside the box its row count, so that a key typed anywhere
// on the page lays out a few lines, not a file of megabytes. Short tables
// go into the box whole.
//
//   heldTable('interval,calls\nr1,5\n...')  (200,001 lines)
//     -> {shown: the first kShownLines lines, rows: 200000}
//   heldTable('interval,calls\nr1,5\n')   -> null (the box takes it whole)
//   rowCount('calls\n"a\nb"\n7\n\n')       -> 2  (a quoted break is in its
//     row; the empty lines at the end are no rows)
export const kShownLines = 20;
const kHeldLines = 1000;    // a table of more lines than this is held
const kHeldChars = 100000;  // or of more characters

// The records after the header (and after a first line "sep=;"), counted
// as zandrel-cli reads them: a break inside quotes is no record's end, and
// empty lines after the last record are no records.
export function rowCount(text) {
  let records = 0;
  let pending = 0;  // empty lines not yet followed by a record
  let quoted = false;
  let empty = true;
  let firstLine = '';
  let first = true;
  for (let i = 0; i <= text.length; ++i) {
    const c = i < text.length ? text[i] : '\n';
    if (c === '"') quoted = !quoted;
    if (quoted || (c !== '\n' && c !== '\r')) {
      if (first) firstLine += c;
      if (c !== ' ' && c !== '\t') empty = false;
      continue;
    }
    if (c === '\r' && text[i + 1] === '\n') continue;
    if (i === text.length && empty) break;
    if (first && /^sep=.$/i.test(firstLine.trim())) {
      first = false;
      firstLine = '';
      empty = true;
      continue;
    }
    first = false;
    if (empty) {
      ++pending;
    } else {
      records += pending + 1;
      pending = 0;
    }
    empty = true;
  }
  return Math.max(0, records - 1);
}

// The first n lines of text, with their breaks.
function firstLines(text, n) {
  let at = 0;
  for (let k = 0; k < n && at >= 0; ++k) {
    at = text.indexOf('\n', at);
    if (at >= 0) ++at;
  }
  return at < 0 ? text : text.slice(0, at);
}

// What the box shows of text and the rows it holds, or null where the box
// takes text whole.
export function heldTable(text) {
  if (text.length <= kHeldChars) {
    let lines = 0;
    for (let at = text.indexOf('\n'); at >= 0 && lines <= kHeldLines; at = text.indexOf('\n', at + 1)) ++lines;
    if (lines <= kHeldLines) return null;
  }
  return { shown: firstLines(text, kShownLines), rows: rowCount(text) };
}

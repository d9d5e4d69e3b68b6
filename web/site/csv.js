// RFC 4180 records as zandrel-cli writes them: lines end in LF (CRLF with
// --crlf), a field in quotes may hold the delimiter, quotes and breaks.
//
//   parseCsv('a,b\n"1,5",2\n') -> [['a', 'b'], ['1,5', '2']]
export function parseCsv(text, delimiter = ',') {
  const records = [];
  let record = [];
  let cell = '';
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        cell += '"';
        ++i;
      } else if (c === '"') quoted = false;
      else cell += c;
    } else if (c === '"') quoted = true;
    else if (c === delimiter) {
      record.push(cell);
      cell = '';
    } else if (c === '\n' || (c === '\r' && text[i + 1] === '\n')) {
      record.push(cell);
      records.push(record);
      record = [];
      cell = '';
      if (c === '\r') ++i;
    } else cell += c;
  }
  return records;
}

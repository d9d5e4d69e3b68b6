// The native zandrel-cli, run on CSV built from JavaScript texts, and the
// same table built from zandrel.mjs results, cell for cell, as bytes.
//
//   const table = csvTable(zandrel, ['traffic', 'desired'],
//                          [['10', '1'], ['0.2', '1']]);
//   runCli(cli, ['erlang-b', 'lines', '--csv'], table)
//     -> {status: 0, stdout: <Buffer "traffic,blocking,lines,error\n...">}
import { spawnSync } from 'node:child_process';

export function cliPath() {
  const path = process.env.ZANDREL_NATIVE_CLI;
  if (!path) throw new Error('set ZANDREL_NATIVE_CLI to the native zandrel-cli');
  return path;
}

export function runCli(cli, args, input) {
  const run = spawnSync(cli, args, { input, maxBuffer: 1 << 30 });
  if (run.error) throw run.error;
  return run;
}

// One cell as bytes in a latin1 string, quoted as RFC 4180 asks.
function csvCell(bytes) {
  const text = Buffer.from(bytes).toString('latin1');
  return /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

// CSV bytes of a header and rows of JavaScript texts, each text as the
// Windows-1252 bytes the page commands get, or as UTF-8 with encoding
// 'utf8' (as zandrel-cli gets a text on its command line).
export function csvTable(zandrel, header, rows, encoding = 'ansi') {
  const bytes = (text) => (encoding === 'utf8' ? Buffer.from(text, 'utf8') : zandrel.toAnsi(text));
  const lines = [header.join(',')];
  for (const row of rows) lines.push(row.map((text) => csvCell(bytes(text))).join(','));
  return Buffer.from(`${lines.join('\r\n')}\r\n`, 'latin1');
}

// Records of RFC 4180 CSV as zandrel-cli writes it (lines ending in LF,
// cells split at delimiter), each cell a latin1 string of its bytes.
export function parseCsv(buffer, delimiter = ',') {
  const text = buffer.toString('latin1');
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
    } else if (c === '\n') {
      record.push(cell);
      records.push(record);
      record = [];
      cell = '';
    } else cell += c;
  }
  if (cell !== '' || record.length) throw new Error('CSV does not end in LF');
  return records;
}

const fatalUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
let windows1252;  // the 256 characters of the bytes

// A cell's bytes as zandrel-cli writes them: each well-formed UTF-8
// sequence as it is, every other byte as its Windows-1252 character in UTF-8.
function writtenUtf8(zandrel, bytes) {
  if (bytes.every((byte) => byte < 0x80)) return Buffer.from(bytes);
  windows1252 ??= zandrel.fromAnsi(Uint8Array.from({ length: 256 }, (_, i) => i));
  let text = '';
  for (let i = 0; i < bytes.length;) {
    // The shortest well-formed piece from i on is its one character.
    let length = 0;
    for (let n = 1; n <= 4 && i + n <= bytes.length && !length; ++n) {
      try {
        text += fatalUtf8.decode(bytes.subarray(i, i + n));
        length = n;
      } catch {
        // not yet, or not UTF-8
      }
    }
    if (!length) {
      text += windows1252[bytes[i]];
      length = 1;
    }
    i += length;
  }
  return Buffer.from(text, 'utf8');
}

// The row zandrel-cli --csv writes, from runCommand's object: input columns
// as given, every output, error;
// each cell the bytes csvTable wrote for it, written in UTF-8 as zandrel-cli
// writes every cell.
export function expectedRecord(zandrel, header, outputNames, texts, result, encoding = 'ansi') {
  const bytes = (text) => writtenUtf8(zandrel, encoding === 'utf8' ? Buffer.from(text, 'utf8') : zandrel.toAnsi(text))
    .toString('latin1');
  // Every column as given (one named like an output is kept), then every
  // output.
  const record = header.map((name, i) => bytes(texts[i]));
  for (const name of outputNames) record.push(bytes(result.outputs[name] ?? ''));
  record.push(bytes(result.error ?? ''));
  return record;
}

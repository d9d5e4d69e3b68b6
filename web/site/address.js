// The address holds the tab and the field texts: bookmark it or send it;
// opening it fills the fields and runs nothing.
//
//   #erlang-b&traffic=10&desired=1 -> {index: 0, texts: {1011: '10', 1004: '1'}}

// A broken escape ("%E2" alone) stands for itself.
function decode(text) {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

// The tab an address opens and its texts by control ID; null for none.
export function readAddress(pages) {
  const parts = location.hash.replace(/^#/, '').split('&').filter(Boolean);
  const index = pages.findIndex((p) => p.name === decode(parts[0] ?? ''));
  if (index < 0) return null;
  const texts = {};
  for (const part of parts.slice(1)) {
    const equals = part.indexOf('=');
    if (equals < 0) continue;
    const name = decode(part.slice(0, equals));
    const field = pages[index].fields.find((f) => f.name === name);
    if (field) texts[field.id] = decode(part.slice(equals + 1).replace(/\+/g, ' '));
  }
  return { index, texts };
}

// The address of a tab's page: its name and the texts of its fields;
// field(id) finds a field.
export function writeAddress(table, field) {
  let hash = `#${table.name}`;
  for (const entry of table.fields) {
    const text = field(entry.id)?.value ?? '';
    if (text !== '') hash += `&${entry.name}=${encodeURIComponent(text)}`;
  }
  if (hash !== location.hash) history.replaceState(null, '', hash);
}

// Seeded random field texts, as people type them and worse:
//
//   const random = seededRandom(7);
//   fieldText(random)   -> "12.5", " 3 ", "1e3", "&H1F", "1,5", "5%",
//                          "１０", "10€", "中", "", "\u0000\r\n" ...
//   anyText(random)     -> any code points, lone surrogates included
//
// The same seed gives the same texts on every machine.

// mulberry32: small, fast and good enough to spread test inputs.
export function seededRandom(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  next.int = (n) => Math.floor(next() * n);
  next.pick = (list) => list[next.int(list.length)];
  return next;
}

function digits(random, count) {
  let text = '';
  for (let i = 0; i < count; ++i) text += String(random.int(10));
  return text;
}

// A number as it might be typed: whole, decimal, with an exponent, tiny or
// huge now and then.
function plausibleNumber(random) {
  const magnitude = random();
  let whole;
  if (magnitude < 0.45) whole = String(random.int(100));
  else if (magnitude < 0.8) whole = String(random.int(1000));
  else if (magnitude < 0.95) whole = String(random.int(100000));
  else whole = digits(random, 1 + random.int(12));
  let text = whole;
  const form = random();
  if (form < 0.4) text += `.${digits(random, 1 + random.int(6))}`;
  else if (form < 0.5) text = `0.${digits(random, 1 + random.int(8))}`;
  else if (form < 0.58) text += `e${random.pick(['', '+', '-'])}${random.int(25)}`;
  else if (form < 0.62) text += `E${random.int(20)}`;
  if (random() < 0.06) text = `-${text}`;
  return text;
}

const kOddTypings = [
  '', ' ', '.', '-', '+', 'e', 'e5', '1e', '1e+', '.5', '5.', '1..5', '1,5',
  '1 000', '--3', '+5', '+-5', '&H1F', '&h10', '&HFFFFFFFF', '&O17', '&o', '&H',
  '0x10', '1d3', 'abc', 'nan', 'inf', '-inf', '1e309', '1e-320', '4.9e-324',
  '99.99', '0.01', '0.009', '100', '100.0001', '500000000', '499999999.9',
  '1e18', '1e19', '9.99999e17', '\t7', '7\t', '3%', '50 %', '0', '-0', '00012',
];

const kForeign = [
  '１０', '10€', '€', 'é', 'ü5', '中', '日本', '😀', '5😀', '\u00a010', '10\u00a0',
  '\u2212 5', '½', '²', '\u0000', '1\u00002', '\r\n', '12\r', '"', '"5"', ',',
  '\ud800', '\udfff1', 'Ω', '\u0081', '\u0152', '\u2122', 'ÿ', '\u00ad3',
];

export function fieldText(random) {
  const kind = random();
  let text;
  if (kind < 0.7) text = plausibleNumber(random);
  else if (kind < 0.85) text = random.pick(kOddTypings);
  else if (kind < 0.95) {
    const pieces = [plausibleNumber(random), random.pick(kForeign)];
    if (random() < 0.5) pieces.reverse();
    text = pieces.join('');
  } else text = random.pick(kForeign);
  if (random() < 0.05) text = ` ${text}`;
  if (random() < 0.05) text = `${text} `;
  return text;
}

// Any code points, the BMP more often, lone surrogates and controls too.
export function anyText(random) {
  const length = random.int(12);
  let text = '';
  for (let i = 0; i < length; ++i) {
    const kind = random();
    if (kind < 0.3) text += String.fromCharCode(0x20 + random.int(0x5f));
    else if (kind < 0.4) text += String.fromCharCode(random.int(0x20));
    else if (kind < 0.6) text += String.fromCharCode(0x80 + random.int(0x180));
    else if (kind < 0.8) text += String.fromCharCode(random.int(0x10000));
    else text += String.fromCodePoint(random.int(0x110000));
  }
  return text;
}

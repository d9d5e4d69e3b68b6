// The traffic helper: calls per hour x average holding time (s) / 3600,
// written as a text into the traffic field; it runs nothing.
//
//   120 calls/h x 180 s -> Traffic "6"
import { element, fieldId } from './dom.js';
import { touchFocus } from './touch_focus.js';

// page: {table, field(id), zandrel}; written() after the text is written.
export function buildHelper(page, written) {
  const calls = element('input', { type: 'text', class: 'helper-calls', inputmode: 'decimal', 'aria-label': 'Calls per hour' });
  const seconds = element('input', { type: 'text', class: 'helper-seconds', inputmode: 'decimal', 'aria-label': 'Average holding time (s)' });
  const button = element('button', { type: 'button', class: 'helper-set' });
  const trafficLabel = page.table.fields.find((f) => f.name === 'traffic').label;
  button.textContent = `→ ${trafficLabel}`;
  button.addEventListener('click', () => {
    const field = page.field(fieldId(page.table, 'traffic'));
    field.value = page.zandrel.trafficFromCalls(calls.value, seconds.value);
    written();
    touchFocus.moveFocus(field);
    touchFocus.showAnswer(field);
  });
  return element('div', { class: 'helper', role: 'group', 'aria-label': 'Traffic from calls' },
    element('span', { text: 'Traffic from calls:' }),
    element('label', {}, calls, element('span', { text: ' calls/h × ' })),
    element('label', {}, seconds, element('span', { text: ' s ' })),
    button);
}

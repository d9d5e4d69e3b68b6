// An input that is on or off (an isSwitch input of the tables, such as
// staffing's risk) as a checkbox whose value is its field text: "1" when
// checked, "" when not, so that the address, the table of intervals and
// the command read and write it as they do a text field.
//
//   switchField({'data-name': 'risk'}).value -> ""  (unchecked)
//   field.value = '1' -> checked; field.value = '0' or '' -> unchecked
import { element } from './dom.js';

export function switchField(attributes) {
  const box = element('input', { ...attributes, type: 'checkbox', class: 'field switch' });
  Object.defineProperty(box, 'value', {
    get: () => (box.checked ? '1' : ''),
    set: (text) => {
      box.checked = String(text).trim() === '1';
    },
  });
  return box;
}

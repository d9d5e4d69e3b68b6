// Small DOM helpers of the page, and the names of a page's fields and
// outputs in its tables (pageTables()).
//
//   element('p', {class: 'note', text: 'No curve.'}) -> <p class="note">No curve.</p>
//   labelOf(erlangB, 'blocking') -> "Blocking:B(%)"
//   markInvalid(field) -> aria-invalid="true" until the field is typed into
// A field a message names is marked until it is typed into.
export function markInvalid(field) {
  field.setAttribute('aria-invalid', 'true');
  field.addEventListener('input', () => field.removeAttribute('aria-invalid'), { once: true });
}

export function element(tag, attributes = {}, ...children) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (name === 'text') made.textContent = value;
    else made.setAttribute(name, value);
  }
  made.append(...children);
  return made;
}

export const fieldId = (table, name) => table.fields.find((f) => f.name === name)?.id;
export const outputId = (table, name) => table.outputs.find((o) => o.name === name)?.id;
export const labelOf = (table, name) => table.outputs.find((o) => o.name === name)?.label ?? name;
// A table column's heading: the page's label, with its unit ("Blocking:B(%)").
export const columnLabel = (table, name) =>
  table.fields.find((f) => f.name === name)?.label ?? table.outputs.find((o) => o.name === name)?.label ?? name;

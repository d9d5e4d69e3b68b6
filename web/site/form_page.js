// A page without a window part (Engset, Finite Queue), drawn from its
// definition as the Staffing tab is: its fields, each with its label, in an
// Input group, its command buttons, then the outputs that are no field,
// read-only, in an Output group. Enter in a field moves to the next (the
// last to the first); Tab follows that reading order (the browser's own).
//
//   buildForm(engset, panel) -> Sources, Traffic, Lines and Desired
//     blocking, three buttons, four outputs in panel;
//     Map {2001 => 2002, 2002 => 2003, 2003 => 2004, 2004 => 2001}

// One labelled field; the label names it for the status region too.
function formRow(id, label, output) {
  const field = document.createElement('input');
  field.type = 'text';
  field.className = output ? 'field output' : 'field';
  field.autocomplete = 'off';
  field.spellcheck = false;
  field.setAttribute('autocapitalize', 'off');
  field.id = `control-${id}`;
  field.dataset.controlId = String(id);
  if (output) field.readOnly = true;
  const caption = document.createElement('label');
  caption.className = 'form-label';
  caption.id = `label-${id}`;
  caption.htmlFor = field.id;
  caption.textContent = label;
  field.setAttribute('aria-labelledby', caption.id);
  const line = document.createElement('div');
  line.className = 'form-row';
  line.append(caption, field);
  return line;
}

function formGroup(legend, rows) {
  const set = document.createElement('fieldset');
  set.className = 'form-group';
  const title = document.createElement('legend');
  title.textContent = legend;
  set.append(title, ...rows);
  return set;
}

// page: a page's tables (fields, commands, outputs); fills panel and gives
// the Enter cycle, field ID -> the next field's ID.
export function buildForm(page, panel) {
  const fieldIds = new Set(page.fields.map((f) => f.id));
  const buttons = document.createElement('div');
  buttons.className = 'form-buttons';
  for (const command of page.commands) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'button';
    button.dataset.controlId = String(command.button);
    button.textContent = command.caption;
    buttons.append(button);
  }
  const form = document.createElement('div');
  form.className = 'form';
  form.append(
    formGroup('Input', page.fields.map((f) => formRow(f.id, f.label, false))),
    buttons,
    formGroup('Output', page.outputs.filter((o) => !fieldIds.has(o.id)).map((o) => formRow(o.id, o.label, true))));
  panel.append(form);
  const ids = page.fields.map((f) => f.id);
  return new Map(ids.map((id, i) => [id, ids[(i + 1) % ids.length]]));
}

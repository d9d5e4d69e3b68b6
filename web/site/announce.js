// What a command wrote, said to a screen reader: a polite status region in
// the window, read after the focus has moved (WCAG 4.1.3). The region is
// emptied first, so that the same answer twice is said twice.
//
//   announce(['Lines:n 18', 'Blocking:B(%) 0.714'])
//     -> the region reads "Lines:n 18, Blocking:B(%) 0.714"
//   announce([]) -> nothing said
export const announcement = (() => {
  if (typeof document === 'undefined') return null;
  let timer = null;
  return {
    say(parts) {
      const region = document.querySelector('.announcement');
      const text = parts.filter((part) => part !== '').join(', ');
      if (!region || text === '') return;
      region.textContent = '';
      clearTimeout(timer);
      // A frame or so later, once the emptied region has been seen.
      timer = setTimeout(() => {
        region.textContent = text;
      }, 50);
    },
  };
})();

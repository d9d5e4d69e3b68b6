// The page's charts in its own SVG: the curve after a command, and on the
// Staffing tab the agents and staff per interval and the service level
// against agents. One chart has an x axis of positions (lines n, or interval
// numbers), a y axis that is linear from 0 or logarithmic, and series of
// values drawn as a line with points, as bars, as a step line, or as a band
// from each value to its high (one box per band position); a target
// is a dashed line across, an answer a marked point with a dashed line down. Both axes have ticks, labels and a title
// with its unit. The chart is one tab stop: the arrow keys (Home, End) step
// a cursor through the points and the readout says what the point is, as
// hovering does; so every point is reachable by keyboard and screen reader.
//
//   chartView.draw(box, {className: 'curve', xs: [5, 6, ..., 27], ...,
//     series: [{values: [56.395, ..., 0], kind: 'line', ...}],
//     yScale: chartView.autoScale([56.395, ..., 0.001, 0])})
//     -> a log y axis from 0.001 to 100 (the values span 4.7 decades),
//        the 0 drawn on a band below it
//   chartView.niceTicks(0, 73.2, 5) -> [0, 20, 40, 60, 80]
//   chartView.niceTicks(3, 27, 5, true) -> [5, 10, 15, 20, 25]
//   chartView.decades(0.0014, 56.4) -> [0.001, 0.01, 0.1, 1, 10, 100]
export const chartView = (() => {
  const svgNs = 'http://www.w3.org/2000/svg';
  const kMargin = { left: 58, right: 14, top: 14, bottom: 42 };
  const kZeroBand = 16;     // below the lowest decade, where a log axis puts 0
  const kMaxDecades = 100;  // a span the log axis draws no more of
  const kBarsAsPath = 300;  // more bars than this are one outline each

  function svg(tag, attributes = {}, text) {
    const made = document.createElementNS(svgNs, tag);
    for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, String(value));
    if (text !== undefined) made.textContent = text;
    return made;
  }

  // A number as a tick label: at most 12 significant digits, no
  // floating-point tails (0.30000000000000004 -> "0.3"), plain decimals
  // from 1e-6 to 1e15.
  function tickText(value) {
    const rounded = Number(value.toPrecision(12));
    const magnitude = Math.abs(rounded);
    if (rounded !== 0 && (magnitude < 1e-6 || magnitude >= 1e15)) return rounded.toExponential().replace('e+', 'e');
    return String(rounded);
  }

  // Ticks 1, 2 or 5 times a power of ten apart, about count of them: from
  // at or below low to at or above high, or within the two.
  function niceTicks(low, high, count, within = false) {
    if (!Number.isFinite(low) || !Number.isFinite(high)) return [];
    if (!(high > low)) high = low + Math.max(1, Math.abs(low) * 1e-6);
    const power = 10 ** Math.floor(Math.log10((high - low) / Math.max(1, count - 1)));
    let best = null;
    for (const step of [power / 5, power / 2, power, 2 * power, 5 * power, 10 * power]) {
      const first = within ? Math.ceil(low / step - 1e-9) : Math.floor(low / step + 1e-9);
      const last = within ? Math.floor(high / step + 1e-9) : Math.ceil(high / step - 1e-9);
      const miss = Math.abs(last - first + 1 - count);
      if (best === null || miss < best.miss) best = { step, first, last, miss };
    }
    // Past 2^53 a step may be lost in its ticks: the ends alone.
    if (!(best.step > 0 && best.last - best.first <= 100 && best.first + 1 > best.first)) {
      return within ? [low] : [low, high];
    }
    const ticks = [];
    for (let k = best.first; k <= best.last; ++k) ticks.push(Number((k * best.step).toPrecision(12)));
    return ticks;
  }

  // The powers of ten from at or below low to at or above high (low > 0).
  function decades(low, high) {
    const first = Math.floor(Math.log10(low) + 1e-9);
    const last = Math.max(first + 1, Math.ceil(Math.log10(high) - 1e-9));
    const ticks = [];
    for (let k = first; k <= Math.min(last, first + kMaxDecades, 308); ++k) ticks.push(Number(`1e${k}`));
    return ticks;
  }

  // The least and greatest of values, without spreading them into a call,
  // which a table of 200,000 rows would overflow.
  const least = (values) => values.reduce((a, b) => Math.min(a, b), Infinity);
  const greatest = (values) => values.reduce((a, b) => Math.max(a, b), -Infinity);

  // 'log' where the positive values span more than two decades, else
  // 'linear'.
  function autoScale(values) {
    const positive = values.filter((v) => Number.isFinite(v) && v > 0);
    if (positive.length < 2) return 'linear';
    return greatest(positive) / least(positive) > 100 ? 'log' : 'linear';
  }

  // The y axis: its ticks and the function from a value to a y pixel. A log
  // axis draws 0 (and anything at or below 0) on its zero band.
  function yAxisOf(drawing, values, top, bottom) {
    const reach = [...values, ...drawing.targets.map((t) => t.value)].filter(Number.isFinite);
    const positive = reach.filter((v) => v > 0);
    // A log axis needs a value above 0.
    if (drawing.yScale === 'log' && positive.length > 0) {
      const ticks = decades(least(positive), greatest(positive));
      const hasZero = reach.some((v) => v <= 0);
      const lowest = bottom - (hasZero ? kZeroBand : 0);
      const [lo, hi] = [Math.log10(ticks[0]), Math.log10(ticks.at(-1))];
      const y = (v) => (v > 0 ? lowest - ((Math.log10(v) - lo) / (hi - lo)) * (lowest - top) : bottom);
      const shown = ticks.length > 9 ? ticks.filter((_, i) => (ticks.length - 1 - i) % 2 === 0) : ticks;
      return { ticks: [...(hasZero ? [0] : []), ...shown], y, zeroBand: hasZero ? lowest : null };
    }
    const ticks = niceTicks(0, Math.max(0, greatest(reach)) || 1, 5);
    const [lo, hi] = [ticks[0], ticks.at(-1)];
    return { ticks, y: (v) => bottom - ((v - lo) / (hi - lo)) * (bottom - top), zeroBand: null };
  }

  // The x axis: ticks and the function from a position to an x pixel. Bars
  // stand in bands, one per position.
  function xAxisOf(drawing, left, right) {
    const xs = drawing.xs;
    if (drawing.bands) {
      const band = (right - left) / Math.max(1, xs.length);
      return { band, x: (i) => left + (i + 0.5) * band, ticks: drawing.xTicks(Math.max(2, Math.floor((right - left) / 64))) };
    }
    const [first, last] = [xs[0], xs.at(-1)];
    const span = Math.max(1, last - first);
    const x = (n) => left + ((n - first) / span) * (right - left);
    const count = Math.max(2, Math.min(8, Math.floor((right - left) / 56)));
    const ticks = niceTicks(first, last, count, true).filter(Number.isInteger)
      .map((t) => ({ at: t, text: tickText(t) }));
    return { band: 0, x, ticks };
  }

  // drawing: {className, label, xTitle, yTitle, xs, bands, xTicks(count),
  //   yScale: 'linear' | 'log', series: [{className, kind: 'line' | 'bar' |
  //   'step' | 'band', values, highs (a band's tops), point(i) -> {class, data}
  //   or null}], targets: [{value,
  //   text}], mark (an index or null), markText, or marks [{at, text,
  //   className}] where there are several answers (a series' own answer in
  //   its mark, drawn larger), markLabels ('bottom' or top), readout(i) -> text, readoutElement, width}.
  //   Returns the svg.
  function draw(drawing) {
    const width = Math.max(280, Math.round(drawing.width));
    const height = Math.round(Math.min(320, Math.max(210, width * 0.5)));
    const [left, right] = [kMargin.left, width - kMargin.right];
    const [top, bottom] = [kMargin.top, height - kMargin.bottom];
    const values = drawing.series.flatMap((s) => [...s.values, ...(s.highs ?? [])]).filter(Number.isFinite);
    const yAxis = yAxisOf(drawing, values, top, bottom);
    const xAxis = xAxisOf(drawing, left, right);
    const chart = svg('svg', { class: `chart ${drawing.className}`, viewBox: `0 0 ${width} ${height}`, width, height,
      role: 'img', tabindex: 0, 'aria-label': drawing.label });

    // Grid and ticks of y, its title turned along the axis.
    const grid = svg('g', { class: 'grid' });
    const yTicks = svg('g', { class: 'ticks y-ticks' });
    for (const value of yAxis.ticks) {
      const at = yAxis.y(value);
      grid.append(svg('line', { x1: left, x2: right, y1: at, y2: at }));
      yTicks.append(svg('text', { x: left - 6, y: at + 4, 'text-anchor': 'end' }, tickText(value)));
    }
    chart.append(grid, yTicks);
    if (yAxis.zeroBand !== null) {
      // The axis breaks between its lowest decade and 0.
      const at = yAxis.zeroBand + kZeroBand / 2;
      chart.append(svg('path', { class: 'axis-break', d: `M${left - 5},${at + 2} l10,-4 M${left - 5},${at + 5} l10,-4` }));
    }
    chart.append(svg('text', { class: 'axis-title', transform: `translate(14 ${(top + bottom) / 2}) rotate(-90)`,
      'text-anchor': 'middle' }, drawing.yTitle));

    const xTicks = svg('g', { class: 'ticks x-ticks' });
    for (const tick of xAxis.ticks) {
      const at = xAxis.x(tick.at);
      xTicks.append(svg('line', { class: 'tick-mark', x1: at, x2: at, y1: bottom, y2: bottom + 4 }));
      xTicks.append(svg('text', { x: at, y: bottom + 16, 'text-anchor': 'middle' }, tick.text));
    }
    chart.append(xTicks, svg('text', { class: 'axis-title', x: (left + right) / 2, y: height - 6,
      'text-anchor': 'middle' }, drawing.xTitle));
    chart.append(svg('line', { class: 'axis', x1: left, y1: bottom, x2: right, y2: bottom }),
      svg('line', { class: 'axis', x1: left, y1: top, x2: left, y2: bottom }));

    const position = (i) => xAxis.x(drawing.bands ? i : drawing.xs[i]);
    for (const series of drawing.series) chart.append(drawSeries(series, position, yAxis.y, xAxis.band, bottom));

    for (const target of drawing.targets) {
      if (!Number.isFinite(target.value) || (drawing.yScale === 'log' && target.value <= 0)) continue;
      const at = yAxis.y(target.value);
      chart.append(svg('line', { class: 'target', x1: left, x2: right, y1: at, y2: at }),
        svg('text', { class: 'target-label', x: right - 2, y: at - 4, 'text-anchor': 'end' }, target.text));
    }
    // Each answer's label a line below the one before (above, along the
    // foot, where a rising curve leaves room: markLabels 'bottom'), so that
    // two answers at the same n both read.
    const marks = marksOf(drawing);
    marks.forEach((mark, k) => {
      const at = position(mark.at);
      const flip = at > (left + right) / 2;
      const labelY = drawing.markLabels === 'bottom' ? bottom - 8 - 14 * k : top + 10 + 14 * k;
      chart.append(svg('line', { class: `answer-line ${mark.className ?? ''}`.trim(), x1: at, x2: at, y1: top, y2: bottom }),
        svg('text', { class: `answer-label ${mark.className ?? ''}`.trim(), x: at + 4, y: labelY,
          'text-anchor': flip ? 'end' : 'start', dx: flip ? -8 : 0 }, mark.text));
    });
    // Points stand above the lines, so that each one can be hovered.
    for (const series of drawing.series) {
      if (series.kind === 'line') chart.append(drawPoints(series, position, yAxis.y, series.mark ?? drawing.mark));
    }
    followCursor(chart, { ...drawing, mark: marks[0]?.at ?? null }, position, top, bottom);
    return chart;
  }

  // The marked answers: drawing.marks [{at, text, className}], else the one
  // drawing.mark with drawing.markText.
  function marksOf(drawing) {
    if (drawing.marks) return drawing.marks;
    return drawing.mark === null || drawing.mark === undefined ? [] : [{ at: drawing.mark, text: drawing.markText }];
  }

  // Past one band per pixel, a pixel's column stands for its bands: the
  // most of their values, at (x, width) of the column.
  function perPixel(values, position, band) {
    const columns = [];
    values.forEach((v, i) => {
      const at = Math.floor(position(i) - band / 2);
      const last = columns.at(-1);
      if (last && last.x === at) last.value = Math.max(last.value, Number.isFinite(v) ? v : 0);
      else columns.push({ x: at, width: 1, value: Number.isFinite(v) ? v : 0 });
    });
    return columns;
  }

  // A path through the points that have a value, each drawn by
  // segment(v, i), the pen lifted over a point without one:
  //   [1, NaN, 3, 4] -> "M<1>M<3>L<4>"
  function gappedPath(values, segment) {
    let path = '';
    let pen = 'M';
    values.forEach((v, i) => {
      if (!Number.isFinite(v)) {
        pen = 'M';
        return;
      }
      path += `${pen}${segment(v, i)}`;
      pen = 'L';
    });
    return path;
  }

  function drawSeries(series, position, y, band, bottom) {
    const group = svg('g', { class: `series ${series.className}` });
    const { values } = series;
    if (series.kind === 'band') {
      // Each position's box from its value up to its high, at least a pixel
      // wide and tall so that a narrow one still shows.
      let path = '';
      values.forEach((v, i) => {
        const high = series.highs[i];
        if (!Number.isFinite(v) || !Number.isFinite(high)) return;
        const [x0, x1] = [position(i) - band / 2, position(i) + band / 2 + (band < 1 ? 1 : 0)];
        const [y0, y1] = [y(high), Math.max(y(v), y(high) + 1)];
        path += `M${x0.toFixed(2)},${y0.toFixed(1)}H${x1.toFixed(2)}V${y1.toFixed(1)}H${x0.toFixed(2)}Z`;
      });
      group.append(svg('path', { class: 'band', d: path }));
    } else if (series.kind === 'line') {
      const path = gappedPath(values, (v, i) => `${position(i).toFixed(1)},${y(v).toFixed(1)}`);
      group.append(svg('path', { class: 'line', d: path }));
    } else if (series.kind === 'step' && band < 1) {
      let path = '';
      for (const column of perPixel(values, position, band)) {
        path += `${path ? 'L' : 'M'}${column.x},${y(column.value).toFixed(1)}h1`;
      }
      group.append(svg('path', { class: 'step', d: path }));
    } else if (series.kind === 'step') {
      const path = gappedPath(values, (v, i) =>
        `${(position(i) - band / 2).toFixed(1)},${y(v).toFixed(1)}H${(position(i) + band / 2).toFixed(1)}`);
      group.append(svg('path', { class: 'step', d: path }));
    } else if (values.length > kBarsAsPath) {
      // Hundreds of bars: one outline, its columns as wide as their bands.
      const columns = band < 1 ? perPixel(values, position, band)
        : values.map((v, i) => ({ x: position(i) - band / 2, width: band, value: Number.isFinite(v) ? v : 0 }));
      let path = '';
      for (const column of columns) {
        path += `M${column.x.toFixed(2)},${bottom}V${y(column.value).toFixed(1)}h${column.width.toFixed(2)}V${bottom}`;
      }
      group.append(svg('path', { class: 'bar-columns', d: path }));
    } else {
      values.forEach((v, i) => {
        const shown = Number.isFinite(v) ? v : 0;
        const made = series.point?.(i) ?? {};
        const bar = svg('rect', {
          class: made.class ?? 'bar', x: (position(i) - band * 0.4).toFixed(2), width: Math.max(0.2, band * 0.8).toFixed(2),
          y: y(shown).toFixed(2), height: (bottom - y(shown)).toFixed(2), ...made.data,
        });
        if (made.title) bar.append(svg('title', {}, made.title));
        group.append(bar);
      });
    }
    return group;
  }

  function drawPoints(series, position, y, mark) {
    const group = svg('g', { class: `points ${series.className}` });
    series.values.forEach((v, i) => {
      if (!Number.isFinite(v)) return;
      const made = series.point?.(i) ?? {};
      const dot = svg('circle', { class: made.class ?? 'point', cx: position(i).toFixed(1), cy: y(v).toFixed(1),
        r: i === mark ? 5 : 3, ...made.data });
      if (made.title) dot.append(svg('title', {}, made.title));
      group.append(dot);
    });
    return group;
  }

  // The cursor: a line and the readout at the point nearest the mouse, or
  // the one the arrow keys step to. Keys start from the marked point.
  function followCursor(chart, drawing, position, top, bottom) {
    const count = drawing.xs.length;
    const cursor = svg('line', { class: 'cursor', x1: 0, x2: 0, y1: top, y2: bottom, visibility: 'hidden' });
    chart.append(cursor);
    let at = null;
    const show = (i) => {
      at = Math.max(0, Math.min(count - 1, i));
      const x = position(at);
      cursor.setAttribute('x1', x.toFixed(1));
      cursor.setAttribute('x2', x.toFixed(1));
      cursor.setAttribute('visibility', 'visible');
      chart.dataset.cursor = String(at);
      drawing.readoutElement.textContent = drawing.readout(at);
    };
    const nearest = (clientX) => {
      const box = chart.getBoundingClientRect();
      const x = ((clientX - box.left) / box.width) * Number(chart.getAttribute('width'));
      let best = 0;
      for (let i = 1; i < count; ++i) {
        if (Math.abs(position(i) - x) < Math.abs(position(best) - x)) best = i;
      }
      return best;
    };
    chart.addEventListener('mousemove', (event) => show(nearest(event.clientX)));
    chart.addEventListener('keydown', (event) => {
      const page = Math.max(1, Math.round(count / 10));
      const moves = { ArrowRight: 1, ArrowLeft: -1, PageUp: page, PageDown: -page };
      const from = at ?? drawing.mark ?? 0;
      let next = null;
      if (event.key in moves) next = at === null ? from : from + moves[event.key];
      else if (event.key === 'Home') next = 0;
      else if (event.key === 'End') next = count - 1;
      if (next === null) return;
      event.preventDefault();
      show(next);
    });
    chart.addEventListener('focus', () => {
      if (at === null) show(drawing.mark ?? 0);
    });
  }

  // A chart's legend: each entry's key drawn as the chart draws it (a line
  // in its series' colour and dash, a bar, the dashed target, the ringed
  // answer), in SVG, so that paper shows it without background graphics.
  //   legend([{key: 'line', className: 'series-1', text: 'Erlang A'}])
  //     -> <p class="curve-legend"><span class="legend series-1"><svg ...>
  //        <line class="key-line series-1"/></svg>Erlang A</span></p>
  function legend(entries) {
    const paragraph = document.createElement('p');
    paragraph.className = 'curve-legend';
    for (const { key, className, text } of entries) {
      const shape = {
        line: ['line', { x1: 0, y1: 5, x2: 18, y2: 5 }],
        target: ['line', { x1: 0, y1: 5, x2: 18, y2: 5 }],
        bar: ['rect', { x: 4, y: 0, width: 10, height: 10 }],
        band: ['rect', { x: 0, y: 1, width: 18, height: 8 }],
        answer: ['circle', { cx: 9, cy: 5, r: 4 }],
      }[key];
      const drawn = svg('svg', { class: 'legend-key', viewBox: '0 0 18 10', width: 18, height: 10, 'aria-hidden': 'true' });
      drawn.append(svg(shape[0], { ...shape[1], class: `key-${key === 'target' ? 'line' : key} ${className}`.trim() }));
      const span = document.createElement('span');
      span.className = `legend ${className}`.trim();
      span.append(drawn, text);
      paragraph.append(span);
    }
    return paragraph;
  }

  // Puts render(width) into holder at its width, and again whenever that
  // width changes (the wide layout, a phone turned), keeping the focus.
  const fitted = new WeakMap();
  let resizes = null;
  function fit(holder, render) {
    resizes ??= new ResizeObserver((entries) => {
      for (const { target, contentRect } of entries) {
        if (!target.isConnected) {
          resizes.unobserve(target);
          continue;
        }
        const state = fitted.get(target);
        const width = Math.round(contentRect.width);
        if (!state || width === 0 || width === state.width) continue;
        state.width = width;
        const focused = target.contains(document.activeElement);
        target.replaceChildren(state.render(width));
        if (focused) target.firstElementChild.focus();
      }
    });
    const width = Math.round(holder.clientWidth) || 352;
    fitted.set(holder, { render, width });
    holder.replaceChildren(render(width));
    resizes.observe(holder);
  }

  return { draw, fit, legend, autoScale, niceTicks, decades, tickText };
})();

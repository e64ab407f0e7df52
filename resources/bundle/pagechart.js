/*
 * Draws a page chart from its description:
 *   { "type": "bar" | "line" | "pie", "title": "…", "labels": ["…"],
 *     "series": [{ "name": "…", "values": [1, 2] }] }
 * Anything missing draws an empty chart; nothing is thrown at the page.
 */
var kqPageChart = (function () {
  function size(el) {
    return { width: el.clientWidth || window.innerWidth, height: el.clientHeight || window.innerHeight };
  }
  function drawPie(svg, d, w, h) {
    var values = (d.series && d.series[0] && d.series[0].values) || [];
    var r = Math.max(0, Math.min(w, h) / 2 - 10);
    var g = svg.append('g').attr('transform', 'translate(' + w / 2 + ',' + h / 2 + ')');
    var arc = d3.svg.arc().outerRadius(r).innerRadius(0);
    g.selectAll('path').data(d3.layout.pie().sort(null)(values)).enter().append('path')
      .attr('d', arc).attr('fill', function (_, i) { return kq.color(i); });
  }
  // A text wider than its room is cut short with an ellipsis, so the
  // chart's edge never clips it.
  function fit(node, width) {
    var text = node.textContent;
    if (node.getComputedTextLength() <= width) return;
    var lo = 0, hi = text.length;
    while (lo < hi) {
      var mid = (lo + hi + 1) >> 1;
      node.textContent = text.slice(0, mid) + '\u2026';
      if (node.getComputedTextLength() <= width) lo = mid; else hi = mid - 1;
    }
    node.textContent = lo > 0 ? text.slice(0, lo) + '\u2026' : '';
  }
  function drawAxes(svg, d, w, h, line) {
    var m = { top: 30, right: 10, bottom: 30, left: 40 };
    var labels = d.labels || [];
    var series = d.series || [];
    var max = d3.max(series, function (s) { return d3.max(s.values || []); }) || 0;
    var y = d3.scale.linear().domain([0, max]).nice().range([h - m.bottom, m.top]);
    // The value axis takes the room its widest label needs, up to half the chart.
    var yAxis = svg.append('g').attr('class', 'axis').call(d3.svg.axis().scale(y).orient('left').ticks(5));
    var widest = 0;
    yAxis.selectAll('text').each(function () { widest = Math.max(widest, this.getComputedTextLength()); });
    m.left = Math.max(m.left, Math.min(Math.ceil(widest) + 12, Math.floor(w / 2)));
    yAxis.attr('transform', 'translate(' + m.left + ',0)');
    yAxis.selectAll('text').each(function () { fit(this, m.left - 12); });
    var x = d3.scale.ordinal().domain(labels).rangeRoundBands([m.left, w - m.right], 0.2);
    var xAxis = svg.append('g').attr('class', 'axis').attr('transform', 'translate(0,' + (h - m.bottom) + ')')
      .call(d3.svg.axis().scale(x).orient('bottom'));
    var step = labels.length ? (w - m.left - m.right) / labels.length : 0;
    xAxis.selectAll('text').each(function () { fit(this, Math.max(0, step - 4)); });
    series.forEach(function (s, i) {
      var values = s.values || [];
      if (line) {
        var path = d3.svg.line().x(function (_, j) { return x(labels[j]) + x.rangeBand() / 2; })
          .y(function (v) { return y(v); });
        svg.append('path').attr('d', path(values)).attr('fill', 'none').attr('stroke', kq.color(i)).attr('stroke-width', 2);
      } else {
        var band = x.rangeBand() / Math.max(1, series.length);
        svg.selectAll('.bar' + i).data(values).enter().append('rect')
          .attr('x', function (_, j) { return x(labels[j]) + band * i; }).attr('width', band)
          .attr('y', function (v) { return y(v); }).attr('height', function (v) { return h - m.bottom - y(v); })
          .attr('fill', kq.color(i));
      }
    });
  }
  return {
    draw: function (el, d) {
      if (!el || typeof d3 === 'undefined') return;
      d = d || {};
      var s = size(el);
      var svg = d3.select(el).append('svg').attr('width', s.width).attr('height', s.height);
      if (d.title) svg.append('text').attr('class', 'title').attr('x', 10).attr('y', 18).text(d.title);
      if (d.type === 'pie') drawPie(svg, d, s.width, s.height);
      else drawAxes(svg, d, s.width, s.height, d.type === 'line');
    }
  };
})();

// web/page/screen_reader.js: the screen as a screen reader finds it. The
// canvas says nothing to one, so the page keeps over it, unseen, what the
// game describes after a frame that changed the picture
// (web/src/screen_reader_mirror.cpp): its texts as paragraphs, the board as a
// grid of buttons (a row a ring, a button a piece, named by place, side and
// hint), and a button for every control a finger could press, all in reading
// order. A button pressed here presses in the game through its own tap or
// click; the game's keyboard cursor and focus ring carry the page's focus
// with them, and a piece the reader's focus lands on takes the cursor. What
// a change brings (the pieces a touch turned, a solve, a panel) is spoken in
// a polite live region.
Module.obverseMirror = (function () {
  var root = null, list = null, said = null;
  var kept = new Map(); // key -> element
  var following = false; // a focus of the page's own, not the reader's

  function make(tag, attributes) {
    var element = document.createElement(tag);
    for (var name in attributes) element.setAttribute(name, attributes[name]);
    return element;
  }

  function build() {
    // Each element lies where the canvas draws what it stands for, so that a
    // reader exploring by touch finds it there, but unseen, and a finger's
    // touch goes through it to the canvas.
    root = make('div', { id: 'mirror' });
    root.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;pointer-events:none';
    var style = document.createElement('style');
    style.textContent = '#mirror p,#mirror button{position:absolute;margin:0;padding:0;' +
      'border:0;background:none;color:transparent;overflow:hidden;outline:none;font-size:1px}';
    said = make('div', { role: 'status', 'aria-live': 'polite' });
    said.style.cssText = 'position:absolute;width:1px;height:1px;overflow:hidden;' +
      'clip-path:inset(50%);white-space:nowrap';
    list = make('div', {});
    root.appendChild(style);
    root.appendChild(list);
    root.appendChild(said);
    document.body.appendChild(root);
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.setAttribute('aria-hidden', 'true');
  }

  // Puts an element over its box of the canvas (screen pixels from its top
  // left).
  var frame = null;
  function place(element, box) {
    var left = frame.left + box[0] * frame.scale, top = frame.top + box[1] * frame.scale;
    var css = 'left:' + left + 'px;top:' + top + 'px;width:' + box[2] * frame.scale +
      'px;height:' + box[3] * frame.scale + 'px';
    if (element.obversePlace !== css) {
      element.obversePlace = css;
      element.style.cssText = css;
    }
  }

  function wake() {
    if (Module.obverseWake) Module.obverseWake();
  }

  function keep(key, create) {
    var element = kept.get(key);
    if (!element) {
      element = create();
      kept.set(key, element);
    }
    element.obverseSeen = true;
    return element;
  }

  // Puts `children` under `parent` in that order, moving only what stands
  // out of place (a moved element would lose the reader's focus).
  function order(parent, children) {
    children.forEach(function (child, i) {
      if (parent.children[i] !== child) parent.insertBefore(child, parent.children[i] || null);
    });
    while (parent.children.length > children.length) parent.removeChild(parent.lastChild);
  }

  function follow(element) {
    if (document.activeElement === element) return;
    following = true;
    element.focus({ preventScroll: true });
    following = false;
  }

  function button(onPress) {
    var b = make('button', { type: 'button' });
    b.addEventListener('click', function () {
      onPress();
      wake();
    });
    return b;
  }

  function control(item) {
    var b = keep('c:' + item.id, function () {
      var path = item.id;
      return button(function () {
        var bytes = lengthBytesUTF8(path) + 1;
        var text = Module._malloc(bytes);
        stringToUTF8(path, text, bytes);
        try {
          Module._obverse_mirror_press_control(text);
        } finally {
          Module._free(text);
        }
      });
    });
    if (b.textContent !== item.name) b.textContent = item.name;
    if (item.disabled) b.setAttribute('aria-disabled', 'true');
    else b.removeAttribute('aria-disabled');
    place(b, item.box);
    if (item.focused) follow(b);
    return b;
  }

  function tile(t) {
    var b = keep('p:' + t.x + ',' + t.y, function () {
      var x = t.x, y = t.y;
      var cell = button(function () { Module._obverse_mirror_press_tile(x, y); });
      cell.addEventListener('focus', function () {
        if (!following) Module._obverse_mirror_focus_tile(x, y);
        wake();
      });
      return cell;
    });
    if (b.textContent !== t.name) b.textContent = t.name;
    place(b, t.box);
    return b;
  }

  function board(item) {
    var grid = keep('board', function () { return make('div', { role: 'grid' }); });
    grid.setAttribute('aria-label', item.name);
    var rows = [];
    var focus = null;
    item.tiles.forEach(function (t) {
      var row = keep('r:' + t.x, function () { return make('div', { role: 'row' }); });
      if (rows[rows.length - 1] !== row) {
        rows.push(row);
        row.obverseCells = [];
      }
      var cell = keep('g:' + t.x + ',' + t.y, function () { return make('div', { role: 'gridcell' }); });
      var b = tile(t);
      order(cell, [b]);
      row.obverseCells.push(cell);
      if (t.cursor) focus = b;
    });
    rows.forEach(function (row) { order(row, row.obverseCells); });
    order(grid, rows);
    if (focus) follow(focus);
    return grid;
  }

  function speak(text) {
    // The same words twice are still news: the region's text must change.
    said.textContent = said.textContent === text ? text + '\u00a0' : text;
  }

  var shows = 0;
  return {
    // How many times the game has handed the page a new screen.
    shows: function () { return shows; },
    show: function (screen) {
      if (!root) build();
      // A reader speaks the page in its language: the game's, once it says.
      var language = window.obverse.language && window.obverse.language();
      if (language && document.documentElement.lang !== language) document.documentElement.lang = language;
      var canvas = document.getElementById('canvas');
      var r = canvas.getBoundingClientRect();
      frame = { left: r.left, top: r.top, scale: canvas.width ? r.width / canvas.width : 1 };
      shows++;
      kept.forEach(function (element) { element.obverseSeen = false; });
      var items = screen.items.map(function (item) {
        if (item.kind === 'control') return control(item);
        if (item.kind === 'board') return board(item);
        var p = keep('t:' + item.id, function () { return make('p', {}); });
        if (p.textContent !== item.name) p.textContent = item.name;
        place(p, item.box);
        return p;
      });
      order(list, items);
      kept.forEach(function (element, key) {
        if (!element.obverseSeen) kept.delete(key);
      });
      if (screen.say) speak(screen.say);
    },
  };
})();

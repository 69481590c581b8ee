// Dialog units to pixels from the form's font, as the window does: x by a
// quarter of the average width of "A".."Z", "a".."z" (the window system's
// way, so that a full-width average does not double the form), y by an
// eighth of the font's height; each rounded to the nearest pixel.
export function dialogUnits(font) {
  const context = document.createElement('canvas').getContext('2d');
  context.font = font;
  const metrics = context.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz');
  const letters = Math.round(metrics.width);
  const baseWidth = Math.trunc((Math.trunc(letters / 26) + 1) / 2);
  const baseHeight = Math.round(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
  const scale = (units, base, divisor) => {
    const product = units * base;
    return Math.trunc((product >= 0 ? product + divisor / 2 : product - divisor / 2) / divisor);
  };
  const x = (u) => scale(u, baseWidth, 4);
  const y = (u) => scale(u, baseHeight, 8);
  return { x, y, baseWidth, baseHeight,
    place(element, [left, top, width, height], origin = [0, 0]) {
      element.style.left = `${x(left) - x(origin[0])}px`;
      element.style.top = `${y(top) - y(origin[1])}px`;
      element.style.width = `${x(width)}px`;
      element.style.height = `${y(height)}px`;
    } };
}

export function formFont() {
  return `12px ${getComputedStyle(document.documentElement).getPropertyValue('--form-font')}`;
}

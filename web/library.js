// Runtime helpers that SDL2's browser audio calls by name; emscripten's SDL port would pull them
// in, a library built from source has to ask for them.
mergeInto(LibraryManager.library, {
  ft_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  ft_audio_helpers: function () {},

  // The pixel ratio SDL sizes the canvas by: the page's, within its pixel budget (boot.js).
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    if (Module.ftPixelRatio) return Module.ftPixelRatio();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },

  // A frame the game drew in software into the canvas's 2D context: the A R G B words become
  // the bytes R G B A, opaque. With WebGL drawn on the CPU this costs a fraction of a textured
  // quad over the same pixels.
  ft_put_frame: function (w, h, pixels, pitch) {
    var canvas = Module.canvas;
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    var put = Module.ftPut;
    if (!put || put.canvas !== canvas || put.w !== w || put.h !== h) {
      var ctx = canvas.getContext('2d', { alpha: false });
      var image = ctx.createImageData(w, h);
      put = Module.ftPut = { canvas: canvas, ctx: ctx, image: image, w: w, h: h,
        words: new Uint32Array(image.data.buffer) };
    }
    var out = put.words, heap = HEAPU32, o = 0, step = pitch >> 2;
    for (var y = 0, row = pixels >> 2; y < h; y++, row += step) {
      for (var i = row, end = row + w; i < end; i++) {
        var p = heap[i];
        out[o++] = 0xff000000 | (p & 0xff00) | ((p & 0xff) << 16) | ((p >>> 16) & 0xff);
      }
    }
    put.ctx.putImageData(put.image, 0, 0);
  }
});

// The WebGL side of WebRenderer: one shader for textured, tinted triangles in canvas pixels,
// textures by handle (0 is plain white), premultiplied alpha. The canvas's backing store
// follows its size on the page times the device's pixel density. A lost context is waited
// out; once restored, everything is made again and the C++ side uploads its pictures anew.
mergeInto(LibraryManager.library, {
  $ZunoGL: {
    canvas: null,
    gl: null,
    lost: false,
    restored: false,
    program: null,
    buffer: null,
    sizeUniform: null,
    textures: {},
    maxTexture: 0,
    firstFrameDone: false,
    resized: true,      // the canvas's size on the page (or the pixel density) may have changed
    bars: [0x2b / 255, 0x2d / 255, 0x42 / 255],

    // Makes the program, the vertex buffer and the white picture on the current context.
    setUp: function () {
      var gl = ZunoGL.gl;
      var vs = 'attribute vec2 a_pos; attribute vec2 a_uv; attribute vec4 a_color;' +
        'uniform vec2 u_size; varying vec2 v_uv; varying vec4 v_color;' +
        'void main() {' +
        '  gl_Position = vec4(a_pos.x / u_size.x * 2.0 - 1.0, 1.0 - a_pos.y / u_size.y * 2.0, 0.0, 1.0);' +
        '  v_uv = a_uv; v_color = vec4(a_color.rgb * a_color.a, a_color.a);' +
        '}';
      var fs = 'precision mediump float; uniform sampler2D u_tex; varying vec2 v_uv; varying vec4 v_color;' +
        'void main() { gl_FragColor = texture2D(u_tex, v_uv) * v_color; }';
      function shader(type, source) {
        var s = gl.createShader(type);
        gl.shaderSource(s, source);
        gl.compileShader(s);
        if (!gl.getShaderParameter(s, gl.COMPILE_STATUS) && !gl.isContextLost())
          console.error('zuno: shader: ' + gl.getShaderInfoLog(s));
        return s;
      }
      var p = gl.createProgram();
      gl.attachShader(p, shader(gl.VERTEX_SHADER, vs));
      gl.attachShader(p, shader(gl.FRAGMENT_SHADER, fs));
      gl.bindAttribLocation(p, 0, 'a_pos');
      gl.bindAttribLocation(p, 1, 'a_uv');
      gl.bindAttribLocation(p, 2, 'a_color');
      gl.linkProgram(p);
      if (!gl.getProgramParameter(p, gl.LINK_STATUS) && !gl.isContextLost())
        console.error('zuno: shader program: ' + gl.getProgramInfoLog(p));
      gl.useProgram(p);
      gl.uniform1i(gl.getUniformLocation(p, 'u_tex'), 0);
      ZunoGL.program = p;
      ZunoGL.sizeUniform = gl.getUniformLocation(p, 'u_size');
      ZunoGL.buffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, ZunoGL.buffer);
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      gl.enableVertexAttribArray(2);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 32, 0);
      gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 32, 8);
      gl.vertexAttribPointer(2, 4, gl.FLOAT, false, 32, 16);
      gl.enable(gl.BLEND);
      gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
      ZunoGL.maxTexture = gl.getParameter(gl.MAX_TEXTURE_SIZE) || 2048;
      ZunoGL.textures = {};
      ZunoGL.textures[0] = ZunoGL.makeTexture(1, 1, new Uint8Array([255, 255, 255, 255]));
    },

    makeTexture: function (width, height, pixels) {
      var gl = ZunoGL.gl;
      var t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      return t;
    },

    // The canvas's backing store in device pixels, as large as it shows on the page; measured
    // again only after a resize, since reading the page's layout every frame costs time.
    fitCanvas: function () {
      if (!ZunoGL.resized) return;
      ZunoGL.resized = false;
      var c = ZunoGL.canvas;
      var dpr = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.min(4096, Math.round(c.clientWidth * dpr)));
      var h = Math.max(1, Math.min(4096, Math.round(c.clientHeight * dpr)));
      if (c.width !== w) c.width = w;
      if (c.height !== h) c.height = h;
    },
  },

  zuno_gl_init__deps: ['$ZunoGL'],
  zuno_gl_init: function () {
    var c = Module['canvas'];
    if (!c) {
      console.error('zuno: the page has no canvas');
      return 0;
    }
    ZunoGL.canvas = c;
    var resized = function () { ZunoGL.resized = true; };
    window.addEventListener('resize', resized);
    window.addEventListener('orientationchange', resized);
    if (typeof ResizeObserver === 'function') new ResizeObserver(resized).observe(c);
    var options = { alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: true,
                    preserveDrawingBuffer: false, powerPreference: 'default' };
    var gl = c.getContext('webgl', options) || c.getContext('experimental-webgl', options);
    if (!gl) {
      console.error('zuno: this browser has no WebGL');
      return 0;
    }
    ZunoGL.gl = gl;
    c.addEventListener('webglcontextlost', function (e) {
      e.preventDefault();   // asks for the context to come back
      ZunoGL.lost = true;
    }, false);
    c.addEventListener('webglcontextrestored', function () {
      ZunoGL.lost = false;
      ZunoGL.restored = true;
      ZunoGL.setUp();
    }, false);
    ZunoGL.setUp();
    return 1;
  },

  // Sizes the canvas; writes its size to size[0..1]. 0: the context is lost (draw nothing),
  // 2: the context came back without the pictures, 1: as before.
  zuno_gl_begin__deps: ['$ZunoGL'],
  zuno_gl_begin: function (size) {
    if (ZunoGL.lost || ZunoGL.gl.isContextLost()) return 0;
    ZunoGL.fitCanvas();
    HEAP32[size >> 2] = ZunoGL.canvas.width;
    HEAP32[(size >> 2) + 1] = ZunoGL.canvas.height;
    if (ZunoGL.restored) {
      ZunoGL.restored = false;
      return 2;
    }
    return 1;
  },

  zuno_gl_upload__deps: ['$ZunoGL'],
  zuno_gl_upload: function (handle, width, height, rgba) {
    if (width > ZunoGL.maxTexture || height > ZunoGL.maxTexture) {
      console.error('zuno: a picture of ' + width + ' x ' + height + ' is larger than this device draws (' +
                    ZunoGL.maxTexture + '); it is left out');
      return 0;
    }
    ZunoGL.textures[handle] = ZunoGL.makeTexture(width, height, HEAPU8.subarray(rgba, rgba + width * height * 4));
    return 1;
  },

  zuno_gl_release__deps: ['$ZunoGL'],
  zuno_gl_release: function (handle) {
    var t = ZunoGL.textures[handle];
    if (!t || handle === 0) return;
    ZunoGL.gl.deleteTexture(t);
    delete ZunoGL.textures[handle];
  },

  // Clears to the bars, blacks the rectangle that shows the scene (x, y, w, h in canvas pixels
  // from the top-left) and draws the batches: handle, first vertex, vertex count.
  zuno_gl_draw__deps: ['$ZunoGL'],
  zuno_gl_draw: function (vertices, vertexCount, batches, batchCount, x, y, w, h) {
    var gl = ZunoGL.gl;
    var cw = ZunoGL.canvas.width, ch = ZunoGL.canvas.height;
    gl.viewport(0, 0, cw, ch);
    gl.disable(gl.SCISSOR_TEST);
    gl.clearColor(ZunoGL.bars[0], ZunoGL.bars[1], ZunoGL.bars[2], 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    var sx = Math.floor(x), sy = Math.floor(y);
    var sw = Math.ceil(x + w) - sx, sh = Math.ceil(y + h) - sy;
    gl.enable(gl.SCISSOR_TEST);
    gl.scissor(sx, ch - sy - sh, sw, sh);   // WebGL counts rows from the bottom
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    if (vertexCount > 0) {
      gl.useProgram(ZunoGL.program);
      gl.uniform2f(ZunoGL.sizeUniform, cw, ch);
      gl.bindBuffer(gl.ARRAY_BUFFER, ZunoGL.buffer);
      gl.bufferData(gl.ARRAY_BUFFER, HEAPF32.subarray(vertices >> 2, (vertices >> 2) + vertexCount * 8), gl.STREAM_DRAW);
      gl.activeTexture(gl.TEXTURE0);
      for (var i = 0; i < batchCount; ++i) {
        var b = (batches >> 2) + i * 3;
        var t = ZunoGL.textures[HEAP32[b]];
        if (!t) continue;
        gl.bindTexture(gl.TEXTURE_2D, t);
        gl.drawArrays(gl.TRIANGLES, HEAP32[b + 1], HEAP32[b + 2]);
      }
    }
    if (!ZunoGL.firstFrameDone) {
      ZunoGL.firstFrameDone = true;
      var zuno = window['zuno'] = window['zuno'] || {};
      zuno['firstFrameMs'] = performance.now();
    }
  },
});

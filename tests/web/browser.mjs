// A headless Chromium driven over its DevTools pipe (no packages needed): opens pages, reads their
// console, presses keys and takes screenshots. Found on PATH or at $VB_CHROMIUM.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';

export class Browser {
  static async launch({ width = 1280, height = 720, profile } = {}) {
    const userDir = profile ?? mkdtempSync(join(tmpdir(), 'vb-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--remote-debugging-pipe', `--user-data-dir=${userDir}`,
      `--window-size=${width},${height}`, '--autoplay-policy=no-user-gesture-required', 'about:blank'];
    // Chromium refuses to start as root inside its sandbox; a player's browser keeps it.
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');
    const child = spawn(process.env.VB_CHROMIUM || 'chromium', args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile ? null : userDir, width, height);
    await browser.attach();
    return browser;
  }

  constructor(child, ownedDir, width, height) {
    this.child = child;
    this.ownedDir = ownedDir;
    this.width = width;
    this.height = height;
    this.nextId = 1;
    this.pending = new Map();
    this.console = [];
    this.listeners = [];
    this.exited = new Promise((resolve) => child.on('exit', resolve));
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end = buffer.indexOf(0); end >= 0; end = buffer.indexOf(0)) {
        this.receive(JSON.parse(buffer.subarray(0, end).toString('utf8')));
        buffer = buffer.subarray(end + 1);
      }
    });
    child.stderr.on('data', () => {}); // Chromium's own chatter about the machine's missing services
  }

  receive(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject } = this.pending.get(message.id);
      this.pending.delete(message.id);
      message.error ? reject(new Error(message.error.message)) : resolve(message.result);
    } else if (message.method === 'Runtime.consoleAPICalled') {
      const text = message.params.args.map((arg) => arg.value ?? arg.description ?? '').join(' ');
      this.console.push(text);
      this.listeners.forEach((listener) => listener(text));
    } else if (message.method === 'Runtime.exceptionThrown') {
      this.console.push('exception: ' + (message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text));
    }
  }

  send(method, params = {}, sessionId = this.sessionId) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  async attach() {
    const { targetInfos } = await this.send('Target.getTargets', {}, null);
    const page = targetInfos.find((target) => target.type === 'page');
    const { sessionId } = await this.send('Target.attachToTarget', { targetId: page.targetId, flatten: true }, null);
    this.sessionId = sessionId;
    await this.send('Page.enable');
    await this.send('Runtime.enable');
    await this.send('Emulation.setDeviceMetricsOverride', { width: this.width, height: this.height, deviceScaleFactor: 1, mobile: false });
  }

  async open(url) {
    await this.send('Page.navigate', { url });
  }

  /// Resolves with the first console line (already printed or to come) that `test` accepts; rejects after `ms`.
  waitForConsole(test, ms) {
    const seen = this.console.find(test);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no console line as expected within ${ms} ms; the page said:\n${this.console.slice(-20).join('\n')}`)), ms);
      const listener = (text) => {
        if (!test(text)) return;
        clearTimeout(timer);
        this.listeners = this.listeners.filter((other) => other !== listener);
        resolve(text);
      };
      this.listeners.push(listener);
    });
  }

  async evaluate(expression) {
    const { result } = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    return result.value;
  }

  async pressKey(key, code, keyCode) {
    for (const type of ['keyDown', 'keyUp'])
      await this.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
  }

  /// The page as RGBA pixels: { width, height, pixels, png }.
  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(data, 'base64');
    return { ...decodePng(png), png };
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close', {}, null), new Promise((resolve) => setTimeout(resolve, 2000))]);
    } catch {}
    const stopped = await Promise.race([this.exited, new Promise((resolve) => setTimeout(() => resolve('late'), 5000))]);
    if (stopped === 'late') this.child.kill('SIGKILL');
    if (this.ownedDir) rmSync(this.ownedDir, { recursive: true, force: true });
  }
}

/// Decodes an 8-bit RGB or RGBA PNG (what Chromium's screenshots are) into RGBA pixels.
export function decodePng(png) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('ascii', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels) throw new Error('unexpected PNG layout');
    } else if (type === 'IDAT') idat.push(body);
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  const pixels = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; ++i) for (let k = 0; k < 3; ++k) pixels[i * 4 + k] = rows[i * channels + k];
  return { width, height, pixels };
}

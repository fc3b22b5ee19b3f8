// The browser build's game logic against the desktop's: the same program compiled to WebAssembly
// and run under node (on the real file system) must answer a script and play the bot's stages
// byte for byte as the desktop build does, and leave the same save files.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const root = path.resolve(__dirname, '..', '..');
const native = process.env.SIXLANES_NATIVE || path.join(root, 'build', 'default', 'src', 'app', 'sixlanes');
const web = process.env.SIXLANES_NODE || path.join(root, 'build', 'web', 'cmake', 'src', 'app', 'sixlanes-node.js');

function run(program, args) {
  const [cmd, all] = program.endsWith('.js')
    ? [process.execPath, ['--no-experimental-fetch', program, ...args]]
    : [program, args];
  const r = spawnSync(cmd, all, { cwd: root, encoding: 'latin1', maxBuffer: 64 << 20 });
  assert.strictEqual(r.status, 0, `${path.basename(program)} ${args.join(' ')} exited with ${r.status}:\n${r.stderr}`);
  return r.stdout;
}

function savedFiles(dir) {
  const files = {};
  for (const name of fs.readdirSync(dir).sort())
    if (fs.statSync(path.join(dir, name)).isFile()) files[name] = fs.readFileSync(path.join(dir, name), 'latin1');
  return files;
}

const cases = [
  { name: 'the walk into a stage', args: ['--script', 'tests/app/data/walk_into_a_stage.txt', '--seed', '5'], data: true, prints: true },
  { name: 'stage 1 played to the win and Next', args: ['--script', 'tests/app/data/play_stage_one.txt', '--seed', '5'], data: true, prints: false },
  { name: "the bot's first three stages", args: ['bot', '--stages', '1-3', '--seed', '1'], data: false, prints: true },
];

for (const c of cases) {
  test(`${c.name}: the same answers and saves under node as on the desktop`, () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sixlanes-parity-'));
    try {
      const outs = [native, web].map((program, i) => {
        const data = path.join(dir, String(i));
        return run(program, c.data ? [...c.args, '--data-dir', data] : c.args);
      });
      if (c.prints) assert.ok(outs[0].length > 100, 'the desktop run printed almost nothing');
      assert.strictEqual(outs[1], outs[0]);
      if (c.data) {
        const saves = [0, 1].map((i) => savedFiles(path.join(dir, String(i))));
        assert.ok(Object.keys(saves[0]).length >= 3, 'the desktop run saved nothing');
        assert.deepStrictEqual(saves[1], saves[0]);
      }
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
}

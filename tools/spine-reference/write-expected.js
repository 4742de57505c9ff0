#!/usr/bin/env node
// Writes tests/spine/reference/expected/NAME.json for every case of cases.txt with the
// public 3.8 JavaScript runtime. Run by hand after `npm install` in this folder.
'use strict';
const fs = require('fs');
const path = require('path');
const { pose } = require('./pose');
const { parseRequest } = require('./request');

const referenceDir = path.resolve(__dirname, '../../tests/spine/reference');

function readCases() {
    const lines = fs.readFileSync(path.join(referenceDir, 'cases.txt'), 'utf8').split('\n');
    return lines
        .map((line) => line.trim())
        .filter((line) => line && !line.startsWith('#'))
        .map((line) => {
            const [name, rig, ...rest] = line.split(/\s+/);
            const rigs = path.join(referenceDir, 'rigs');
            return { name, args: [path.join(rigs, rig), path.join(rigs, 'rigs.atlas'), ...rest] };
        });
}

const only = process.argv[2];
for (const c of readCases()) {
    if (only && !c.name.startsWith(only)) continue;
    const out = JSON.stringify(pose(parseRequest(c.args)), null, 1) + '\n';
    fs.writeFileSync(path.join(referenceDir, 'expected', c.name + '.json'), out);
}

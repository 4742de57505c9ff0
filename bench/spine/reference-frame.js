#!/usr/bin/env node
// The reference runtime's time per frame (update, apply, world transform) on a rig, with the
// same two tracks as RigBench.cpp. Prints nanoseconds per frame. Needs `npm install` in
// tools/spine-reference.
//   reference-frame.js RIG.json FRAMES
'use strict';
const path = require('path');
const { loadSkeletonData, spine } = require(path.join(__dirname, '../../tools/spine-reference/pose'));

const [rigFile, framesText] = process.argv.slice(2);
const frames = Number(framesText || 20000);
const data = loadSkeletonData(rigFile);
const skeleton = new spine.Skeleton(data);
skeleton.setSlotsToSetupPose();
const state = new spine.AnimationState(new spine.AnimationStateData(data));
state.setAnimation(0, 'walk', true);
state.setAnimation(1, 'wave', true).alpha = 0.5;
function frame() {
    state.update(1 / 60);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
}
for (let i = 0; i < 2000; i++) frame();  // let the JIT settle
const start = process.hrtime.bigint();
for (let i = 0; i < frames; i++) frame();
const elapsed = Number(process.hrtime.bigint() - start);
process.stdout.write(String(elapsed / frames) + '\n');

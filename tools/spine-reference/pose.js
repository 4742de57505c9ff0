#!/usr/bin/env node
// Prints the pose the public 3.8 JavaScript runtime gives for a skeleton-pose command line,
// in skeleton-pose's JSON shape. Needs `npm install` in this folder.
'use strict';
const fs = require('fs');
const base = require('@pixi-spine/base');
// World space y up, as the format's runtimes pose it.
base.settings.yDown = false;
const spine = require('@pixi-spine/runtime-3.8');
const { parseRequest } = require('./request');

// Regions without whitespace stripping: world vertices then depend on the attachment only,
// as they do with the fixture atlases.
function plainRegion() {
    return {
        u: 0, v: 0, u2: 1, v2: 1, rotate: false, degrees: 0,
        width: 1, height: 1, originalWidth: 1, originalHeight: 1, offsetX: 0, offsetY: 0,
    };
}

const loader = {
    newRegionAttachment(skin, name, path) {
        const attachment = new spine.RegionAttachment(name);
        attachment.region = plainRegion();
        return attachment;
    },
    newMeshAttachment(skin, name, path) {
        const attachment = new spine.MeshAttachment(name);
        attachment.region = plainRegion();
        return attachment;
    },
    newBoundingBoxAttachment(skin, name) { return new spine.BoundingBoxAttachment(name); },
    newPathAttachment(skin, name) { return new spine.PathAttachment(name); },
    newPointAttachment(skin, name) { return new spine.PointAttachment(name); },
    newClippingAttachment(skin, name) { return new spine.ClippingAttachment(name); },
};

function loadSkeletonData(file) {
    const json = new spine.SkeletonJson(loader);
    const data = json.readSkeletonData(JSON.parse(fs.readFileSync(file, 'utf8')));
    // This runtime leaves region offsets to the renderer; compute them once here.
    for (const skin of data.skins) {
        for (const entry of skin.getAttachments()) {
            if (entry.attachment instanceof spine.RegionAttachment) entry.attachment.updateOffset();
        }
    }
    return data;
}

function colour(c, withAlpha) {
    const out = { r: c.r, g: c.g, b: c.b };
    if (withAlpha) out.a = c.a;
    return out;
}

function worldVertices(slot) {
    const attachment = slot.attachment;
    if (!attachment || !slot.bone.active) return null;
    if (attachment instanceof spine.RegionAttachment) {
        const out = new Array(8).fill(0);
        attachment.computeWorldVertices(slot.bone, out, 0, 2);
        return out;
    }
    if (attachment instanceof spine.MeshAttachment) {
        const out = new Array(attachment.worldVerticesLength).fill(0);
        attachment.computeWorldVertices(slot, 0, attachment.worldVerticesLength, out, 0, 2);
        return out;
    }
    return null;
}

function describe(skeleton, events) {
    const vertices = {};
    for (const slot of skeleton.slots) {
        const v = worldVertices(slot);
        if (v) vertices[slot.data.name] = v;
    }
    return {
        bones: skeleton.bones.map((b) => ({
            name: b.data.name, active: b.active,
            // The world matrix is stored column-major: x' = a x + c y + tx.
            a: b.matrix.a, b: b.matrix.c, c: b.matrix.b, d: b.matrix.d,
            worldX: b.matrix.tx, worldY: b.matrix.ty,
        })),
        slots: skeleton.slots.map((s) => ({
            name: s.data.name,
            attachment: s.attachment ? s.attachment.name : null,
            color: colour(s.color, true),
            dark: s.darkColor ? colour(s.darkColor, false) : null,
        })),
        drawOrder: skeleton.drawOrder.map((s) => s.data.name),
        events,
        vertices,
    };
}

function pose(request) {
    const data = loadSkeletonData(request.skeletonFile);
    const skeleton = new spine.Skeleton(data);
    skeleton.x = request.x;
    skeleton.y = request.y;
    skeleton.scaleX = request.scaleX;
    skeleton.scaleY = request.scaleY;
    if (request.skin) skeleton.setSkinByName(request.skin);
    skeleton.setSlotsToSetupPose();
    const mixes = new spine.AnimationStateData(data);
    const state = new spine.AnimationState(mixes);
    if (request.fromAnimation) {
        mixes.setMix(request.fromAnimation, request.animation, request.mix);
        state.setAnimation(0, request.fromAnimation, false);
        state.update(request.fromTime);
        state.apply(skeleton);
    }
    state.setAnimation(0, request.animation, request.loop).holdPrevious = request.holdPrevious;
    for (const track of request.tracks) {
        const entry = state.setAnimation(track.index, track.animation, request.loop);
        entry.alpha = request.alpha;
        entry.timeScale = request.trackSpeed;
        if (request.additive) entry.mixBlend = base.MixBlend.add;
    }
    if (request.queued) state.addAnimation(0, request.queued, request.loop, request.queuedDelay);
    state.timeScale = request.speed;
    const events = [];
    state.addListener({
        event(entry, event) {
            const fired = {
                name: event.data.name, time: event.time, int: event.intValue,
                float: event.floatValue, string: event.stringValue || '',
            };
            if (event.data.audioPath) {
                fired.audio = event.data.audioPath;
                fired.volume = event.volume;
                fired.balance = event.balance;
            }
            events.push(fired);
        },
    });
    for (let i = 0; i < request.steps; i++) {
        state.update(request.time / request.steps);
        state.apply(skeleton);
        if (i === 0 && request.fadeTrack !== null) state.setEmptyAnimation(request.fadeTrack, request.fadeMix);
    }
    skeleton.updateWorldTransform();
    return describe(skeleton, events);
}

if (require.main === module) {
    const request = parseRequest(process.argv.slice(2));
    process.stdout.write(JSON.stringify(pose(request), null, 1) + '\n');
}

module.exports = { loadSkeletonData, pose, spine };

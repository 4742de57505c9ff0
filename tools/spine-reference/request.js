'use strict';
// The skeleton-pose command line: SKELETON ATLAS ANIMATION TIME [options].
function parseRequest(args) {
    if (args.length < 4) throw new Error('expected SKELETON ATLAS ANIMATION TIME');
    const request = {
        skeletonFile: args[0], atlasFile: args[1], animation: args[2], time: Number(args[3]),
        skin: null, fromAnimation: null, fromTime: 0, mix: 0, tracks: [], alpha: 1,
        loop: false, holdPrevious: false, additive: false, steps: 1, x: 0, y: 0, scaleX: 1, scaleY: 1, queued: null, queuedDelay: 0, fadeTrack: null, fadeMix: 0, speed: 1, trackSpeed: 1,
    };
    for (let i = 4; i < args.length; i++) {
        const option = args[i];
        if (option === '--skin') request.skin = args[++i];
        else if (option === '--from') {
            request.fromAnimation = args[++i];
            request.fromTime = Number(args[++i]);
            request.mix = Number(args[++i]);
        } else if (option === '--track') {
            request.tracks.push({ index: Number(args[++i]), animation: args[++i] });
        } else if (option === '--alpha') request.alpha = Number(args[++i]);
        else if (option === '--loop') request.loop = true;
        else if (option === '--hold') request.holdPrevious = true;
        else if (option === '--additive') request.additive = true;
        else if (option === '--steps') request.steps = Number(args[++i]);
        else if (option === '--position') {
            request.x = Number(args[++i]);
            request.y = Number(args[++i]);
        } else if (option === '--scale') {
            request.scaleX = Number(args[++i]);
            request.scaleY = Number(args[++i]);
        } else if (option === '--speed') request.speed = Number(args[++i]);
        else if (option === '--track-speed') request.trackSpeed = Number(args[++i]);
        else if (option === '--fade') {
            request.fadeTrack = Number(args[++i]);
            request.fadeMix = Number(args[++i]);
        } else if (option === '--add') {
            request.queued = args[++i];
            request.queuedDelay = Number(args[++i]);
        } else throw new Error('unexpected argument: ' + option);
    }
    return request;
}
module.exports = { parseRequest };

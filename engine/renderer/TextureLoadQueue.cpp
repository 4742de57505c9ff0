/*
 * Passes each load from the main thread to a decoder and back. _jobs owns the loads and fixes the
 * order of answers, while _toDecode lends the decoders plain pointers into it. One mutex guards
 * both lists, the count of pictures being decoded and the quit flag; decoding and answering run
 * outside it, so neither holds up the other side.
 */
#include "engine/renderer/TextureLoadQueue.h"

#include <algorithm>

#include "engine/base/Threading.h"
#include "engine/scheduler/FrameBudget.h"

namespace engine {

namespace {

// Decoding is the bulk of a load; a few threads keep a batch of pictures moving while leaving
// cores to the main thread and the document workers.
int decoderCountForThisDevice() {
    // The count may be reported as 0, which still gives one decoder; 2 cores give one, 8 give
    // three.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

}  // namespace

TextureLoadQueue::~TextureLoadQueue() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _quit = true;
        _toDecode.clear();
    }
    _wake.notify_all();
    // A decoder in the middle of a picture finishes it and writes to its job before it sees _quit,
    // so the jobs must live until the join.
    for (std::thread& decoder : _decoders) decoder.join();
}

RefPtr<Texture2D> TextureLoadQueue::decode(const std::string& path, const std::string& key,
                                           Image::AlphaOnLoad alpha) {
    if (key.empty()) return {};
    Image image;
    if (!image.initWithImageFile(path, alpha)) return {};
    // Read ahead of the call below, where arguments are evaluated in no fixed order and
    // releaseData() takes the pixels away.
    const int width = image.getWidth();
    const int height = image.getHeight();
    const bool premultiplied = image.hasPremultipliedAlpha();
    // Reference counts are not atomic: the one reference made here moves to the main thread,
    // never copied, so no count changes here after the hand-over.
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    if (!texture->initWithData(image.releaseData(), width, height, premultiplied)) return {};
    texture->setPath(key);
    return texture;
}

void TextureLoadQueue::add(Load load) {
    auto job = std::make_unique<Job>();
    job->load = std::move(load);
    // Nothing to decode, but the job still queues, so its answer cannot overtake earlier ones.
    if (job->load.cached || job->load.key.empty()) {
        job->texture = job->load.cached;
        job->decoded = true;
    } else if (Threading::workersAvailable()) {
        startDecoders();
        job->onDecoder = true;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The pointer stays valid after the move below, which changes the owner and not the job's
        // address.
        if (job->onDecoder) _toDecode.push_back(job.get());
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void TextureLoadQueue::startDecoders() {
    if (!_decoders.empty()) return;
    const int count = decoderCountForThisDevice();
    for (int i = 0; i < count; ++i) _decoders.emplace_back([this] { decoderLoop(); });
}

void TextureLoadQueue::decoderLoop() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _quit || !_toDecode.empty(); });
        if (_quit) return;
        Job* job = _toDecode.front();
        _toDecode.pop_front();
        // Raised under the same lock as the pop, so a waiter never sees an empty list and a zero
        // count while a picture is in work.
        ++_decoding;
        const std::string path = job->load.path;
        const std::string key = job->load.key;
        const Image::AlphaOnLoad alpha = job->load.alpha;
        lock.unlock();
        RefPtr<Texture2D> texture = decode(path, key, alpha);
        lock.lock();
        // The job is still queued: the main thread takes only decoded jobs.
        job->texture = std::move(texture);
        job->decoded = true;
        --_decoding;
        if (_toDecode.empty() && _decoding == 0) _idle.notify_all();
    }
}

std::unique_ptr<TextureLoadQueue::Job> TextureLoadQueue::takeAnswerable(FrameBudget& budget) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_jobs.empty()) return nullptr;
    const Job& oldest = *_jobs.front();
    // An unfinished oldest job holds back finished ones behind it; that keeps the order.
    if (oldest.onDecoder && !oldest.decoded) return nullptr;
    if (!budget.mayStart()) return nullptr;
    std::unique_ptr<Job> job = std::move(_jobs.front());
    _jobs.pop_front();
    return job;
}

void TextureLoadQueue::answerFinished(FrameBudget& budget) {
    // The lock is already released when an answer runs, so the answer can call add() without
    // deadlock.
    while (std::unique_ptr<Job> job = takeAnswerable(budget)) {
        // Only jobs that were never given to a decoder get here undecoded.
        if (!job->decoded) job->texture = decode(job->load.path, job->load.key, job->load.alpha);
        if (job->load.answer) job->load.answer(std::move(job->texture));
    }
}

void TextureLoadQueue::waitForDecodes() {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this] { return _toDecode.empty() && _decoding == 0; });
}

size_t TextureLoadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _jobs.size();
}

void TextureLoadQueue::dropAll() {
    std::deque<std::unique_ptr<Job>> dropped;
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _toDecode.clear();
        // A decoder still writes to its job through a plain pointer, so no job may be freed before
        // the count is zero.
        _idle.wait(lock, [this] { return _decoding == 0; });
        dropped.swap(_jobs);
    }
    // Destroyed here, on the main thread, outside the lock.
}

}  // namespace engine

#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

class FrameBudget;

// Background loads of pictures into textures. A few decoder threads read, decode and
// premultiply each picture and make its texture (pixels only: the GL upload waits for the
// first draw on the main thread), so the main thread just takes the result. Loads are answered
// on the main thread in the order they were asked, as many a frame as the frame budget allows.
// Without worker threads the answering step decodes the picture itself, one within each piece
// of the budget.
class TextureLoadQueue {
public:
    // The texture, or null when the picture could not be read or decoded.
    using Answer = std::function<void(RefPtr<Texture2D> texture)>;

    struct Load {
        std::string path;
        // Empty when no such file exists: answered with null, nothing is read.
        std::string key;
        Image::AlphaOnLoad alpha = Image::AlphaOnLoad::Premultiply;
        // A texture the cache already holds: answered with it, nothing is decoded.
        RefPtr<Texture2D> cached;
        Answer answer;
    };

    TextureLoadQueue() = default;
    // Stops the decoders; loads not answered yet are dropped unanswered.
    ~TextureLoadQueue();
    TextureLoadQueue(const TextureLoadQueue&) = delete;
    TextureLoadQueue& operator=(const TextureLoadQueue&) = delete;

    // Main thread.
    void add(Load load);
    // Main thread: answers finished loads, oldest first, while `budget` lasts. An answer may
    // add loads.
    void answerFinished(FrameBudget& budget);
    // Blocks until the decoders have finished every load handed to them so far.
    void waitForDecodes();
    // Loads not answered yet.
    size_t pendingCount() const;
    // Drops every load unanswered, waiting for the ones being decoded: their owners go away.
    void dropAll();

    // A texture made from the picture at `path`, on any thread; null on failure.
    static RefPtr<Texture2D> decode(const std::string& path, const std::string& key,
                                    Image::AlphaOnLoad alpha);

private:
    struct Job {
        Load load;
        RefPtr<Texture2D> texture;
        // Guarded by _mutex while a decoder holds the job.
        bool decoded = false;
        bool onDecoder = false;
    };

    void startDecoders();
    void decoderLoop();
    // The oldest job when it can be answered now; it leaves the queue.
    std::unique_ptr<Job> takeAnswerable(FrameBudget& budget);

    std::vector<std::thread> _decoders;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    // Every load not answered yet, in the order asked; decoders only reach them through
    // _toDecode.
    std::deque<std::unique_ptr<Job>> _jobs;
    std::deque<Job*> _toDecode;
    size_t _decoding = 0;
    bool _quit = false;
};

}  // namespace engine

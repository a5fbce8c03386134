// Decodes pictures on one worker thread of its own, so that a large or slow picture never
// holds up a frame: the main thread hands bytes in and, once a frame, takes the finished
// pixels out. Jobs are decoded one at a time, in the order given. The thread starts with the
// first job and is joined when the worker is destroyed (a job under way is finished first).
// Only for builds with threads (not the single-threaded browser build).
// Depends on the image decoder.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/ImageDecode.h"

namespace zuno {

class ImageWorker {
public:
    struct Result {
        std::uint64_t id = 0;   // as given to Submit
        bool ok = false;
        DecodedPixels pixels;   // when ok
        std::string error;      // when not
    };

    ImageWorker() = default;
    ~ImageWorker();
    ImageWorker(const ImageWorker&) = delete;
    ImageWorker& operator=(const ImageWorker&) = delete;

    // Queues `bytes` for decoding under `limits`.
    void Submit(std::uint64_t id, std::string bytes, const ImageLimits& limits);
    // The jobs finished since the last call, in the order they finished.
    std::vector<Result> TakeFinished();
    // Jobs submitted and not yet taken.
    int Pending() const;
    // Blocks up to maxMs until a finished job waits to be taken.
    void AwaitFinished(int maxMs);

private:
    struct Job {
        std::uint64_t id;
        std::string bytes;
        ImageLimits limits;
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;       // a job was queued, or the worker must stop
    std::condition_variable finished_;   // a job was done
    std::deque<Job> jobs_;
    std::vector<Result> done_;
    int pending_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace zuno

/*
 * Passes jobs from Submit through a queue to the thread in Run, and results back through done_ to
 * TakeFinished. One mutex guards both lists, the count and the stop flag. A job counts as pending
 * until its result is taken, not just until it is decoded.
 */
#include "platform/net/ImageWorker.h"

#include <chrono>

namespace zuno {

ImageWorker::~ImageWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set before the wake-up and the join, or an idle thread would sleep on and the join never
        // return.
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ImageWorker::Submit(std::uint64_t id, std::string bytes, const ImageLimits& limits) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({id, std::move(bytes), limits});
        ++pending_;
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

std::vector<ImageWorker::Result> ImageWorker::TakeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Result> out;
    out.swap(done_);
    pending_ -= static_cast<int>(out.size());
    return out;
}

int ImageWorker::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_;
}

void ImageWorker::AwaitFinished(int maxMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // With nothing pending no result can come, so the wait ends at once.
    finished_.wait_for(lock, std::chrono::milliseconds(maxMs > 0 ? maxMs : 0),
                       [this] { return !done_.empty() || pending_ == 0; });
}

void ImageWorker::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while decoding, so Submit and TakeFinished need not wait for a slow picture.
        lock.unlock();
        Result r;
        r.id = job.id;
        r.ok = DecodePixels(job.bytes.data(), job.bytes.size(), job.limits, r.pixels, r.error);
        lock.lock();
        done_.push_back(std::move(r));
        finished_.notify_all();
    }
}

}  // namespace zuno

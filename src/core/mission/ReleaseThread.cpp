#include "mission/ReleaseThread.h"

#include <QThread>

#include <cstddef>
#include <system_error>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ulv {

namespace {

// The nodes' texts and lists were allocated on the owner's thread: freed here, glibc keeps most of
// them as small free blocks of that thread's arena and merges them only when a larger block is
// next asked for there, which is the owner's next step (the map's paint after a page switch),
// while it takes the arena's lock against this thread. mallopt merges them first thing, on this
// thread; the limit it is given is glibc's own default, which the program does not change.
void MergeFreedBlocks() noexcept {
#if defined(__GLIBC__)
    mallopt(M_MXFAST, int(64 * sizeof(std::size_t) / 4));
#endif
}

} // namespace

TReleaseThread::~TReleaseThread() {
    Finish();
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void TReleaseThread::Keep(TDetachedNodes nodes) {
    Finish();
    nodes_ = std::move(nodes);
}

void TReleaseThread::Start() {
    if (running_ || nodes_.Count() == 0)
        return;
    // With one processor for this process, the thread would only take turns with this one.
    static const bool besides = QThread::idealThreadCount() > 1;
    if (nodes_.Count() < MinNodes || !besides) {
        nodes_.Free();
        return;
    }
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Serve(); });
        } catch (const std::system_error&) {
            nodes_.Free();
            return;
        }
    }
    stop_.store(false, std::memory_order_relaxed);
    {
        const std::lock_guard lock(mutex_);
        work_ = true;
    }
    running_ = true;
    wake_.notify_one();
}

void TReleaseThread::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return work_ || quit_; });
        if (quit_)
            return;
        work_ = false;
        lock.unlock();
        {
            const TReturnSlipScope slip(slip_);
            nodes_.FreeUntil(&stop_);
        }
        // Not when stopped: the owner waits for this thread then.
        if (!stop_.load(std::memory_order_relaxed))
            MergeFreedBlocks();
        lock.lock();
        done_.store(true, std::memory_order_release);
        finished_.notify_one();
    }
}

void TReleaseThread::Finish() noexcept {
    if (!running_) {
        // Kept and never started.
        nodes_.Free();
        return;
    }
    stop_.store(true, std::memory_order_relaxed);
    {
        // Only a failing system makes the lock throw, which ends the program here.
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return done_.load(std::memory_order_relaxed); });
    }
    done_.store(false, std::memory_order_relaxed);
    running_ = false;
    slip_.Return();
    nodes_.Free();
}

} // namespace ulv

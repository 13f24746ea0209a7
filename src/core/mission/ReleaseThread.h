#pragma once

// Frees nodes taken out of a tree (TDetachedNodes) on a thread of its own, so that the window's
// thread goes on with its work (the map's redraw, the paint) meanwhile. The blocks it returns to
// the pools wait in a return slip (base/BlockPool.h) and are given back on the owner's thread by
// Finish, which also ends a release still under way: the thread stops within a few hundred nodes
// and the owner frees the rest itself, so that it never waits long for a thread that gets little
// time (a busy machine). Call it before the
// pools are next asked for many blocks (a load), and before anything the nodes shared may go.
// Collect does the same without stopping anything, once the release is over: the owner calls it
// whenever it may, so that the blocks come back soon. Few nodes are freed at once, on the
// caller's thread: starting a thread would cost more; so are all where the process has one
// processor only.
//
// The nodes may also be kept first and freed later (Keep, then Start): the window has the thread
// begin once it has shown what replaced them, so that the freeing does not compete with its paint
// (for the allocator's lock and for the blocks it merges). Nodes kept and never started are freed
// by Finish, on the owner's thread.
//
// The thread is started with the first release that needs it and then waits for the next one:
// a release only wakes it (a thread made and ended per release cost the owner more than that,
// in the step of a page switch). One owner thread calls every member; the destructor finishes
// and ends the thread.

#include "base/BlockPool.h"
#include "mission/MissionTree.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace ulv {

class TReleaseThread {
  public:
    // Fewer nodes than this are freed at once.
    static constexpr int MinNodes = 2048;

    TReleaseThread() = default;
    ~TReleaseThread();
    TReleaseThread(const TReleaseThread&) = delete;
    TReleaseThread& operator=(const TReleaseThread&) = delete;

    // Finishes the release before, then frees nodes: on the thread when they are MinNodes or
    // more and the process has more than one processor (at once when the thread cannot be
    // started), else at once.
    void Release(TDetachedNodes nodes) {
        Keep(std::move(nodes));
        Start();
    }
    // Finishes the release before, then keeps nodes for Start.
    void Keep(TDetachedNodes nodes);
    // Frees the nodes kept, as Release does; nothing when none are kept.
    void Start();
    // Ends the release under way, if any (what the thread has not freed yet is freed here), and
    // gives the blocks back to their pools.
    void Finish() noexcept;
    // Finish when the release on the thread is over; nothing while it goes on.
    void Collect() noexcept {
        if (done_.load(std::memory_order_acquire))
            Finish();
    }
    // True from a release on the thread until the Finish after it.
    bool Running() const { return running_; }

  private:
    // The thread's loop: waits for a release, frees its nodes, tells it is done.
    void Serve();

    std::thread thread_;
    // Guard the hand-over of a release and the thread's end (work_, quit_) and its done_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    bool work_ = false;
    bool quit_ = false;
    // A release was handed to the thread and not finished yet (the owner's).
    bool running_ = false;
    // Set by Finish to stop the thread's release.
    std::atomic<bool> stop_{false};
    // Set by the thread when its release is done, cleared by Finish.
    std::atomic<bool> done_{false};
    TDetachedNodes nodes_;
    TReturnSlip slip_;
};

} // namespace ulv

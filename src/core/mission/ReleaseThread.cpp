#include "mission/ReleaseThread.h"

#include <QThread>

#include <system_error>
#include <utility>

namespace ulv {

TReleaseThread::~TReleaseThread() {
    Finish();
}

void TReleaseThread::Release(TDetachedNodes nodes) {
    Finish();
    // With one processor for this process, the thread would only take turns with this one.
    static const bool besides = QThread::idealThreadCount() > 1;
    if (nodes.Count() < MinNodes || !besides) {
        nodes.Free();
        return;
    }
    nodes_ = std::move(nodes);
    stop_.store(false, std::memory_order_relaxed);
    try {
        thread_ = std::thread([this] {
            {
                const TReturnSlipScope slip(slip_);
                nodes_.FreeUntil(&stop_);
            }
            done_.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        nodes_.Free();
    }
}

void TReleaseThread::Finish() noexcept {
    if (!thread_.joinable())
        return;
    stop_.store(true, std::memory_order_relaxed);
    // join() throws only for a thread that is not joinable, or is this one.
    thread_.join();
    done_.store(false, std::memory_order_relaxed);
    slip_.Return();
    nodes_.Free();
}

} // namespace ulv

#include "mission/ReleaseThread.h"

#include <system_error>
#include <utility>

namespace ulv {

TReleaseThread::~TReleaseThread() {
    Finish();
}

void TReleaseThread::Release(TDetachedNodes nodes) {
    Finish();
    if (nodes.Count() < MinNodes) {
        nodes.Free();
        return;
    }
    nodes_ = std::move(nodes);
    try {
        thread_ = std::thread([this] {
            {
                const TReturnSlipScope slip(slip_);
                nodes_.Free();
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
    // join() throws only for a thread that is not joinable, or is this one.
    thread_.join();
    done_.store(false, std::memory_order_relaxed);
    slip_.Return();
}

} // namespace ulv

#include "platform/terminal/ClickFilter.h"

#include "platform/VideoMemory.h"

namespace gandelor::platform {

bool ClickFilter::IsClick(int button, int column, int row, Clock::time_point at) {
    if (column > ScreenColumns || row > ScreenRows) return false;
    // A triple click counts as one too: each press is measured against the one just before.
    const bool repeated = last_ && last_->Button == button && last_->Column == column &&
                          last_->Row == row && at - last_->At <= DoubleClickTime;
    last_ = Press{button, column, row, at};
    return !repeated;
}

}  // namespace gandelor::platform

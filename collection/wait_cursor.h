// The wait cursor of a long scan of a collection file.
#pragma once

#include "platform/win16.h"

// Shows the wait cursor once a scan has run for about 100 ms, and the cursor shown before it
// again when the scan ends (when the object goes), so that short scans do not flicker.
class WaitCursor {
  public:
    WaitCursor() : start_(GetTickCount()) {}
    ~WaitCursor() { Restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Called as the scan goes on, once a block.
    void Tick() {
        if (!shown_ && GetTickCount() - start_ >= kDelay) {
            previous_ = SetCursor(LoadCursor(0, IDC_WAIT));
            shown_ = true;
        }
    }

    // Shows the cursor of before again, if the wait cursor is shown.
    void Restore() {
        if (shown_) {
            SetCursor(previous_);
            shown_ = false;
        }
    }

  private:
    static constexpr DWORD kDelay = 100;
    DWORD start_;
    bool shown_ = false;
    HCURSOR previous_ = 0;
};

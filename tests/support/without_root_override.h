#pragma once
// Tests run as root in some places, and root writes into read-only folders. While
// one of these lives, the process has dropped the capabilities that let it, so a
// folder's mode bars root as it bars anyone. Header only: core tests use it too.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class WithoutRootOverride {
public:
    WithoutRootOverride() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutRootOverride() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutRootOverride(const WithoutRootOverride&) = delete;
    WithoutRootOverride& operator=(const WithoutRootOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool dropped_ = false;
};

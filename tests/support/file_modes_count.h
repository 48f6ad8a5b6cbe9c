// Root reads and writes through a file's mode (the DAC override capabilities), so a test of a
// file or folder its mode keeps from the game would pass over the case as root. For its life,
// a FileModesCount takes those two capabilities out of the calling thread's effective set, so
// the mode counts for root as for anyone; its end gives them back. Nothing changes for a user
// without them. Child processes start with root's full set: run those under
// `setpriv --bounding-set=-dac_override,-dac_read_search`.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

class FileModesCount {
public:
    FileModesCount() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct fewer[2] = {saved_[0], saved_[1]};
        fewer[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        changed_ = syscall(SYS_capset, &header_, fewer) == 0;
    }
    ~FileModesCount() {
        if (changed_) syscall(SYS_capset, &header_, saved_);
    }
    FileModesCount(const FileModesCount&) = delete;
    FileModesCount& operator=(const FileModesCount&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

}  // namespace testing_support

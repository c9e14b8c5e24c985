// SPDX-License-Identifier: GPL-2.0-or-later
#include "jobs/JobLock.h"

namespace sorakin::jobs {

JobClaim JobLock::Claim() {
    if (m_claimed.exchange(true)) {
        return JobClaim::JobRunning;
    }
    switch (m_lock.TryLock(m_path)) {
    case platform::LockResult::Locked:
        return JobClaim::Claimed;
    case platform::LockResult::HeldElsewhere:
        m_claimed.store(false);
        return JobClaim::OtherProgram;
    case platform::LockResult::Unavailable:
        break;
    }
    // Without the lock file another program could change the log at the same time.
    m_claimed.store(false);
    return JobClaim::NoLockFile;
}

void JobLock::Release() {
    m_lock.Unlock();
    m_claimed.store(false);
}

bool JobLock::WhileNoOtherProgram(const std::function<void()>& work) {
    if (m_lock.TryLock(m_path) != platform::LockResult::Locked) {
        return false;
    }
    work();
    m_lock.Unlock();
    return true;
}

} // namespace sorakin::jobs

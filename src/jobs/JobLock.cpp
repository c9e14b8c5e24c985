#include "jobs/JobLock.h"

namespace sorakin {

JobClaim JobLock::Claim() {
    if (m_claimed.exchange(true)) {
        return JobClaim::JobRunning;
    }
    // A start folder where no lock file can be made (read-only) still runs the
    // job alone in this program; its log writes report their own failures.
    if (m_lock.TryLock(m_path) == platform::LockResult::HeldElsewhere) {
        m_claimed.store(false);
        return JobClaim::OtherProgram;
    }
    return JobClaim::Claimed;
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

} // namespace sorakin

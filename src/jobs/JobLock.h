// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One job at a time. A front end claims the job before it starts a worker, so
// that a drop or command arriving before the worker has disabled the main
// window is refused; the job gives the claim back when it ends.
// The claim also locks sorakin.lock in the start folder, so that another
// program on the same start folder (the window and the command line share it)
// cannot run a job on the same restore log at the same time.

#include <atomic>
#include <functional>
#include <string>

#include "platform/FileLock.h"

namespace sorakin::jobs {

// Stopped: a journal in the start folder could not be finished, so no job may
// write there (see CApplication::ClaimJob). NoLockFile: sorakin.lock cannot be
// made or locked, so nothing keeps another program off the same log.
enum class JobClaim { Claimed, JobRunning, OtherProgram, Stopped, NoLockFile };

class JobLock {
public:
    explicit JobLock(std::string lockPath) : m_path(std::move(lockPath)) {}
    JobLock(const JobLock&) = delete;
    JobLock& operator=(const JobLock&) = delete;

    JobClaim Claim();
    void Release();
    bool IsClaimed() const { return m_claimed.load(); }
    // A claim holds the lock file too; LockError tells why it could not be had.
    bool HoldsLockFile() const { return m_lock.IsLocked(); }
    int LockError() const { return m_lock.LastError(); }
    const std::string& LockPath() const { return m_path; }

    // Runs work under the lock file when no other program holds it; false when
    // one does (it is alive and finishes its own updates).
    bool WhileNoOtherProgram(const std::function<void()>& work);

private:
    std::string m_path;
    std::atomic<bool> m_claimed{false};
    platform::FileLock m_lock;
};

} // namespace sorakin::jobs

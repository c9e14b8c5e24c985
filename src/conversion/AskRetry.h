// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one loop around a write that can fail: after each failure the user
// chooses Abort, Retry or Ignore.

#include <functional>
#include <string>

namespace sorakin::messages {
class IUserInterface;
enum class BoxAnswer;
} // namespace sorakin::messages

namespace sorakin::conversion {

// Done: the write succeeded (at once or on a retry). Ignored: the user chose
// to leave it out. Aborted: the user ended the job.
enum class Attempt { Done, Ignored, Aborted };

// Calls attempt until it succeeds; after every failure askAfterFailure gives
// the user's answer, and Retry calls attempt again.
Attempt RetryWhileAsked(const std::function<bool()>& attempt,
                        const std::function<messages::BoxAnswer()>& askAfterFailure);

// The box for a file or folder that could not be written.
messages::BoxAnswer AskWriteFailure(messages::IUserInterface& ui, const std::string& path);
// The same box for a converted name the file system cannot hold (over 255 bytes).
messages::BoxAnswer AskNameTooLong(messages::IUserInterface& ui, const std::string& path);

} // namespace sorakin::conversion

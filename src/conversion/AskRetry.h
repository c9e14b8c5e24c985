// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one loop around a write that can fail: after each failure the user
// chooses Abort, Retry or Ignore.

#include <functional>
#include <string>

namespace sorakin::messages {
class IUserInterface;
enum class BoxAnswer;
enum class BoxButtons;
} // namespace sorakin::messages

namespace sorakin::conversion {

// Done: the write succeeded (at once or on a retry). Ignored: the user chose
// to leave it out. Aborted: the user ended the job.
enum class Attempt { Done, Ignored, Aborted };

// Calls attempt until it succeeds; after every failure askAfterFailure gives
// the user's answer, and Retry calls attempt again.
Attempt RetryWhileAsked(const std::function<bool()>& attempt,
                        const std::function<messages::BoxAnswer()>& askAfterFailure);

// Whether trying the same write again can succeed while the name stays as it
// is: false for an error that lasts as long as the name or its place does.
bool RetryCanHelp(int error);
// The buttons of the box for a failure with this errno: Ignore is the default
// button when a retry cannot help, Retry otherwise.
messages::BoxButtons FailureButtons(int error);
// " (<the system's text for error>)" in the interface's language, or nothing for 0.
std::string ErrorReason(int error);

// The box for a file or folder that could not be written; error is the errno
// of the failed call (0 when there was none).
messages::BoxAnswer AskWriteFailure(messages::IUserInterface& ui, const std::string& path, int error = 0);
// The same box for a converted name the file system cannot hold (over 255 bytes).
messages::BoxAnswer AskNameTooLong(messages::IUserInterface& ui, const std::string& path);

} // namespace sorakin::conversion

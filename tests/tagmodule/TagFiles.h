// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Helpers for the tag library's tests: calls into the library with std::string,
// fixture copies and the byte regions that must survive a save.

#include <optional>
#include <string>

#include "support/TempDir.h"

namespace sorakin::test {

int LoadTags(const std::string& path);
std::optional<std::string> GetTag(const std::string& field);
int SetTag(const std::string& field, const std::string& value);
int SaveTags(const std::string& path);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// Copies tests/data/audio/<name> into the folder (as copyName when given) and returns the copy's path.
std::string CopyAudio(const TempDir& dir, const std::string& name, const std::string& copyName = std::string());

// The audio of a file, as the container holds it outside its tags: the MPEG
// frames, the RIFF data chunk, the ASF data object onwards, the Ogg audio pages'
// bodies, the Monkey's Audio stream before its tags, the MP4 mdat atom.
std::string AudioPayload(const std::string& path);

} // namespace sorakin::test

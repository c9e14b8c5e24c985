// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The start folder of an installed desktop program. A program built in a
// source tree uses the folder it is started in; a program installed in
// <prefix>/bin, whose help is in <prefix>/share/sorakin-help, is started
// from the desktop menu or a file manager in no particular folder, so it uses
// the same start folder as sorakin-cli and lays that folder out itself.

#include <functional>
#include <optional>
#include <string>

namespace sorakin::app {

using EnvironmentValue = std::function<std::optional<std::string>(const std::string&)>;

// <prefix>/share/sorakin-help when programFolder is <prefix>/bin and that
// folder holds the help; nullopt for a program that is not installed. (Not
// share/sorakin: under ~/.local that is the user's start folder, and
// installed files never share a folder with the user's.)
std::optional<std::string> InstalledShareFolder(const std::string& programFolder);

// $SORAKIN_HOME, else ${XDG_DATA_HOME:-$HOME/.local/share}/sorakin (an
// XDG_DATA_HOME that is not absolute is passed over); nullopt without HOME.
std::optional<std::string> UserStartFolder(const EnvironmentValue& environment);

// Creates the start folder and links the system's KAKASI dictionaries into
// its share/kakasi, where none is there yet. false when the folder cannot be
// made; a dictionary that cannot be linked leaves the system's in use.
bool LayOutStartFolder(const std::string& startFolder, const std::string& systemDictionaryFolder);

} // namespace sorakin::app

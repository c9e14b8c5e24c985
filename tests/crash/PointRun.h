// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs sorakin-cli under the preloaded shim (CrashShim.c) once for each change
// it makes to a file: stopped just before that change (as kill -9 would) or with
// that change failing (as a full disk or an I/O error would), then restores
// until the log is empty and compares the folder with the one before.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/CliFixture.h"

namespace sorakin::test {

// ---- the folder to convert --------------------------------------------------------

std::string ReadData(const std::string& name);
// An ID3v2.3 tag without padding before the audio: the romaji titles are longer,
// so saving them must move the audio further into the file.
std::string GrowingMp3();
// The samples of plain.wav with an INFO list of two CP932 fields.
std::string TaggedWav();

struct FixtureItem {
    enum Kind { kFile, kFolder, kHardLink, kStartFile } kind; // kStartFile: a file of the start folder
    std::string name;
    std::string bytes; // a file's content, or the name a hard link shares the file of
    mode_t mode;
};
FixtureItem File(const std::string& name, const std::string& bytes, mode_t mode = 0644);
FixtureItem Folder(const std::string& name);
FixtureItem HardLink(const std::string& name, const std::string& to);
FixtureItem StartFile(const std::string& name, const std::string& bytes);
// An "after" table that turns every "sora" (空) into a line of 400 characters,
// so that a tag holding it must grow when it is saved.
FixtureItem LongerTagsTable();

void Populate(const CliFixture& fx, const std::vector<FixtureItem>& items);
// convert --yes --tags --romaji --on-error=ignore and the items.
std::vector<std::string> ConvertArgs(const std::vector<std::string>& items);
extern const std::vector<std::string> kRestoreArgs;

// ---- what is compared ---------------------------------------------------------------

struct Entry {
    char type = '?'; // f file, d folder, l symbolic link, o other
    std::string bytes;
    unsigned mode = 0;
    unsigned long links = 0;

    bool operator==(const Entry&) const = default;
};
using Tree = std::map<std::string, Entry>;

Tree TreeOf(const std::string& root);
// Every difference between the tree before and after, one line each. A file's
// content may instead be what a clean convert and restore leave in it (cleanRun):
// tags are set back by value, so their bytes need not be the first ones.
std::vector<std::string> Differences(const Tree& before, const Tree& after, const Tree& cleanRun = {});
std::string Lines(const std::vector<std::string>& lines);
bool HasTags(const std::string& name);
std::set<std::string> NamesUnder(const std::string& root);

// ---- running the program ------------------------------------------------------------

CliLaunch PlainLaunch(const CliFixture& fx);
bool Contains(const std::string& text, const std::string& part);
bool SaysNothingToRestore(const CliRun& run);

// What a clean convert and restore leave.
struct Baseline {
    Tree before;    // the work folder first
    Tree converted; // the work folder between the two
    Tree work;
    std::set<std::string> startNames;
    std::set<std::string> homeNames;
};

// A convert of items and a restore with nothing chosen: both must succeed and
// give back names, modes, links and the bytes of every file without tags. What
// it leaves in the start folder is what every point may leave.
Baseline CleanBaseline(const std::vector<FixtureItem>& fixture, const std::vector<std::string>& items);

// What a stop or a failure does to the program at the chosen change.
struct Injection {
    int error = 0; // 0: the program is stopped; else the change fails with this errno
};

struct Phase {
    std::string name;
    std::vector<FixtureItem> fixture;
    std::vector<std::string> args;
    // Makes a fresh fixture ready for the run with the injection; false when it failed.
    std::function<bool(const CliFixture&)> prepare;
    // After the run in which no change was chosen any more (every change made).
    std::function<void(const CliFixture&, const Tree& before, const Baseline&)> checkFinished;
};

// Runs the phase for k = 1, 2, ... until a run makes all its changes with none
// chosen; every point must come back to the first folder (or to what a clean
// convert and restore leave) with no journal left, and a failing change must be
// reported by an error line and an exit status that is not 0. Returns the
// number of points; failures are added to the running test.
long RunPoints(const Phase& phase, const Baseline& baseline, Injection injection);

} // namespace sorakin::test

// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CliOptions.h"

#include <string_view>

namespace sorakin::cli {

namespace {

// Options that only some commands take; checked once the command is known.
enum OptionBit : unsigned {
    // Each option group owns one bit, without gaps, because Check walks the bits from kMode up to
    // kLastOption by shifting. Opposites such as --tags and --no-tags share a bit, since a command
    // takes both or neither.
    kMode = 1u << 0,
    kTags = 1u << 1,
    kDryRun = 1u << 2,
    kYes = 1u << 3,
    kOnError = 1u << 4,
    kSync = 1u << 5,
    kRecursive = 1u << 6,
    kReading = 1u << 7,
    // This ends the walk in Check: a higher bit added without moving it would be recorded but
    // never reported as foreign.
    kLastOption = kReading,
};

// The returned mask is compared with the bits the parser collected. For restore it is 8 + 16 + 32
// = 56, so a used value of 2 (kTags) falls outside it.
unsigned AllowedOptions(Command command) {
    switch (command) {
    case Command::Convert:
        return kMode | kTags | kDryRun | kYes | kOnError | kSync | kRecursive | kReading;
    case Command::Restore:
        return kYes | kOnError | kSync;
    case Command::Log:
    case Command::None:
        break;
    }
    return 0;
}

const char* OptionName(unsigned bit) {
    switch (bit) {
    case kMode:
        return "--romaji/--katakana";
    case kTags:
        return "--tags/--no-tags";
    case kDryRun:
        return "--dry-run";
    case kYes:
        return "--yes";
    // This label stands for kOnError and also gives a value for a number that is no single known
    // bit, so the function returns a string on every path.
    default:
        return "--on-error";
    case kSync:
        return "--sync";
    case kRecursive:
        return "--recursive/--no-recursive";
    case kReading:
        return "--reading/--romaji-style/--romaji-case/--romaji-spacing/--particles-as-spoken/--sort-tags";
    }
}

const char* CommandName(Command command) {
    switch (command) {
    case Command::Convert:
        return "convert";
    case Command::Restore:
        return "restore";
    case Command::Log:
        return "log";
    case Command::None:
        break;
    }
    return "";
}

// The match is exact and case-sensitive: "Convert" gives nullopt, which Operand turns into an
// unknown command error.
std::optional<Command> CommandFromName(std::string_view name) {
    if (name == "convert") {
        return Command::Convert;
    }
    if (name == "restore") {
        return Command::Restore;
    }
    if (name == "log") {
        return Command::Log;
    }
    return std::nullopt;
}

std::optional<ErrorPolicy> PolicyFromName(std::string_view name) {
    if (name == "ask") {
        return ErrorPolicy::Ask;
    }
    if (name == "abort") {
        return ErrorPolicy::Abort;
    }
    if (name == "retry") {
        return ErrorPolicy::Retry;
    }
    if (name == "ignore") {
        return ErrorPolicy::Ignore;
    }
    return std::nullopt;
}

// Reads the arguments once, from left to right. Run sends each one to Operand or Option, which
// fill m_result.options and set a bit in m_used for options that depend on the command. The
// command may come after its options, so whether they fit together is decided only in Check, once
// all arguments are read. An error is kept as text in m_result.error, and a non-empty text ends
// the loop.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : m_args(args) {}

    ParseResult Run() {
        // The loop header has no increment because Value may take the following argument too;
        // m_next points at the first argument nobody has taken.
        for (m_next = 0; m_next < m_args.size() && m_result.error.empty();) {
            const std::string& arg = m_args[m_next++];
            // m_operandsOnly comes first so that a second "--" counts as an operand, and the empty
            // test must come before arg[0] is compared. A lone "-" is an operand as well.
            if (m_operandsOnly || arg == "-" || arg.empty() || arg[0] != '-') {
                Operand(arg);
            } else if (arg == "--") {
                m_operandsOnly = true;
            } else if (!Option(arg)) {
                break;
            }
            // Help and version end the parse before Check, so "--help" alone is not reported as a
            // missing command, and arguments after it are not looked at.
            if (m_result.options.help || m_result.options.version) {
                return m_result;
            }
        }
        if (m_result.error.empty()) {
            Check();
        }
        return m_result;
    }

private:
    void Fail(std::string message) {
        // Only the first error is kept, so a follow-up failure can't hide the cause.
        if (m_result.error.empty()) {
            m_result.error = std::move(message);
        }
    }

    void Operand(const std::string& arg) {
        CliOptions& o = m_result.options;
        if (o.command == Command::None) {
            // The first operand is the command, even after "--": "-- convert a" still selects
            // convert and leaves "a" as its path.
            if (auto command = CommandFromName(arg)) {
                o.command = *command;
            } else {
                Fail("unknown command '" + arg + "'");
            }
            return;
        }
        if (arg.empty()) {
            // An empty path would mean the current folder itself once made absolute.
            Fail("empty PATH");
            return;
        }
        o.paths.push_back(arg);
    }

    // The value of --name=value or of --name value; nullopt after reporting it missing.
    std::optional<std::string> Value(std::string_view name, std::optional<std::string> inlineValue) {
        // "--name=" arrives here as an empty string, not as nullopt, so it counts as a given value
        // and the caller judges whether it is usable.
        if (inlineValue) {
            return inlineValue;
        }
        // The next argument is taken whatever it looks like, even with a leading "-", and moving
        // m_next keeps Run from reading it again as an option.
        if (m_next < m_args.size()) {
            return m_args[m_next++];
        }
        Fail("option '--" + std::string(name) + "' needs a value");
        return std::nullopt;
    }

    void SetMode(ModeChoice mode) {
        CliOptions& o = m_result.options;
        // Repeating the same mode is accepted; only a change from one chosen mode to the other is
        // an error.
        if (o.mode != ModeChoice::FromSettings && o.mode != mode) {
            Fail("--romaji and --katakana exclude each other");
        }
        o.mode = mode;
        m_used |= kMode;
    }

    // A reading option's value, parsed; false (with the error) when it is
    // missing or not one of the names.
    template <typename T, typename Parse>
    bool ReadingValue(const std::string& name, const std::optional<std::string>& inlineValue, std::optional<T>& target,
                      Parse parse, const char* names) {
        auto value = Value(name, inlineValue);
        if (!value) {
            return false;
        }
        // A failed parse leaves the target unset, and the error returned with it keeps that from
        // passing as "use the settings".
        target = parse(*value);
        if (!target) {
            Fail("invalid --" + name + " value '" + *value + "' (" + names + ")");
            return false;
        }
        m_used |= kReading;
        return m_result.error.empty();
    }

    void SetTags(bool on) {

        CliOptions& o = m_result.options;
        // Unset and false differ here: a first --no-tags stores false, a second one agrees with
        // it, and a later --tags conflicts.
        if (o.tags && *o.tags != on) {
            Fail("--tags and --no-tags exclude each other");
        }
        o.tags = on;
        m_used |= kTags;
    }

    void SetRecursive(bool on) {
        CliOptions& o = m_result.options;
        if (o.recursive && *o.recursive != on) {
            Fail("--recursive and --no-recursive exclude each other");
        }
        o.recursive = on;
        m_used |= kRecursive;
    }

    // Handles one argument that starts with "-" and returns false once an error is recorded, which
    // makes Run stop. Options with a separate value also consume the next argument through Value.
    bool Option(const std::string& arg) {
        CliOptions& o = m_result.options;
        if (arg == "-h") {
            o.help = true;
            return true;
        }
        if (arg == "-n") {
            o.dryRun = true;
            m_used |= kDryRun;
            return true;
        }
        if (arg == "-r") {
            SetRecursive(true);
            return true;
        }
        if (arg == "-y") {
            o.yes = true;
            m_used |= kYes;
            return true;
        }
        // Short options can't be grouped: "-ny" has three characters but no second dash, so it
        // ends here as unknown.
        if (arg.size() < 3 || arg[1] != '-') {
            Fail("unknown option '" + arg + "'");
            return false;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // The split is at the first "=", so "--start-folder=a=b" gives the name "start-folder" and
        // the value "a=b". The value has to be copied out before resize cuts it off.
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // This list must match the branches below that read a value; an option left out of it
        // would refuse the "=value" form while still accepting the value as a separate argument.
        const bool takesValue = name == "on-error" || name == "start-folder" || name == "language" ||
                                name == "reading" || name == "romaji-style" || name == "romaji-case" ||
                                name == "romaji-spacing";
        if (inlineValue && !takesValue) {
            Fail("option '--" + name + "' takes no value");
            return false;
        }
        if (name == "help") {
            o.help = true;
        } else if (name == "version") {
            o.version = true;
        } else if (name == "romaji") {
            SetMode(ModeChoice::Romaji);
        } else if (name == "katakana") {
            SetMode(ModeChoice::HalfWidthKatakana);
        } else if (name == "tags") {
            SetTags(true);
        } else if (name == "no-tags") {
            SetTags(false);
        } else if (name == "dry-run") {
            o.dryRun = true;
            m_used |= kDryRun;
        } else if (name == "yes") {
            o.yes = true;
            m_used |= kYes;
        } else if (name == "sync") {
            o.sync = true;
            m_used |= kSync;
        } else if (name == "recursive") {
            SetRecursive(true);
        } else if (name == "no-recursive") {
            SetRecursive(false);
        } else if (name == "reading") {
            return ReadingValue(name, inlineValue, o.readingEngine, text::ParseReadingEngine, "kakasi or mecab");
        } else if (name == "romaji-style") {
            return ReadingValue(name, inlineValue, o.romajiStyle, reading::ParseRomajiStyle,
                                "kakasi, hepburn, hepburn-macron or wapuro");
        } else if (name == "romaji-case") {
            return ReadingValue(name, inlineValue, o.romajiCase, reading::ParseLetterCase,
                                "as-written, title or lower");
        } else if (name == "romaji-spacing") {
            return ReadingValue(name, inlineValue, o.romajiSpacing, reading::ParseWordSpacing,
                                "as-split, words or none");
        } else if (name == "particles-as-spoken") {
            o.particlesAsSpoken = true;
            m_used |= kReading;
        } else if (name == "sort-tags") {
            o.sortTags = true;
            m_used |= kReading;
        } else if (name == "on-error") {
            // A repeated --on-error replaces the earlier value, so the last one counts.
            auto value = Value(name, inlineValue);
            if (!value) {
                return false;
            }
            auto policy = PolicyFromName(*value);
            if (!policy) {
                Fail("invalid --on-error value '" + *value + "' (ask, abort, retry or ignore)");
                return false;
            }
            o.onError = *policy;
            m_used |= kOnError;
        } else if (name == "start-folder") {
            // Neither this option nor --language sets a bit in m_used, which is why every command
            // accepts them.
            auto value = Value(name, inlineValue);
            if (!value) {
                return false;
            }
            if (value->empty()) {
                Fail("empty --start-folder");
                return false;
            }
            o.startFolder = *value;
        } else if (name == "language") {
            auto value = Value(name, inlineValue);
            if (!value) {
                return false;
            }
            o.language = messages::ParseLanguageName(*value);
            if (!o.language) {
                Fail("invalid --language value '" + *value + "' (ja or en)");
                return false;
            }
        } else {
            Fail("unknown option '--" + name + "'");
            return false;
        }
        // SetMode, SetTags and SetRecursive return nothing, so a conflict they recorded is picked
        // up here.
        return m_result.error.empty();
    }

    void Check() {
        CliOptions& o = m_result.options;
        if (o.command == Command::None) {
            Fail("missing command (convert, restore or log)");
            return;
        }
        // For "restore --tags --dry-run", m_used is 2 + 4 = 6 and the allowed mask is 56, so
        // foreign is 6. The loop then reports --tags/--no-tags, the lowest bit, and stops.
        const unsigned foreign = m_used & ~AllowedOptions(o.command);
        for (unsigned bit = 1; bit <= kLastOption; bit <<= 1) {
            if ((foreign & bit) != 0) {
                Fail(std::string(OptionName(bit)) + " is not an option of '" + CommandName(o.command) + "'");
                return;
            }
        }
        if (o.command == Command::Convert && o.paths.empty()) {
            Fail("convert needs at least one PATH");
        } else if (o.command != Command::Convert && !o.paths.empty()) {
            Fail(std::string("'") + CommandName(o.command) + "' takes no PATH ('" + o.paths.front() + "')");
        }
    }

    // Held by reference, so the argument vector must outlive the parser; ParseCommandLine keeps to
    // this by using a temporary parser within one statement.
    const std::vector<std::string>& m_args;
    std::size_t m_next = 0;
    bool m_operandsOnly = false;
    // The option values alone can't show what was given: --on-error=ask equals the default, yet
    // "log" must still refuse it. The bit records that it was used.
    unsigned m_used = 0;
    ParseResult m_result;
};

} // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    return Parser(args).Run();
}

} // namespace sorakin::cli

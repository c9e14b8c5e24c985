// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/HelpText.h"

namespace sorakin::cli {

// Holds the two fixed texts of the command line's help as plain string constants. The HELP
// delimiter is needed because the text itself contains a closing parenthesis followed by a quote,
// as in "(2)", which would end an undelimited raw string. Line breaks and spaces are printed as
// they stand here, so the first line starts right after the opening parenthesis. The text repeats
// facts that the code holds separately, and nothing checks that they agree: option names and
// values come from the parser in CliOptions.cpp, and the limit of 3 retries from
// kMaxAutomaticRetries in CliUserInterface.
const char* const kHelpText = R"HELP(Usage: sorakin-cli [--start-folder=DIR] convert [OPTIONS] PATH...
       sorakin-cli [--start-folder=DIR] restore [--yes] [--on-error=WHAT] [--sync]
       sorakin-cli [--start-folder=DIR] log

Renames files and folders with Japanese names into romaji or half-width
katakana, and converts the text tags of music files, with an undo log that
is shared with the Sorakin desktop program.

Commands:
  convert PATH...   convert the given files and folders, in the order given,
                    as one job: tags first (when on), then the name; spaces
                    before the extension are removed, characters a name may
                    not hold are replaced (ConvFilename.txt) and a name that
                    is taken gets "(2)", "(3)", ... before its extension.
                    A folder is one item: its contents are not visited,
                    unless --recursive is given.
  restore           undo the newest job in the log, newest change first;
                    run it again to undo the job before
  log               show the date, first path and number of changes of the
                    newest job in the log

Options of convert:
      --romaji          convert into romaji
      --katakana        convert into half-width katakana
      --tags            convert the text tags of music files as well
      --no-tags         leave tags alone
  -r, --recursive       convert each given folder with everything inside
                        it, deepest items first and the folder last; links
                        are renamed, not followed; other file systems
                        mounted inside and hidden items (".name") are left
                        alone; one job, so one restore undoes the tree
      --no-recursive    a folder is one item, whatever sorakin.ini says
  -n, --dry-run         print each old and new name (and the tags that
                        would change); change nothing: no rename, no tag,
                        no log
      --reading=ENGINE  kakasi (KAKASI's readings, the default) or mecab
                        (MeCab with the dictionary installed: Debian's
                        libmecab2 and mecab-ipadic-utf8 or unidic-mecab;
                        with enamdict installed, whole personal names are
                        read as ENAMDICT gives them)
      --romaji-style=STYLE  kakasi (KAKASI's own romaji, the default),
                        hepburn (tokyo tawa), hepburn-macron (long vowels
                        with macrons) or wapuro (toukyou tawaa)

      --romaji-case=CASE  as-written, title or lower (for the styles
                        other than kakasi)
      --romaji-spacing=SPACING  as-split (a space between the words as the
                        engine splits them), words (endings joined to
                        their word) or none
      --particles-as-spoken  the particles ha, he and wo written wa, e and o
                        (with mecab)
      --sort-tags       a music file's sort values in kana (artist sort
                        and the like) are the readings of its fields and
                        of the parts of its name that hold them

Options of convert and restore:
  -y, --yes             answer Yes to the question before the job
      --on-error=WHAT   when a change cannot be written: ask (on the
                        terminal), abort (end the job; the log keeps what
                        can still be undone), retry (try again, at most 3
                        times, then abort) or ignore (leave that item and
                        go on)
      --sync            put each change's undo record on the disk before
                        the change is made, not only when the job ends
                        (for machines that may lose power; slower)
Other options:
      --start-folder=DIR  the folder of the settings, tables and log
      --language=LANG   ja or en: the language of the message lines,
                        questions and notices (default: sorakin.ini's
                        [main] Language, else the environment's language:
                        $LANGUAGE, $LC_ALL, $LC_MESSAGES, $LANG; Japanese
                        for ja, English for any other)
  -h, --help            show this help and exit
      --version         show the version and exit
A "--" ends the options; every argument after it is a PATH.

Options that are not given come from sorakin.ini, as the desktop program
left them (defaults: romaji, tags on, ask before a job). Questions are asked
on the terminal (standard input when it is one, else /dev/tty). With no
terminal, a question that --yes or --on-error does not answer gets the safe
answer: no conversion, no restore, abort on a failed write. The notice
after a job, when sorakin.ini asks for it, is printed and not asked.

Output: the message lines of the job (the desktop program's information
window) on standard output, questions, notices and a progress line (when
standard error is a terminal) on standard error, all UTF-8. Paths are passed
on byte for byte; relative paths are taken from the current folder.

Files, in the start folder: --start-folder=DIR, else $SORAKIN_HOME, else
${XDG_DATA_HOME:-$HOME/.local/share}/sorakin (created by convert when
missing). Start the desktop program in the same folder to share them.
  sorakin.ini       settings: [main] ConvOption (1 romaji, 2 katakana),
                    ConvTag, DispConvBeforeDialog, DispRestBeforeDialog,
                    DispConvRestAfterDialog, ConvSubFolders (1: as
                    --recursive), Language (ja, en or empty),
                    ReadingEngine, RomajiStyle, RomajiCase, RomajiSpacing,
                    RomajiParticles (1: as --particles-as-spoken) and
                    MecabDictionary (a MeCab dictionary folder),
                    SortTagReadings (1: as --sort-tags);

                    read, never written
  sorakin.log       the undo log; a job done here can be undone by the
                    desktop program, and the other way round
  ConvBefore.txt, ConvAfter.txt, ConvFilename.txt
                    replacement tables (lines KEY=VALUE); created when
                    missing, also by --dry-run
  share/kakasi/kanwadict, share/kakasi/itaijidict
                    the program's own KAKASI dictionaries; without them
                    the system's are used
  setenv.sh         export lines for KANWADICTPATH and ITAIJIDICTPATH for
                    your shell profile, written when the start folder has
                    its own dictionaries and KANWADICTPATH does not name
                    them

Exit status:
  0  the job did what was asked (also when no name needed a change);
     log: always, with or without an entry
  1  not all was done: the question was answered No or could not be asked,
     a PATH does not exist (nothing is converted then), the job was aborted,
     an item failed or was ignored, there was nothing to restore, a
     relative PATH was given where the current folder cannot be read, a
     replacement table could not be created, or standard output could not
     be written (a reader that went away is no error)
  2  usage error, or no start folder can be formed (no HOME)
)HELP";

// This text carries its own line end, as the help text does, so a caller needs to add none. It
// names --help, which the parser accepts without a command. The user has to run the program again
// for it: parsing stops at the first error, so a --help placed after a wrong option is not
// reached.
const char* const kUsageHint = "Try 'sorakin-cli --help' for more information.\n";

} // namespace sorakin::cli

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The kinds of music file the tag library tells apart. Other values may come
// from the library; they have no fields to convert.

namespace sorakin::tagbinding {

enum class TagKind : int {
    None = 0, // a folder, or a file of no known music kind
    Mp3 = 1,
    Wav = 2,
    Avi = 3,
    Vqf = 4,
    Wma = 5,
    Ogg = 7,
    Ape = 8,
    Mp4 = 9,
};

} // namespace sorakin::tagbinding

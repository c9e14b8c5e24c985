// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The MeCab engines of the process, one per dictionary folder asked for:
// loaded the first time a name is read with it and kept until the program
// ends, or, when loading failed, why. Each reads the full names of ENAMDICT
// as whole words when Debian's enamdict package is installed.

#include <string>

#include "reading/MecabEngine.h"

namespace sorakin::text {

// dictionaryFolder empty: the dictionary installed (UniDic, else IPAdic).
// Safe to call from several threads.
const reading::MecabLoad& MecabForReading(const std::string& dictionaryFolder);

} // namespace sorakin::text

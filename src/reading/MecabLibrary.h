// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The C functions of libmecab that the engine calls, taken from the library
// at run time: Sorakin starts and converts without MeCab installed.

#include "platform/DynamicLibrary.h"

#include <string>

struct mecab_t;
struct mecab_lattice_t;
struct mecab_node_t;
struct mecab_dictionary_info_t;

namespace sorakin::reading {

struct MecabLibrary {
    platform::DynamicLibrary library;

    mecab_t* (*create)(int argc, char** argv) = nullptr;
    const char* (*error)(mecab_t* mecab) = nullptr;
    void (*destroy)(mecab_t* mecab) = nullptr;
    const mecab_dictionary_info_t* (*dictionaryInfo)(mecab_t* mecab) = nullptr;
    int (*parseLattice)(mecab_t* mecab, mecab_lattice_t* lattice) = nullptr;
    mecab_lattice_t* (*createLattice)() = nullptr;
    void (*destroyLattice)(mecab_lattice_t* lattice) = nullptr;
    void (*setSentence)(mecab_lattice_t* lattice, const char* sentence, size_t length) = nullptr;
    const char* (*sentence)(mecab_lattice_t* lattice) = nullptr;
    mecab_node_t* (*firstNode)(mecab_lattice_t* lattice) = nullptr;
    const char* (*latticeError)(mecab_lattice_t* lattice) = nullptr;

    // Opens the library and takes every function above. False when the
    // library cannot be opened (missing is set) or lacks one of them (missing
    // is cleared); detail then says what went wrong.
    bool Load(const std::string& pathOrName, bool& missing, std::string& detail);
};

} // namespace sorakin::reading

// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/MecabLibrary.h"

#include <mecab.h>

#include <type_traits>

namespace sorakin::reading {
namespace {

// The declarations of mecab.h give each function its type, so a pointer taken
// from the library is called exactly as the header says.
template <typename Function>
bool Take(const platform::DynamicLibrary& library, Function& function, const char* name, std::string& detail) {
    // The cast trusts the name to match the type of function, so each pointer must be passed with
    // the name of its own C function.
    function = reinterpret_cast<Function>(library.Symbol(name));
    if (function == nullptr) {
        // LastError is read right after the failed lookup, before another call on the library can
        // replace the message.
        detail = library.LastError();
        return false;
    }
    return true;
}

} // namespace

// Checks the pointer types at compile time, then opens the library and fills the pointers one by
// one. Call the pointers only after this has returned true, and only while library stays open.
bool MecabLibrary::Load(const std::string& pathOrName, bool& missing, std::string& detail) {
    // The members are declared by hand in the header, so these checks stop the build when one
    // differs from mecab.h. decltype does not evaluate its operand, so naming the functions here
    // does not make the program link against libmecab. A function added to the struct needs a
    // check here and a Take below.
    static_assert(std::is_same_v<decltype(create), decltype(&::mecab_new)>);
    static_assert(std::is_same_v<decltype(error), decltype(&::mecab_strerror)>);
    static_assert(std::is_same_v<decltype(destroy), decltype(&::mecab_destroy)>);
    static_assert(std::is_same_v<decltype(dictionaryInfo), decltype(&::mecab_dictionary_info)>);
    static_assert(std::is_same_v<decltype(parseLattice), decltype(&::mecab_parse_lattice)>);
    static_assert(std::is_same_v<decltype(createLattice), decltype(&::mecab_lattice_new)>);
    static_assert(std::is_same_v<decltype(destroyLattice), decltype(&::mecab_lattice_destroy)>);
    static_assert(std::is_same_v<decltype(setSentence), decltype(&::mecab_lattice_set_sentence2)>);
    static_assert(std::is_same_v<decltype(sentence), decltype(&::mecab_lattice_get_sentence)>);
    static_assert(std::is_same_v<decltype(firstNode), decltype(&::mecab_lattice_get_bos_node)>);
    static_assert(std::is_same_v<decltype(latticeError), decltype(&::mecab_lattice_strerror)>);

    missing = false;
    if (!library.Open(pathOrName)) {
        // missing separates a library that did not open from one that opened but lacks a function;
        // both return false.
        missing = true;
        detail = library.LastError();
        return false;
    }
    // The && chain stops at the first name that is not found, so detail holds the message for that
    // one and the pointers after it are not assigned.
    const bool complete = Take(library, create, "mecab_new", detail) &&
                          Take(library, error, "mecab_strerror", detail) &&
                          Take(library, destroy, "mecab_destroy", detail) &&
                          Take(library, dictionaryInfo, "mecab_dictionary_info", detail) &&
                          Take(library, parseLattice, "mecab_parse_lattice", detail) &&
                          Take(library, createLattice, "mecab_lattice_new", detail) &&
                          Take(library, destroyLattice, "mecab_lattice_destroy", detail) &&
                          Take(library, setSentence, "mecab_lattice_set_sentence2", detail) &&
                          Take(library, sentence, "mecab_lattice_get_sentence", detail) &&
                          Take(library, firstNode, "mecab_lattice_get_bos_node", detail) &&
                          Take(library, latticeError, "mecab_lattice_strerror", detail);
    if (!complete) {
        // Pointers taken before the failure are not reset, so after a false return none of them
        // may be called. detail was filled before this Close.
        library.Close();
    }
    return complete;
}

} // namespace sorakin::reading

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the converter turns Japanese script into.

namespace sorakin::text {

// Unset: neither was chosen (a settings file with another value); the
// converter then gives half-width katakana, and the settings keep the choice
// unset.
enum class ConversionMode { Unset, Romaji, HalfWidthKatakana };

} // namespace sorakin::text

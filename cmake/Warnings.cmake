# SPDX-License-Identifier: GPL-2.0-or-later
# Warnings on everywhere; the project keeps them clean.
add_compile_options(
    "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic;-Wshadow;-Wold-style-cast;-Wnon-virtual-dtor;-Woverloaded-virtual;-Wcast-align;-Wformat=2;-Wimplicit-fallthrough>")

# CI builds with -Werror: a new warning fails the build instead of scrolling by.
option(SORAKIN_WERROR "Treat warnings as errors" OFF)
if(SORAKIN_WERROR)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Werror>")
endif()

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Test classes register themselves by name, so that one program can run each
// class as its own ctest entry.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QObject>

namespace sorakin::guitest {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

std::map<std::string, TestFactory>& Registry();

struct Registration {
    Registration(const char* name, TestFactory factory) { Registry()[name] = std::move(factory); }
};

} // namespace sorakin::guitest

// The class name cannot stand in parentheses after new.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define SORAKIN_GUI_TEST(ClassName)                                                                                    \
    static const sorakin::guitest::Registration g_registration##ClassName(                                             \
        #ClassName, [] { return std::unique_ptr<QObject>(new ClassName); })
// NOLINTEND(bugprone-macro-parentheses)

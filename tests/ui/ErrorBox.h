// The window tests link the library's error box through this one (see CMakeLists.txt): while
// `CaughtErrorBox` is set, a message the program would show in its box goes there instead,
// and no box is built.
#pragma once

#include <QString>

#include <functional>

namespace zvltest {

extern std::function<void(const QString& message)> CaughtErrorBox;

}  // namespace zvltest

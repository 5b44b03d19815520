// The error box of the window tests: every call to the library's box from another file comes
// here (the link's --wrap, see CMakeLists.txt); the message goes to `CaughtErrorBox` when it
// is set, to the real box otherwise.
#include "ErrorBox.h"

namespace zvltest {

std::function<void(const QString& message)> CaughtErrorBox;

}  // namespace zvltest

#define ZVL_ERROR_BOX_SYMBOL "_ZN3vcl12ShowErrorBoxERK7QStringS2_"
void RealShowErrorBox(const QString& title, const QString& message) __asm__("__real_" ZVL_ERROR_BOX_SYMBOL);
void WrapShowErrorBox(const QString& title, const QString& message) __asm__("__wrap_" ZVL_ERROR_BOX_SYMBOL);

void WrapShowErrorBox(const QString& title, const QString& message)
{
    if (zvltest::CaughtErrorBox)
        zvltest::CaughtErrorBox(message);
    else
        RealShowErrorBox(title, message);
}

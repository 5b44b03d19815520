// The error box, in a file of its own: a program linked with a box of its own (one that
// collects the messages) keeps the rest of the library unchanged.
#include "Vcl.h"

#include <QMessageBox>

namespace vcl {

void ShowErrorBox(const QString& title, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok);
    box.setWindowTitle(title);
    box.exec();
}

}  // namespace vcl

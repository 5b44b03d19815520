// A list of functions f1 … fm, a line each, every line read by the one reader of a function
// (method::ReadFunctionText: set numbers, a truth column, Σ(…), a formula…) as it is typed;
// under the lines, what each reads as or where it is wrong, and whether they make a system
// (2 to 16 functions of the same variables). Blank lines are skipped.
#pragma once

#include "System.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace entry {

class TFunctionList : public QWidget {
    Q_OBJECT
public:
    explicit TFunctionList(QWidget* parent);

    void SetText(const QString& text);
    QString Text() const;
    // The lines make a system; System() is it.
    bool Valid() const { return valid_; }
    const method::System& System() const { return system_; }
    // What the message under the lines says.
    QString Message() const;

signals:
    // The lines were read again (after any change).
    void Changed();

private:
    void Reread();

    QPlainTextEdit* lines_;
    QLabel* message_;
    method::System system_;
    bool valid_ = false;
};

}  // namespace entry

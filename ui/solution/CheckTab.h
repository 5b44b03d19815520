// The tab «Проверка» of "Ход решения": a learner's DNF or CNF of the shown function, checked
// with the reason.
#pragma once

#include "Method.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

class TCheckTab : public QWidget {
    Q_OBJECT
public:
    explicit TCheckTab(QWidget* parent);
    // The function the answers are checked against; nullptr clears the tab. `s` outlives the
    // next call.
    void ShowSolution(const method::Solution* s);
    // Checks the answer in the line and shows the verdict (the button and Enter do this).
    void Check();

signals:
    // The answer just checked, read as a form (to be shown on the map).
    void AnswerRead(method::Side side, const std::vector<method::Term>& terms, const QString& text);

private:
    QLineEdit* line_;        // "AnswerLine"
    QPushButton* button_;    // «Проверить», "CheckButton"
    QTextBrowser* verdict_;  // the verdict, the answer's terms at fault on a red ground ("Verdict")
    QLabel* note_;           // the notations read ("Notations")
    const method::Solution* solution_ = nullptr;
};

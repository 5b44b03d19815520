// The tab «Проверка по шагам» of "Ход решения": a learner types the steps they did, a line
// each (method/Steps.h: «шаг K: …», «простые: …», «ядро: …», «ответ: …»), and «Проверить»
// judges every given step against the shown function, naming every fault; the missing terms
// show behind «Показать». The verdicts are the report blocks `zvl --check-steps` prints.
#pragma once

#include "Method.h"
#include "Steps.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

namespace steps {

class TStepsTab : public QWidget {
    Q_OBJECT
public:
    explicit TStepsTab(QWidget* parent);
    // The function the steps are checked against; nullptr clears the verdicts. `s` outlives
    // the next call. Steps in the text are checked again against a new function.
    void ShowSolution(const method::Solution* s);
    // Checks the steps in the text and shows the verdicts («Проверить», Ctrl+Enter).
    void Check();
    // The verdicts shown, as plain text (what --check-steps prints), empty before a check.
    std::string VerdictText() const;

signals:
    // A check was shown (or a line that does not read was named).
    void Checked();

private:
    void ShowVerdicts();
    // The terms at fault on a red ground in the text, as «Проверка» marks an answer's.
    void MarkFaulty(const method::StepSheet& sheet);

    QPlainTextEdit* text_;    // the steps ("StepsText")
    QPushButton* check_;      // «Проверить» ("StepsCheckButton")
    QPushButton* missing_;    // «Показать» / «Скрыть» the missing terms ("StepsShowMissing")
    QTextBrowser* verdict_;   // the verdicts ("StepsVerdict")
    const method::Solution* solution_ = nullptr;
    std::vector<method::StepCheck> checks_;
    bool checked_ = false;
    bool showMissing_ = false;
    std::string error_;       // the reading's error, when the text does not read
};

}  // namespace steps

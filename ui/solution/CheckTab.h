// The tab «Проверка» of "Ход решения": a learner's DNF or CNF of the shown function, checked
// with the reason; the check (with its map) for the window's «Копировать» and «Сохранить…».
#pragma once

#include "Answer.h"
#include "Document.h"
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
    // next call. An answer in the line is checked again against the new function, and the tab
    // says so.
    void ShowSolution(const method::Solution* s);
    // Checks the answer in the line and shows the verdict (the button and Enter do this).
    void Check();

    // The last check: whether there is one, as plain text (the ¬ notation), as a page (the
    // rich notation, the map as picture "check") and the page's pictures.
    bool Checked() const { return !blocks_.empty(); }
    std::string CheckText() const;
    QString CheckPage() const;
    std::vector<DocumentPicture> CheckPictures() const;
    // The last check's blocks (for a file of another kind: LaTeX).
    const std::vector<method::Block>& Blocks() const { return blocks_; }
    // Puts the last check on the clipboard, as plain text and as HTML.
    void Copy();
    // The last answer's terms at fault (ascending), which the map marks.
    const std::vector<int>& Faulty() const { return faulty_; }

signals:
    // The answer just checked, read as a form (to be shown on the map).
    void AnswerRead(method::Side side, const std::vector<method::Term>& terms, const QString& text);

private:
    QLineEdit* line_;        // "AnswerLine"
    QPushButton* button_;    // «Проверить», "CheckButton"
    QLabel* changed_;        // the answer was checked again for a new function ("CheckFunctionNote")
    QTextBrowser* verdict_;  // the verdict, the answer's terms at fault on a red ground ("Verdict")
    QLabel* note_;           // the notations read ("Notations")
    const method::Solution* solution_ = nullptr;
    method::Function function_;  // the function of the last solution shown
    // The last check.
    method::AnswerReading reading_;
    std::vector<int> faulty_;
    std::vector<method::Block> blocks_;
};
